// Writes a long, deterministic answer script for the order console to standard output: a seeded
// mix of adds, changes, views and deletes with the answers a clerk would give.
//
//   bench_script ANSWERS [SEED]     about ANSWERS answers
//   bench_script --passes N [SEED]  exactly N passes of the order loop
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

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
      const int side = random_.Between(1, 4);
      Answer(3);
      Answer(side);
      in_cart_[side + 7] = true;
    } else {
      const int category = random_.Between(1, 2);
      const int pizza = random_.Between(1, 4);
      Answer(category);
      Answer(pizza);
      Answer(random_.Between(1, 3));
      Answer(random_.Between(1, 4));
      in_cart_[category == 1 ? pizza - 1 : pizza + 3] = true;
    }
    EndLine();
  }

  // One change step on a pizza in the cart or on a side, now and then on a missing one.
  void Change() {
    int id = random_.Between(0, 11);
    for (int tries = 0; id < 8 && !in_cart_[id] && tries < 8; ++tries) id = random_.Between(0, 11);
    Answer(id);
    if (id < 8) {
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
    int id = random_.Between(0, 11);
    for (int tries = 0; !in_cart_[id] && tries < 8; ++tries) id = random_.Between(0, 11);
    Answer(id);
    in_cart_[id] = false;
    EndLine();
  }

  // The first pass is always an add; then operations in a clerk's proportions until there are
  // `answers` answers or `passes` passes.
  const std::string& Make(long answers, long passes) {
    Add();
    for (long pass = 1; answers_ < answers && pass < passes; ++pass) {
      const int roll = random_.Between(1, 20);
      const int operation = roll <= 8 ? 1 : roll <= 12 ? 2 : roll <= 15 ? 3 : 4;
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
  Random random_;
  std::string text_;
  long answers_ = 0;
  bool in_cart_[12] = {};
};

}  // namespace

int main(int argc, char** argv) {
  const bool by_passes = argc > 2 && std::string(argv[1]) == "--passes";
  if (argc < 2 + by_passes) {
    std::fprintf(stderr, "usage: bench_script ANSWERS [SEED] | --passes N [SEED]\n");
    return 2;
  }
  const long count = std::atol(argv[1 + by_passes]);
  const uint64_t seed = argc > 2 + by_passes ? std::strtoull(argv[2 + by_passes], nullptr, 10) : 1;
  Script script(seed);
  const std::string& text = by_passes ? script.Make(LONG_MAX, count) : script.Make(count, LONG_MAX);
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
