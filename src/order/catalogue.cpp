// The built-in menu: names and prices of the twelve items, and the cart's basic operations.
#include "order/catalogue.h"

#include <cstring>

namespace order {

namespace {

// Small, medium and large price of each pizza, pizza 0 first.
constexpr int32_t kCost[3 * kFirstSideId] = {99,  195, 395, 155, 295, 445, 155, 295,
                                             445, 195, 365, 545, 155, 295, 445, 225,
                                             425, 635, 235, 455, 685, 235, 455, 685};

constexpr const char* kNames[kItemCount] = {
    "Negros Hawaiian(Vegetable)",
    "Candoni Spicy Triple(Vegetable)",
    "Double Cheese Hawaiian(Vegetable)",
    "Kab Farm House(Vegetable)",
    "Cheese and Barbeque Chicken(Non Vegetable)",
    "Chicken Fiesta(Non Vegetable)",
    "Chicken Negros(Non Vegetable)",
    "Chicken Golden Delight(Non Vegetable)",
    "Beans String Vegetable",
    "Beans String Non Vegetable",
    "Spring Roll Vegetable",
    "Spring Roll Non Vegetable",
};

constexpr int32_t kSidesCost[kSideCount] = {29, 35, 119, 129};

// Every pizza has the same crust extras at the same prices.
constexpr int32_t kFreshPanCost = 30;
constexpr int32_t kCheeseBurstCost = 95;
constexpr int32_t kWheatThinCost = 40;

}  // namespace

void SetUp(Tables& tables) {
  std::memset(tables.itemNames, 0, sizeof tables.itemNames);
  for (int id = 0; id < kItemCount; ++id) {
    std::strncpy(tables.itemNames[id], kNames[id], kNameSize - 1);
  }
  for (int k = 0; k < kSideCount; ++k) tables.sidesCost[k] = kSidesCost[k];
  for (Types_of_Pizza& entry : tables.pizzaCart) entry = Types_of_Pizza{};
  // An empty entry has no lines and costs nothing, which is what an empty cart shows.
  for (Entry_Text& listed : tables.listedEntries) listed = Entry_Text{};
  // Rows past the last pizza stay zero: nothing prices a side through this table.
  for (Cost_of_Pizza& row : tables.costOnSize) row = Cost_of_Pizza{};
  for (int id = 0; id < kFirstSideId; ++id) {
    tables.costOnSize[id] = {kCost[3 * id], kCost[3 * id + 1], kCost[3 * id + 2],
                             kFreshPanCost, kCheeseBurstCost,  kWheatThinCost};
  }
}

}  // namespace order
