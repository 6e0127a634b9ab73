#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gc {

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Post;
    std::string url;
    std::vector<uint8_t> body;
    // Whole header lines, "Name: value".
    std::vector<std::string> headers;
};

struct HttpResponse {
    long status = 0; // 0 when no HTTP answer came (refused, unreachable)
    // A 2xx answer arrived.
    bool succeeded = false;
    std::vector<uint8_t> body;
    // Why the transfer failed, empty when an answer arrived.
    std::string error;
};

// Asynchronous HTTP on libcurl: requests run one after the other on a worker thread, and each response
// handler is called on the game thread at a later frame step (through Stage::postToMainThread), so game
// code never sees another thread. Only the connection has a time-out; the transfer has none.
class HttpClient {
public:
    using Handler = std::function<void(const HttpResponse&)>;
    // Runs a task on the game thread; the default hands it to the stage.
    using MainThreadPoster = std::function<void(std::function<void()>)>;

    static HttpClient& instance();

    explicit HttpClient(MainThreadPoster poster = {});
    // Abandons requests not yet sent and aborts the one in flight; their handlers are not called.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void send(HttpRequest request, Handler handler);
    void setConnectTimeout(long seconds) { m_connectTimeoutSeconds = seconds; }

private:
    // The web's transfers (the browser's fetch) in place of the worker thread.
    friend class HttpClientTransfers;
    struct Job {
        HttpRequest request;
        Handler handler;
    };
    void run();
    HttpResponse perform(const HttpRequest& request);

    MainThreadPoster m_poster;
    std::atomic<long> m_connectTimeoutSeconds = 10;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::atomic<bool> m_stopping = false;
    std::thread m_worker;
};

} // namespace gc
