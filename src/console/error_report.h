// The lines on standard error that tell why the program ends with status 1, one per failure.
#ifndef PIZZA_COUNTER_CONSOLE_ERROR_REPORT_H_
#define PIZZA_COUNTER_CONSOLE_ERROR_REPORT_H_

namespace console {

// Writes "pizza-counter: <what> error: <reason>" and a line break to standard error, the reason
// being the system's message for `error`, a Transfer's code, or for the console's kUtf16Input
// its own text. A failure to write it is ignored: there is nowhere left to report it.
void ReportError(const char* what, int error);

}  // namespace console

#endif  // PIZZA_COUNTER_CONSOLE_ERROR_REPORT_H_
