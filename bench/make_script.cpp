// Writes a long, deterministic answer script for the order console to standard output: a seeded
// mix of adds, changes, views and deletes with the answers a clerk would give, or an update-heavy
// one where every listing follows a change.
//
//   bench_script ANSWERS [SEED]            about ANSWERS answers
//   bench_script --passes N [SEED]         exactly N passes of the order loop
//   bench_script --updates ANSWERS [SEED]  about ANSWERS answers, adds and changes only
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "order/catalogue.h"

namespace {

using order::Category;

// A small fixed generator, so that a seed gives the same script on every machine.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 2862933555777941757ULL + 3037000493ULL) {}
  // A number from lo to hi, both included.
  int Between(int lo, int hi) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return lo + static_cast<int>((state_ >> 33) % static_cast<uint64_t>(hi - lo + 1));
  }

 private:
  uint64_t state_;
};

class Script {
 public:
  explicit Script(uint64_t seed) : random_(seed) {}

  void Answer(int value) {
    text_ += std::to_string(value);
    text_ += ' ';
    ++answers_;
  }
  void EndLine() { text_.back() = '\n'; }

  // One add step: a pizza with its size and crust, or a side.
  void Add() {
    if (random_.Between(1, 4) == 4) {
      const int side = random_.Between(1, order::ItemsIn(Category::kSide));
      Answer(3);
      Answer(side);
      in_cart_[order::ItemId(Category::kSide, side)] = true;
    } else {
      const int category_answer = random_.Between(1, 2);
      const Category category = category_answer == 1 ? Category::kVegetarian : Category::kChicken;
      const int pizza = random_.Between(1, order::ItemsIn(category));
      Answer(category_answer);
      Answer(pizza);
      Answer(random_.Between(1, 3));
      Answer(random_.Between(1, 4));
      in_cart_[order::ItemId(category, pizza)] = true;
    }
    EndLine();
  }

  // One change step on a pizza in the cart or on a side, now and then on a missing one.
  void Change() {
    int id = AnyId();
    for (int tries = 0; order::IsPizza(id) && !in_cart_[id] && tries < 8; ++tries) id = AnyId();
    Answer(id);
    if (order::IsPizza(id)) {
      if (!in_cart_[id]) return EndLine();
      const int what = random_.Between(1, 4);
      Answer(what);
      Answer(random_.Between(1, 3));
      if (what == 4) Answer(random_.Between(1, 3));
    } else {
      Answer(random_.Between(1, 4));
      const int qty = random_.Between(0, 3);
      Answer(qty);
      in_cart_[id] = qty > 0;
    }
    EndLine();
  }

  // Mostly an item that is in the cart.
  void Delete() {
    int id = AnyId();
    for (int tries = 0; !in_cart_[id] && tries < 8; ++tries) id = AnyId();
    Answer(id);
    in_cart_[id] = false;
    EndLine();
  }

  // The first pass is always an add; then operations in a clerk's proportions (or, for
  // `updates`, one add to four changes) until there are `answers` answers or `passes` passes.
  const std::string& Make(long answers, long passes, bool updates) {
    Add();
    for (long pass = 1; answers_ < answers && pass < passes; ++pass) {
      const int roll = random_.Between(1, 20);
      const int operation = updates      ? (roll <= 4 ? 1 : 2)
                            : roll <= 8  ? 1
                            : roll <= 12 ? 2
                            : roll <= 15 ? 3
                                         : 4;
      Answer(operation);
      switch (operation) {
        case 1:
          Add();
          break;
        case 2:
          Change();
          break;
        case 3:
          EndLine();
          break;
        case 4:
          Delete();
          break;
      }
    }
    Answer(0);
    EndLine();
    return text_;
  }

 private:
  int AnyId() { return random_.Between(0, order::kItemCount - 1); }

  Random random_;
  std::string text_;
  long answers_ = 0;
  bool in_cart_[order::kItemCount] = {};
};

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const bool by_passes = mode == "--passes";
  const bool updates = mode == "--updates";
  const int first = by_passes || updates ? 2 : 1;
  if (argc <= first) {
    std::fprintf(
        stderr,
        "usage: bench_script ANSWERS [SEED] | --passes N [SEED] | --updates ANSWERS [SEED]\n");
    return 2;
  }
  const long count = std::atol(argv[first]);
  const uint64_t seed = argc > first + 1 ? std::strtoull(argv[first + 1], nullptr, 10) : 1;
  Script script(seed);
  const std::string& text =
      by_passes ? script.Make(LONG_MAX, count, false) : script.Make(count, LONG_MAX, updates);
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
