// The cart listing: every ordered line with its cost, and the total of the order.
#ifndef PIZZA_COUNTER_ORDER_LISTING_H_
#define PIZZA_COUNTER_ORDER_LISTING_H_

#include "dialogue/console.h"
#include "order/catalogue.h"

namespace order {

// Writes the header, then for each item in the cart, in id order, its id, its name and one line
// per count above zero with that count's cost, then the total cost. Costs are computed in 64 bits,
// so they never wrap. Changes no count; keeps what it wrote in `tables.listedEntries`.
void Order_Dis(Tables& tables, dialogue::Console& console);

}  // namespace order

#endif  // PIZZA_COUNTER_ORDER_LISTING_H_
