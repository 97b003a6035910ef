// The add step of the order dialogue.
#ifndef PIZZA_COUNTER_DIALOGUE_ADD_STEP_H_
#define PIZZA_COUNTER_DIALOGUE_ADD_STEP_H_

#include "console/console.h"
#include "order/cart.h"

namespace dialogue {

// Asks for a category and an item, and for a pizza its size and crust, raising the matching
// counts by one. An answer outside a menu gets "Invalid Choice" and changes nothing; "Exit" of the
// pizza and side menus ends the step silently. Stops where an answer is missing.
void AddStep(order::Cart& cart, console::Console& console);

}  // namespace dialogue

#endif  // PIZZA_COUNTER_DIALOGUE_ADD_STEP_H_
