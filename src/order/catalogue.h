// The built-in menu: the twelve items with their categories, names and prices, read-only once
// set up.
#ifndef PIZZA_COUNTER_ORDER_CATALOGUE_H_
#define PIZZA_COUNTER_ORDER_CATALOGUE_H_

#include <cstdint>
#include <iterator>
#include <string_view>

namespace order {

// The menus that items are chosen from. Each category's items have consecutive ids, in this order.
enum class Category { kVegetarian, kChicken, kSide };

struct Item {
  std::string_view name;  // as the listing shows it
  Category category;
};

// Every item, in id order: an item's id is its index here.
inline constexpr Item kItems[] = {
    {"Negros Hawaiian(Vegetable)", Category::kVegetarian},
    {"Candoni Spicy Triple(Vegetable)", Category::kVegetarian},
    {"Double Cheese Hawaiian(Vegetable)", Category::kVegetarian},
    {"Kab Farm House(Vegetable)", Category::kVegetarian},
    {"Cheese and Barbeque Chicken(Non Vegetable)", Category::kChicken},
    {"Chicken Fiesta(Non Vegetable)", Category::kChicken},
    {"Chicken Negros(Non Vegetable)", Category::kChicken},
    {"Chicken Golden Delight(Non Vegetable)", Category::kChicken},
    {"Beans String Vegetable", Category::kSide},
    {"Beans String Non Vegetable", Category::kSide},
    {"Spring Roll Vegetable", Category::kSide},
    {"Spring Roll Non Vegetable", Category::kSide},
};

constexpr int kItemCount = static_cast<int>(std::size(kItems));

// The id of the first item of `category`, and how many it has.
constexpr int FirstId(Category category) {
  int id = 0;
  while (id < kItemCount && kItems[id].category != category) ++id;
  return id;
}
constexpr int ItemsIn(Category category) {
  int count = 0;
  for (const Item& item : kItems) count += item.category == category ? 1 : 0;
  return count;
}

constexpr int kFirstVegetarianId = FirstId(Category::kVegetarian);
constexpr int kFirstChickenId = FirstId(Category::kChicken);
constexpr int kFirstSideId = FirstId(Category::kSide);
constexpr int kPizzaCount = kFirstSideId;
constexpr int kSideCount = ItemsIn(Category::kSide);
static_assert(kFirstVegetarianId == 0 && kFirstChickenId == ItemsIn(Category::kVegetarian) &&
                  kFirstSideId == kFirstChickenId + ItemsIn(Category::kChicken) &&
                  kFirstSideId + kSideCount == kItemCount,
              "vegetarian pizzas, then chicken pizzas, then sides, each in one run of ids");

// The id of item `number` (counted from 1) of a category's menu; `number` must be in range.
constexpr int ItemId(Category category, int32_t number) { return FirstId(category) + number - 1; }

inline bool IsValidId(int32_t id) { return id >= 0 && id < kItemCount; }
inline bool IsPizza(int32_t id) { return id >= 0 && id < kPizzaCount; }

// Room for a name in the name table, its terminating NUL included.
constexpr int kNameSize = 100;

// The prices of one pizza.
struct Cost_of_Pizza {
  int32_t SM_Cost;
  int32_t MED_Cost;
  int32_t LG_Cost;
  int32_t Fresh_Crisp_Pan_Cost;
  int32_t Cheese_Bursting_Cost;
  int32_t Thin_wheat_crusting_cost;
};

// The names and prices of one run, indexed by item id (`sidesCost` by id - kFirstSideId). Only
// the pizza rows of `costOnSize` are filled.
struct Menu {
  char itemNames[kItemCount][kNameSize];
  Cost_of_Pizza costOnSize[kItemCount];
  int32_t sidesCost[kSideCount];
};

// The built-in names and prices.
Menu SetUpMenu();

}  // namespace order

#endif  // PIZZA_COUNTER_ORDER_CATALOGUE_H_
