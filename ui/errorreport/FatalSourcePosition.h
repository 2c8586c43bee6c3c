#pragma once
// Finds where in the program's own source a crashed process failed, from its call stack and debug information.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

// A place in a source file.
struct SourcePosition {
    std::string file;  // as the debug information names it (usually a full path)
    int line = 0;
};

// The source positions of a call stack in the running process pid, innermost first: the failing instruction,
// then each caller; a call that the compiler inlined adds the position of its call. Addresses without debug
// information give nothing.
std::vector<SourcePosition> CallStackPositions(pid_t pid, std::uintptr_t programCounter,
                                               std::span<const std::uintptr_t> returnAddresses);

// The innermost position in a file below sourceRoot but not below buildRoot (generated files).
std::optional<SourcePosition> OwnSourcePosition(std::span<const SourcePosition> positions,
                                                std::string_view sourceRoot, std::string_view buildRoot);

} // namespace tallivor
