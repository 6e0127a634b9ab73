// The web's HttpClient: the browser's fetch (emscripten_fetch over XMLHttpRequest) instead of libcurl
// on a thread. Requests go one after the other as on the desktop, and each handler runs on the game
// thread at a later frame step. What the browser does on its own stays so: it follows redirects,
// refuses what the page's origin may not reach (status 0, as a refused connection), and has its own
// connection time-out.

#include "engine/services/HttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <map>

namespace gc {

namespace {

struct Transfer {
    HttpClient* client = nullptr;
    std::vector<std::string> headerText; // name, value, name, value ...
    std::vector<const char*> headerPointers;
    std::vector<uint8_t> body;
    emscripten_fetch_t* fetch = nullptr;
    bool closing = false;
};

std::map<const HttpClient*, Transfer*>& inFlight() {
    static std::map<const HttpClient*, Transfer*> transfers;
    return transfers;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

HttpResponse responseOf(const emscripten_fetch_t* fetch) {
    HttpResponse response;
    // 0: no answer (refused, unreachable, or not allowed from this page); the browser says no more.
    const unsigned short status = fetch->status;
    response.status = status == static_cast<unsigned short>(-1) ? 0 : status;
    if (response.status == 0) {
        response.error = "no answer from the server (unreachable, refused or blocked by the browser)";
        return response;
    }
    if (fetch->data && fetch->numBytes > 0) {
        const auto* data = reinterpret_cast<const uint8_t*>(fetch->data);
        response.body.assign(data, data + fetch->numBytes);
    }
    response.succeeded = response.status >= 200 && response.status < 300;
    return response;
}

} // namespace

class HttpClientTransfers {
public:
    static void startNext(HttpClient& client);
    static void finished(emscripten_fetch_t* fetch);
};

HttpClient::~HttpClient() {
    m_stopping = true;
    m_jobs.clear();
    auto found = inFlight().find(this);
    if (found != inFlight().end()) {
        Transfer* transfer = found->second;
        inFlight().erase(found);
        transfer->client = nullptr;
        transfer->closing = true;
        emscripten_fetch_close(transfer->fetch);
        delete transfer;
    }
}

void HttpClient::send(HttpRequest request, Handler handler) {
    if (m_stopping) {
        return;
    }
    // The request in flight stays at the front of the queue until it has finished.
    Handler dropped = dropOldestWaitingBeyondLimit(inFlight().count(this));
    m_jobs.push_back({std::move(request), std::move(handler)});
    if (!inFlight().count(this)) {
        HttpClientTransfers::startNext(*this);
    }
    answerDropped(std::move(dropped));
}

void HttpClientTransfers::startNext(HttpClient& client) {
    if (client.m_jobs.empty()) {
        return;
    }
    const HttpRequest& request = client.m_jobs.front().request;
    auto* transfer = new Transfer();
    transfer->client = &client;
    for (const std::string& line : request.headers) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        transfer->headerText.push_back(trimmed(line.substr(0, colon)));
        transfer->headerText.push_back(trimmed(line.substr(colon + 1)));
    }
    for (const std::string& text : transfer->headerText) {
        transfer->headerPointers.push_back(text.c_str());
    }
    transfer->headerPointers.push_back(nullptr);
    transfer->body = request.body;

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, request.method == HttpRequest::Method::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.requestHeaders = transfer->headerPointers.data();
    if (request.method == HttpRequest::Method::Post) {
        attr.requestData = reinterpret_cast<const char*>(transfer->body.data());
        attr.requestDataSize = transfer->body.size();
    }
    // The browser keeps its own connection time-out; this bounds the whole request, as on the desktop.
    attr.timeoutMSecs = static_cast<unsigned long>(client.m_requestTimeoutMs.load());
    attr.userData = transfer;
    attr.onsuccess = finished;
    attr.onerror = finished;
    inFlight()[&client] = transfer;
    transfer->fetch = emscripten_fetch(&attr, request.url.c_str());
}

void HttpClientTransfers::finished(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (transfer->closing) {
        return; // abandoned by its client, which closes and frees it
    }
    HttpClient& client = *transfer->client;
    HttpResponse response = responseOf(fetch);
    inFlight().erase(&client);
    transfer->closing = true;
    emscripten_fetch_close(fetch);
    delete transfer;

    HttpClient::Job job = std::move(client.m_jobs.front());
    client.m_jobs.pop_front();
    // The next transfer starts before the handler is handed on: a poster that runs it at once may
    // send again, or let the client go.
    startNext(client);
    if (job.handler) {
        client.m_poster(
            [handler = std::move(job.handler), response = std::move(response)] { handler(response); });
    }
}

} // namespace gc
