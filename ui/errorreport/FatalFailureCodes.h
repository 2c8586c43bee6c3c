#pragma once
// The Windows failure codes with their names, and the code of a POSIX signal. Qt-free and async-signal-safe.

#include <cstdint>
#include <span>

namespace tallivor {

// One failure the report knows by name.
struct FailureKind {
    std::uint32_t code;
    const char* name;
};

// The table of named failures (Windows exception codes).
std::span<const FailureKind> FailureKinds();

// The name of a code, or nullptr for a code not in the table.
const char* FailureNameOf(std::uint32_t code) noexcept;

// The Windows code of a fatal signal: signo and si_code from the siginfo; faultNearStack when a SIGSEGV hit an
// address next to the stack pointer (the stack has run into its guard page).
std::uint32_t FailureCodeOfSignal(int signo, int signalCode, bool faultNearStack) noexcept;

namespace failure_code {
inline constexpr std::uint32_t accessViolation = 0xC0000005;
inline constexpr std::uint32_t arrayBoundsExceeded = 0xC000008C;
inline constexpr std::uint32_t breakpoint = 0x80000003;
inline constexpr std::uint32_t datatypeMisalignment = 0x80000002;
inline constexpr std::uint32_t fltDenormalOperand = 0xC000008D;
inline constexpr std::uint32_t fltDivideByZero = 0xC000008E;
inline constexpr std::uint32_t fltInexactResult = 0xC000008F;
inline constexpr std::uint32_t fltInvalidOperation = 0xC0000090;
inline constexpr std::uint32_t fltOverflow = 0xC0000091;
inline constexpr std::uint32_t fltStackCheck = 0xC0000092;
inline constexpr std::uint32_t fltUnderflow = 0xC0000093;
inline constexpr std::uint32_t illegalInstruction = 0xC000001D;
inline constexpr std::uint32_t inPageError = 0xC0000006;
inline constexpr std::uint32_t intDivideByZero = 0xC0000094;
inline constexpr std::uint32_t intOverflow = 0xC0000095;
inline constexpr std::uint32_t invalidDisposition = 0xC0000026;
inline constexpr std::uint32_t noncontinuableException = 0xC0000025;
inline constexpr std::uint32_t privInstruction = 0xC0000096;
inline constexpr std::uint32_t singleStep = 0x80000004;
inline constexpr std::uint32_t stackOverflow = 0xC00000FD;
} // namespace failure_code

} // namespace tallivor
