// What both transports share: the desktop's libcurl worker (HttpClientCurl.cpp) and the web's fetch
// (engine/web/HttpClientFetch.cpp).

#include "engine/services/HttpClient.h"

#include "engine/base/FrameHost.h"
#include "engine/base/Installed.h"
#include "engine/base/Log.h"

namespace gc {

namespace {
constinit Installed<HttpClient> s_client;
} // namespace

HttpClient& HttpClient::instance() {
    // Never destroyed: a worker thread must not be joined during static destruction.
    return s_client.get([] { return new HttpClient(); });
}

HttpClient* HttpClient::install(HttpClient* client) {
    return s_client.install(client);
}

HttpClient::HttpClient(MainThreadPoster poster) : m_poster(std::move(poster)) {
    if (!m_poster) {
        m_poster = [](std::function<void()> task) {
            if (FrameHost* host = FrameHost::current()) {
                host->postToMainThread(std::move(task));
            } else {
                Log::error("http", "no frame to answer on: a response is lost");
            }
        };
    }
}

HttpClient::Handler HttpClient::dropOldestWaitingBeyondLimit(std::size_t busy) {
    if (m_jobs.size() < busy + kMostWaiting) {
        return {};
    }
    // The newest request is the one the game wants now; the oldest waiting has waited longest.
    const auto oldest = m_jobs.begin() + static_cast<std::ptrdiff_t>(busy);
    Handler dropped = std::move(oldest->handler);
    m_jobs.erase(oldest);
    return dropped;
}

void HttpClient::answerDropped(Handler dropped) {
    if (!dropped) {
        return;
    }
    HttpResponse response;
    response.error = kDroppedError;
    m_poster([handler = std::move(dropped), response = std::move(response)] { handler(response); });
}

} // namespace gc
