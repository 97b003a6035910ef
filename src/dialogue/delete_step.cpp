// Removing one whole item from the cart.
#include "dialogue/delete_step.h"

#include "dialogue/menu.h"
#include "order/listing.h"

namespace dialogue {

namespace {

constexpr std::string_view kEnterId = "Enter Id to delete from Cart";
constexpr std::string_view kDeleted = "Item Deleted Successfully\nRearranged Order is";

}  // namespace

// An item that is not in the cart is "deleted" all the same: afterwards it is not there.
void DeleteStep(order::Tables& tables, Console& console) {
  const std::optional<int32_t> id = AskItemId(console, kEnterId);
  if (!id) return;
  tables.pizzaCart[*id] = order::Types_of_Pizza{};
  console.Tell(kDeleted);
  order::Order_Dis(tables, console);
}

}  // namespace dialogue
