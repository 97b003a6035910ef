// The cart listing: every ordered line with its cost, and the total of the order.
#ifndef PIZZA_COUNTER_ORDER_LISTING_H_
#define PIZZA_COUNTER_ORDER_LISTING_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/number.h"
#include "order/cart.h"
#include "order/catalogue.h"

namespace order {

// The texts of an entry's lines. Both the lines written and the room kept for them come from
// these tables, so a line added to one is given its room.
namespace entry_text {
constexpr std::string_view kId = "Id : ";
constexpr std::string_view kName = "\nItem Name : ";
constexpr std::string_view kCost = " -> Cost : ";

// A pizza's lines, "<label><count> -> Cost : <cost>" for each count above zero, in the order
// they are written (the Cheese Burst line after the Wheat Thin Crust line, unlike the menus).
struct CountLine {
  std::string_view label;
  int32_t Types_of_Pizza::*count;
  int32_t Cost_of_Pizza::*price;
};
constexpr CountLine kPizzaLines[] = {
    {"Small Size Quantity: ", &Types_of_Pizza::Small_Qty, &Cost_of_Pizza::SM_Cost},
    {"Medium Size Quantity: ", &Types_of_Pizza::Med_Qty, &Cost_of_Pizza::MED_Cost},
    {"Large Size Quantity: ", &Types_of_Pizza::Lg_Qty, &Cost_of_Pizza::LG_Cost},
    {"Fresh Pan Quantity: ", &Types_of_Pizza::Fresh_Crispt_Pan,
     &Cost_of_Pizza::Fresh_Crisp_Pan_Cost},
    {"Wheat Thin Crust Quantity: ", &Types_of_Pizza::Thin_wheat_crusting,
     &Cost_of_Pizza::Thin_wheat_crusting_cost},
    {"Cheese Burst Quantity: ", &Types_of_Pizza::Cheese_Bursting,
     &Cost_of_Pizza::Cheese_Bursting_Cost},
};

// A side's text: each label followed by its number (the quantity, then the cost), then a line
// break.
constexpr std::string_view kSideLabels[] = {"Quantity : ", "\nCost : "};

// The longest an entry's id and name lines can be.
constexpr size_t kLongestHead =
    kId.size() + console::kMaxNumberSize + kName.size() + (kNameSize - 1) + 1;

static_assert(kLongestHead <= UINT8_MAX, "a head's size fits its byte");

// The longest an entry's text can be: the longest id, the longest name a row holds, and every
// line with the longest numbers.
constexpr size_t LongestEntry() {
  size_t pizza = 0;
  for (const CountLine& line : kPizzaLines) {
    pizza +=
        line.label.size() + console::kMaxNumberSize + kCost.size() + console::kMaxNumberSize + 1;
  }
  size_t side = 1;
  for (std::string_view label : kSideLabels) side += label.size() + console::kMaxNumberSize;
  return kLongestHead + (pizza > side ? pizza : side);
}
}  // namespace entry_text

// An entry's id and name lines, formatted the first time the entry is listed.
struct EntryHead {
  uint8_t size = 0;  // 0 until formatted
  char text[entry_text::kLongestHead] = {};
};

// The listing of one menu's cart, and what it keeps between listings so that only what changed
// is done again: the lines of every entry as one text, in id order, written with one copy; each
// entry's counts and cost, so that only an entry whose counts have changed is priced and
// formatted again; and each entry's id and name lines, formatted the first time it is listed.
// The menu never changes, so the kept text is right for as long as the counts are. Starts empty,
// which is right for an empty cart.
class Listing {
 public:
  // Lists carts priced by `menu`, which must outlive the listing.
  explicit Listing(const Menu& menu) : menu_(menu) {}
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;

 private:
  friend void Order_Dis(const Cart& cart, Listing& listing, console::Console& console);

  void Replace(const Types_of_Pizza& entry, int id);

  const Menu& menu_;
  Types_of_Pizza counts_[kItemCount] = {};  // the counts each entry's lines show
  int64_t costs_[kItemCount] = {};
  // Entry id's lines are text_[starts_[id], starts_[id + 1]).
  uint32_t starts_[kItemCount + 1] = {};
  char text_[kItemCount * entry_text::LongestEntry()];  // room for every entry at its longest
  EntryHead heads_[kItemCount];
};

// Writes the header, then for each item in the cart, in id order, its id, its name and one line
// per count above zero with that count's cost, then the total cost. Costs are computed in 64 bits,
// so they never wrap.
void Order_Dis(const Cart& cart, Listing& listing, console::Console& console);

}  // namespace order

#endif  // PIZZA_COUNTER_ORDER_LISTING_H_
