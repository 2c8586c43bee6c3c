#include "workbook/office/UnoConnection.h"

#include "workbook/office/UnoStrings.h"

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <cppuhelper/bootstrap.hxx>

#include <cstdlib>
#include <mutex>
#include <thread>

namespace tallivor {

namespace {

using css::uno::Reference;
using css::uno::XComponentContext;

constexpr auto kRetryInterval = std::chrono::milliseconds(100);
constexpr auto kQuitGrace = std::chrono::milliseconds(5000);

// The local UNO runtime is set up once per process and lives to its end: tearing it down while bridges may still
// hold proxies is not safe. Without the bootstrap variable the runtime finds no type library and the first
// remote call fails hard.
Reference<XComponentContext> localContext(std::string& error) {
    static std::once_flag once;
    static Reference<XComponentContext>* context = nullptr;
    static std::string bootstrapError;
    std::call_once(once, [] {
        ::setenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:" TALLIVOR_OFFICE_PROGRAM_DIR "/fundamentalrc", 0);
        try {
            context = new Reference<XComponentContext>(cppu::defaultBootstrap_InitialComponentContext());
        } catch (const css::uno::Exception& exception) {
            bootstrapError = "cannot set up the UNO runtime: " + ToUtf8(exception.Message);
        }
    });
    error = bootstrapError;
    return context ? *context : Reference<XComponentContext>();
}

} // namespace

UnoConnection::~UnoConnection() noexcept {
    close();
}

UnoConnection& UnoConnection::operator=(UnoConnection&& other) noexcept {
    if (this != &other) {
        close();
        m_desktop = std::move(other.m_desktop);
        m_process = std::move(other.m_process);
    }
    return *this;
}

bool UnoConnection::open(const OfficeLaunch& launch, std::chrono::milliseconds timeout, std::string& error) {
    close();
    const Reference<XComponentContext> local = localContext(error);
    if (!local.is())
        return false;
    if (!m_process.start(launch, error))
        return false;

    const rtl::OUString url =
        ToOUString("uno:pipe,name=" + m_process.pipeName() + ";urp;StarOffice.ComponentContext");
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    try {
        const Reference<css::bridge::XUnoUrlResolver> resolver = css::bridge::UnoUrlResolver::create(local);
        Reference<XComponentContext> remote;
        // The office needs a moment to set up its pipe; until then connecting fails.
        while (!remote.is()) {
            try {
                remote.set(resolver->resolve(url), css::uno::UNO_QUERY_THROW);
            } catch (const css::connection::NoConnectException&) {
                if (!m_process.running()) {
                    error = "das Office-Programm " + launch.program + " hat sich beim Start beendet";
                    close();
                    return false;
                }
                if (std::chrono::steady_clock::now() >= deadline) {
                    error = "das Office-Programm " + launch.program + " hat nicht innerhalb von " +
                            std::to_string(timeout.count() / 1000) + " s geantwortet";
                    close();
                    return false;
                }
                std::this_thread::sleep_for(kRetryInterval);
            }
        }
        m_desktop = css::frame::Desktop::create(remote);
    } catch (const css::uno::Exception& exception) {
        error = "keine Verbindung zum Office-Programm: " + ToUtf8(exception.Message);
        close();
        return false;
    }
    return true;
}

void UnoConnection::close() noexcept {
    bool asked = false;
    if (m_desktop.is()) {
        try {
            asked = m_desktop->terminate();
        } catch (const css::uno::Exception&) {
            // The bridge goes down while the office ends; that is the expected answer.
            asked = true;
        }
        m_desktop.clear();
    }
    m_process.stop(asked ? kQuitGrace : std::chrono::milliseconds(0));
}

} // namespace tallivor
