// The delete step of the order dialogue.
#ifndef PIZZA_COUNTER_DIALOGUE_DELETE_STEP_H_
#define PIZZA_COUNTER_DIALOGUE_DELETE_STEP_H_

#include "dialogue/console.h"
#include "order/catalogue.h"

namespace dialogue {

// Asks for an item id, removes every count of that item from the cart and lists the cart. An id
// outside 0 to 11 gets "Please Enter Valid Id" and nothing is deleted.
void DeleteStep(order::Tables& tables, Console& console);

}  // namespace dialogue

#endif  // PIZZA_COUNTER_DIALOGUE_DELETE_STEP_H_
