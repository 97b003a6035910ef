// libFuzzer target: one whole order on in-memory streams, through the same order loop as the
// program. Aborts when a run breaks one of its promises to the user: a wrong cost or total in any
// listing, a close that is not exactly one final order, a session that changes with the way its
// input is cut into reads, or output that fails without stopping the order.
//
// The first kParameterSize bytes choose how the input is cut and where the output fails; the
// rest is the input.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/streams.h"
#include "dialogue/order_loop.h"
#include "support/memory_streams.h"

namespace {

constexpr size_t kParameterSize = 8;

void Require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
  }
}

// ---------------------------------------------------------------------------------------------
// The bill as the menu prices it, written out here apart from the program's own tables.

struct PriceRow {
  std::string_view name;
  int64_t small, medium, large;  // 0 for a side
  int64_t each;                  // a side's price, 0 for a pizza
};

constexpr PriceRow kPrices[] = {
    {"Negros Hawaiian(Vegetable)", 99, 195, 395, 0},
    {"Candoni Spicy Triple(Vegetable)", 155, 295, 445, 0},
    {"Double Cheese Hawaiian(Vegetable)", 155, 295, 445, 0},
    {"Kab Farm House(Vegetable)", 195, 365, 545, 0},
    {"Cheese and Barbeque Chicken(Non Vegetable)", 155, 295, 445, 0},
    {"Chicken Fiesta(Non Vegetable)", 225, 425, 635, 0},
    {"Chicken Negros(Non Vegetable)", 235, 455, 685, 0},
    {"Chicken Golden Delight(Non Vegetable)", 235, 455, 685, 0},
    {"Beans String Vegetable", 0, 0, 0, 29},
    {"Beans String Non Vegetable", 0, 0, 0, 35},
    {"Spring Roll Vegetable", 0, 0, 0, 119},
    {"Spring Roll Non Vegetable", 0, 0, 0, 129},
};

// A pizza's lines in the order the listing writes them, each with its count in the cart.
struct PizzaLine {
  std::string_view label;
  int32_t order::Types_of_Pizza::*count;
};
constexpr PizzaLine kPizzaLines[] = {
    {"Small Size Quantity: ", &order::Types_of_Pizza::Small_Qty},
    {"Medium Size Quantity: ", &order::Types_of_Pizza::Med_Qty},
    {"Large Size Quantity: ", &order::Types_of_Pizza::Lg_Qty},
    {"Fresh Pan Quantity: ", &order::Types_of_Pizza::Fresh_Crispt_Pan},
    {"Wheat Thin Crust Quantity: ", &order::Types_of_Pizza::Thin_wheat_crusting},
    {"Cheese Burst Quantity: ", &order::Types_of_Pizza::Cheese_Bursting},
};

int64_t UnitPrice(const PriceRow& row, int line) {
  constexpr int64_t kCrusts[] = {30, 40, 95};  // Fresh Pan, Wheat Thin Crust, Cheese Burst
  const int64_t sizes[] = {row.small, row.medium, row.large};
  return line < 3 ? sizes[line] : kCrusts[line - 3];
}

constexpr std::string_view kHeader = "---------------------List in Cart-------------------------\n";
constexpr std::string_view kTotalStart = "-------------------Total Cost : ";
constexpr std::string_view kTotalEnd = "-----------------------\n";
constexpr std::string_view kFinal = "Final Order \n";
constexpr std::string_view kThanks = "Thanks for Shopping with us\n";

// Reads the listing text at the front of `text`, one piece at a time.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  // The first byte is compared first: the fuzzer's hook on memcmp records every comparison that
  // differs, and most tries of a label differ at once.
  bool Take(std::string_view expected) {
    if (text_.empty() || text_[0] != expected[0] || !text_.starts_with(expected)) return false;
    text_.remove_prefix(expected.size());
    return true;
  }
  // A decimal number, as the listing writes it.
  int64_t Number() {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
    Require(error == std::errc(), "a number where the listing has one");
    text_.remove_prefix(static_cast<size_t>(end - text_.data()));
    return value;
  }
  std::string_view rest() const { return text_; }

 private:
  std::string_view text_;
};

// Checks the listing at the front of `text` and returns what follows it. With `cart`, the
// listing must show exactly that cart's counts: each listed entry shows counts of the cart, so
// listing as many entries as the cart holds lists every one.
std::string_view CheckListing(std::string_view text, const order::Cart* cart) {
  Reader in(text);
  Require(in.Take(kHeader), "a listing starts with its header");
  int64_t sum = 0;
  int last_id = -1;
  int listed = 0;
  while (in.Take("Id : ")) {
    const int64_t id = in.Number();
    Require(id > last_id && id < 12, "ids ascend within 0 to 11");
    last_id = static_cast<int>(id);
    ++listed;
    const PriceRow& row = kPrices[id];
    Require(in.Take("\nItem Name : ") && in.Take(row.name) && in.Take("\n"),
            "an entry's head is its id and its name");
    int lines = 0;
    if (row.each == 0) {
      for (int line = 0; line < 6; ++line) {
        const int32_t in_cart = cart ? cart->pizzaCart[id].*kPizzaLines[line].count : 0;
        if (!in.Take(kPizzaLines[line].label)) {
          Require(cart == nullptr || in_cart <= 0, "every count above zero has a line");
          continue;
        }
        const int64_t count = in.Number();
        Require(count > 0, "only counts above zero have a line");
        Require(cart == nullptr || count == in_cart, "a line shows the cart's count");
        Require(in.Take(" -> Cost : "), "a count line has a cost");
        const int64_t cost = in.Number();
        Require(cost == count * UnitPrice(row, line), "a line costs its count times its price");
        Require(in.Take("\n"), "a count line ends");
        sum += cost;
        ++lines;
      }
    } else {
      Require(in.Take("Quantity : "), "a side has a quantity");
      const int64_t count = in.Number();
      Require(count > 0, "only a side above zero is listed");
      Require(cart == nullptr || count == cart->pizzaCart[id].others, "a side shows its count");
      Require(in.Take("\nCost : "), "a side has a cost");
      const int64_t cost = in.Number();
      Require(cost == count * row.each, "a side costs its count times its price");
      Require(in.Take("\n"), "a side's cost line ends");
      sum += cost;
      ++lines;
    }
    Require(lines > 0, "a listed entry has a line");
  }
  if (cart != nullptr) {
    int in_cart = 0;
    for (const order::Types_of_Pizza& entry : cart->pizzaCart) in_cart += order::IsInCart(entry);
    Require(listed == in_cart, "every entry in the cart is listed");
  }
  Require(in.Take(kTotalStart), "a listing ends with its total");
  Require(in.Number() == sum, "the total is the sum of the costs");
  Require(in.Take(kTotalEnd), "the total line ends");
  return in.rest();
}

// Where `text` first is in `out` at or after `from`, or npos. Not string_view::find: it tries
// every place that starts with the text's first byte through memcmp, and the fuzzer's hook on
// memcmp records each try that differs (a dashed line is dozens of tries for a header).
size_t Find(std::string_view out, std::string_view text, size_t from) {
  const std::boyer_moore_horspool_searcher searcher(text.begin(), text.end());
  const auto found = std::search(out.begin() + static_cast<ptrdiff_t>(from), out.end(), searcher);
  return found == out.end() ? std::string_view::npos : static_cast<size_t>(found - out.begin());
}

// Every listing, and the close: exactly one final order, its listing (the cart's), the farewell.
void CheckOutput(std::string_view out, const order::Cart& cart) {
  const size_t final_at = Find(out, kFinal, 0);
  Require(final_at != std::string_view::npos, "the order closes with the final order");
  Require(Find(out, kFinal, final_at + 1) == std::string_view::npos, "one final order");
  // Each search starts after the listing before, not inside its dashed total line.
  for (size_t at = Find(out, kHeader, 0); at < final_at;) {
    const std::string_view rest = CheckListing(out.substr(at), nullptr);
    at = Find(out, kHeader, out.size() - rest.size());
  }
  Require(CheckListing(out.substr(final_at + kFinal.size()), &cart) == kThanks,
          "the final listing is followed by the farewell, and nothing else");
}

// ---------------------------------------------------------------------------------------------
// Runs of one session.

struct Outcome {
  order::Cart cart{};
  int write_error = 0;
  int read_error = 0;
};

Outcome Take(console::Input& in, console::Output& out) {
  const order::Menu menu = order::SetUpMenu();
  Outcome outcome;
  order::Listing listing(menu);
  // As the program's, in static storage: a session's buffers cost nothing to set up.
  static char in_buffer[console::Console::kInputSize];
  static char out_buffer[console::Console::kOutputSize];
  console::Console console(in, out, in_buffer, out_buffer);
  dialogue::TakeOrder(outcome.cart, listing, console);
  outcome.write_error = console.Finish();
  outcome.read_error = console.read_error();
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint8_t parameters[kParameterSize] = {};
  const size_t taken = size < kParameterSize ? size : kParameterSize;
  for (size_t i = 0; i < taken; ++i) parameters[i] = data[i];
  const std::string_view input(reinterpret_cast<const char*>(data) + taken, size - taken);

  // The whole input in one read.
  console::MemoryInput whole_in(input);
  // The whole session's output lives on between inputs, so that its memory is reused: megabytes
  // of fresh memory for every input cost the fault of each page.
  static std::string kept;
  console::StringOutput whole_out;
  whole_out.text.swap(kept);
  whole_out.text.clear();
  const Outcome whole = Take(whole_in, whole_out);
  Require(whole.write_error == 0, "in-memory output never fails");
  // In-memory input never fails, but UTF-16 text, which holds no answer, ends as a failure.
  const bool utf16 = input.starts_with("\xFF\xFE") || input.starts_with("\xFE\xFF");
  Require(whole.read_error == (utf16 ? console::kUtf16Input : 0), "only UTF-16 input fails");
  Require(whole_in.reads_after_end == 0, "nothing is read after the end of the input");
  CheckOutput(whole_out.text, whole.cart);
  for (const order::Types_of_Pizza& e : whole.cart.pizzaCart) {
    Require(e.Small_Qty >= 0 && e.Med_Qty >= 0 && e.Lg_Qty >= 0 && e.others >= 0 &&
                e.Fresh_Crispt_Pan >= 0 && e.Cheese_Bursting >= 0 && e.Thin_wheat_crusting >= 0,
            "no count is negative");
  }

  // Cut into reads of the sizes the first four parameters give (255: a long read), each longer
  // by a 256th of the input, so that a long input costs a few hundred reads and not thousands.
  std::vector<size_t> pieces;
  for (int i = 0; i < 4; ++i) {
    const size_t piece = size_t{parameters[i]} + 1 + input.size() / 256;
    pieces.push_back(parameters[i] == 255 ? 70000 : piece);
  }
  console::MemoryInput cut_in(input, pieces);
  console::StringOutput cut_out;
  cut_out.expected = whole_out.text;
  Take(cut_in, cut_out);
  Require(cut_out.matches && cut_out.size() == whole_out.text.size(),
          "the way input is cut into reads changes nothing");
  Require(cut_in.reads_after_end == 0, "nothing is read after the end of the input");

  // The output failing at a byte the last four parameters choose.
  const uint32_t chosen = uint32_t{parameters[4]} | uint32_t{parameters[5]} << 8 |
                          uint32_t{parameters[6]} << 16 | uint32_t{parameters[7]} << 24;
  const size_t fail_at = chosen % whole_out.text.size();
  console::MemoryInput failing_in(input, pieces);
  console::StringOutput failing_out(fail_at);
  failing_out.expected = whole_out.text;
  failing_out.watched = &failing_in;
  const Outcome failed = Take(failing_in, failing_out);
  Require(failed.write_error == ENOSPC, "a failed write is reported");
  Require(failing_out.matches && failing_out.size() == fail_at,
          "what was written before the failure is the start of the session");
  Require(failing_in.reads == failing_out.reads_at_failure,
          "nothing is read once the output has failed");
  kept.swap(whole_out.text);
  return 0;
}
