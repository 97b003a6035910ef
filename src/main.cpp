// pizza-counter: takes one customer's order at the console and writes the itemised bill.
#include <unistd.h>

#include <csignal>

#include "console/console.h"
#include "console/error_report.h"
#include "console/streams.h"
#include "dialogue/order_loop.h"
#include "order/cart.h"
#include "order/catalogue.h"
#include "order/listing.h"

int main() {
  // A closed reader is a write error like any other, reported and not silently fatal.
  std::signal(SIGPIPE, SIG_IGN);

  const order::Menu menu = order::SetUpMenu();
  order::Cart cart{};
  order::Listing listing(menu);

  console::FdInput input(STDIN_FILENO);
  console::FdOutput output(STDOUT_FILENO);
  console::Console console(input, output);
  dialogue::TakeOrder(cart, listing, console);

  // A failed read ends the order as the end of the input does, but is not a success.
  const int write_error = console.Finish();
  const int read_error = console.read_error();
  if (read_error != 0) console::ReportError("read", read_error);
  if (write_error != 0) console::ReportError("write", write_error);
  return read_error != 0 || write_error != 0 ? 1 : 0;
}
