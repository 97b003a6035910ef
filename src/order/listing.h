// The cart listing: every ordered line with its cost, and the total of the order.
#ifndef PIZZA_COUNTER_ORDER_LISTING_H_
#define PIZZA_COUNTER_ORDER_LISTING_H_

#include <cstddef>
#include <cstdint>

#include "console/console.h"
#include "order/cart.h"
#include "order/catalogue.h"

namespace order {

// The listing of one menu's cart. It keeps every entry's lines in one text, in id order, with the
// counts and cost they show, so that it formats again only the entries whose counts changed, and
// writes the text in one piece; the id and name lines it formats once. It starts empty, as a cart.
class Listing {
 public:
  // Room for an entry's id and name lines, and for all its lines; listing.cpp checks both.
  static constexpr size_t kHeadRoom = 144;
  static constexpr size_t kEntryRoom = 704;

  // Lists carts priced by `menu`, which must outlive the listing.
  explicit Listing(const Menu& menu);

 private:
  friend void Order_Dis(const Cart& cart, Listing& listing, console::Console& console);

  // Formats entry `id`'s lines for `entry` at `at`, and its cost into costs_; returns their end.
  char* Format(const Types_of_Pizza& entry, int id, char* at);

  const Menu& menu_;
  Types_of_Pizza counts_[kItemCount] = {};
  int64_t costs_[kItemCount] = {};
  uint32_t starts_[kItemCount + 1] = {};  // entry id's: text_[starts_[id], starts_[id + 1])
  char text_[kItemCount * kEntryRoom];
  uint8_t head_sizes_[kItemCount];
  char heads_[kItemCount][kHeadRoom];
};

// Writes the header, then for each item in the cart, in id order, its id, its name and, for a
// pizza, one line per count above zero with that count's cost, or for a side its quantity line
// and its cost line; then the total cost, all in 64 bits, never wrapped.
void Order_Dis(const Cart& cart, Listing& listing, console::Console& console);

}  // namespace order

#endif  // PIZZA_COUNTER_ORDER_LISTING_H_
