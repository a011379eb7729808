/*
 * Hands each job straight to the worker that went idle last, or queues it when none is idle; a
 * worker drains that queue before going idle itself. One mutex guards the queue, idle list, job
 * slots and stop flag.
 */
#include "localserver/core/WorkerPool.h"

#include <algorithm>

WorkerPool::WorkerPool(std::size_t workers) {
  workers_.reserve(workers);
  // A count of 0 still makes one worker, or queued jobs would never run.
  for (std::size_t i = 0; i < std::max<std::size_t>(1, workers); ++i) {
    workers_.push_back(std::make_unique<Worker>());
  }
  for (auto& worker : workers_) {
    Worker* w = worker.get();
    w->thread = std::thread([this, w] { Run(*w); });
  }
}

WorkerPool::~WorkerPool() {
  Shutdown();
}

void WorkerPool::Enqueue(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  if (stopping_) return;
  if (idle_.empty()) {
    waiting_.push_back(std::move(job));
    return;
  }
  Worker* worker = idle_.back();
  // Taken off under the lock, so a second Enqueue cannot overwrite this worker's job before it
  // wakes.
  idle_.pop_back();
  worker->job = std::move(job);
  lock.unlock();
  worker->wake.notify_one();
}

void WorkerPool::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
  }
  for (auto& worker : workers_) worker->wake.notify_one();
  for (auto& worker : workers_) {
    if (worker->thread.joinable()) worker->thread.join();
  }
}

std::size_t WorkerPool::IdleWorkers() {
  std::lock_guard lock(mutex_);
  return idle_.size();
}

void WorkerPool::Run(Worker& worker) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!worker.job && !waiting_.empty()) {
      worker.job = std::move(waiting_.front());
      waiting_.pop_front();
    }
    if (!worker.job) {
      // Reached only with the queue empty, so jobs accepted before the stop still run.
      if (stopping_) return;
      idle_.push_back(&worker);
      worker.wake.wait(lock, [&] { return worker.job || stopping_; });
      // Woken to stop: no job can reach this worker any more.
      if (!worker.job) std::erase(idle_, &worker);
      continue;
    }
    std::function<void()> job = std::move(worker.job);
    worker.job = nullptr;
    // Unlocked while the job runs, so others can proceed and the job itself may call Enqueue.
    lock.unlock();
    job();
    // The job's captures go before the lock is taken again.
    job = nullptr;
    lock.lock();
  }
}
