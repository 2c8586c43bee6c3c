#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the update tests: fixed answers by path, one connection at a time.

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tallivor::test {

// What the server answers for one path.
struct TestHttpResponse {
    int status = 200;
    std::string body;
    int delayMilliseconds = 0; // waits this long before answering
};

// One request as the server received it.
struct TestHttpRequest {
    std::string target;    // path and query, exactly as sent
    std::string userAgent; // the User-Agent header, empty when there was none
};

// Listens on a free loopback port from construction to destruction.
class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // Answers requests for path (the target up to "?") with response; other paths get 404.
    void route(const std::string& path, TestHttpResponse response);
    // "http://127.0.0.1:<port>".
    std::string baseAddress() const;
    // Every request so far, in order.
    std::vector<TestHttpRequest> requests() const;

private:
    void serve();
    void answer(int connection);

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::map<std::string, TestHttpResponse> m_routes;
    std::vector<TestHttpRequest> m_requests;
    std::thread m_thread;
};

} // namespace tallivor::test
