// The order loop: one operation per pass, chosen from the operation menu, then the final order.
#ifndef PIZZA_COUNTER_DIALOGUE_ORDER_LOOP_H_
#define PIZZA_COUNTER_DIALOGUE_ORDER_LOOP_H_

#include "console/console.h"
#include "order/cart.h"
#include "order/catalogue.h"
#include "order/listing.h"

namespace dialogue {

// Takes one order: an add step first, then the operation chosen after each pass (1 add, 2 change,
// 3 view, 4 delete), until the answer is another number or the console has ended; then writes
// the final order with its listing and the farewell. Does not flush the console.
void TakeOrder(order::Cart& cart, order::Listing& listing, console::Console& console);

}  // namespace dialogue

#endif  // PIZZA_COUNTER_DIALOGUE_ORDER_LOOP_H_
