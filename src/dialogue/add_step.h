// The add step of the order dialogue.
#ifndef PIZZA_COUNTER_DIALOGUE_ADD_STEP_H_
#define PIZZA_COUNTER_DIALOGUE_ADD_STEP_H_

#include "console/console.h"
#include "order/cart.h"

namespace dialogue {

// Asks for a category and an item, and for a pizza its size and crust, raising the matching
// counts by one. An answer outside the category, item or size menu gets "Invalid Choice" and
// changes nothing; "Exit" of the pizza and side menus ends the step silently. The crust menu
// refuses nothing: any answer but a crust adds the pizza without one. Stops where an answer is
// missing, keeping a size already counted.
void AddStep(order::Cart& cart, console::Console& console);

}  // namespace dialogue

#endif  // PIZZA_COUNTER_DIALOGUE_ADD_STEP_H_
