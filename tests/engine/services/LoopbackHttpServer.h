/*
 * Serves canned HTTP replies over real sockets. The constructor binds, listens and starts the
 * thread; serve() then takes one connection per Reply: it reads the request, records it, answers
 * or holds the connection, closes it and wakes waiters. A test builds addresses with url(), waits
 * with waitForRequests() and then looks at requests(). The recorded requests and the handled count
 * are shared under m_mutex, while the replies stay unchanged once the thread runs. The thread ends
 * after the last reply or when the destructor sets m_stopping.
 */
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gc::test {

// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port, in a thread of its own: it answers one
// connection after the other with the replies it was given, in order, and records each request.
class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        // False: read the request, then hold the connection open without answering until the client
        // goes away.
        bool answer = true;
    };
    // Headers are kept as whole lines, such as "Accept: text/plain", without the request line. An
    // incomplete request is recorded too, with whatever had been parsed.
    struct Request {
        std::string method;
        std::string path;
        std::vector<std::string> headers;
        std::string body;
    };

    explicit LoopbackHttpServer(std::vector<Reply> replies) : m_replies(std::move(replies)) {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname() below writes the chosen one back
        // into the address.
        address.sin_port = 0;
        socklen_t size = sizeof address;
        if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_listener, 8) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            ADD_FAILURE() << "cannot listen on 127.0.0.1";
            return;
        }
        m_port = ntohs(address.sin_port);
        // Started last, when the socket is listening and every member is constructed. A client may
        // connect as soon as the constructor returns: the listen queue holds it until accept().
        m_thread = std::thread([this] { serve(); });
    }
    // The order matters: the flag makes readable() give up within one 20 ms poll, the join waits
    // for the thread, and then the listener it was using is closed. The thread is not joinable
    // when listening failed.
    ~LoopbackHttpServer() {
        m_stopping = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
        close(m_listener);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // A port on which nothing listens: it was bound and let go, so connecting is refused.
    static std::string refusedUrl(const std::string& path) {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
        close(probe);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
    }

    // Returns a copy made under the lock, so a test can inspect it while the thread goes on
    // recording.
    std::vector<Request> requests() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }
    // Waits until that many requests have been read (and answered, when they are to be).
    bool waitForRequests(std::size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The condition is checked before waiting, so requests handled earlier count. A request is
        // handled once its connection is closed, so one held without an answer counts after the
        // client has left. False after 20 seconds.
        return m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_handled >= count; });
    }

private:
    // Waits for the socket to become readable, giving up when the server stops.
    bool readable(int fd) {
        pollfd entry{fd, POLLIN, 0};
        while (!m_stopping) {
            // The short timeout lets the loop see m_stopping again. A hang-up also counts as
            // readable; the recv() that follows then reports the end.
            if (poll(&entry, 1, 20) > 0) {
                return true;
            }
        }
        return false;
    }

    void serve() {
        for (const Reply& reply : m_replies) {
            if (!readable(m_listener)) {
                return;
            }
            const int connection = accept(m_listener, nullptr, nullptr);
            if (connection < 0) {
                return;
            }
            Request request;
            const bool complete = readRequest(connection, request);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Recorded before the reply goes out, so a client that has its answer can already
                // find its request here.
                m_requests.push_back(request);
            }
            if (complete && reply.answer) {
                const std::string text = "HTTP/1.1 " + std::to_string(reply.status) +
                                         " Test\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                         "\r\nConnection: close\r\n\r\n" + reply.body;
                // Without MSG_NOSIGNAL, writing to a client that has gone would raise SIGPIPE and
                // end the test process.
                send(connection, text.data(), text.size(), MSG_NOSIGNAL);
            } else {
                char byte;
                // Discards what still arrives until recv() reports the client's close or an error,
                // or the server stops. Incomplete requests end up here too.
                while (readable(connection) && recv(connection, &byte, 1, 0) > 0) {
                }
            }
            close(connection);
            {
                // Changed under the lock so that a waiter cannot miss it between checking its
                // condition and going to sleep.
                std::lock_guard<std::mutex> lock(m_mutex);
                ++m_handled;
            }
            m_changed.notify_all();
        }
    }

    // Collects bytes until the head and the announced body are there, however the network splits
    // them. For "POST /a HTTP/1.1", "Content-Length: 2" and body "hi", headerEnd is 35, the body
    // starts at 39 and the request is complete at 41 bytes. False when the connection ends or the
    // server stops first.
    bool readRequest(int connection, Request& request) {
        std::string data;
        std::size_t headerEnd = std::string::npos;
        std::size_t length = 0;
        char buffer[4096];
        for (;;) {
            if (headerEnd == std::string::npos) {
                headerEnd = data.find("\r\n\r\n");
                if (headerEnd != std::string::npos) {
                    parseHead(data.substr(0, headerEnd), request, length);
                }
            }
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + length) {
                request.body = data.substr(headerEnd + 4, length);
                return true;
            }
            if (!readable(connection)) {
                return false;
            }
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) {
                return false;
            }
            data.append(buffer, static_cast<std::size_t>(got));
        }
    }

    static void parseHead(const std::string& head, Request& request, std::size_t& length) {
        std::size_t lineStart = 0;
        bool first = true;
        while (lineStart <= head.size()) {
            std::size_t lineEnd = head.find("\r\n", lineStart);
            if (lineEnd == std::string::npos) {
                lineEnd = head.size();
            }
            const std::string line = head.substr(lineStart, lineEnd - lineStart);
            if (first) {
                const std::size_t space = line.find(' ');
                request.method = line.substr(0, space);
                // For "GET /x HTTP/1.1" the first space is at 3 and the next at 6, so the path is
                // the 2 characters from position 4.
                request.path = line.substr(space + 1, line.find(' ', space + 1) - space - 1);
                first = false;
            } else if (!line.empty()) {
                request.headers.push_back(line);
                // A starts-with test; 15 is the length of "Content-Length:", and strtoul() skips
                // the space after it. Without this header the length stays 0 and the body is
                // empty.
                if (line.rfind("Content-Length:", 0) == 0) {
                    length = std::strtoul(line.c_str() + 15, nullptr, 10);
                }
            }
            lineStart = lineEnd + 2;
        }
    }

    std::vector<Reply> m_replies;
    int m_listener = -1;
    int m_port = 0;
    // Atomic because the destructor sets it while the server thread polls it without the lock.
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Request> m_requests;
    std::size_t m_handled = 0;
};

} // namespace gc::test
