/*
 * Checks the crash-report helpers one at a time: naming failure codes, mapping POSIX signals onto
 * Windows-style failure codes, laying out the report text, packing a failure into a
 * colon-separated record and reading it back, and picking the program's own source position from a
 * stack. Each test feeds fixed inputs to one function, so the tests share no state. Only the
 * report test first fills the text table that its expected lines are read from.
 */
#include "settings/TextTable.h"
#include "ui/errorreport/ErrorReport.h"
#include "ui/errorreport/FatalFailureCodes.h"
#include "ui/errorreport/FatalRecord.h"
#include "ui/errorreport/FatalSourcePosition.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using namespace tallivor;

// Pairs codes with the exact names FailureName returns. Codes outside the table, zero included,
// give "Unknown error code". The size check pins the table at 20 kinds, although only eleven are
// checked by name.
TEST(FailureNameTest, NamesOfTheTableAndUnknownCodes)
{
    const struct {
        std::uint32_t code;
        const char* name;
    } cases[] = {
        {0xC0000005, "Invalid memory access"},
        {0xC0000094, "Division by zero "},
        {0xC000008E, "Division by zero (floating-point)"},
        {0xC00000FD, "Stack overflow"},
        {0xC000001D, "Illegal instruction"},
        {0xC0000096, "Privileged instruction"},
        {0xC0000006, "Memory page error"},
        {0x80000002, "Misaligned data access"},
        {0xC0000091, "Floating-point overflow (exponent to great)"},
        {0xC0000025, "Exception handler tried to continue after non-continuable exception"},
        {0x80000004, "Single step trap"},
        {0, "Unknown error code"},
        {0xE06D7363, "Unknown error code"},
    };
    // The trace prints the code, so a mismatch names its row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(FailureName(c.code), QString::fromLatin1(c.name));
    }
    EXPECT_EQ(FailureKinds().size(), 20u);
}

// SIGSEGV with SEGV_MAPERR becomes the stack-overflow code only when nearStack is set; otherwise
// the same signal and subcode give the invalid-access code. Each SIGFPE, SIGILL and SIGBUS subcode
// picks its own code.
TEST(FailureCodeOfSignalTest, SignalsMapToTheWindowsCodes)
{
    const struct {
        const char* name;
        int signo;
        int signalCode;
        bool nearStack;
        std::uint32_t code;
    } cases[] = {
        {"null pointer", SIGSEGV, SEGV_MAPERR, false, 0xC0000005},
        {"write to read-only memory", SIGSEGV, SEGV_ACCERR, false, 0xC0000005},
        {"guard page of the stack", SIGSEGV, SEGV_MAPERR, true, 0xC00000FD},
        {"integer division", SIGFPE, FPE_INTDIV, false, 0xC0000094},
        {"integer overflow", SIGFPE, FPE_INTOVF, false, 0xC0000095},
        {"float division", SIGFPE, FPE_FLTDIV, false, 0xC000008E},
        {"float overflow", SIGFPE, FPE_FLTOVF, false, 0xC0000091},
        {"float underflow", SIGFPE, FPE_FLTUND, false, 0xC0000093},
        {"float inexact", SIGFPE, FPE_FLTRES, false, 0xC000008F},
        {"float invalid", SIGFPE, FPE_FLTINV, false, 0xC0000090},
        {"subscript out of range", SIGFPE, FPE_FLTSUB, false, 0xC000008C},
        {"illegal opcode", SIGILL, ILL_ILLOPN, false, 0xC000001D},
        {"privileged opcode", SIGILL, ILL_PRVOPC, false, 0xC0000096},
        {"misaligned", SIGBUS, BUS_ADRALN, false, 0x80000002},
        {"file mapping gone", SIGBUS, BUS_ADRERR, false, 0xC0000006},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FailureCodeOfSignal(c.signo, c.signalCode, c.nearStack), c.code);
    }
}

TEST(BuildErrorReportTest, LinesOfTheReport)
{
    // Called before any Text lookup, so the expected lines and the report draw on the same filled
    // table.
    BuildTextTable();
    const auto text = [](const char* key) { return QString::fromStdString(Text(key)); };
    // 0xC0000005 read as a signed 32-bit number is 3221225477 − 4294967296 = −1073741819, which is
    // the number expected after the tab in lines[8].
    const QString report = BuildErrorReport(0xC0000005, QStringLiteral("Reading.cpp"), 123);
    ASSERT_TRUE(report.endsWith("\r\n\r\n"));
    // chopped(2) drops only the final CRLF, so the report's closing blank line becomes one empty
    // last entry, giving 12 entries rather than 13.
    const QStringList lines = report.chopped(2).split(QStringLiteral("\r\n"));
    // Layout: a heading, blank line, text, blank line, then two lines, a blank line, then text
    // followed by three tab-joined pairs: failure name and signed code, program and version, file
    // and line.
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], text("TXT00320"));
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], text("TXT00321"));
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], text("TXT00322"));
    EXPECT_TRUE(lines[5].contains("@tallivor.example"));
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], text("TXT00323"));
    EXPECT_EQ(lines[8], "Invalid memory access\t-1073741819");
    EXPECT_EQ(lines[9], text("Program_Name") + "\t" + text("Version_Name"));
    EXPECT_EQ(lines[10], "Reading.cpp\t123");
    EXPECT_EQ(lines[11], "");
    // Keeps the comparisons from passing merely because both sides are empty text.
    EXPECT_FALSE(text("TXT00320").isEmpty());
    // TXT00324 is a table text that this report, built with a file and line, does not carry.
    EXPECT_FALSE(report.contains(text("TXT00324")));

    EXPECT_TRUE(BuildErrorReport(0x12345678, {}, 0).contains("\r\nUnknown error code\t305419896\r\n"));
    EXPECT_TRUE(BuildErrorReport(0xC00000FD, {}, 0).contains("\r\nStack overflow\t-1073741571\r\n"));
}

TEST(FailureRecordTest, RoundTripAndBrokenRecords)
{
    // One address is wider than 32 bits, so the record must print full-width hexadecimal without
    // padding.
    const std::uintptr_t returns[] = {0x401000, 0x7f0012345678, 0x10};
    char buffer[256];
    // Fields are the pid in decimal, then the code, program counter and comma-separated return
    // addresses in lower-case hexadecimal without prefix, all separated by colons.
    ASSERT_TRUE(EncodeFailureRecord(buffer, sizeof buffer, 4242, 0xC0000094, 0x401234, returns, 3));
    EXPECT_STREQ(buffer, "4242:c0000094:401234:401000,7f0012345678,10");
    const auto record = DecodeFailureRecord(buffer);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->pid, 4242);
    EXPECT_EQ(record->code, 0xC0000094u);
    EXPECT_EQ(record->programCounter, 0x401234u);
    EXPECT_EQ(record->returnAddresses, (std::vector<std::uintptr_t>{0x401000, 0x7f0012345678, 0x10}));

    // Return addresses that do not fit are left out, the rest stays readable.
    char small[32];
    // 32 bytes hold "4242:c0000094:401234:401000", which is 27 characters plus the terminator.
    // Adding ",7f0012345678" would reach 40, so that address is dropped. The shorter ",10" after
    // it would fit but is dropped too, so encoding stops at the first address that does not fit.
    ASSERT_TRUE(EncodeFailureRecord(small, sizeof small, 4242, 0xC0000094, 0x401234, returns, 3));
    EXPECT_STREQ(small, "4242:c0000094:401234:401000");
    // With 8 bytes even the fixed fields do not fit, and encoding reports failure instead of
    // writing a cut record.
    EXPECT_FALSE(EncodeFailureRecord(small, 8, 4242, 0xC0000094, 0x401234, returns, 3));

    // Among the rejected inputs are too few fields, a non-hexadecimal code, an empty address
    // between commas, a semicolon between addresses and a leading minus.
    for (const char* broken : {"", "x", "0:5:1:", "12:c0000005", "12:c0000005:10", "12:zz:10:", "1:5:1:2,,3",
                               "1:5:1:2;3", "-4:5:1:"}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(DecodeFailureRecord(broken));
    }
    // A trailing colon with nothing after it is a complete record with an empty return address
    // list.
    EXPECT_TRUE(DecodeFailureRecord("12:c0000005:10:"));
}

TEST(OwnSourcePositionTest, InnermostFileOfTheSourceTreeOutsideTheBuildTree)
{
    // Innermost frame first: a system header, a generated file inside the build tree, then two
    // files of the source tree.
    const std::vector<SourcePosition> stack = {
        {"/usr/include/c++/12/bits/stl_vector.h", 1125},
        {"/src/tallivor/build/ui/moc_MainWindow.cpp", 80},
        {"/src/tallivor/workbook/Reading.cpp", 57},
        {"/src/tallivor/ui/Program.cpp", 12},
    };
    // The first frame under the source prefix and not under the build prefix wins, so Reading.cpp
    // at 57 is chosen over the outer Program.cpp.
    const auto own = OwnSourcePosition(stack, "/src/tallivor/", "/src/tallivor/build/");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->file, "/src/tallivor/workbook/Reading.cpp");
    EXPECT_EQ(own->line, 57);
    // The first two frames alone hold no own file: one lies outside the source tree, the other
    // inside the build tree.
    EXPECT_FALSE(OwnSourcePosition(std::span(stack).first(2), "/src/tallivor/", "/src/tallivor/build/"));
    // No frame starts with this source prefix, so nothing is found even though the build prefix is
    // empty.
    EXPECT_FALSE(OwnSourcePosition(stack, "/elsewhere/", ""));
}

} // namespace
