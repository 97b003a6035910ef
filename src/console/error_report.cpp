// Reporting a failed read or write on standard error.
#include "console/error_report.h"

#include <string_view>

#include "console/console.h"
#include "console/system.h"

namespace console {

// A code of the program's own has its reason here; the system's own have the system's message.
void ReportError(const char* what, int error) {
  char room[256];
  const std::string_view reason =
      error == kUtf16Input ? kUtf16InputText : ErrorMessage(error, room);
  WriteStandardError({"pizza-counter: ", what, " error: ", reason, "\n"});
}

}  // namespace console
