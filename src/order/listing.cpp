// Pricing the cart: the only place where quantities meet prices.
#include "order/listing.h"

#include <cstring>
#include <string_view>

namespace order {

namespace {

constexpr std::string_view kHeader = "---------------------List in Cart-------------------------\n";
constexpr std::string_view kTotalStart = "-------------------Total Cost : ";
constexpr std::string_view kTotalEnd = "-----------------------\n";

// Entries are formatted straight into their kept text, which is sized for the longest entry, so
// no piece needs a bounds check of its own.
char* Append(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

char* AppendNumber(char* at, int64_t value) { return at + dialogue::FormatDecimal(value, at); }

// "<label><count> -> Cost : <cost>" for a count above zero.
char* AppendCountLine(char* at, std::string_view label, int32_t count, int64_t cost) {
  if (count <= 0) return at;
  at = Append(at, label);
  at = AppendNumber(at, count);
  at = Append(at, " -> Cost : ");
  at = AppendNumber(at, cost);
  return Append(at, "\n");
}

// Formats the lines of entry `id` into `listed`, with its cost; an entry not in the cart has no
// lines and costs nothing. The Cheese Burst line follows the Wheat Thin Crust line, unlike the
// menus.
void FormatEntry(const Tables& tables, int id, Entry_Text& listed) {
  const Types_of_Pizza& entry = tables.pizzaCart[id];
  listed.counts = entry;
  if (!IsInCart(entry)) {
    listed.cost = 0;
    listed.size = 0;
    return;
  }
  const char* name = tables.itemNames[id];
  char* at = listed.text;
  at = Append(at, "Id : ");
  at = AppendNumber(at, id);
  at = Append(at, "\nItem Name : ");
  at = Append(at, std::string_view(name, strnlen(name, kNameSize)));
  at = Append(at, "\n");
  if (IsPizza(id)) {
    const Cost_of_Pizza& price = tables.costOnSize[id];
    const int64_t small = int64_t{entry.Small_Qty} * price.SM_Cost;
    const int64_t medium = int64_t{entry.Med_Qty} * price.MED_Cost;
    const int64_t large = int64_t{entry.Lg_Qty} * price.LG_Cost;
    const int64_t pan = int64_t{entry.Fresh_Crispt_Pan} * price.Fresh_Crisp_Pan_Cost;
    const int64_t thin = int64_t{entry.Thin_wheat_crusting} * price.Thin_wheat_crusting_cost;
    const int64_t burst = int64_t{entry.Cheese_Bursting} * price.Cheese_Bursting_Cost;
    at = AppendCountLine(at, "Small Size Quantity: ", entry.Small_Qty, small);
    at = AppendCountLine(at, "Medium Size Quantity: ", entry.Med_Qty, medium);
    at = AppendCountLine(at, "Large Size Quantity: ", entry.Lg_Qty, large);
    at = AppendCountLine(at, "Fresh Pan Quantity: ", entry.Fresh_Crispt_Pan, pan);
    at = AppendCountLine(at, "Wheat Thin Crust Quantity: ", entry.Thin_wheat_crusting, thin);
    at = AppendCountLine(at, "Cheese Burst Quantity: ", entry.Cheese_Bursting, burst);
    listed.cost = small + medium + large + pan + thin + burst;
  } else {
    listed.cost = int64_t{entry.others} * tables.sidesCost[id - kFirstSideId];
    at = Append(at, "Quantity : ");
    at = AppendNumber(at, entry.others);
    at = Append(at, "\nCost : ");
    at = AppendNumber(at, listed.cost);
    at = Append(at, "\n");
  }
  listed.size = static_cast<uint32_t>(at - listed.text);
}

// The record is seven counts with no padding, so equal bytes are equal counts.
bool SameCounts(const Types_of_Pizza& a, const Types_of_Pizza& b) {
  static_assert(sizeof(Types_of_Pizza) == 7 * sizeof(int32_t));
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

void Order_Dis(Tables& tables, dialogue::Console& console) {
  console.Put(kHeader);
  int64_t totalCost = 0;
  for (int id = 0; id < kItemCount; ++id) {
    Entry_Text& listed = tables.listedEntries[id];
    if (!SameCounts(listed.counts, tables.pizzaCart[id])) FormatEntry(tables, id, listed);
    totalCost += listed.cost;
    if (listed.size != 0) console.Put(std::string_view(listed.text, listed.size));
  }
  console.Put(kTotalStart);
  console.PutNumber(totalCost);
  console.Put(kTotalEnd);
}

}  // namespace order
