// Filling the name and price tables from the built-in lists.
#include "order/catalogue.h"

#include <cstring>

namespace order {

namespace {

// Small, medium and large price of each pizza, pizza 0 first.
constexpr int32_t kCost[3 * kPizzaCount] = {99,  195, 395, 155, 295, 445, 155, 295,
                                            445, 195, 365, 545, 155, 295, 445, 225,
                                            425, 635, 235, 455, 685, 235, 455, 685};

constexpr int32_t kSidesCost[kSideCount] = {29, 35, 119, 129};

// Every pizza has the same crust extras at the same prices.
constexpr int32_t kFreshPanCost = 30;
constexpr int32_t kCheeseBurstCost = 95;
constexpr int32_t kWheatThinCost = 40;

constexpr bool NamesFit() {
  for (const Item& item : kItems) {
    if (item.name.size() >= kNameSize) return false;
  }
  return true;
}
static_assert(NamesFit(), "every name fits its row with the terminating NUL");

}  // namespace

// Rows past the last pizza stay zero: nothing prices a side through the pizza table.
Menu SetUpMenu() {
  Menu menu{};
  for (int id = 0; id < kItemCount; ++id) {
    std::memcpy(menu.itemNames[id], kItems[id].name.data(), kItems[id].name.size());
  }
  for (int k = 0; k < kSideCount; ++k) menu.sidesCost[k] = kSidesCost[k];
  for (int id = 0; id < kPizzaCount; ++id) {
    menu.costOnSize[id] = {kCost[3 * id], kCost[3 * id + 1], kCost[3 * id + 2],
                           kFreshPanCost, kCheeseBurstCost,  kWheatThinCost};
  }
  return menu;
}

}  // namespace order
