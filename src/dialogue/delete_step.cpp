// Removing one whole item from the cart.
#include "dialogue/delete_step.h"

#include "dialogue/menu.h"

namespace dialogue {

namespace {

constexpr std::string_view kEnterId = "Enter Id to delete from Cart\n";
constexpr std::string_view kDeleted = "Item Deleted Successfully\nRearranged Order is\n";

}  // namespace

// An item that is not in the cart is "deleted" all the same: afterwards it is not there.
void DeleteStep(order::Cart& cart, order::Listing& listing, console::Console& console) {
  const std::optional<int32_t> id = AskItemId(console, kEnterId);
  if (!id) return;
  cart.pizzaCart[*id] = order::Types_of_Pizza{};
  console.Write(kDeleted);
  order::Order_Dis(cart, listing, console);
}

}  // namespace dialogue
