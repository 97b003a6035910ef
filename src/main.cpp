// pizza-counter: takes one customer's order at the console and writes the itemised bill.
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string_view>

#include "dialogue/console.h"
#include "dialogue/order_loop.h"
#include "order/catalogue.h"

namespace {

// One line on standard error; there is nothing left to do if even that fails.
void ReportWriteError(int error) {
  constexpr std::string_view kPrefix = "pizza-counter: write error: ";
  const char* reason = std::strerror(error);
  dialogue::FdOutput err(STDERR_FILENO);
  if (err.Write(kPrefix.data(), kPrefix.size()) == 0 &&
      err.Write(reason, std::strlen(reason)) == 0) {
    err.Write("\n", 1);
  }
}

}  // namespace

int main() {
  // A closed reader is a write error like any other, reported and not silently fatal.
  std::signal(SIGPIPE, SIG_IGN);

  order::Tables tables;
  order::SetUp(tables);

  dialogue::FdInput input(STDIN_FILENO);
  dialogue::FdOutput output(STDOUT_FILENO);
  dialogue::Console console(input, output);
  dialogue::TakeOrder(tables, console);

  const int error = console.Finish();
  if (error != 0) {
    ReportWriteError(error);
    return 1;
  }
  return 0;
}
