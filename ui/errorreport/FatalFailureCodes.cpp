/*
 * Turns a fatal POSIX signal into a Windows-style failure code and looks up the report's name for
 * such a code. FailureCodeOfSignal picks the code from the signal number, its si_code and the
 * caller's stack-overflow guess. FailureNameOf and FailureKinds both read one constant table.
 * Nothing here allocates or locks, so the signal handler can call it directly.
 */
#include "ui/errorreport/FatalFailureCodes.h"

#include <csignal>

namespace tallivor {

namespace {

using namespace failure_code;

// Searched front to back, and each code appears once. A code missing from this table gets no name.
constexpr FailureKind failureKinds[] = {
    {accessViolation, "Invalid memory access"},
    {arrayBoundsExceeded, "Array bounds exceeded"},
    {breakpoint, "Debugger breakpoint reached"},
    {datatypeMisalignment, "Misaligned data access"},
    {fltDenormalOperand, "Denormal floating-point operand"},
    {fltDivideByZero, "Division by zero (floating-point)"},
    {fltInexactResult, "Inexact floating-point result"},
    {fltInvalidOperation, "Invalid floating-point operation"},
    {fltOverflow, "Floating-point overflow (exponent to great)"},
    {fltStackCheck, "Floating-point stack overflow or underflow"},
    {fltUnderflow, "Floating-point underflow (exponent too small)"},
    {illegalInstruction, "Illegal instruction"},
    {inPageError, "Memory page error"},
    {intDivideByZero, "Division by zero "},
    {intOverflow, "Integer overflow"},
    {invalidDisposition, "Exception handler returned unknown value"},
    {noncontinuableException, "Exception handler tried to continue after non-continuable exception"},
    {privInstruction, "Privileged instruction"},
    {singleStep, "Single step trap"},
    {stackOverflow, "Stack overflow"},
};

// si_code of SIGFPE to the Windows code; FPE_FLTSUB is a subscript out of range.
struct SignalCodeMapping {
    int signalCode;
    std::uint32_t code;
};

// Any SIGFPE si_code not listed here falls back to fltInvalidOperation.
constexpr SignalCodeMapping floatingPointCodes[] = {
    {FPE_INTDIV, intDivideByZero}, {FPE_INTOVF, intOverflow},      {FPE_FLTDIV, fltDivideByZero},
    {FPE_FLTOVF, fltOverflow},     {FPE_FLTUND, fltUnderflow},     {FPE_FLTRES, fltInexactResult},
    {FPE_FLTINV, fltInvalidOperation}, {FPE_FLTSUB, arrayBoundsExceeded},
};

} // namespace

std::span<const FailureKind> FailureKinds()
{
    return failureKinds;
}

const char* FailureNameOf(std::uint32_t code) noexcept
{
    // Linear scan over the twenty entries; the result points into the constant table and stays
    // valid for the whole run.
    for (const FailureKind& kind : failureKinds) {
        if (kind.code == code)
            return kind.name;
    }
    return nullptr;
}

std::uint32_t FailureCodeOfSignal(int signo, int signalCode, bool faultNearStack) noexcept
{
    switch (signo) {
    case SIGSEGV:
        return faultNearStack ? stackOverflow : accessViolation;
    case SIGBUS:
        // Only BUS_ADRALN counts as misalignment; every other SIGBUS code, such as BUS_ADRERR, is
        // reported as a page error.
        return signalCode == BUS_ADRALN ? datatypeMisalignment : inPageError;
    case SIGILL:
        // A privileged opcode or a privileged register both map to privInstruction.
        return signalCode == ILL_PRVOPC || signalCode == ILL_PRVREG ? privInstruction : illegalInstruction;
    case SIGFPE:
        for (const SignalCodeMapping& mapping : floatingPointCodes) {
            if (mapping.signalCode == signalCode)
                return mapping.code;
        }
        return fltInvalidOperation;
    case SIGTRAP:
        // TRAP_TRACE is a single step; every other trap code is taken as a breakpoint.
        return signalCode == TRAP_TRACE ? singleStep : breakpoint;
    default:
        // Any signal not handled above is reported as an access violation rather than left without
        // a code.
        return accessViolation;
    }
}

} // namespace tallivor
