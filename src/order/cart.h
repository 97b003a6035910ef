// The cart: what has been ordered of each item, and the ways the steps change it.
#ifndef PIZZA_COUNTER_ORDER_CART_H_
#define PIZZA_COUNTER_ORDER_CART_H_

#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <type_traits>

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

// Equal counts: the listing's test of whether an entry changed, made for every entry at every
// listing. Compared as bytes, with no branch per count to mispredict; a record without padding
// is equal exactly when its bytes are, so a count added is compared too, and padding is refused.
static_assert(std::has_unique_object_representations_v<Types_of_Pizza>);
inline bool operator==(const Types_of_Pizza& a, const Types_of_Pizza& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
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
