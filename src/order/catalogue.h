// The menu's names and prices, the cart records, and setting them up at the start of a run.
#ifndef PIZZA_COUNTER_ORDER_CATALOGUE_H_
#define PIZZA_COUNTER_ORDER_CATALOGUE_H_

#include <cstdint>
#include <limits>

namespace order {

// Item ids 0 to 7 are pizzas (0 to 3 vegetarian, 4 to 7 chicken), 8 to 11 sides.
constexpr int kItemCount = 12;
constexpr int kFirstSideId = 8;
constexpr int kNameSize = 100;
constexpr int kSideCount = 4;

inline bool IsValidId(int32_t id) { return id >= 0 && id < kItemCount; }
inline bool IsPizza(int32_t id) { return id >= 0 && id < kFirstSideId; }

// The prices of one pizza.
struct Cost_of_Pizza {
  int32_t SM_Cost;
  int32_t MED_Cost;
  int32_t LG_Cost;
  int32_t Fresh_Crisp_Pan_Cost;
  int32_t Cheese_Bursting_Cost;
  int32_t Thin_wheat_crusting_cost;
};

// One cart entry. A pizza uses the six pizza counts, a side uses `others` alone.
struct Types_of_Pizza {
  int32_t Small_Qty;
  int32_t Med_Qty;
  int32_t Lg_Qty;
  int32_t others;
  int32_t Fresh_Crispt_Pan;
  int32_t Cheese_Bursting;
  int32_t Thin_wheat_crusting;
};

// The counts that the size and crust menus choose, in menu order: 1 Small, 2 Medium, 3 Large;
// 1 Fresh Pan, 2 Cheese Burst, 3 Wheat Thin Crust.
constexpr int32_t Types_of_Pizza::*kSizeCounts[] = {
    &Types_of_Pizza::Small_Qty, &Types_of_Pizza::Med_Qty, &Types_of_Pizza::Lg_Qty};
constexpr int32_t Types_of_Pizza::*kCrustCounts[] = {&Types_of_Pizza::Fresh_Crispt_Pan,
                                                     &Types_of_Pizza::Cheese_Bursting,
                                                     &Types_of_Pizza::Thin_wheat_crusting};

// Room for the listing's lines of one entry: id, name and six count lines at their longest.
constexpr int kEntryTextSize = 640;

// The listing's text of one entry as it last wrote it, with the counts it shows and their cost:
// an entry whose counts are the same again is written by copying instead of being priced again.
// An entry not in the cart has no text.
struct Entry_Text {
  Types_of_Pizza counts;
  int64_t cost;
  uint32_t size;
  char text[kEntryTextSize];
};

// The four tables of one run, indexed by item id (`sidesCost` by id - 8), and the listing's copy
// of what it last wrote. Only rows 0 to 7 of `costOnSize` are filled; the cart holds exactly the
// twelve entries that ids reach. Names and prices never change after SetUp.
struct Tables {
  char itemNames[kItemCount][kNameSize];
  Cost_of_Pizza costOnSize[kItemCount];
  int32_t sidesCost[kSideCount];
  Types_of_Pizza pizzaCart[kItemCount];
  Entry_Text listedEntries[kItemCount];
};

// Fills the names and prices and empties the cart.
void SetUp(Tables& tables);

// True when any count of the entry is above zero: the entry is in the cart.
inline bool IsInCart(const Types_of_Pizza& entry) {
  return entry.Small_Qty > 0 || entry.Med_Qty > 0 || entry.Lg_Qty > 0 || entry.others > 0 ||
         entry.Fresh_Crispt_Pan > 0 || entry.Cheese_Bursting > 0 || entry.Thin_wheat_crusting > 0;
}

// Raises a count by one, staying at the largest count instead of wrapping.
inline void AddOne(int32_t& count) {
  if (count < std::numeric_limits<int32_t>::max()) ++count;
}

}  // namespace order

#endif  // PIZZA_COUNTER_ORDER_CATALOGUE_H_
