// Reporting a failed read or write on standard error.
#include "console/error_report.h"

#include <string_view>

#include "console/streams.h"
#include "console/system.h"

namespace console {

// A code of the program's own has its reason here; the system's own have the system's message.
void ReportError(const char* what, int error) {
  char room[256];
  const std::string_view reason =
      error == kUtf16Input ? "the answers are UTF-16 text: save them as plain text (ASCII or UTF-8)"
                           : ErrorMessage(error, room);
  WriteStandardError({"pizza-counter: ", what, " error: ", reason, "\n"});
}

}  // namespace console
