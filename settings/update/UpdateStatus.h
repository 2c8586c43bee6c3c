#pragma once
// The outcome of one step of the update check: success, or a message that says what failed and where.

#include <string>
#include <utility>

namespace tallivor {

// Success, or what failed and where.
class [[nodiscard]] UpdateStatus {
public:
    // A step that succeeded.
    static UpdateStatus success() { return UpdateStatus(); }
    // A step that failed, with what failed and where.
    static UpdateStatus failure(std::string message) { return UpdateStatus(std::move(message)); }

    // True when the step succeeded.
    bool ok() const { return !m_failed; }
    // What failed and where; empty on success.
    const std::string& message() const { return m_message; }

private:
    UpdateStatus() = default;
    explicit UpdateStatus(std::string message) : m_failed(true), m_message(std::move(message)) {}

    bool m_failed = false;
    std::string m_message;
};

} // namespace tallivor
