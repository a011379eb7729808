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
    auto end = std::chrono::steady_clock::now() + wait;
    while (ReadSome(end)) {
    }
    return std::move(pending_);
  }

  // One reply: its head and `Content-Length` bytes of body (what came, when `wait` passes
  // first). Bytes of a following reply stay for the next call.
  std::string ReadReply(std::chrono::milliseconds wait) {
    auto end = std::chrono::steady_clock::now() + wait;
    size_t length = 0;
    while ((length = ReplyLength(pending_)) == 0 && ReadSome(end)) {
    }
    if (length == 0) return std::move(pending_);
    std::string reply = pending_.substr(0, length);
    pending_.erase(0, length);
    return reply;
  }

  // Whether a read saw the server close the connection.
  bool Closed() const { return closed_; }

 private:
  bool ReadSome(std::chrono::steady_clock::time_point end) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (closed_ || left.count() <= 0) return false;
    pollfd wait{fd_, POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
    if (got <= 0) {
      closed_ = true;
      return false;
    }
    pending_.append(buffer, static_cast<size_t>(got));
    return true;
  }

  // The length of the complete reply at the start of `received`, 0 while incomplete.
  static size_t ReplyLength(const std::string& received) {
    size_t headEnd = received.find("\r\n\r\n");
    if (headEnd == std::string::npos) return 0;
    size_t length = 0;
    size_t at = received.find("Content-Length: ");
    if (at != std::string::npos && at < headEnd) length = std::stoul(received.substr(at + 16));
    size_t total = headEnd + 4 + length;
    return received.size() >= total ? total : 0;
  }

  int fd_ = -1;
  bool closed_ = false;
  std::string pending_;
};
