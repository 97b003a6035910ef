// pizza-counter: takes one customer's order at the console and writes the itemised bill.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "console/streams.h"
#include "dialogue/order_loop.h"
#include "order/cart.h"
#include "order/catalogue.h"
#include "order/listing.h"

namespace {

// One line on standard error, in one write; there is nothing left to do if even that fails.
void ReportError(const char* what, int error) {
  char line[256];
  const int n =
      std::snprintf(line, sizeof line, "pizza-counter: %s error: %s\n", what, std::strerror(error));
  if (n <= 0) return;
  const size_t size = std::min(static_cast<size_t>(n), sizeof line - 1);
  console::FdOutput err(STDERR_FILENO);
  for (size_t done = 0; done < size;) {
    const console::Transfer written = err.Write(line + done, size - done);
    if (written.error == EINTR) continue;
    if (written.error != 0 || written.bytes == 0) return;
    done += written.bytes;
  }
}

}  // namespace

int main() {
  // A closed reader is a write error like any other, reported and not silently fatal.
  std::signal(SIGPIPE, SIG_IGN);

  const order::Menu menu = order::SetUpMenu();
  order::Cart cart{};
  order::Listing listing;

  console::FdInput input(STDIN_FILENO);
  console::FdOutput output(STDOUT_FILENO);
  console::Console console(input, output);
  dialogue::TakeOrder(menu, cart, listing, console);

  // A failed read ends the order as the end of the input does, but is not a success.
  const int write_error = console.Finish();
  if (console.read_error() != 0) ReportError("read", console.read_error());
  if (write_error != 0) ReportError("write", write_error);
  return console.read_error() != 0 || write_error != 0 ? 1 : 0;
}
