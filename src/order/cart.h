// The cart: what has been ordered of each item, and the ways the steps change it.
#ifndef PIZZA_COUNTER_ORDER_CART_H_
#define PIZZA_COUNTER_ORDER_CART_H_

#include <cstdint>
#include <iterator>
#include <limits>

#include "order/catalogue.h"

namespace order {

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

// Two neighbouring counts as one 64-bit value, the first in the low half as they lie in memory.
inline uint64_t CountPair(int32_t first, int32_t second) {
  return uint64_t{static_cast<uint32_t>(first)} | uint64_t{static_cast<uint32_t>(second)} << 32;
}

// Equal counts: the listing's key, compared for every entry at every listing, and which entry
// changed is anyone's guess. So it has no branch to mispredict, and it compares the counts in
// neighbouring pairs, each of which the compiler reads with one 64-bit load. The structured
// bindings name every count of the record, so a count added to it stops this compiling until it
// is compared too.
inline bool operator==(const Types_of_Pizza& a, const Types_of_Pizza& b) {
  const auto& [a_small, a_medium, a_large, a_others, a_pan, a_burst, a_thin] = a;
  const auto& [b_small, b_medium, b_large, b_others, b_pan, b_burst, b_thin] = b;
  const uint64_t differ = (CountPair(a_small, a_medium) ^ CountPair(b_small, b_medium)) |
                          (CountPair(a_large, a_others) ^ CountPair(b_large, b_others)) |
                          (CountPair(a_pan, a_burst) ^ CountPair(b_pan, b_burst)) |
                          static_cast<uint32_t>(a_thin ^ b_thin);
  return differ == 0;
}

// The counts that the size and crust menus choose, in menu order: 1 Small, 2 Medium, 3 Large;
// 1 Fresh Pan, 2 Cheese Burst, 3 Wheat Thin Crust.
constexpr int32_t Types_of_Pizza::*kSizeCounts[] = {
    &Types_of_Pizza::Small_Qty, &Types_of_Pizza::Med_Qty, &Types_of_Pizza::Lg_Qty};
constexpr int32_t Types_of_Pizza::*kCrustCounts[] = {&Types_of_Pizza::Fresh_Crispt_Pan,
                                                     &Types_of_Pizza::Cheese_Bursting,
                                                     &Types_of_Pizza::Thin_wheat_crusting};
constexpr int kSizeCount = static_cast<int>(std::size(kSizeCounts));
constexpr int kCrustCount = static_cast<int>(std::size(kCrustCounts));

// One entry per item, indexed by item id; empty when value-initialised.
struct Cart {
  Types_of_Pizza pizzaCart[kItemCount];
};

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

#endif  // PIZZA_COUNTER_ORDER_CART_H_
