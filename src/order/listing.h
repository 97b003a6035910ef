// The cart listing: every ordered line with its cost, and the total of the order.
#ifndef PIZZA_COUNTER_ORDER_LISTING_H_
#define PIZZA_COUNTER_ORDER_LISTING_H_

#include <cstdint>

#include "dialogue/console.h"
#include "order/catalogue.h"

namespace order {

// Writes the header, then for each item in the cart, in id order, its id, its name and one line
// per count above zero with that count's cost, then the total cost. Costs are computed in 64 bits,
// so they never wrap. Changes nothing.
void Order_Dis(const Types_of_Pizza (&pizzaCart)[kItemCount],
               const Cost_of_Pizza (&costOnSize)[kItemCount],
               const char (&itemNames)[kItemCount][kNameSize],
               const int32_t (&sidesCost)[kSideCount], dialogue::Console& console);

// The same, for the tables of a run.
inline void Order_Dis(const Tables& tables, dialogue::Console& console) {
  Order_Dis(tables.pizzaCart, tables.costOnSize, tables.itemNames, tables.sidesCost, console);
}

}  // namespace order

#endif  // PIZZA_COUNTER_ORDER_LISTING_H_
