// The desktop's transport: libcurl on one worker thread.

#include "engine/services/HttpClient.h"

#include <curl/curl.h>

namespace gc {

namespace {

// libcurl delivers a body in pieces, so this may run many times in one transfer, and each piece is
// appended to the vector given as CURLOPT_WRITEDATA. The result must equal the bytes offered: a
// smaller count makes libcurl fail the transfer.
std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto* body = static_cast<std::vector<uint8_t>*>(target);
    const std::size_t bytes = size * count;
    body->insert(body->end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + bytes);
    return bytes;
}

// libcurl polls this during a transfer, and a non-zero result aborts it. The flag is read without
// m_mutex, which is why it is atomic.
int abortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

void initialiseCurlOnce() {
    // The static local limits global initialisation to one run, however many clients send. send()
    // calls this before it starts the worker, so it precedes the first curl_easy_init.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

} // namespace

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex: otherwise the worker could test its wait condition, miss the change
        // and fall asleep after the notify, and the join below would never return.
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    // Not joinable when nothing was ever sent. The join must come before the members go, because
    // the worker uses them until run() returns.
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void HttpClient::send(HttpRequest request, Handler handler) {
    Handler dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping) {
            return;
        }
        initialiseCurlOnce();
        // The request in flight has left the queue already.
        dropped = dropOldestWaitingBeyondLimit(0);
        m_jobs.push_back({std::move(request), std::move(handler)});
        // Started on the first request, so a game that never asks for anything runs no extra thread.
        if (!m_worker.joinable()) {
            m_worker = std::thread([this] { run(); });
        }
    }
    m_wake.notify_one();
    // Done after the lock is released, so nothing the answer sets off runs while the non-recursive
    // m_mutex is held.
    answerDropped(std::move(dropped));
}

void HttpClient::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) {
                return;
            }
            // Taken out under the lock so that the transfer itself runs unlocked and send() can
            // queue more meanwhile.
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        HttpResponse response = perform(job.request);
        if (m_stopping || !job.handler) {
            continue;
        }
        // The task owns everything it needs: it may run after this client is gone.
        m_poster([handler = std::move(job.handler), response = std::move(response)] { handler(response); });
    }
}

HttpResponse HttpClient::perform(const HttpRequest& request) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start a transfer";
        return response;
    }
    // Zeroed so that a failure without its own text can be told apart below; libcurl writes here
    // until the handle is cleaned up.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    for (const std::string& header : request.headers) {
        // The strings are copied, but the list itself is read during the transfer, so it is freed
        // only after curl_easy_perform.
        headers = curl_slist_append(headers, header.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_connectTimeoutMs.load());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, m_requestTimeoutMs.load());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    // Progress reports are off by default, and without this abortWhenStopping would not be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_stopping);
    if (request.method == HttpRequest::Method::Post) {
        // No "Expect: 100-continue" round trip before a larger body.
        headers = curl_slist_append(headers, "Expect:");
    }
    if (headers) {
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }
    if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // Set even when empty: curl would otherwise read the body from standard input.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS,
                         request.body.empty() ? "" : reinterpret_cast<const char*>(request.body.data()));
        // The explicit size lets a body contain zero bytes. libcurl does not copy the body, so
        // 'request' must outlive the transfer.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    if (result != CURLE_OK) {
        response.error = errorText[0] ? errorText : curl_easy_strerror(result);
    }
    // A 404 gives CURLE_OK with status 404: not succeeded, yet 'error' stays empty and the body is
    // kept.
    response.succeeded = result == CURLE_OK && response.status >= 200 && response.status < 300;
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

} // namespace gc
