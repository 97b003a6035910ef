// Adding one pizza (with its size and crust) or one side to the cart.
#include "dialogue/add_step.h"

#include "dialogue/menu.h"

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

// Pizza k of a category menu has id k + first_id. The size counts at once; the crust menu
// follows only for a size the menu offers, and an answer other than a crust adds none.
void AddPizza(std::string_view menu, int first_id, order::Tables& tables, Console& console) {
  const std::optional<int32_t> second_choice = AskChoice(console, menu, 4, MenuExit::kLast);
  if (!second_choice) return;
  order::Types_of_Pizza& entry = tables.pizzaCart[*second_choice + first_id];

  const std::optional<int32_t> sizeChoice = AskChoice(console, kSizeMenu, 3, MenuExit::kNone);
  if (!sizeChoice) return;
  order::AddOne(entry.*order::kSizeCounts[*sizeChoice - 1]);

  const std::optional<int32_t> extraCrust = console.Ask(kCrustMenu);
  if (!extraCrust) return;
  if (*extraCrust >= 1 && *extraCrust <= 3) {
    order::AddOne(entry.*order::kCrustCounts[*extraCrust - 1]);
  }
  console.Tell(kPizzaAdded);
}

void AddSide(order::Tables& tables, Console& console) {
  const std::optional<int32_t> second_choice = AskChoice(console, kSideMenu, 4, MenuExit::kLast);
  if (!second_choice) return;
  order::AddOne(tables.pizzaCart[*second_choice + order::kFirstSideId - 1].others);
  console.Tell(kSideAdded);
}

}  // namespace

// The category menu's "Exit" is no choice of its own: like any other wrong answer it gets
// "Invalid Choice".
void AddStep(order::Tables& tables, Console& console) {
  const std::optional<int32_t> mainChoice = AskChoice(console, kCategoryMenu, 3, MenuExit::kNone);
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
  }
}

}  // namespace dialogue
