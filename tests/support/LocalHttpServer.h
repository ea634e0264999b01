#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests of the network code. It
// serves one connection at a time from its own thread, records every request
// exactly as received, and answers with whatever bytes the handler gives, so
// tests can also stall, close early or send malformed answers.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tavio::test {

struct ReceivedRequest {
  std::string head{};  // request line and header lines, up to the empty line
  std::string body{};
  std::string target{};  // the request target of the request line
};

struct ServedReply {
  std::string head{};  // sent first
  std::string body{};  // then sent bodyRepeat times
  std::size_t bodyRepeat = 1;
  std::chrono::milliseconds stallBeforeHead{0};  // silence before anything is sent
};

// A complete answer with Content-Length that closes the connection.
inline ServedReply Answer(std::string_view status, std::string_view body, std::string_view extraHeaders = {}) {
  std::string head = "HTTP/1.1 " + std::string(status) + "\r\nContent-Length: " + std::to_string(body.size()) +
                     "\r\nConnection: close\r\n" + std::string(extraHeaders) + "\r\n";
  return {head, std::string(body)};
}

// Closes a socket when it goes out of scope.
class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

class LocalHttpServer {
 public:
  using Handler = std::function<ServedReply(const ReceivedRequest&)>;

  explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_.fd(), reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_.fd(), 8) != 0 ||
        ::getsockname(listener_.fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  std::string url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }
  std::string hostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }

  std::vector<ReceivedRequest> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void Serve() {
    while (!Stopping()) {
      pollfd waiting{listener_.fd(), POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      Socket connection(::accept(listener_.fd(), nullptr, nullptr));
      if (connection.fd() < 0) continue;
      timeval timeout{2, 0};
      ::setsockopt(connection.fd(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
      if (std::optional<ReceivedRequest> request = Receive(connection.fd())) {
        {
          std::lock_guard lock(mutex_);
          requests_.push_back(*request);
        }
        Send(connection.fd(), handler_(*request));
      }
    }
  }

  bool Stopping() const {
    std::lock_guard lock(mutex_);
    return stopping_;
  }

  static std::optional<ReceivedRequest> Receive(int connection) {
    std::string data;
    char buffer[4096];
    std::size_t headEnd;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
      ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) return std::nullopt;
      data.append(buffer, static_cast<std::size_t>(got));
    }
    ReceivedRequest request;
    request.head = data.substr(0, headEnd + 2);
    std::size_t bodyLength = 0;
    std::string lowerHead = request.head;
    for (char& c : lowerHead) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (std::size_t at = lowerHead.find("\r\ncontent-length:"); at != std::string::npos) {
      bodyLength = std::stoul(lowerHead.substr(at + 17));
    }
    request.body = data.substr(headEnd + 4);
    while (request.body.size() < bodyLength) {
      ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.body.append(buffer, static_cast<std::size_t>(got));
    }
    std::size_t targetStart = request.head.find(' ') + 1;
    request.target = request.head.substr(targetStart, request.head.find(' ', targetStart) - targetStart);
    return request;
  }

  void Send(int connection, const ServedReply& reply) {
    {
      std::unique_lock lock(mutex_);
      if (wake_.wait_for(lock, reply.stallBeforeHead, [this] { return stopping_; })) return;
    }
    if (!SendAll(connection, reply.head)) return;
    for (std::size_t i = 0; i < reply.bodyRepeat && !Stopping(); ++i) {
      if (!SendAll(connection, reply.body)) return;
    }
  }

  static bool SendAll(int connection, std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t sent = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  Handler handler_;
  Socket listener_{::socket(AF_INET, SOCK_STREAM, 0)};
  int port_ = 0;
  mutable std::mutex mutex_;  // guards requests_ and stopping_
  std::condition_variable wake_;
  bool stopping_ = false;
  std::vector<ReceivedRequest> requests_;
  std::thread thread_;
};

}  // namespace tavio::test
