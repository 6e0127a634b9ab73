/*
 * Sends requests from the HTTP client to a scripted server on the local machine and checks both
 * ends: what arrived at the server and what the handlers were given. The client works on a thread
 * of its own and passes each answer to the stage as a task, and the handler runs when the test
 * steps a frame. Most tests therefore send, wait until the poster has counted the expected tasks,
 * step one frame and then look at the collected answers. The remaining tests cover time-outs, the
 * limit on waiting requests and destroying a client that still has work.
 */
#include "engine/services/HttpClient.h"

#include "engine/app/FixedStep.h"
#include "engine/app/Stage.h"

#include "tests/FreshEngine.h"
#include "tests/engine/services/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace gc {
namespace {

using Server = test::LoopbackHttpServer;
constexpr float kStep = gc::kFixedStep;

// Built from the whole range, so zero bytes inside a body are kept and do not end the text.
std::string text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string numbered(int number) {
    std::string path = "/";
    path += std::to_string(number);
    return path;
}

// Hands the client's tasks to the stage, as the default does, and lets the test wait until the worker
// has handed one over.
class CountingPoster {
public:
    // The returned function keeps this object's address, so the poster must outlive the client. As
    // a fixture member it does, since the clients are local to the tests.
    HttpClient::MainThreadPoster poster() {
        return [this](std::function<void()> task) {
            // The task is queued before the count goes up, so a test that sees the new count can
            // rely on the next frame running it.
            Stage::instance().postToMainThread(std::move(task));
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                ++m_posted;
            }
            m_changed.notify_all();
        };
    }
    bool waitForPosts(int count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The count covers all posts since the poster was made, not those since the last wait.
        // Checking it under the lock means a post that came before the wait is not missed; after
        // 20 seconds the result is false.
        return m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_posted >= count; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_posted = 0;
};

// What a handler saw, and on which thread.
struct Delivery {
    HttpResponse response;
    std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
protected:
    // Every test starts with a new engine, so no task left on the stage by one test can run in the
    // next.
    void SetUp() override { m_engine.emplace(); }
    void TearDown() override { m_engine.reset(); }
    std::optional<test::FreshEngine> m_engine;

    // The handler refers to the caller's vector, so that vector must live through every frame that
    // may run it. The response is copied because the handler only borrows it.
    HttpClient::Handler recordInto(std::vector<Delivery>& deliveries) {
        return [&deliveries](const HttpResponse& response) {
            deliveries.push_back({response, std::this_thread::get_id()});
        };
    }
    static HttpRequest post(const std::string& url) {
        HttpRequest request;
        request.method = HttpRequest::Method::Post;
        request.url = url;
        return request;
    }

    CountingPoster m_poster;
};

TEST_F(HttpClientTest, AnAnswerIsDeliveredOnTheGameThreadAtTheNextFrame) {
    Server server({{200, "{\"promotion\": \"spring\"}"}});
    HttpClient client(m_poster.poster());
    std::vector<Delivery> deliveries;
    client.send(post(server.url("/request_promotion.php")), recordInto(deliveries));

    ASSERT_TRUE(m_poster.waitForPosts(1));
    // The task has been posted by now, so an empty list shows that the handler waits for the frame
    // and does not run on the worker.
    EXPECT_TRUE(deliveries.empty()) << "delivered before the frame";
    Stage::instance().stepFrame(kStep);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].thread, std::this_thread::get_id());
    const HttpResponse& response = deliveries[0].response;
    EXPECT_EQ(response.status, 200);
    EXPECT_TRUE(response.succeeded);
    EXPECT_EQ(text(response.body), "{\"promotion\": \"spring\"}");
    EXPECT_EQ(response.error, "");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/request_promotion.php");
    EXPECT_EQ(requests[0].body, "");
    const auto& headers = requests[0].headers;
    // A POST without a body has to state its zero length explicitly.
    EXPECT_NE(std::find(headers.begin(), headers.end(), "Content-Length: 0"), headers.end());
    // Finding the text at position 0 means the header starts with it, so any value of that header
    // would fail the check.
    EXPECT_TRUE(std::none_of(headers.begin(), headers.end(),
                             [](const std::string& h) { return h.rfind("Expect:", 0) == 0; }));
}

TEST_F(HttpClientTest, TheBodyAndHeadersOfARequestReachTheServer) {
    Server server({{200, ""}});
    HttpClient client(m_poster.poster());
    std::vector<Delivery> deliveries;
    HttpRequest request = post(server.url("/form"));
    // The length is given because the body contains a zero byte: without it the string would end
    // after 6 characters instead of 10.
    request.body = bytes(std::string("a=1&b=\0two", 10));
    request.headers = {"X-Game: gearcolors"};
    client.send(std::move(request), recordInto(deliveries));
    ASSERT_TRUE(server.waitForRequests(1));
    const auto requests = server.requests();
    EXPECT_EQ(requests[0].body, std::string("a=1&b=\0two", 10));
    EXPECT_NE(std::find(requests[0].headers.begin(), requests[0].headers.end(), "X-Game: gearcolors"),
              requests[0].headers.end());
    ASSERT_TRUE(m_poster.waitForPosts(1));
    Stage::instance().stepFrame(kStep);
    EXPECT_EQ(deliveries.size(), 1u);
}

TEST_F(HttpClientTest, EveryStatusArrivesWithItsBodyAndOnlyTwoHundredsSucceed) {
    struct Case {
        int status;
        std::string body;
    };
    // The cases lie on both sides of the limit, with 299 as the last success. The 302 must come
    // back as it is, with its own body, and the bodies include an empty one and one that begins
    // with a zero byte.
    const Case cases[] = {{201, "created"},      {299, "odd"}, {302, "moved"},
                          {404, "no such page"}, {500, ""},    {503, std::string("\0\1\2", 3)}};
    std::vector<Server::Reply> replies;
    for (const Case& c : cases) {
        replies.push_back({c.status, c.body});
    }
    Server server(replies);
    HttpClient client(m_poster.poster());
    std::vector<Delivery> deliveries;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        client.send(post(server.url("/request_promotion.php")), recordInto(deliveries));
    }
    // Once all six answers are posted, a single frame is enough to deliver them.
    ASSERT_TRUE(m_poster.waitForPosts(static_cast<int>(std::size(cases))));
    Stage::instance().stepFrame(kStep);
    ASSERT_EQ(deliveries.size(), std::size(cases));
    // One worker: the answers come back in the order the requests were sent.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].status);
        const HttpResponse& response = deliveries[i].response;
        EXPECT_EQ(response.status, cases[i].status);
        // No case lies below 200, so comparing with 300 is enough here.
        EXPECT_EQ(response.succeeded, cases[i].status < 300);
        EXPECT_EQ(text(response.body), cases[i].body);
        EXPECT_EQ(response.error, "");
    }
}

TEST_F(HttpClientTest, ARefusedConnectionIsAFailureWithAReason) {
    // The client's own hand-over to the stage, without a test poster in between.
    HttpClient client;
    std::vector<Delivery> deliveries;
    client.send(post(Server::refusedUrl("/request_promotion.php")), recordInto(deliveries));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The frame is stepped inside the loop, because without it the posted answer would stay in the
    // stage's queue and the wait would run to its limit.
    while (deliveries.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Stage::instance().stepFrame(kStep);
    }
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].thread, std::this_thread::get_id());
    const HttpResponse& response = deliveries[0].response;
    // No HTTP answer arrived, so there is no status to report; the reason is in the error text.
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.succeeded);
    EXPECT_TRUE(response.body.empty());
    EXPECT_NE(response.error, "");
}

TEST_F(HttpClientTest, DestroyingTheClientAbandonsTheRequestInFlightAndThoseWaiting) {
    // The false makes the server take the request and hold its answer back, which keeps the first
    // request in flight.
    Server server({{200, "never sent", false}, {200, "never asked"}});
    std::vector<Delivery> deliveries;
    {
        HttpClient client(m_poster.poster());
        client.send(post(server.url("/slow")), recordInto(deliveries));
        client.send(post(server.url("/queued")), recordInto(deliveries));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The first request must have reached the server before the client goes, or both would
        // merely be waiting and the case in flight would not be tested.
        while (server.requests().empty() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(server.requests().size(), 1u);
    }
    // The first connection was closed by the client going away.
    ASSERT_TRUE(server.waitForRequests(1));
    // Gives any answer that was posted after all the chance to run, so the empty list below means
    // something.
    for (int frame = 0; frame < 3; ++frame) {
        Stage::instance().stepFrame(kStep);
    }
    EXPECT_TRUE(deliveries.empty());
    const auto requests = server.requests();
    // The second request was still queued when the client went and must not have been sent.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/slow");
}

// A server that takes the connection and never answers: that request fails once its time-out is over,
// and the requests behind it go ahead.
TEST_F(HttpClientTest, AHungServerFailsItsRequestAndTheNextOnesGoAhead) {
    Server server({{200, "never sent", false}, {200, "after"}, {200, "and after"}});
    HttpClient client(m_poster.poster());
    // Short enough for the hung request to fail well within the 20 seconds that waitForPosts
    // allows.
    client.setTimeouts(std::chrono::milliseconds(2000), std::chrono::milliseconds(1000));
    std::vector<Delivery> deliveries;
    client.send(post(server.url("/hung")), recordInto(deliveries));
    client.send(post(server.url("/next")), recordInto(deliveries));
    client.send(post(server.url("/last")), recordInto(deliveries));

    // A failed request is posted like any other, so three posts are expected although only two
    // answers were sent.
    ASSERT_TRUE(m_poster.waitForPosts(3)) << "a request is waiting forever";
    Stage::instance().stepFrame(kStep);
    ASSERT_EQ(deliveries.size(), 3u);
    EXPECT_FALSE(deliveries[0].response.succeeded);
    EXPECT_EQ(deliveries[0].response.status, 0);
    EXPECT_NE(deliveries[0].response.error, "");
    EXPECT_TRUE(deliveries[1].response.succeeded);
    EXPECT_EQ(text(deliveries[1].response.body), "after");
    EXPECT_EQ(text(deliveries[2].response.body), "and after");
}

// Behind a request in flight at most kMostWaiting wait; each one sent beyond drops the oldest waiting,
// which is answered at once as failed. Every handler runs exactly once.
TEST_F(HttpClientTest, BeyondTheWaitingLimitTheOldestWaitingRequestIsDroppedWithAnAnswer) {
    std::vector<Server::Reply> replies = {{200, "never sent", false}};
    // Only the requests that are kept get a reply; the dropped ones do not reach the server.
    for (std::size_t i = 0; i < HttpClient::kMostWaiting; ++i) {
        replies.push_back({200, "kept " + std::to_string(i)});
    }
    Server server(replies);
    HttpClient client(m_poster.poster());
    // The hung request has to last until all the others are queued. If it timed out earlier, the
    // worker would start on the queue and fewer requests would be dropped.
    client.setTimeouts(std::chrono::milliseconds(2000), std::chrono::milliseconds(1500));
    // The number tells which request an answer belongs to, since dropping makes the answers arrive
    // out of the order of sending.
    std::vector<std::pair<int, HttpResponse>> answers;
    const auto sendNumbered = [&](int number) {
        client.send(post(server.url(numbered(number))), [&answers, number](const HttpResponse& response) {
            answers.emplace_back(number, response);
        });
    };
    sendNumbered(0);
    // The first is in flight before the others queue up behind it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server.requests().empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server.requests().size(), 1u);
    constexpr int kDropped = 3;
    // One in flight, a full queue and three too many. With a limit of 8 that would be 12 requests:
    // 0 is in flight, 1 to 3 are dropped and 4 to 11 stay.
    const int sent = 1 + static_cast<int>(HttpClient::kMostWaiting) + kDropped;
    for (int number = 1; number < sent; ++number) {
        sendNumbered(number);
    }
    // No wait is needed before this frame, because a dropped request's answer is already posted
    // when the send that pushed it out returns.
    Stage::instance().stepFrame(kStep);
    ASSERT_EQ(answers.size(), static_cast<std::size_t>(kDropped)) << "the dropped ones are answered at once";
    for (int i = 0; i < kDropped; ++i) {
        EXPECT_EQ(answers[i].first, 1 + i) << "the oldest waiting go first";
        EXPECT_FALSE(answers[i].second.succeeded);
        EXPECT_EQ(answers[i].second.error, HttpClient::kDroppedError);
    }

    // The count includes the three dropped ones delivered above, so the total of all requests is
    // the right number to wait for.
    ASSERT_TRUE(m_poster.waitForPosts(sent));
    Stage::instance().stepFrame(kStep);
    ASSERT_EQ(answers.size(), static_cast<std::size_t>(sent));
    // The hung request was sent first but is answered fourth, after the three dropped ones.
    EXPECT_EQ(answers[kDropped].first, 0);
    EXPECT_FALSE(answers[kDropped].second.succeeded) << "the hung one timed out";
    // From here on position and number agree again: positions 0 to 2 hold requests 1 to 3,
    // position 3 holds request 0, and position 4 holds request 4.
    for (int i = kDropped + 1; i < sent; ++i) {
        EXPECT_EQ(answers[i].first, i);
        EXPECT_TRUE(answers[i].second.succeeded) << i;
    }
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u + HttpClient::kMostWaiting);
    // The server saw request 0 first and then request 4, the oldest one that was not dropped.
    EXPECT_EQ(requests[1].path, numbered(1 + kDropped));
}

} // namespace
} // namespace gc
