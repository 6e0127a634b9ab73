/*
 * Listens on a port of its own and serves one connection at a time on a background thread. The
 * socket is already listening when the constructor returns, so port() and host() can be used at
 * once, and the destructor ends the thread.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

// A real HTTP server on 127.0.0.1 that answers every request with one fixed response and remembers
// the request line it last received.
class LoopbackHttpServer {
public:
    LoopbackHttpServer(int status, std::string body) : m_status(status), m_body(std::move(body)) {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname reads back which one, in network
        // byte order.
        address.sin_port = 0;
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_socket, 4);
        socklen_t length = sizeof address;
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~LoopbackHttpServer() {
        // Set before the shutdown, which wakes a blocked accept so that serve returns; otherwise
        // join would wait for a client that never comes.
        m_stopping = true;
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_thread.join();
    }

    int port() const { return m_port; }
    std::string host() const { return "127.0.0.1:" + std::to_string(m_port); }
    // Blocks until a request has been answered, so call it only when one has been made.
    std::string lastRequestLine() const {
        while (!m_served) {
            std::this_thread::yield();
        }
        return m_requestLine;
    }

private:
    void serve() {
        while (!m_stopping) {
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            std::string request;
            char buffer[4096];
            // The header may arrive in pieces, so reading goes on until its closing blank line. A
            // request body is not waited for.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    break;
                }
                request.append(buffer, std::size_t(n));
            }
            m_requestLine = request.substr(0, request.find("\r\n"));
            const std::string reply = "HTTP/1.1 " + std::to_string(m_status) +
                                      " X\r\nContent-Length: " + std::to_string(m_body.size()) +
                                      "\r\nConnection: close\r\n\r\n" + m_body;
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
            // Set after m_requestLine is filled, so a caller waiting in lastRequestLine does not
            // read it too early.
            m_served = true;
        }
    }

    int m_status;
    std::string m_body;
    int m_socket = -1;
    int m_port = 0;
    std::string m_requestLine;
    std::atomic<bool> m_served{false};
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};
