#pragma once
// A connection to a running office over its pipe: the office's desktop, from which documents are loaded.
// Private to the office engine: includes the generated UNO headers.

#include "workbook/office/OfficeProcess.h"

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <chrono>
#include <string>

namespace tallivor {

// The office process together with the bridge to its desktop; move-only, ends the office when destroyed.
class UnoConnection {
public:
    UnoConnection() = default;
    ~UnoConnection() noexcept;
    UnoConnection(UnoConnection&&) noexcept = default;
    UnoConnection& operator=(UnoConnection&& other) noexcept;
    UnoConnection(const UnoConnection&) = delete;
    UnoConnection& operator=(const UnoConnection&) = delete;

    // Starts the office and connects to it, retrying until it listens or `timeout` passes; false with a
    // description in `error` otherwise, and then no office process is left running.
    bool open(const OfficeLaunch& launch, std::chrono::milliseconds timeout, std::string& error);

    // True while connected to an office that still runs.
    bool isOpen() { return m_desktop.is() && m_process.running(); }

    // The office's desktop; empty when not connected.
    const css::uno::Reference<css::frame::XDesktop2>& desktop() const { return m_desktop; }

    // The process group of the office, 0 when none runs.
    pid_t processGroup() const { return m_process.processGroup(); }

    // Asks the office to end, drops the bridge and ends the process group. Safe to call more than once.
    void close() noexcept;

private:
    css::uno::Reference<css::frame::XDesktop2> m_desktop;
    OfficeProcess m_process;
};

} // namespace tallivor
