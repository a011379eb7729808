/*
 * One thread accepts connections and gives each its own worker, which reads a request, records it,
 * looks up the scripted reply and sends it, then repeats on the same connection. mutex_ guards the
 * replies, the recorded requests, the open descriptors and the stopping flag, which all these
 * threads and the test share. Destruction sets the flag, unblocks whatever the threads wait on,
 * and joins the acceptor before the workers.
 */
#include "testing/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "platform/core/AsciiCase.h"

namespace testing_support {
namespace {

// Tested before each read, so a request with no blank line can grow past 65536 bytes by one
// 4096-byte chunk before it is given up.
constexpr std::size_t kMaxHeaderBytes = 1 << 16;

std::string Trim(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return "";
  const auto end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

const char* DefaultReason(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 418: return "I'm a teapot";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

bool SendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a closed
    // peer into an error return; without it SIGPIPE could end the whole test program.
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads more bytes into buffer; false on close, error or shutdown.
bool ReadMore(int fd, std::string& buffer) {
  char chunk[4096];
  const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
  if (n <= 0) return false;
  buffer.append(chunk, static_cast<std::size_t>(n));
  return true;
}

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  return address;
}

}  // namespace

std::string LoopbackServer::Request::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (platform::EqualsIgnoreCase(key, name)) return value;
  }
  return "";
}

bool LoopbackServer::Request::HasHeader(const std::string& name) const {
  return std::any_of(headers.begin(), headers.end(), [&](const auto& header) {
    return platform::EqualsIgnoreCase(header.first, name);
  });
}

LoopbackServer::LoopbackServer() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Port 0 lets the system pick a free port; getsockname below then overwrites address with the
  // one it chose.
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(listenFd_, 64) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      ::pipe(wakePipe_) != 0) {
    throw std::runtime_error("LoopbackServer could not listen");
  }
  port_ = ntohs(address.sin_port);
  // Started last, because AcceptLoop uses the listening socket and the pipe at once.
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Under the lock AcceptLoop also takes, a new connection is either already listed and shut
    // down here, or its acceptor sees stopping_ and closes it. shutdown wakes a worker blocked in
    // recv but leaves the descriptor for that worker to close.
    for (int fd : connections_) ::shutdown(fd, SHUT_RDWR);
  }
  stopped_.notify_all();
  const char wake = 1;
  // The acceptor polls without a timeout, so a byte in the pipe is what gets it out.
  [[maybe_unused]] auto ignored = ::write(wakePipe_[1], &wake, 1);
  // Only the acceptor adds to workers_, so once it has ended the list can be walked without the
  // lock. Holding the lock here would deadlock, since each worker takes it on its way out.
  acceptor_.join();
  for (auto& worker : workers_) worker.join();
  ::close(listenFd_);
  ::close(wakePipe_[0]);
  ::close(wakePipe_[1]);
}

std::string LoopbackServer::BaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

void LoopbackServer::SetReply(const std::string& method, const std::string& path, Reply reply) {
  std::lock_guard lock(mutex_);
  replies_[{method, path}] = std::move(reply);
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
  std::lock_guard lock(mutex_);
  // A copy, because workers may append while the caller reads.
  return requests_;
}

std::size_t LoopbackServer::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

void LoopbackServer::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

int LoopbackServer::ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);  // not listening, so connections are refused
  return ntohs(address.sin_port);
}

void LoopbackServer::AcceptLoop() {
  pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
  // The pipe is looked at first, so a stop wins over a connection that is waiting at the same
  // time.
  while (::poll(fds, 2, -1) >= 0 && !(fds[1].revents & POLLIN)) {
    if (!(fds[0].revents & POLLIN)) continue;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard lock(mutex_);
    if (stopping_) {
      ::close(fd);
      break;
    }
    connections_.push_back(fd);
    workers_.emplace_back([this, fd] { ServeConnection(fd); });
  }
}

// buffer belongs to the connection, not to the request: bytes read beyond this request stay in it
// and begin the next one. False means the connection should end, whether the peer closed it or the
// request line was malformed.
bool LoopbackServer::ReadRequest(int fd, std::string& buffer, Request& request) {
  std::size_t headerEnd;
  while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
    if (buffer.size() > kMaxHeaderBytes || !ReadMore(fd, buffer)) return false;
  }
  const std::string head = buffer.substr(0, headerEnd);
  buffer.erase(0, headerEnd + 4);
  std::size_t lineEnd = head.find("\r\n");
  const std::string requestLine = head.substr(0, lineEnd);
  const auto firstSpace = requestLine.find(' ');
  // With no first space, npos + 1 wraps to 0, so this search is still defined and the check below
  // rejects the line.
  const auto secondSpace = requestLine.find(' ', firstSpace + 1);
  if (firstSpace == std::string::npos || secondSpace == std::string::npos) return false;
  request.method = requestLine.substr(0, firstSpace);
  const std::string target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  const auto question = target.find('?');
  // For "/a?b=1" the path is "/a" and the query "b=1"; without a '?' the count is npos and the
  // path takes the whole target.
  request.path = target.substr(0, question);
  request.query = question == std::string::npos ? "" : target.substr(question + 1);
  // head was cut before the blank line, so the last header has no line end of its own: the search
  // gives npos, the rest of head is taken, and the loop stops after it.
  while (lineEnd != std::string::npos) {
    const auto start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    const std::string line =
        head.substr(start, lineEnd == std::string::npos ? lineEnd : lineEnd - start);
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    request.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  const std::string lengthText = request.Header("Content-Length");
  // A missing header gives "", which strtoul reads as 0, so such a request has an empty body.
  const std::size_t length = std::strtoul(lengthText.c_str(), nullptr, 10);
  while (buffer.size() < length) {
    if (!ReadMore(fd, buffer)) return false;
  }
  request.body = buffer.substr(0, length);
  buffer.erase(0, length);
  return true;
}

LoopbackServer::Reply LoopbackServer::FindReply(const Request& request) {
  std::lock_guard lock(mutex_);
  // Recorded before the lookup, so unscripted requests count too, and before the reply is sent, so
  // a client that has its answer finds its request in Requests().
  requests_.push_back(request);
  const auto it = replies_.find({request.method, request.path});
  if (it != replies_.end()) return it->second;
  Reply missing;
  missing.status = 404;
  missing.body = "no scripted reply";
  return missing;
}

bool LoopbackServer::WaitDelay(double seconds) {
  std::unique_lock lock(mutex_);
  // wait_for returns the predicate's value: true when the server is stopping, so the result is
  // negated to mean that the full delay passed. The lock is released while waiting, so other
  // connections go on.
  return !stopped_.wait_for(lock, std::chrono::duration<double>(seconds),
                            [this] { return stopping_; });
}

void LoopbackServer::ServeConnection(int fd) {
  std::string buffer;
  Request request;
  while (ReadRequest(fd, buffer, request)) {
    const Reply reply = FindReply(request);
    if (reply.delaySeconds > 0 && !WaitDelay(reply.delaySeconds)) break;
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                      (reply.reason.empty() ? DefaultReason(reply.status) : reply.reason) + "\r\n";
    for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
    const bool withBody = request.method != "HEAD";
    // A HEAD reply states the length of the scripted body but leaves the body out.
    out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n";
    if (withBody) out += reply.body;
    if (!SendAll(fd, out) || platform::EqualsIgnoreCase(request.Header("Connection"), "close"))
      break;
    // ReadRequest appends to headers, so a reused request would carry over those of the one
    // before.
    request = Request{};
  }
  std::lock_guard lock(mutex_);
  // Taken off the list before the close, under one lock: a closed descriptor's number can be
  // reused, and the destructor might then shut down an unrelated socket.
  connections_.erase(std::remove(connections_.begin(), connections_.end(), fd), connections_.end());
  ::close(fd);
}

}  // namespace testing_support
