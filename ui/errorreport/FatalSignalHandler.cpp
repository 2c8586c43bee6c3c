#include "ui/errorreport/ErrorReport.h"
#include "ui/errorreport/FatalFailureCodes.h"
#include "ui/errorreport/FatalRecord.h"

#include <execinfo.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

extern char** environ;

namespace tallivor {

namespace {

constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr std::size_t maximumFrames = 64;
// The handler itself needs little stack; the unwinder behind backtrace() and the vfork child a little more.
constexpr std::size_t alternateStackSize = 256 * 1024;
// A SIGSEGV this close to the stack pointer is the stack running into its guard page.
constexpr std::uintptr_t stackOverflowReach = 64 * 1024;

// Everything the handler touches is set up at install time: it must not allocate.
struct HandlerState {
    char programFile[PATH_MAX] = "/proc/self/exe";
    char programName[PATH_MAX] = {};
    char reportOption[16] = "--error-report";
    char record[maximumFrames * 18 + 128] = {};
    void* frames[maximumFrames] = {};
    std::uintptr_t returnAddresses[maximumFrames] = {};
    char* arguments[4] = {};
};

HandlerState state;
std::atomic<bool> handling{false};
bool installed = false;

void copyText(char* target, std::size_t size, const char* source) noexcept
{
    std::size_t i = 0;
    for (; source[i] != '\0' && i + 1 < size; ++i)
        target[i] = source[i];
    target[i] = '\0';
}

void writeText(const char* text) noexcept
{
    const std::size_t length = std::strlen(text);
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, length);
}

std::uintptr_t programCounterOf(const ucontext_t* context) noexcept
{
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(context->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(context->uc_mcontext.pc);
#else
    (void)context;
    return 0;
#endif
}

std::uintptr_t stackPointerOf(const ucontext_t* context) noexcept
{
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(context->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(context->uc_mcontext.sp);
#else
    (void)context;
    return 0;
#endif
}

bool nearStack(std::uintptr_t address, std::uintptr_t stackPointer) noexcept
{
    if (stackPointer == 0)
        return false;
    const std::uintptr_t distance = address > stackPointer ? address - stackPointer : stackPointer - address;
    return distance <= stackOverflowReach;
}

// The callers of the failing instruction: the frames that backtrace() lists after it (the frames before it are
// this handler and the signal trampoline).
std::size_t collectReturnAddresses(std::uintptr_t programCounter) noexcept
{
    const int count = ::backtrace(state.frames, static_cast<int>(maximumFrames));
    int first = 0;
    for (int i = 0; i < count; ++i) {
        if (reinterpret_cast<std::uintptr_t>(state.frames[i]) == programCounter) {
            first = i + 1;
            break;
        }
    }
    std::size_t n = 0;
    for (int i = first; i < count; ++i)
        state.returnAddresses[n++] = reinterpret_cast<std::uintptr_t>(state.frames[i]);
    return n;
}

// Runs the report process and waits for it; this process stays alive meanwhile so that the report process can
// read its memory map and resolve the call stack.
void runReportProcess() noexcept
{
    // The raw system call: fork() would run the fork handlers of the libraries (which may take locks the
    // failure left held), and the sanitizers' vfork() wrapper does not survive a signal handler.
#if defined(SYS_fork)
    const auto child = static_cast<pid_t>(::syscall(SYS_fork));
#else
    const auto child = static_cast<pid_t>(::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0));
#endif
    if (child == 0) {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execve(state.programFile, state.arguments, environ);
        ::_exit(127);
    }
    if (child < 0) {
        writeText("cannot start the error report\n");
        return;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

// The program-wide handler of failures no code handles: records the failure, lets a fresh process report it
// and ends this one with exit code 1.
void ReportFatalError(int signo, siginfo_t* info, void* rawContext)
{
    // A second thread failing meanwhile waits: ending the process now would take the call stack away from the
    // report process. (A failure inside this handler cannot come here: the fatal signals are blocked in it.)
    if (handling.exchange(true)) {
        for (;;)
            ::pause();
    }
    const auto* context = static_cast<const ucontext_t*>(rawContext);
    const std::uintptr_t programCounter = programCounterOf(context);
    const bool faultNearStack
        = signo == SIGSEGV && nearStack(reinterpret_cast<std::uintptr_t>(info->si_addr), stackPointerOf(context));
    const std::uint32_t code = FailureCodeOfSignal(signo, info->si_code, faultNearStack);

    const char* name = FailureNameOf(code);
    writeText("fatal error: ");
    writeText(name != nullptr ? name : "unknown");
    writeText("\n");

    const std::size_t frameCount = collectReturnAddresses(programCounter);
    if (EncodeFailureRecord(state.record, sizeof state.record, ::getpid(), code, programCounter,
                            state.returnAddresses, frameCount))
        runReportProcess();
    ::_exit(1);
}

} // namespace

void InstallFatalErrorReport(const QString& executablePath)
{
    // The running program file, even when an update has replaced the file on disk since the start.
    const QByteArray name = executablePath.isEmpty() ? QByteArray(state.programFile) : executablePath.toLocal8Bit();
    copyText(state.programName, sizeof state.programName, name.constData());
    state.arguments[0] = state.programName;
    state.arguments[1] = state.reportOption;
    state.arguments[2] = state.record;
    state.arguments[3] = nullptr;

    // backtrace() loads the unwinder on its first call; that must not happen inside the handler.
    ::backtrace(state.frames, static_cast<int>(maximumFrames));

    if (!installed) {
        void* stack = ::mmap(nullptr, alternateStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (stack != MAP_FAILED) {
            stack_t alternate{};
            alternate.ss_sp = stack;
            alternate.ss_size = alternateStackSize;
            // A stack overflow can only be reported from a stack of its own.
            ::sigaltstack(&alternate, nullptr);
        }
        installed = true;
    }

    struct sigaction action{};
    action.sa_sigaction = ReportFatalError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signo : fatalSignals)
        sigaddset(&action.sa_mask, signo);
    for (const int signo : fatalSignals)
        ::sigaction(signo, &action, nullptr);
}

} // namespace tallivor
