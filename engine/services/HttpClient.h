#pragma once

#include <atomic>
#include <chrono>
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

// Asynchronous HTTP: requests run one after the other (on the desktop through libcurl on a worker thread,
// HttpClientCurl.cpp; on the web through the browser's fetch, engine/web/HttpClientFetch.cpp), and each
// response handler is called on the game thread at a later frame step (through the frame host's
// postToMainThread), so game code never sees another thread.
//
// Nothing waits forever: the connection and the whole request each have a time-out, so a server that
// accepts and never answers fails that request (status 0, the reason in 'error') and the next one goes
// ahead. At most kMostWaiting requests wait behind the one in flight; a request sent beyond that drops
// the oldest waiting one, whose handler gets a failed response at once ("dropped: ..."). Every request
// thus gets exactly one answer, unless the client is destroyed first.
class HttpClient {
public:
    using Handler = std::function<void(const HttpResponse&)>;
    // Runs a task on the game thread; the default hands it to the frame's host (the stage).
    using MainThreadPoster = std::function<void(std::function<void()>)>;

    // The installed client, else the process's own, made on first use.
    static HttpClient& instance();
    // Not owned; null brings back the process's own. Returns what was installed before.
    static HttpClient* install(HttpClient* client);

    explicit HttpClient(MainThreadPoster poster = {});
    // Abandons requests not yet sent and aborts the one in flight; their handlers are not called.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static constexpr std::size_t kMostWaiting = 8;
    static constexpr std::chrono::milliseconds kConnectTimeout{10000};
    static constexpr std::chrono::milliseconds kRequestTimeout{15000};
    static constexpr const char* kDroppedError = "dropped: too many requests waiting";

    void send(HttpRequest request, Handler handler);
    // For requests sent from now on: how long to wait for the connection, and for the whole request.
    void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds request) {
        m_connectTimeoutMs = static_cast<long>(connect.count());
        m_requestTimeoutMs = static_cast<long>(request.count());
    }

private:
    // The web's transfers (the browser's fetch) in place of the worker thread.
    friend class HttpClientTransfers;
    struct Job {
        HttpRequest request;
        Handler handler;
    };
    void run();
    HttpResponse perform(const HttpRequest& request);
    // Keeps at most kMostWaiting jobs behind the first 'busy' ones; hands back the dropped one's handler.
    Handler dropOldestWaitingBeyondLimit(std::size_t busy);
    void answerDropped(Handler dropped);

    MainThreadPoster m_poster;
    std::atomic<long> m_connectTimeoutMs = static_cast<long>(kConnectTimeout.count());
    std::atomic<long> m_requestTimeoutMs = static_cast<long>(kRequestTimeout.count());
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::atomic<bool> m_stopping = false;
    std::thread m_worker;
};

} // namespace gc
