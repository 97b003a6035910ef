// The delete step of the order dialogue.
#ifndef PIZZA_COUNTER_DIALOGUE_DELETE_STEP_H_
#define PIZZA_COUNTER_DIALOGUE_DELETE_STEP_H_

#include "console/console.h"
#include "order/cart.h"
#include "order/catalogue.h"
#include "order/listing.h"

namespace dialogue {

// Asks for an item id, removes every count of that item from the cart and lists the cart. An id
// outside the items gets "Please Enter Valid Id" and nothing is deleted. Stops where an answer is
// missing.
void DeleteStep(order::Cart& cart, order::Listing& listing, console::Console& console);

}  // namespace dialogue

#endif  // PIZZA_COUNTER_DIALOGUE_DELETE_STEP_H_
