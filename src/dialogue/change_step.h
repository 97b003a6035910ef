// The change step of the order dialogue.
#ifndef PIZZA_COUNTER_DIALOGUE_CHANGE_STEP_H_
#define PIZZA_COUNTER_DIALOGUE_CHANGE_STEP_H_

#include "console/console.h"
#include "order/cart.h"
#include "order/catalogue.h"
#include "order/listing.h"

namespace dialogue {

// Asks for an item id and what to change, then sets that count to a new quantity of zero or more
// and lists the cart. A pizza must already be in the cart; a side need not be. Any refusal or
// "Exit" ends the step without listing. Stops where an answer is missing.
void ChangeStep(order::Cart& cart, order::Listing& listing, console::Console& console);

}  // namespace dialogue

#endif  // PIZZA_COUNTER_DIALOGUE_CHANGE_STEP_H_
