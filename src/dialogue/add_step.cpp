// Adding one pizza (with its size and crust) or one side to the cart.
#include "dialogue/add_step.h"

namespace dialogue {

namespace {

constexpr std::string_view kCategoryMenu =
    "Enter\n1 - Vegetable Pizzas\n2 - Chicken Pizzas\n3 - Sides\n4 - Exit";
constexpr std::string_view kVegetablePizzaMenu =
    "Enter\n1 - Negros Hawaiian\n2 - Candoni Spicy Triple\n3 - Double Cheese Hawaiian\n"
    "4 - Kab Farm House\n5 - Exit";
constexpr std::string_view kChickenPizzaMenu =
    "Enter\n1 - Cheese and Barbeque Chicken\n2 - Chicken Fiesta\n3 - Chicken Negros\n"
    "4 - Chicken Golden Delight\n5 - Exit";
constexpr std::string_view kSizeMenu = "Enter\n1 - Small\n2 - Medium\n3 - Large";
constexpr std::string_view kCrustMenu =
    "Need Special Crusts\n1 - Fresh Crispy Pan\n2 - Cheese Burst\n3 - Wheat thin Crust\n"
    "4 - No Need";
constexpr std::string_view kSideMenu =
    "Enter\n1 - Beans String Vegetable\n2 - Beans String Non Vegetable\n"
    "3 - Spring Roll Vegetable\n4 - Spring Roll Non Vegetable\n5 - Exit";
constexpr std::string_view kPizzaAdded = "Pizza Added to Cart Successfully";
constexpr std::string_view kSideAdded = "Added to Cart Successfully";
constexpr std::string_view kInvalidChoice = "Invalid Choice";

// The fifth line of the pizza and side menus.
constexpr int32_t kExit = 5;

// Pizza k of a category menu has id k + first_id. The size counts at once; the crust menu
// follows only for a size the menu offers.
void AddPizza(std::string_view menu, int first_id, order::Tables& tables, Console& console) {
  const std::optional<int32_t> second_choice = console.Ask(menu);
  if (!second_choice || *second_choice == kExit) return;
  if (*second_choice < 1 || *second_choice > 4) {
    console.Tell(kInvalidChoice);
    return;
  }
  order::Types_of_Pizza& entry = tables.pizzaCart[*second_choice + first_id];

  const std::optional<int32_t> sizeChoice = console.Ask(kSizeMenu);
  if (!sizeChoice) return;
  switch (*sizeChoice) {
    case 1:
      order::AddOne(entry.Small_Qty);
      break;
    case 2:
      order::AddOne(entry.Med_Qty);
      break;
    case 3:
      order::AddOne(entry.Lg_Qty);
      break;
    default:
      console.Tell(kInvalidChoice);
      return;
  }

  const std::optional<int32_t> extraCrust = console.Ask(kCrustMenu);
  if (!extraCrust) return;
  switch (*extraCrust) {
    case 1:
      order::AddOne(entry.Fresh_Crispt_Pan);
      break;
    case 2:
      order::AddOne(entry.Cheese_Bursting);
      break;
    case 3:
      order::AddOne(entry.Thin_wheat_crusting);
      break;
    default:  // "No Need", and any other answer, adds no crust
      break;
  }
  console.Tell(kPizzaAdded);
}

void AddSide(order::Tables& tables, Console& console) {
  const std::optional<int32_t> second_choice = console.Ask(kSideMenu);
  if (!second_choice || *second_choice == kExit) return;
  if (*second_choice < 1 || *second_choice > 4) {
    console.Tell(kInvalidChoice);
    return;
  }
  order::AddOne(tables.pizzaCart[*second_choice + order::kFirstSideId - 1].others);
  console.Tell(kSideAdded);
}

}  // namespace

void AddStep(order::Tables& tables, Console& console) {
  const std::optional<int32_t> mainChoice = console.Ask(kCategoryMenu);
  if (!mainChoice) return;
  switch (*mainChoice) {
    case 1:
      AddPizza(kVegetablePizzaMenu, -1, tables, console);
      break;
    case 2:
      AddPizza(kChickenPizzaMenu, 3, tables, console);
      break;
    case 3:
      AddSide(tables, console);
      break;
    default:  // "Exit" too: the category menu has no way out but a wrong answer
      console.Tell(kInvalidChoice);
      break;
  }
}

}  // namespace dialogue
