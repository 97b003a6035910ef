// Pricing the cart: the only place where quantities meet prices.
#include "order/listing.h"

#include <bit>
#include <cstring>
#include <utility>

namespace order {

namespace {

constexpr std::string_view kHeader = "---------------------List in Cart-------------------------\n";
constexpr std::string_view kTotalStart = "-------------------Total Cost : ";
constexpr std::string_view kTotalEnd = "-----------------------\n";

// An entry is formatted into a buffer with room for the longest entry, so no piece needs a
// bounds check of its own.
char* Append(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// "<label><count> -> Cost : <cost>" for a count above zero. Keep inline: each label is then
// copied with its length known, without a call.
inline char* AppendCountLine(char* at, std::string_view label, int32_t count, int64_t cost) {
  if (count <= 0) return at;
  at = Append(at, label);
  at = console::FormatNumber(at, count);
  at = Append(at, entry_text::kCost);
  at = console::FormatNumber(at, cost);
  return Append(at, "\n");
}

// A pizza's lines, one per row of kPizzaLines, and their cost added to `cost`. The rows are
// visited at compile time, not in a loop: each label's length, each count and each price is
// then a constant where it is used, and the label is copied without a call. Written as a plain
// loop over the rows, the copies become calls and every listing costs more.
template <size_t... kLine>
char* AppendPizzaLines(char* at, const Types_of_Pizza& entry, const Cost_of_Pizza& price,
                       int64_t& cost, std::index_sequence<kLine...>) {
  const auto append = [&](const entry_text::CountLine& line) {
    const int32_t count = entry.*line.count;
    const int64_t line_cost = int64_t{count} * (price.*line.price);
    at = AppendCountLine(at, line.label, count, line_cost);
    cost += line_cost;
  };
  (append(entry_text::kPizzaLines[kLine]), ...);
  return at;
}

// Formats the lines of entry `id` at `text`, which has room for the longest entry, and its cost
// into `cost`; returns the end of the lines. An entry not in the cart has no lines and costs
// nothing. The id and name lines are formatted once and then copied whole, with a size known
// here, so that the copy needs no call: what follows them overwrites the rest.
char* FormatEntry(const Menu& menu, const Types_of_Pizza& entry, int id, EntryHead& head,
                  char* text, int64_t& cost) {
  using namespace entry_text;
  cost = 0;
  if (!IsInCart(entry)) return text;
  if (head.size == 0) {
    const char* name = menu.itemNames[id];
    char* at = head.text;
    at = Append(at, kId);
    at = console::FormatNumber(at, id);
    at = Append(at, kName);
    at = Append(at, std::string_view(name, strnlen(name, kNameSize - 1)));
    at = Append(at, "\n");
    head.size = static_cast<uint8_t>(at - head.text);
  }
  std::memcpy(text, head.text, kLongestHead);
  char* at = text + head.size;
  if (IsPizza(id)) {
    const Cost_of_Pizza& price = menu.costOnSize[id];
    at = AppendPizzaLines(at, entry, price, cost,
                          std::make_index_sequence<std::size(kPizzaLines)>());
  } else {
    cost = int64_t{entry.others} * menu.sidesCost[id - kFirstSideId];
    const int64_t numbers[] = {entry.others, cost};
    static_assert(std::size(numbers) == std::size(kSideLabels), "a number for every label");
    for (size_t i = 0; i < std::size(kSideLabels); ++i) {
      at = Append(at, kSideLabels[i]);
      at = console::FormatNumber(at, numbers[i]);
    }
    at = Append(at, "\n");
  }
  return at;
}

}  // namespace

// Puts the lines of entry `id` for `entry` in place of the ones the text has, moving the lines
// of the entries after it.
void Listing::Replace(const Types_of_Pizza& entry, int id) {
  char lines[entry_text::LongestEntry()];
  const uint32_t size =
      static_cast<uint32_t>(FormatEntry(menu_, entry, id, heads_[id], lines, costs_[id]) - lines);
  const uint32_t start = starts_[id];
  const uint32_t old_end = starts_[id + 1];
  const uint32_t text_end = starts_[kItemCount];
  std::memmove(text_ + start + size, text_ + old_end, text_end - old_end);
  std::memcpy(text_ + start, lines, size);
  // Every start after the entry moves by the change in its size (modulo 2^32, which is exact).
  // All starts are visited, so that the loop has a fixed length and no branch.
  const uint32_t moved = start + size - old_end;
  for (int after = 0; after <= kItemCount; ++after) starts_[after] += after > id ? moved : 0;
  counts_[id] = entry;
}

// Which entries changed is found for all of them first, with no branch, and only those are then
// visited: a branch per entry would be mispredicted at each changed one, and which entry changed
// is anyone's guess.
void Order_Dis(const Cart& cart, Listing& listing, console::Console& console) {
  static_assert(kItemCount <= 32, "one bit per entry");
  uint32_t changed = 0;
  for (int id = 0; id < kItemCount; ++id) {
    changed |= uint32_t{!(listing.counts_[id] == cart.pizzaCart[id])} << id;
  }
  for (; changed != 0; changed &= changed - 1) {
    const int id = std::countr_zero(changed);
    listing.Replace(cart.pizzaCart[id], id);
  }
  int64_t totalCost = 0;
  for (const int64_t cost : listing.costs_) totalCost += cost;

  console.Write(kHeader);
  console.Write(std::string_view(listing.text_, listing.starts_[kItemCount]));
  console.Write(kTotalStart);
  console.WriteNumber(totalCost);
  console.Write(kTotalEnd);
}

}  // namespace order
