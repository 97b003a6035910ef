// The order loop and its operation menu.
#include "dialogue/order_loop.h"

#include "dialogue/add_step.h"
#include "dialogue/change_step.h"
#include "dialogue/delete_step.h"

namespace dialogue {

namespace {

constexpr std::string_view kOperationMenu =
    "Enter\n1 - Add Item\n2 - Change Quantity\n3 - View Cart\n4 - Delete from Cart\n"
    " Else any number to Calculate Cost\n";
constexpr std::string_view kFinalOrder = "Final Order \n";
constexpr std::string_view kThanks = "Thanks for Shopping with us\n";

}  // namespace

// A step that stopped for want of an answer leads straight to the final order.
void TakeOrder(order::Cart& cart, order::Listing& listing, console::Console& console) {
  int32_t choice = 1;
  for (;;) {
    switch (choice) {
      case 1:
        AddStep(cart, console);
        break;
      case 2:
        ChangeStep(cart, listing, console);
        break;
      case 3:
        order::Order_Dis(cart, listing, console);
        break;
      case 4:
        DeleteStep(cart, listing, console);
        break;
    }
    if (console.Ended()) break;
    const std::optional<int32_t> next = console.Ask(kOperationMenu);
    if (!next || *next < 1 || *next > 4) break;
    choice = *next;
  }
  console.Write(kFinalOrder);
  order::Order_Dis(cart, listing, console);
  console.Write(kThanks);
}

}  // namespace dialogue
