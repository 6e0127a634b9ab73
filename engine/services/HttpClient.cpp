// What both transports share: the desktop's libcurl worker (HttpClientCurl.cpp) and the web's fetch
// (engine/web/HttpClientFetch.cpp).

#include "engine/services/HttpClient.h"

#include "engine/scene/Stage.h"

namespace gc {

HttpClient& HttpClient::instance() {
    // Never destroyed: a worker thread must not be joined during static destruction.
    static HttpClient* client = new HttpClient();
    return *client;
}

HttpClient::HttpClient(MainThreadPoster poster) : m_poster(std::move(poster)) {
    if (!m_poster) {
        m_poster = [](std::function<void()> task) { Stage::instance().postToMainThread(std::move(task)); };
    }
}

} // namespace gc
