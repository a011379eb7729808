#pragma once
// An HTTP/1.1 server on 127.0.0.1 (a free port) for tests, with scripted replies per method
// and path, that records every request exactly as it arrived (headers in wire order). It
// parses requests itself because header order is part of what the tests check.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

class LoopbackServer {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  struct Reply {
    int status = 200;
    Headers headers{};
    std::string body{};
    double delaySeconds = 0.0;
    // Empty gives the usual phrase for the status.
    std::string reason{};
  };

  struct Request {
    std::string method;
    std::string path;
    std::string query;  // without the '?'
    Headers headers{};
    std::string body{};
    // First header of that name, compared without case; "" when absent.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
  };

  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>".
  std::string BaseUrl() const;

  // Replaces the scripted reply for that method and path. Unscripted requests get 404.
  void SetReply(const std::string& method, const std::string& path, Reply reply);
  std::vector<Request> Requests() const;
  std::size_t RequestCount() const;
  void ClearRequests();

  // A port on 127.0.0.1 that nothing listens on.
  static int ClosedPort();

 private:
  void AcceptLoop();
  void ServeConnection(int fd);
  bool ReadRequest(int fd, std::string& buffer, Request& request);
  Reply FindReply(const Request& request);
  bool WaitDelay(double seconds);

  int listenFd_ = -1;
  int port_ = 0;
  int wakePipe_[2] = {-1, -1};
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::map<std::pair<std::string, std::string>, Reply> replies_;
  std::vector<Request> requests_;
  std::vector<int> connections_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace testing_support
