// A program that fails on purpose: error_report_crash_helper <kind>. It installs the error report and then
// fails in the way named; "--error-report <record>" runs the report mode, as the program does.
// The statements that fail carry a marker comment that the tests look for to know their line.
#include "settings/TextTable.h"
#include "ui/errorreport/ErrorReport.h"

#include <QApplication>

#include <sys/mman.h>
#include <unistd.h>

#include <cfenv>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

volatile int zero = 0;
volatile double zeroPoint = 0.0;
volatile int keepRecursing = 1;

[[gnu::noinline]] void writeThroughNull()
{
    volatile int* volatile pointer = nullptr;
    *pointer = 42; // crash:null
}

[[gnu::noinline]] int divideByZero()
{
    return 7 / zero; // crash:divide
}

[[gnu::noinline]] double divideFloatByZero()
{
    feenableexcept(FE_DIVBYZERO);
    return 1.0 / zeroPoint; // crash:float
}

[[gnu::noinline]] int readThroughNullVector()
{
    std::vector<int>* volatile list = nullptr;
    return (*list)[3]; // crash:inlined
}

[[gnu::noinline]] void executeIllegalInstruction()
{
    __builtin_trap(); // crash:illegal
}

// Reads a mapped page whose file has been cut short: the page is gone.
[[gnu::noinline]] int readTruncatedMapping()
{
    FILE* file = std::tmpfile();
    if (file == nullptr || ::ftruncate(fileno(file), 8192) != 0)
        return 4;
    auto* bytes = static_cast<volatile char*>(::mmap(nullptr, 8192, PROT_READ, MAP_SHARED, fileno(file), 0));
    if (bytes == MAP_FAILED || ::ftruncate(fileno(file), 0) != 0)
        return 4;
    return bytes[4096]; // crash:bus
}

// crash:stack-begin
[[gnu::noinline]] int recurse(int depth)
{
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (keepRecursing == 0)
        return frame[0];
    return recurse(depth + 1) + frame[0];
}
// crash:stack-end

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--error-report") == 0) {
        QApplication application(argc, argv);
        tallivor::BuildTextTable();
        return tallivor::RunErrorReportMode(QString::fromLocal8Bit(argv[2]));
    }
    if (argc != 2)
        return 2;
    tallivor::BuildTextTable();
    tallivor::InstallFatalErrorReport(QString::fromLocal8Bit(argv[0]));
    const std::string kind = argv[1];
    if (kind == "null")
        writeThroughNull();
    else if (kind == "divide")
        return divideByZero();
    else if (kind == "float")
        return static_cast<int>(divideFloatByZero());
    else if (kind == "inlined")
        return readThroughNullVector();
    else if (kind == "illegal")
        executeIllegalInstruction();
    else if (kind == "bus")
        return readTruncatedMapping();
    else if (kind == "stack")
        return recurse(0);
    else if (kind == "none")
        return 0;
    return 3;
}
