// pizza-counter: takes one customer's order at the console and writes the itemised bill.
#include "console/command_line.h"
#include "console/console.h"
#include "console/error_report.h"
#include "console/system.h"
#include "console/typed_input.h"
#include "dialogue/order_loop.h"
#include "order/cart.h"
#include "order/catalogue.h"
#include "order/listing.h"

int main(int argc, char** argv) {
  console::IgnoreWriteSignals();
  const bool typed = console::InputIsTypedAtConsole();

  // The console's buffers, the menu and the listing are far larger than a small stack: in static
  // storage, a process that cannot have them is refused by the system at its start instead of
  // crashing later, and the program runs on a stack of a few KiB.
  static char input_buffer[console::Console::kInputSize];
  static char output_buffer[console::Console::kOutputSize];
  static console::StandardInput standard_input;
  static console::TypedInput typed_input(standard_input);
  static console::StandardOutput output;
  console::Console console(typed ? static_cast<console::Input&>(typed_input) : standard_input,
                           output, input_buffer, output_buffer);
  const console::Request request =
      console::ReadArguments(argc, argv, PIZZA_COUNTER_VERSION, console);
  if (request == console::Request::kRefused) return 2;

  if (request == console::Request::kOrder) {
    static const order::Menu menu = order::SetUpMenu();
    static order::Listing listing(menu);
    order::Cart cart{};
    dialogue::TakeOrder(cart, listing, console);
  }

  // A failed read ends the order as the end of the input does, but is not a success; nor is a
  // file left where the next run would take answers that were this customer's, or skip some.
  const int unread_error = console.UnreadRest();
  const int write_error = console.Finish();
  const int read_error = console.read_error();
  if (read_error != 0) console::ReportError("read", read_error);
  if (unread_error != 0) console::ReportError("seek", unread_error);
  if (write_error != 0) console::ReportError("write", write_error);
  return read_error != 0 || unread_error != 0 || write_error != 0 ? 1 : 0;
}
