// libFuzzer target: arbitrary bytes as the whole input of one order, run through the same order
// loop as the program, on in-memory streams. Aborts when a run breaks one of its promises.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dialogue/console.h"
#include "dialogue/order_loop.h"
#include "order/catalogue.h"

namespace {

void Require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
  }
}

// The number after `marker` at `pos` in `text`.
int64_t NumberAfter(std::string_view text, size_t pos) {
  return std::strtoll(std::string(text.substr(pos, 24)).c_str(), nullptr, 10);
}

// Sums the costs printed in the last listing of `out` and returns whether they add up to its
// printed total, which must also be the cart's own total.
void CheckLastListing(std::string_view out, const order::Tables& tables) {
  constexpr std::string_view kHeader =
      "---------------------List in Cart-------------------------\n";
  constexpr std::string_view kTotal = "-------------------Total Cost : ";
  constexpr std::string_view kCost = "Cost : ";
  const size_t start = out.rfind(kHeader);
  Require(start != std::string_view::npos, "the final order has a listing");
  const size_t total_at = out.find(kTotal, start);
  Require(total_at != std::string_view::npos, "the listing ends with a total");

  int64_t sum = 0;
  for (size_t at = out.find(kCost, start); at < total_at; at = out.find(kCost, at + 1)) {
    sum += NumberAfter(out, at + kCost.size());
  }
  const int64_t total = NumberAfter(out, total_at + kTotal.size());
  Require(sum == total, "the total is the sum of the printed costs");

  int64_t cart_total = 0;
  for (int id = 0; id < order::kItemCount; ++id) {
    const order::Types_of_Pizza& e = tables.pizzaCart[id];
    if (!order::IsInCart(e)) continue;
    if (order::IsPizza(id)) {
      const order::Cost_of_Pizza& p = tables.costOnSize[id];
      cart_total += int64_t{e.Small_Qty} * p.SM_Cost + int64_t{e.Med_Qty} * p.MED_Cost +
                    int64_t{e.Lg_Qty} * p.LG_Cost +
                    int64_t{e.Fresh_Crispt_Pan} * p.Fresh_Crisp_Pan_Cost +
                    int64_t{e.Cheese_Bursting} * p.Cheese_Bursting_Cost +
                    int64_t{e.Thin_wheat_crusting} * p.Thin_wheat_crusting_cost;
    } else {
      cart_total += int64_t{e.others} * tables.sidesCost[id - order::kFirstSideId];
    }
  }
  Require(total == cart_total, "the printed total is the cart's total");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  order::Tables tables;
  order::SetUp(tables);
  dialogue::MemoryInput input(std::string_view(reinterpret_cast<const char*>(data), size));
  dialogue::StringOutput output;
  dialogue::Console console(input, output);
  dialogue::TakeOrder(tables, console);
  Require(console.Finish() == 0, "in-memory output never fails");

  constexpr std::string_view kThanks = "Thanks for Shopping with us\n";
  const std::string_view out = output.text;
  Require(out.size() >= kThanks.size() && out.substr(out.size() - kThanks.size()) == kThanks,
          "the output ends with the farewell");
  CheckLastListing(out, tables);
  for (const order::Types_of_Pizza& e : tables.pizzaCart) {
    Require(e.Small_Qty >= 0 && e.Med_Qty >= 0 && e.Lg_Qty >= 0 && e.others >= 0 &&
                e.Fresh_Crispt_Pan >= 0 && e.Cheese_Bursting >= 0 && e.Thin_wheat_crusting >= 0,
            "no count is negative");
  }
  return 0;
}
