// The built-in menu: the twelve items with their names, categories and prices, one row each,
// and the tables of one run filled from them, read-only once set up.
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
  int32_t prices[3];  // a pizza's small, medium and large price; a side's one price first
};

// Every item, in id order: an item's id is its index here.
inline constexpr Item kItems[] = {
    {"Negros Hawaiian(Vegetable)", Category::kVegetarian, {99, 195, 395}},
    {"Candoni Spicy Triple(Vegetable)", Category::kVegetarian, {155, 295, 445}},
    {"Double Cheese Hawaiian(Vegetable)", Category::kVegetarian, {155, 295, 445}},
    {"Kab Farm House(Vegetable)", Category::kVegetarian, {195, 365, 545}},
    {"Cheese and Barbeque Chicken(Non Vegetable)", Category::kChicken, {155, 295, 445}},
    {"Chicken Fiesta(Non Vegetable)", Category::kChicken, {225, 425, 635}},
    {"Chicken Negros(Non Vegetable)", Category::kChicken, {235, 455, 685}},
    {"Chicken Golden Delight(Non Vegetable)", Category::kChicken, {235, 455, 685}},
    {"Beans String Vegetable", Category::kSide, {29}},
    {"Beans String Non Vegetable", Category::kSide, {35}},
    {"Spring Roll Vegetable", Category::kSide, {119}},
    {"Spring Roll Non Vegetable", Category::kSide, {129}},
};

// Every pizza has the same crust extras at the same prices.
constexpr int32_t kFreshPanCost = 30;
constexpr int32_t kCheeseBurstCost = 95;
constexpr int32_t kWheatThinCost = 40;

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

// The tables filled from kItems and the crust prices.
Menu SetUpMenu();

}  // namespace order

#endif  // PIZZA_COUNTER_ORDER_CATALOGUE_H_
