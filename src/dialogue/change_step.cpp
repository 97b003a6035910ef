// Setting one count of one item to a new quantity.
#include "dialogue/change_step.h"

#include "dialogue/menu.h"

namespace dialogue {

namespace {

constexpr std::string_view kEnterId = "Enter Id to change Quantity\n";
constexpr std::string_view kIdNotFound = "Id Not Found\n";
constexpr std::string_view kPizzaChangeMenu =
    "Enter\n1 - To Change Small Pizza Quantity\n2 -Change Quantity for Medium Pizza\n"
    "3 -Change Quantity for Large Pizza\n4 -Change Quantity for Crust\n5 - Exit\n";
constexpr std::string_view kPizzaQuantity = "Enter quantity to change and to delete Enter 0\n";
constexpr std::string_view kNegativeQuantity = "Enter Quantity greater than or equal to zero\n";
constexpr std::string_view kCrustChangeMenu =
    "Enter\n1 - To Change Fresh Pan\n2 - Cheese Burst\n3 - Wheat Thin Crust\n4 - Exit\n";
constexpr std::string_view kSideChangeMenu =
    "Enter\n1 - To Change Quantity of Zingy Parcel(Veg)\n"
    "2 - To Change Quantity of Zingy Parcel(Non Veg)\n"
    "3 - To Change Quantity of Taco Mexicana(Veg)\n"
    "4 - To Change Quantity of Taco Mexicana(Non Veg)\n5 - To Change Quantity of  - Exit\n";
constexpr std::string_view kSideQuantity = "Enter quantity\n";
constexpr std::string_view kChanged = "Quantity Changed Successfully\nRearranged Order is\n";

// The pizza menu's choices are the sizes and then "Crust".
constexpr int kPizzaChoices = order::kSizeCount + 1;
// The side menu has one line per side, whichever side the id names.
constexpr int kSideChoices = order::kSideCount;

static_assert(MenuLines(kPizzaChangeMenu) == 1 + kPizzaChoices + 1);
static_assert(MenuLines(kCrustChangeMenu) == 1 + order::kCrustCount + 1);
static_assert(MenuLines(kSideChangeMenu) == 1 + kSideChoices + 1);

// Reads a new quantity; a negative one is refused with a message. Inline, so that each prompt
// is copied with its length known.
inline std::optional<int32_t> AskQuantity(std::string_view prompt, console::Console& console) {
  const std::optional<int32_t> qty = console.Ask(prompt);
  if (!qty) return std::nullopt;
  if (*qty < 0) {
    console.Write(kNegativeQuantity);
    return std::nullopt;
  }
  return *qty;  // not `qty`: see Console::Ask
}

// Both return whether a count was set. For a pizza the quantity is asked before which crust, so
// the crust menu is the last question of a crust change.
bool ChangePizza(order::Types_of_Pizza& entry, console::Console& console) {
  if (!order::IsInCart(entry)) {
    console.Write(kIdNotFound);
    return false;
  }
  const std::optional<int32_t> qty_pizza =
      AskChoice(console, kPizzaChangeMenu, kPizzaChoices, MenuExit::kLast);
  if (!qty_pizza) return false;
  const std::optional<int32_t> qty = AskQuantity(kPizzaQuantity, console);
  if (!qty) return false;
  int32_t order::Types_of_Pizza::*count = nullptr;
  if (*qty_pizza <= order::kSizeCount) {
    count = order::kSizeCounts[*qty_pizza - 1];
  } else {
    const std::optional<int32_t> qty_crust =
        AskChoice(console, kCrustChangeMenu, order::kCrustCount, MenuExit::kLast);
    if (!qty_crust) return false;
    count = order::kCrustCounts[*qty_crust - 1];
  }
  entry.*count = *qty;
  return true;
}

// Whichever of the lines is chosen, the side changed is the one the id names.
bool ChangeSide(order::Types_of_Pizza& entry, console::Console& console) {
  if (!AskChoice(console, kSideChangeMenu, kSideChoices, MenuExit::kLast)) return false;
  const std::optional<int32_t> qty = AskQuantity(kSideQuantity, console);
  if (!qty) return false;
  entry.others = *qty;
  return true;
}

}  // namespace

void ChangeStep(order::Cart& cart, order::Listing& listing, console::Console& console) {
  const std::optional<int32_t> id = AskItemId(console, kEnterId);
  if (!id) return;
  order::Types_of_Pizza& entry = cart.pizzaCart[*id];
  const bool count_set =
      order::IsPizza(*id) ? ChangePizza(entry, console) : ChangeSide(entry, console);
  if (!count_set) return;
  console.Write(kChanged);
  order::Order_Dis(cart, listing, console);
}

}  // namespace dialogue
