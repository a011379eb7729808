#pragma once
// The HTTP side of the server. One thread watches every connection: kept-alive ones waiting for
// their next request, requests still arriving and replies still leaving. A request goes to a
// worker only once it has arrived whole, so a slow or stalled client holds no worker. Each phase
// has a time limit; past it the client gets a 408 (an idle one is simply closed) and is dropped.
// A reply leaves in one write, on a socket that does not hold back small segments.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "localserver/core/WorkerPool.h"

struct ConnectionLimits {
  std::chrono::milliseconds idle{5000};      // between the requests of a kept-alive connection
  std::chrono::milliseconds head{5000};      // request line and headers, from their first byte
  std::chrono::milliseconds request{30000};  // the whole request, from its first byte
  std::chrono::milliseconds reply{30000};    // for the client to take the whole reply
  std::size_t maxHeadBytes = 64 * 1024;
  // Bodies up to this size are gathered before a worker sees the request; larger ones are read
  // by the worker, still within `request`, so the buffered total stays small.
  std::size_t gatheredBodyBytes = 256 * 1024;
  std::size_t maxConnections = 1024;
  std::size_t requestsPerConnection = 100000;
  int workers = 32;
  int listenBacklog = 128;
};

class ConnectionServer : public httplib::Server {
 public:
  explicit ConnectionServer(ConnectionLimits limits);
  ~ConnectionServer() override;

  // As the library's bind calls, then with our listen queue length.
  bool BindToPort(const std::string& host, int port);
  int BindToAnyPort(const std::string& host);

  // Serves until stop(); the connection thread and the workers live for this call only.
  bool Serve();

  struct Connection;

 private:
  class RequestStream;

  // The library hands each accepted socket here, on its accepting thread.
  bool process_and_close_socket(socket_t sock) override;

  bool ListenQueue();
  void Wake();
  void RunConnections();
  void TakeArrivals();
  void Receive(Connection& connection);
  enum class Gathering { Waiting, Complete, HeadTooLarge, BodyTooLarge };
  // Moves the connection through the request's phases as its bytes arrive.
  Gathering Gather(Connection& connection) const;
  void Examine(Connection& connection);
  void Dispatch(Connection& connection);
  void Work(Connection* connection);
  void ServeOne(Connection& connection);
  bool NextRequestFollows(Connection& connection);
  void AfterWork(Connection& connection);
  void QueueReply(Connection& connection, std::string reply);
  void Flush(Connection& connection);
  void FinishReply(Connection& connection);
  void Expire(Connection& connection);
  void Close(Connection& connection);
  void Refuse(Connection& connection, int status, const std::string& message);

  ConnectionLimits limits_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> queued_{0};  // requests waiting for a worker
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::unique_ptr<WorkerPool> workers_;
  std::thread connectionThread_;

  // Owned by the connection thread; a connection at a worker is left alone until it returns.
  std::vector<std::unique_ptr<Connection>> connections_;

  std::mutex arrivalsMutex_;
  std::vector<int> accepted_;
  std::vector<Connection*> returned_;
};
