// Pricing the cart: the only place where quantities meet prices.
#include "order/listing.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "console/number.h"

namespace order {

namespace {

constexpr std::string_view kId = "Id : ";
constexpr std::string_view kName = "\nItem Name : ";
constexpr std::string_view kCost = " -> Cost : ";

// The labels of a pizza's count lines, in the order of the lines.
constexpr std::string_view kCountLabels[] = {
    "Small Size Quantity: ", "Medium Size Quantity: ",      "Large Size Quantity: ",
    "Fresh Pan Quantity: ",  "Wheat Thin Crust Quantity: ", "Cheese Burst Quantity: "};

// Room for the longest head, and for it with six pizza lines of the longest label and numbers.
constexpr size_t kLongestLabel = 32;
constexpr size_t kNumber = console::kMaxNumberSize;
static_assert(std::ranges::all_of(kCountLabels, [](auto l) { return l.size() <= kLongestLabel; }));
static_assert(kId.size() + kNumber + kName.size() + kNameSize <= Listing::kHeadRoom);
static_assert(Listing::kHeadRoom <= UINT8_MAX &&
              Listing::kHeadRoom +
                      std::size(kCountLabels) * (kLongestLabel + kCost.size() + 2 * kNumber + 1) <=
                  Listing::kEntryRoom);

// Lines are formatted into room for the longest entry, so no piece needs a check of its own.
char* Append(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

}  // namespace

Listing::Listing(const Menu& menu) : menu_(menu) {
  for (int id = 0; id < kItemCount; ++id) {
    const char* name = menu.itemNames[id];
    char* at = console::FormatNumber(Append(heads_[id], kId), id);
    at = Append(Append(at, kName), std::string_view(name, strnlen(name, kNameSize - 1)));
    head_sizes_[id] = static_cast<uint8_t>(Append(at, "\n") - heads_[id]);
  }
}

// An entry not in the cart has no lines and costs nothing. The head is copied whole, its size a
// constant, so that the copy needs no call; the lines after it overwrite the rest.
char* Listing::Format(const Types_of_Pizza& entry, int id, char* at) {
  int64_t& cost = costs_[id];
  cost = 0;
  if (!IsInCart(entry)) return at;
  std::memcpy(at, heads_[id], kHeadRoom);
  at += head_sizes_[id];
  if (!IsPizza(id)) {
    cost = int64_t{entry.others} * menu_.sidesCost[id - kFirstSideId];
    at = console::FormatNumber(Append(at, "Quantity : "), entry.others);
    return Append(console::FormatNumber(Append(at, "\nCost : "), cost), "\n");
  }
  // Each count costs its price, and has a line when above zero. The Cheese Burst line comes
  // after the Wheat Thin Crust line, unlike in the menus.
  const Cost_of_Pizza& price = menu_.costOnSize[id];
  const auto line = [&](std::string_view label, int32_t count, int32_t each) {
    const int64_t line_cost = int64_t{count} * each;
    cost += line_cost;
    if (count <= 0) return;
    at = console::FormatNumber(Append(at, label), count);
    at = Append(console::FormatNumber(Append(at, kCost), line_cost), "\n");
  };
  line(kCountLabels[0], entry.Small_Qty, price.SM_Cost);
  line(kCountLabels[1], entry.Med_Qty, price.MED_Cost);
  line(kCountLabels[2], entry.Lg_Qty, price.LG_Cost);
  line(kCountLabels[3], entry.Fresh_Crispt_Pan, price.Fresh_Crisp_Pan_Cost);
  line(kCountLabels[4], entry.Thin_wheat_crusting, price.Thin_wheat_crusting_cost);
  line(kCountLabels[5], entry.Cheese_Bursting, price.Cheese_Bursting_Cost);
  return at;
}

// A changed entry's lines take the place of those that the text has, moving the lines after them.
void Order_Dis(const Cart& cart, Listing& listing, console::Console& console) {
  int64_t totalCost = 0;
  for (int id = 0; id < kItemCount; ++id) {
    const Types_of_Pizza& entry = cart.pizzaCart[id];
    if (!(listing.counts_[id] == entry)) {
      char lines[Listing::kEntryRoom];
      const uint32_t size = static_cast<uint32_t>(listing.Format(entry, id, lines) - lines);
      const uint32_t start = listing.starts_[id];
      const uint32_t end = listing.starts_[id + 1];
      char* text = listing.text_;
      std::memmove(text + start + size, text + end, listing.starts_[kItemCount] - end);
      std::memcpy(text + start, lines, size);
      // The later starts move by the change in size, modulo 2^32, which is exact.
      const uint32_t moved = start + size - end;
      for (int at = id + 1; at <= kItemCount; ++at) listing.starts_[at] += moved;
      listing.counts_[id] = entry;
    }
    totalCost += listing.costs_[id];
  }
  console.Write("---------------------List in Cart-------------------------\n");
  console.Write(std::string_view(listing.text_, listing.starts_[kItemCount]));
  console.Write("-------------------Total Cost : ");
  console.WriteNumber(totalCost);
  console.Write("-----------------------\n");
}

}  // namespace order
