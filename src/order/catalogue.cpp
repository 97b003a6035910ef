// Filling the name and price tables from the rows of the catalogue.
#include "order/catalogue.h"

#include <cstring>

namespace order {

namespace {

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
    const Item& item = kItems[id];
    std::memcpy(menu.itemNames[id], item.name.data(), item.name.size());
    if (item.category == Category::kSide) {
      menu.sidesCost[id - kFirstSideId] = item.prices[0];
    } else {
      menu.costOnSize[id] = {item.prices[0], item.prices[1],   item.prices[2],
                             kFreshPanCost,  kCheeseBurstCost, kWheatThinCost};
    }
  }
  return menu;
}

}  // namespace order
