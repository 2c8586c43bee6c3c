#pragma once
// What a reading session of an embedded engine parsed, kept after the session closed: a run reads a workbook
// and then opens it again to write, and inflating and parsing it twice is most of the second open. Qt-free.

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace tallivor {

// The size limits a workbook was parsed under; a later open may take over what was parsed only under the same.
using ParseLimits = std::array<std::uint64_t, 3>;

// One kept workbook per kind of parsed state (that is, per engine), and only until that engine's next open.
template <typename Parsed>
class ClosedSessionMemory {
public:
    // Keeps what a session parsed from `path`, replacing whatever was kept before.
    static void keep(std::string path, ParseLimits limits, Parsed parsed)
    {
        Kept kept{std::move(path), limits, std::move(parsed)};
        const std::lock_guard lock(s_mutex);
        s_kept = std::move(kept);
    }

    // What was kept from `path` under `limits`, if anything; what was kept is given up either way. The caller
    // must still check that the file holds the bytes once parsed.
    static std::optional<Parsed> take(const std::string& path, const ParseLimits& limits)
    {
        std::optional<Kept> taken;
        {
            const std::lock_guard lock(s_mutex);
            taken.swap(s_kept);
        }
        if (!taken || taken->path != path || taken->limits != limits)
            return std::nullopt;
        return std::move(taken->parsed);
    }

private:
    struct Kept {
        std::string path;
        ParseLimits limits;
        Parsed parsed;
    };

    static inline std::mutex s_mutex;
    static inline std::optional<Kept> s_kept;
};

} // namespace tallivor
