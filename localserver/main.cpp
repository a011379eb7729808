// skyrend-server: the local game server.
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "localserver/core/GameServer.h"
#include "localserver/events/HolidayServer.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerCommandLine.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int exitCode = 0;
  auto options = ServerCommandLine::Parse(args, std::cout, std::cerr, &exitCode);
  if (!options) return exitCode;
  if (options->countEvents) {
    try {
      PlayerStore store(options->dbPath, options->database);
      for (const auto& [kind, count] : store.DwRecordCounts()) {
        std::cout << kind << " " << count << "\n";
      }
      return 0;
    } catch (const std::exception& error) {
      std::cerr << "skyrend-server: " << error.what() << "\n";
      return 1;
    }
  }

  // Block the stop signals in every thread; one thread waits for them and stops the server.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);
  // A line a request: written a batch at a time rather than a write each. Its thread starts
  // after the stop signals are blocked, so it never takes one.
  platform::Log::SetStderrBatched(true);

  try {
    GameServer server(*options);
    if (!options->startHolidayEvent.empty()) {
      const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
      std::cout << "holiday event "
                << HolidayServer::StartEventNow(server.Players(), options->startHolidayEvent, now)
                << " started" << std::endl;
    }
    if (!server.Bind()) {
      platform::Log::Flush();
      std::cerr << "skyrend-server: cannot listen on " << options->host << ":" << options->port
                << "\n";
      return 1;
    }
    std::thread waiter([&server, &stopSignals] {
      int received = 0;
      sigwait(&stopSignals, &received);
      server.Stop();
    });
    std::cout << "listening on " << options->host << ":" << server.Port() << std::endl;
    bool served = server.Serve();
    // Serve also ends on its own failure; wake the waiter so it can be joined.
    if (!served) pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return served ? 0 : 1;
  } catch (const std::exception& error) {
    platform::Log::Flush();
    std::cerr << "skyrend-server: " << error.what() << "\n";
    return 1;
  }
}
