#pragma once
// The error report for failures no code handles: signal handlers on an alternate stack record the failure,
// and a fresh process of the program shows the report, offers the clipboard copy and ends with exit code 1.

#include <QString>
#include <cstdint>

namespace tallivor {

// Installs the handlers (ReportFatalError) for SIGSEGV, SIGBUS, SIGFPE, SIGILL and stack overflow.
// The running program file is re-run as "<exe> --error-report <record>" to show the report; executablePath is
// what that process sees as its name (empty: the program file).
void InstallFatalErrorReport(const QString& executablePath);

// The Windows failure name of a failure code; "Unknown error code" for any other code.
QString FailureName(std::uint32_t code);

// Builds the report text (CR LF line ends) from a failure code and a source position.
QString BuildErrorReport(std::uint32_t code, const QString& sourceFile, int line);

// Runs the report mode of the program for the failure record given after --error-report: finds the source
// position in the crashed process (which waits for this one), shows the report, asks Yes/No, copies on Yes.
// Creates the application object and builds the text table when that has not happened yet. Returns 1.
int RunErrorReportMode(const QString& record);

} // namespace tallivor
