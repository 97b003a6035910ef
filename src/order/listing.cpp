// Pricing the cart: the only place where quantities meet prices.
#include "order/listing.h"

#include <cstring>

namespace order {

namespace {

constexpr std::string_view kHeader = "---------------------List in Cart-------------------------\n";
constexpr std::string_view kTotalStart = "-------------------Total Cost : ";
constexpr std::string_view kTotalEnd = "-----------------------\n";

// Entries are formatted straight into their kept text, which has room for the longest entry
// (Listing::Kept), so no piece needs a bounds check of its own.
char* Append(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// "<label><count> -> Cost : <cost>" for a count above zero.
char* AppendCountLine(char* at, std::string_view label, int32_t count, int64_t cost) {
  if (count <= 0) return at;
  at = Append(at, label);
  at = console::FormatNumber(at, count);
  at = Append(at, entry_text::kCost);
  at = console::FormatNumber(at, cost);
  return Append(at, "\n");
}

// Formats the lines of entry `id` into `kept`, with its cost; an entry not in the cart has no
// lines and costs nothing.
void FormatEntry(const Menu& menu, const Types_of_Pizza& entry, int id, Listing::Kept& kept) {
  using namespace entry_text;
  kept.counts = entry;
  kept.cost = 0;
  kept.size = 0;
  if (!IsInCart(entry)) return;
  const char* name = menu.itemNames[id];
  char* at = kept.text;
  at = Append(at, kId);
  at = console::FormatNumber(at, id);
  at = Append(at, kName);
  at = Append(at, std::string_view(name, strnlen(name, kNameSize - 1)));
  at = Append(at, "\n");
  if (IsPizza(id)) {
    const Cost_of_Pizza& price = menu.costOnSize[id];
    const int64_t small = int64_t{entry.Small_Qty} * price.SM_Cost;
    const int64_t medium = int64_t{entry.Med_Qty} * price.MED_Cost;
    const int64_t large = int64_t{entry.Lg_Qty} * price.LG_Cost;
    const int64_t pan = int64_t{entry.Fresh_Crispt_Pan} * price.Fresh_Crisp_Pan_Cost;
    const int64_t thin = int64_t{entry.Thin_wheat_crusting} * price.Thin_wheat_crusting_cost;
    const int64_t burst = int64_t{entry.Cheese_Bursting} * price.Cheese_Bursting_Cost;
    at = AppendCountLine(at, kSmallLine, entry.Small_Qty, small);
    at = AppendCountLine(at, kMediumLine, entry.Med_Qty, medium);
    at = AppendCountLine(at, kLargeLine, entry.Lg_Qty, large);
    at = AppendCountLine(at, kFreshPanLine, entry.Fresh_Crispt_Pan, pan);
    at = AppendCountLine(at, kWheatThinLine, entry.Thin_wheat_crusting, thin);
    at = AppendCountLine(at, kCheeseBurstLine, entry.Cheese_Bursting, burst);
    kept.cost = small + medium + large + pan + thin + burst;
  } else {
    kept.cost = int64_t{entry.others} * menu.sidesCost[id - kFirstSideId];
    at = Append(at, kSideQuantity);
    at = console::FormatNumber(at, entry.others);
    at = Append(at, kSideCost);
    at = console::FormatNumber(at, kept.cost);
    at = Append(at, "\n");
  }
  kept.size = static_cast<uint32_t>(at - kept.text);
}

}  // namespace

void Order_Dis(const Menu& menu, const Cart& cart, Listing& listing, console::Console& console) {
  console.Write(kHeader);
  int64_t totalCost = 0;
  for (int id = 0; id < kItemCount; ++id) {
    Listing::Kept& kept = listing.entries[id];
    const Types_of_Pizza& entry = cart.pizzaCart[id];
    if (!(kept.counts == entry)) FormatEntry(menu, entry, id, kept);
    totalCost += kept.cost;
    if (kept.size != 0) console.Write(std::string_view(kept.text, kept.size));
  }
  console.Write(kTotalStart);
  console.WriteNumber(totalCost);
  console.Write(kTotalEnd);
}

}  // namespace order
