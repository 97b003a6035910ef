// Adding one pizza (with its size and crust) or one side to the cart.
#include "dialogue/add_step.h"

#include "dialogue/menu.h"
#include "order/catalogue.h"

namespace dialogue {

namespace {

using order::Category;

constexpr std::string_view kCategoryMenu =
    "Enter\n1 - Vegetable Pizzas\n2 - Chicken Pizzas\n3 - Sides\n4 - Exit\n";
constexpr std::string_view kVegetablePizzaMenu =
    "Enter\n1 - Negros Hawaiian\n2 - Candoni Spicy Triple\n3 - Double Cheese Hawaiian\n"
    "4 - Kab Farm House\n5 - Exit\n";
constexpr std::string_view kChickenPizzaMenu =
    "Enter\n1 - Cheese and Barbeque Chicken\n2 - Chicken Fiesta\n3 - Chicken Negros\n"
    "4 - Chicken Golden Delight\n5 - Exit\n";
constexpr std::string_view kSizeMenu = "Enter\n1 - Small\n2 - Medium\n3 - Large\n";
constexpr std::string_view kCrustMenu =
    "Need Special Crusts\n1 - Fresh Crispy Pan\n2 - Cheese Burst\n3 - Wheat thin Crust\n"
    "4 - No Need\n";
constexpr std::string_view kSideMenu =
    "Enter\n1 - Beans String Vegetable\n2 - Beans String Non Vegetable\n"
    "3 - Spring Roll Vegetable\n4 - Spring Roll Non Vegetable\n5 - Exit\n";
constexpr std::string_view kPizzaAdded = "Pizza Added to Cart Successfully\n";
constexpr std::string_view kSideAdded = "Added to Cart Successfully\n";

// The category menu's choices, in its order, each with the menu of its items.
struct CategoryChoice {
  Category category;
  std::string_view items;
  int32_t count;  // of its items
};
constexpr CategoryChoice kCategories[] = {
    {Category::kVegetarian, kVegetablePizzaMenu, order::ItemsIn(Category::kVegetarian)},
    {Category::kChicken, kChickenPizzaMenu, order::ItemsIn(Category::kChicken)},
    {Category::kSide, kSideMenu, order::ItemsIn(Category::kSide)}};
constexpr int kCategoryChoices = static_cast<int>(std::size(kCategories));

// Each menu is a heading, one line per choice and an "Exit" line (the size menu has none).
constexpr bool ItemMenusMatchTheItems() {
  for (const CategoryChoice& choice : kCategories) {
    if (MenuLines(choice.items) != 1 + choice.count + 1) return false;
  }
  return true;
}
static_assert(ItemMenusMatchTheItems());
static_assert(MenuLines(kCategoryMenu) == 1 + kCategoryChoices + 1);
static_assert(MenuLines(kSizeMenu) == 1 + order::kSizeCount);
static_assert(MenuLines(kCrustMenu) == 1 + order::kCrustCount + 1);

// The size counts at once; the crust menu follows only for a size the menu offers, and an
// answer other than a crust adds none.
void AddPizza(order::Types_of_Pizza& entry, console::Console& console) {
  const std::optional<int32_t> sizeChoice =
      AskChoice(console, kSizeMenu, order::kSizeCount, MenuExit::kNone);
  if (!sizeChoice) return;
  order::AddOne(entry.*order::kSizeCounts[*sizeChoice - 1]);

  const std::optional<int32_t> extraCrust = console.Ask(kCrustMenu);
  if (!extraCrust) return;
  if (*extraCrust >= 1 && *extraCrust <= order::kCrustCount) {
    order::AddOne(entry.*order::kCrustCounts[*extraCrust - 1]);
  }
  console.Write(kPizzaAdded);
}

}  // namespace

// The category menu's "Exit" is no choice of its own: like any other wrong answer it gets
// "Invalid Choice". An item menu's "Exit" ends the step silently.
void AddStep(order::Cart& cart, console::Console& console) {
  const std::optional<int32_t> mainChoice =
      AskChoice(console, kCategoryMenu, kCategoryChoices, MenuExit::kNone);
  if (!mainChoice) return;
  const CategoryChoice& choice = kCategories[*mainChoice - 1];
  const std::optional<int32_t> second_choice =
      AskChoice(console, choice.items, choice.count, MenuExit::kLast);
  if (!second_choice) return;
  order::Types_of_Pizza& entry = cart.pizzaCart[order::ItemId(choice.category, *second_choice)];
  if (choice.category != Category::kSide) return AddPizza(entry, console);
  order::AddOne(entry.others);
  console.Write(kSideAdded);
}

}  // namespace dialogue
