// Pricing the cart: the only place where quantities meet prices.
#include "order/listing.h"

#include <cstring>
#include <string_view>

namespace order {

namespace {

constexpr std::string_view kHeader = "---------------------List in Cart-------------------------\n";
constexpr std::string_view kTotalStart = "-------------------Total Cost : ";
constexpr std::string_view kTotalEnd = "-----------------------\n";

// Writes "<label><count> -> Cost : <cost>" for a count above zero; returns the count's cost.
int64_t PutCountLine(std::string_view label, int32_t count, int32_t price,
                     dialogue::Console& console) {
  const int64_t cost = int64_t{count} * price;
  if (count > 0) {
    console.Put(label);
    console.PutNumber(count);
    console.Put(" -> Cost : ");
    console.PutNumber(cost);
    console.Put("\n");
  }
  return cost;
}

void PutIdAndName(int id, const char (&name)[kNameSize], dialogue::Console& console) {
  console.Put("Id : ");
  console.PutNumber(id);
  console.Put("\nItem Name : ");
  console.Put(std::string_view(name, strnlen(name, kNameSize)));
  console.Put("\n");
}

}  // namespace

void Order_Dis(const Types_of_Pizza (&pizzaCart)[kItemCount],
               const Cost_of_Pizza (&costOnSize)[kItemCount],
               const char (&itemNames)[kItemCount][kNameSize],
               const int32_t (&sidesCost)[kSideCount], dialogue::Console& console) {
  console.Put(kHeader);
  int64_t totalCost = 0;
  for (int id = 0; id < kItemCount; ++id) {
    const Types_of_Pizza& entry = pizzaCart[id];
    if (!IsInCart(entry)) continue;
    PutIdAndName(id, itemNames[id], console);
    if (IsPizza(id)) {
      // The Cheese Burst line follows the Wheat Thin Crust line, unlike the menus.
      const Cost_of_Pizza& price = costOnSize[id];
      totalCost += PutCountLine("Small Size Quantity: ", entry.Small_Qty, price.SM_Cost, console);
      totalCost += PutCountLine("Medium Size Quantity: ", entry.Med_Qty, price.MED_Cost, console);
      totalCost += PutCountLine("Large Size Quantity: ", entry.Lg_Qty, price.LG_Cost, console);
      totalCost += PutCountLine("Fresh Pan Quantity: ", entry.Fresh_Crispt_Pan,
                                price.Fresh_Crisp_Pan_Cost, console);
      totalCost += PutCountLine("Wheat Thin Crust Quantity: ", entry.Thin_wheat_crusting,
                                price.Thin_wheat_crusting_cost, console);
      totalCost += PutCountLine("Cheese Burst Quantity: ", entry.Cheese_Bursting,
                                price.Cheese_Bursting_Cost, console);
    } else {
      const int64_t cost = int64_t{entry.others} * sidesCost[id - kFirstSideId];
      console.Put("Quantity : ");
      console.PutNumber(entry.others);
      console.Put("\nCost : ");
      console.PutNumber(cost);
      console.Put("\n");
      totalCost += cost;
    }
  }
  console.Put(kTotalStart);
  console.PutNumber(totalCost);
  console.Put(kTotalEnd);
}

}  // namespace order
