#pragma once
// Test helper: one plain TCP connection to the server, for requests no HTTP client would send
// (raw bytes, a request trickled out byte by byte, a connection left open unfinished).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>

class RawClient {
 public:
  explicit RawClient(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
    int on = 1;
    if (fd_ >= 0) ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  ~RawClient() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool Connected() const { return fd_ >= 0; }

  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
  }

  // Everything the server sends until it closes the connection or `wait` passes.
  std::string ReadUntilClosed(std::chrono::milliseconds wait) {
    std::string received;
    auto end = std::chrono::steady_clock::now() + wait;
    closed_ = false;
    while (ReadSome(received, end)) {
    }
    return received;
  }

  // The reply's bytes once its head and `Content-Length` bytes of body arrived, or what came
  // before `wait` passed.
  std::string ReadReply(std::chrono::milliseconds wait) {
    std::string received;
    auto end = std::chrono::steady_clock::now() + wait;
    while (!ReplyComplete(received) && ReadSome(received, end)) {
    }
    return received;
  }

  // Whether the last read saw the server close the connection.
  bool Closed() const { return closed_; }

 private:
  bool ReadSome(std::string& received, std::chrono::steady_clock::time_point end) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd wait{fd_, POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
    if (got <= 0) {
      closed_ = true;
      return false;
    }
    received.append(buffer, static_cast<size_t>(got));
    return true;
  }

  static bool ReplyComplete(const std::string& received) {
    size_t headEnd = received.find("\r\n\r\n");
    if (headEnd == std::string::npos) return false;
    size_t length = 0;
    size_t at = received.find("Content-Length: ");
    if (at != std::string::npos && at < headEnd) length = std::stoul(received.substr(at + 16));
    return received.size() >= headEnd + 4 + length;
  }

  int fd_ = -1;
  bool closed_ = false;
};
