// A child process saves in a loop and is killed with SIGKILL at random moments; after every
// kill the next load must find a complete save holding the last finished write or the one in
// flight, never an older state and never a damaged file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "data/SaveModel.h"
#include "data/TypedSaveFile.h"
#include "foundation/ExceptionHandlerScript.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/SaveFileParticipants.h"
#include "platform/io/FileSystem.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

struct CrashCounter : ISavableGlobal {
  static inline CrashCounter* current = nullptr;
  static CrashCounter* instance() { return current; }
  std::int64_t writes = 0;
  std::string padding = std::string(20000, 'p');  // makes each write take a while
  void SaveToSaveDict(SaveDict<ISavableGlobal>& d) override {
    d.Set("writes", writes);
    d.Set("padding", padding);
  }
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& d) override {
    writes = d.GetValueOrDefault<std::int64_t>("writes", 0);
  }
};

SKYREND_SAVE_PARTICIPANT(ISavableGlobal, CrashCounter);

const std::string kFile = "ISavableGlobal.adat";

// Loads, then writes forever, reporting each finished write's count on `out`.
[[noreturn]] void SaveForever(int out) {
  CrashCounter counter;
  CrashCounter::current = &counter;
  TypedSaveFile<ISavableGlobal> record;
  SaveModel::ReadSaveFile(kFile, record);
  record.Load();
  SaveModel writer;
  for (;;) {
    ++counter.writes;
    if (record.Save()) writer.WriteSaveFile(record, kFile);
    std::int64_t done = counter.writes;
    if (write(out, &done, sizeof done) != sizeof done) _exit(3);
  }
}

// Waits for the child's first finished write, so every round kills during later ones.
std::int64_t FirstReported(int in) {
  pollfd ready{in, POLLIN, 0};
  std::int64_t value = -1;
  if (poll(&ready, 1, 5000) == 1 && read(in, &value, sizeof value) == sizeof value) return value;
  return -1;
}

std::int64_t LastReported(int in, std::int64_t last) {
  std::int64_t value = 0;
  while (read(in, &value, sizeof value) == sizeof value) last = value;
  return last;
}

TEST(SaveModelCrashTest, KilledWhileSavingAlwaysLeavesACompleteSave) {
  testing_support::TempDir dir;
  testing_support::LogCapture log;
  ExceptionHandlerScript::ResetForTesting();
  std::mt19937 random(20260101);
  std::uniform_int_distribution<int> delayMicros(0, 8000);
  std::int64_t committed = 0;
  for (int round = 0; round < 40; ++round) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      SaveForever(pipeEnds[1]);
    }
    close(pipeEnds[1]);
    const std::int64_t first = FirstReported(pipeEnds[0]);
    fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
    ASSERT_EQ(first, committed + 1) << "round " << round;
    committed = LastReported(pipeEnds[0], first);
    close(pipeEnds[0]);

    TypedSaveFile<ISavableGlobal> record;
    auto bytes = platform::FileSystem::ReadAllBytes(kFile);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(record.DecodeFile(*bytes), SaveFile::ReadResult::Ok) << "round " << round;
    // The backup, copied on each child's first write, is never torn either.
    TypedSaveFile<ISavableGlobal> backup;
    auto backupBytes = platform::FileSystem::ReadAllBytes(kFile + ".bak");
    ASSERT_TRUE(backupBytes) << "round " << round;
    ASSERT_EQ(backup.DecodeFile(*backupBytes), SaveFile::ReadResult::Ok) << "round " << round;
    auto dict = record.GetSaveDict()->GetValueOrEmpty<SaveDict<ISavableGlobal>>("CrashCounter");
    std::int64_t stored = dict.GetValueOrDefault<std::int64_t>("writes", -1);
    ASSERT_GE(stored, committed) << "round " << round;
    ASSERT_LE(stored, committed + 1) << "round " << round;
    committed = stored;
  }
  EXPECT_GE(committed, 40);
}

}  // namespace
