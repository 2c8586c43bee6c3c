#pragma once
// A compiled PCRE2 pattern (UTF-8 mode with Unicode properties) applied to UTF-16 text.

#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

// A match as UTF-16 unit positions of the searched text.
struct UnitSpan {
    std::size_t position = 0;
    std::size_t length = 0;
    bool operator==(const UnitSpan&) const = default;
};

class Pcre2Pattern {
public:
    // Compiles a pattern with UTF and UCP; throws std::runtime_error naming the pattern and the fault.
    explicit Pcre2Pattern(std::string_view source);
    ~Pcre2Pattern();
    Pcre2Pattern(const Pcre2Pattern&) = delete;
    Pcre2Pattern& operator=(const Pcre2Pattern&) = delete;
    Pcre2Pattern(Pcre2Pattern&& other) noexcept;
    Pcre2Pattern& operator=(Pcre2Pattern&& other) noexcept;

    // Returns whether the pattern matches anywhere in the text.
    bool matches(std::u16string_view text) const;

    // Returns all non-overlapping matches, left to right, in UTF-16 units of the text.
    std::vector<UnitSpan> findAll(std::u16string_view text) const;

private:
    void* m_code = nullptr; // pcre2_code_8
};

} // namespace tallivor
