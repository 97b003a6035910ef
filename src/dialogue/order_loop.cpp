// The order loop and its operation menu.
#include "dialogue/order_loop.h"

#include "dialogue/add_step.h"
#include "dialogue/change_step.h"
#include "dialogue/delete_step.h"
#include "order/listing.h"

namespace dialogue {

namespace {

constexpr std::string_view kOperationMenu =
    "Enter\n1 - Add Item\n2 - Change Quantity\n3 - View Cart\n4 - Delete from Cart\n"
    " Else any number to Calculate Cost";
constexpr std::string_view kFinalOrder = "Final Order ";
constexpr std::string_view kThanks = "Thanks for Shopping with us";

}  // namespace

// Once an answer is missing, every later question gets none without being written, so a step
// that stopped early leads straight to the final order.
void TakeOrder(order::Tables& tables, Console& console) {
  int32_t choice = 1;
  for (;;) {
    switch (choice) {
      case 1:
        AddStep(tables, console);
        break;
      case 2:
        ChangeStep(tables, console);
        break;
      case 3:
        order::Order_Dis(tables, console);
        break;
      case 4:
        DeleteStep(tables, console);
        break;
    }
    const std::optional<int32_t> next = console.Ask(kOperationMenu);
    if (!next || *next < 1 || *next > 4) break;
    choice = *next;
  }
  console.Tell(kFinalOrder);
  order::Order_Dis(tables, console);
  console.Tell(kThanks);
}

}  // namespace dialogue
