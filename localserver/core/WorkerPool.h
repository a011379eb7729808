#pragma once
// The threads that answer requests. A job goes to the worker that went idle last, so requests
// one after another are answered by one thread whose stack, heap and caches are still warm,
// rather than by each of the pool in turn; the others wake only when jobs overlap. Jobs that
// find every worker busy wait in the order they came.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
 public:
  explicit WorkerPool(std::size_t workers);
  // Shuts down.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void Enqueue(std::function<void()> job);
  // Runs the jobs still waiting, then ends the workers; later jobs are dropped.
  void Shutdown();
  // Workers waiting for a job.
  std::size_t IdleWorkers();

 private:
  struct Worker {
    std::condition_variable wake;
    std::function<void()> job;  // handed over while idle
    std::thread thread;
  };
  void Run(Worker& worker);

  std::mutex mutex_;
  std::deque<std::function<void()>> waiting_;
  std::vector<Worker*> idle_;  // the one idle longest first
  std::vector<std::unique_ptr<Worker>> workers_;
  bool stopping_ = false;
};
