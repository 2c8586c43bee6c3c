#pragma once
// The error report for failures no code handles: signal handlers on an alternate stack record the failure,
// and a fresh process of the program shows the report, offers the clipboard copy and ends with exit code 1.

#include <QString>
#include <cstdint>

namespace tallivor {

// Installs the handlers (ReportFatalError) for SIGSEGV, SIGBUS, SIGFPE, SIGILL and stack overflow.
// executablePath is re-run as "<exe> --error-report <file>" to show the report.
void InstallFatalErrorReport(const QString& executablePath);

// The Windows failure name of a failure code; "Unknown error code" for any other code.
QString FailureName(std::uint32_t code);

// Builds the report text (CR LF line ends) from a failure code and a source position.
QString BuildErrorReport(std::uint32_t code, const QString& sourceFile, int line);

// Runs the report mode of the program: shows the report stored in the file, asks Yes/No, copies on Yes.
// Returns the exit code (1).
int RunErrorReportMode(const QString& reportFile);

} // namespace tallivor
