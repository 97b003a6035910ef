// Reporting a failed read or write on standard error.
#include "console/error_report.h"

#include "console/system.h"

namespace console {

void ReportError(const char* what, int error) {
  char room[256];
  WriteStandardError({"pizza-counter: ", what, " error: ", ErrorMessage(error, room), "\n"});
}

}  // namespace console
