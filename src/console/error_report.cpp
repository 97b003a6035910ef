// Reporting a failed read or write on standard error.
#include "console/error_report.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace console {

void ReportError(const char* what, int error) {
  dprintf(STDERR_FILENO, "pizza-counter: %s error: %s\n", what, std::strerror(error));
}

}  // namespace console
