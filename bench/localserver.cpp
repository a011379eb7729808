// `/player/sync` and a mixed write load on the local server, as kept-alive game clients send them:
// each client is its own thread with one persistent connection and signed requests (full
// protocol check, token lookup, the player's reads and writes). The mixed load is a sync, an
// uploaded save, a skill-point collection in a transaction of the player's and an equip of
// spells. It runs on the SQLite file (one server, in this process) and on PostgreSQL with 1, 2
// and 4 skyrend-server processes behind HAProxy (tools/cluster/cluster), then prints the figures
// side by side with `pgbench -N` on the same cluster as the database's own anchor.
//
// The "pgN" rows share the machine: servers, PostgreSQL, HAProxy and the clients take any core,
// so what 4 servers add over one is bounded by the cores one server's run leaves idle. The
// "pinned pgN" rows run the same loads with each server on 2 cores of its own (0-1, 2-3, ...) and
// PostgreSQL, HAProxy and the clients on the cores after the 8 the servers may have, the same
// ones whatever the number of servers: as if each server were a machine of its own, they measure
// how the servers scale rather than how the machine is shared.
//
// Goals: on PostgreSQL 4 servers serve at least 3 times what one does at 64 clients; one server
// serves at least 10,000 syncs a second at 16 clients on SQLite and on PostgreSQL; at 64 clients
// on 4 servers the 99th percentile of a sync and of the mixed load stays under 10 ms. The ratio
// of the pinned runs is printed beside the shared one's, against the same bound.
//
// Beside each run it prints the cores each part took while it ran (the bench's clients, the
// servers, PostgreSQL, HAProxy) and how busy the whole machine was, so that a run bound by the
// machine rather than by the servers shows as such.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <latch>
#include <map>
#include <memory>
#include <random>
#include <sched.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "localserver/core/GameServer.h"
#include "localserver/storage/postgres/PostgresClusterTestSupport.h"
#include "localserver/core/ProtocolTestClient.h"
#include "platform/core/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kRunTime = std::chrono::seconds(3);
enum Workload { kSync = 0, kMixedWrites = 1 };
// Connections each PostgreSQL server keeps.
constexpr int kPoolSize = 16;
// The pinned runs: cores a server, servers at most; the rest of the machine is the others'.
constexpr int kCoresPerPinnedServer = 2;
constexpr int kMostPinnedServers = 4;

// Cores each part of a run took on average while it ran.
struct CpuUse {
  double bench = 0;     // the clients (and on SQLite the server, in this process)
  double servers = 0;   // the skyrend-server processes of the cluster
  double database = 0;  // PostgreSQL's processes
  double balancer = 0;  // HAProxy
  double machine = 0;   // every core of the machine busy with anything
};

struct Figures {
  double perSecond = 0;
  double p50 = 0;
  double p99 = 0;
  double failures = 0;
  CpuUse cpu;
  double load = 0;  // the machine's load average over the minute before the run
};

// CPU seconds so far, by part: the bench from its own times, the cluster's processes found by the
// cluster's folder in their command lines (PostgreSQL's backends as children of its postmaster),
// the machine from /proc/stat.
struct CpuSample {
  std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now();
  CpuUse seconds;
};

// utime + stime of /proc/<pid>/stat in seconds, and its parent; false when it is gone.
bool ProcessTimes(const std::filesystem::path& proc, double* seconds, long* parent,
                  std::string* name) {
  std::ifstream file(proc / "stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const size_t open = text.find('(');
  const size_t close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos) return false;
  *name = text.substr(open + 1, close - open - 1);
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  long ppid = 0;
  double utime = 0;
  double stime = 0;
  // state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime stime
  rest >> field >> ppid;
  for (int skip = 0; skip < 9; ++skip) rest >> field;
  rest >> utime >> stime;
  *parent = ppid;
  *seconds = (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return static_cast<bool>(rest);
}

CpuSample SampleCpu(const std::string& clusterDir) {
  CpuSample sample;
  std::string name;
  long parent = 0;
  ProcessTimes("/proc/self", &sample.seconds.bench, &parent, &name);
  if (!clusterDir.empty()) {
    struct Seen {
      long pid;
      long parent;
      double seconds;
      std::string name;
      bool ours;
    };
    std::vector<Seen> seen;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
      const std::string pid = entry.path().filename().string();
      if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
      Seen process{std::stol(pid), 0, 0, {}, false};
      if (!ProcessTimes(entry.path(), &process.seconds, &process.parent, &process.name)) continue;
      std::ifstream cmdline(entry.path() / "cmdline");
      const std::string command((std::istreambuf_iterator<char>(cmdline)),
                                std::istreambuf_iterator<char>());
      process.ours = command.find(clusterDir) != std::string::npos;
      seen.push_back(std::move(process));
    }
    std::vector<long> postmasters;
    for (const Seen& process : seen) {
      if (process.ours && process.name == "postgres") postmasters.push_back(process.pid);
    }
    for (const Seen& process : seen) {
      const bool backend =
          std::find(postmasters.begin(), postmasters.end(), process.parent) != postmasters.end();
      if (!process.ours && !backend) continue;
      if (process.name == "skyrend-server") {
        sample.seconds.servers += process.seconds;
      } else if (process.name == "haproxy") {
        sample.seconds.balancer += process.seconds;
      } else if (backend || process.name == "postgres") {
        sample.seconds.database += process.seconds;
      }
    }
  }
  std::ifstream stat("/proc/stat");
  std::string cpu;
  double user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
  stat >> cpu >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal;
  sample.seconds.machine =
      (user + nice + system + irq + softirq + steal) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return sample;
}

CpuUse CoresBetween(const CpuSample& from, const CpuSample& to) {
  const double seconds = std::chrono::duration<double>(to.at - from.at).count();
  if (seconds <= 0) return {};
  auto cores = [seconds](double a, double b) { return (b - a) / seconds; };
  return {cores(from.seconds.bench, to.seconds.bench),
          cores(from.seconds.servers, to.seconds.servers),
          cores(from.seconds.database, to.seconds.database),
          cores(from.seconds.balancer, to.seconds.balancer),
          cores(from.seconds.machine, to.seconds.machine)};
}

double LoadAverage() {
  std::ifstream file("/proc/loadavg");
  double load = 0;
  file >> load;
  return load;
}

// The figures of each run, by its name ("sqlite 16 sync", "pg4 64 mixed"), for the table.
std::map<std::string, Figures>& Results() {
  static std::map<std::string, Figures> results;
  return results;
}

std::string RunName(const std::string& where, int clients, int workload) {
  return where + " " + std::to_string(clients) + (workload == 0 ? " sync" : " mixed");
}

struct BenchClient {
  std::unique_ptr<ProtocolTestClient> protocol;
  std::string playerId;
  std::atomic<int> connections{0};
  std::vector<double> latenciesMs;
  int64_t failures = 0;
};

double Percentile(std::vector<double>& values, double fraction) {
  if (values.empty()) return 0;
  size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * values.size()));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                   values.end());
  return values[index];
}

// One request of the workload, the `n`th of the client.
ProtocolReply Send(BenchClient& client, Workload workload, int64_t n) {
  platform::Json body = {{"ad_id", client.protocol->adId}, {"player_id", client.playerId}};
  if (workload == kSync) return client.protocol->Post("/player/sync", body);
  switch (n % 4) {
    case 0: return client.protocol->Post("/player/sync", body);
    case 1:
      body["description"] = "bench " + std::to_string(n);
      body["all_save"] = "{}";
      return client.protocol->Post("/report/upload_save", body);
    case 2:
      // The stage the run is believed at: the collection runs its transaction, paying nothing.
      body["stage"] = 1;
      return client.protocol->Post("/skilltree/collect", body);
    default:
      body["spells"] = platform::Json::object();
      return client.protocol->Post("/spells/equip", body);
  }
}

// Registers `clientCount` players on the server at `port`, drives them for the run time and keeps
// the figures under `name`; `clusterDir` names the cluster's processes to time (none on SQLite).
void Drive(benchmark::State& state, int port, int clientCount, Workload workload,
           const std::string& name, const std::string& clusterDir = "") {
  std::vector<std::unique_ptr<BenchClient>> clients;
  for (int i = 0; i < clientCount; ++i) {
    auto client = std::make_unique<BenchClient>();
    client->protocol = std::make_unique<ProtocolTestClient>("127.0.0.1", port);
    // As the game's HTTP stack does: one connection kept open, no send coalescing.
    httplib::Client& raw = client->protocol->Raw();
    raw.set_keep_alive(true);
    raw.set_tcp_nodelay(true);
    std::atomic<int>* opened = &client->connections;
    raw.set_socket_options([opened](socket_t) { opened->fetch_add(1); });
    client->protocol->adId = "benchad" + std::to_string(i);
    ProtocolReply registered =
        client->protocol->Post("/player/register", {{"ad_id", client->protocol->adId}});
    client->protocol->token = registered.body.value("auth_token", "");
    client->playerId = registered.body.value("player_id", "");
    // The run's replies are not read into values: parsing every reply took the clients half
    // their time, on the cores the servers are measured on.
    client->protocol->readReplies = false;
    clients.push_back(std::move(client));
  }

  double seconds = 0;
  const double load = LoadAverage();
  CpuUse cpu;
  for (auto _ : state) {
    std::latch start(clientCount + 1);
    std::vector<std::thread> threads;
    for (auto& client : clients) {
      threads.emplace_back([&start, workload, c = client.get()] {
        start.arrive_and_wait();
        Clock::time_point end = Clock::now() + kRunTime;
        for (int64_t n = 0; Clock::now() < end; ++n) {
          Clock::time_point sent = Clock::now();
          ProtocolReply reply = Send(*c, workload, n);
          std::chrono::duration<double, std::milli> took = Clock::now() - sent;
          c->latenciesMs.push_back(took.count());
          // A refusal may come under 200 with its error in the body.
          if (reply.status != 200 || reply.text.find("\"_error\"") != std::string::npos) {
            ++c->failures;
          }
        }
      });
    }
    const CpuSample before = SampleCpu(clusterDir);
    Clock::time_point began = Clock::now();
    start.arrive_and_wait();
    for (std::thread& thread : threads) thread.join();
    seconds += std::chrono::duration<double>(Clock::now() - began).count();
    cpu = CoresBetween(before, SampleCpu(clusterDir));
  }

  std::vector<double> latencies;
  int64_t failures = 0;
  int64_t reconnects = 0;
  for (auto& client : clients) {
    latencies.insert(latencies.end(), client->latenciesMs.begin(), client->latenciesMs.end());
    failures += client->failures;
    // The registration opened the first connection; every further one is a reconnect.
    reconnects += std::max(0, client->connections.load() - 1);
  }
  const auto requests = static_cast<int64_t>(latencies.size());
  state.counters["requests/s"] = seconds > 0 ? static_cast<double>(requests) / seconds : 0;
  state.counters["p50_ms"] = Percentile(latencies, 0.50);
  state.counters["p99_ms"] = Percentile(latencies, 0.99);
  state.counters["failures"] = static_cast<double>(failures);
  state.counters["reconnects"] = static_cast<double>(reconnects);
  state.counters["cores_servers"] = cpu.servers;
  state.counters["cores_db"] = cpu.database;
  state.counters["cores_machine"] = cpu.machine;
  Results()[name] = {state.counters["requests/s"],
                     state.counters["p50_ms"],
                     state.counters["p99_ms"],
                     static_cast<double>(failures),
                     cpu,
                     load};
}

// args: clients, workload. One server in this process on a SQLite file.
void BM_SqliteKeptAlive(benchmark::State& state) {
  platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
  std::random_device random;
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("skyrend-bench-" + std::to_string(random()));
  std::filesystem::create_directories(folder);
  ServerOptions options;
  options.port = 0;
  options.dbPath = (folder / "players.db").string();
  options.documentsDir = folder.string();
  {
    GameServer server(options);
    if (!server.Start()) {
      state.SkipWithError("server did not start");
      return;
    }
    Drive(state, server.Port(), static_cast<int>(state.range(0)),
          static_cast<Workload>(state.range(1)),
          RunName("sqlite", static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  }
  std::filesystem::remove_all(folder);
}

// The cluster of the last PostgreSQL run, kept while the next asks for as many servers pinned
// alike.
std::unique_ptr<testing_support::PostgresTestCluster>& Cluster() {
  static std::unique_ptr<testing_support::PostgresTestCluster> cluster;
  return cluster;
}
bool& ClusterPinned() {
  static bool pinned = false;
  return pinned;
}

// The cores of the pinned runs other than the servers' ("8-14" on 15 cores); empty when the
// machine has too few beside the servers' for PostgreSQL, HAProxy and the clients.
std::string OtherCores() {
  const long cores = sysconf(_SC_NPROCESSORS_ONLN);
  const int first = kCoresPerPinnedServer * kMostPinnedServers;
  if (cores < first + 4) return "";
  return std::to_string(first) + "-" + std::to_string(cores - 1);
}

// Keeps the calling thread, and the threads it starts, on `cores` ("8-14") meanwhile.
class PinnedHere {
 public:
  explicit PinnedHere(const std::string& cores) {
    pinned_ = sched_getaffinity(0, sizeof before_, &before_) == 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    int from = 0;
    int to = 0;
    if (std::sscanf(cores.c_str(), "%d-%d", &from, &to) != 2) from = to = -1;
    for (int core = from; core >= 0 && core <= to; ++core) CPU_SET(core, &set);
    pinned_ = pinned_ && from >= 0 && sched_setaffinity(0, sizeof set, &set) == 0;
  }
  ~PinnedHere() {
    if (pinned_) sched_setaffinity(0, sizeof before_, &before_);
  }
  PinnedHere(const PinnedHere&) = delete;
  PinnedHere& operator=(const PinnedHere&) = delete;
  bool Pinned() const { return pinned_; }

 private:
  cpu_set_t before_{};
  bool pinned_ = false;
};

// The cluster of `servers` servers, pinned or not, started when the last is another.
testing_support::PostgresTestCluster* ClusterFor(int servers, bool pinned, std::string* why) {
  auto& cluster = Cluster();
  if (cluster && static_cast<int>(cluster->ServerPorts().size()) == servers &&
      ClusterPinned() == pinned) {
    return cluster.get();
  }
  cluster.reset();
  std::string args = "--pool " + std::to_string(kPoolSize);
  if (pinned) {
    std::string lists;
    for (int i = 0; i < servers; ++i) {
      const int first = i * kCoresPerPinnedServer;
      if (i > 0) lists += '/';
      lists += std::to_string(first) + "-" + std::to_string(first + kCoresPerPinnedServer - 1);
    }
    args += " --server-cpus " + lists + " --other-cpus " + OtherCores();
  }
  cluster = testing_support::PostgresTestCluster::Start(servers, why, args);
  ClusterPinned() = pinned;
  return cluster.get();
}

// args: servers, clients, workload. Each server a skyrend-server process on one PostgreSQL
// database, HAProxy in front; the clients talk to HAProxy. Every process on any core.
void BM_PostgreSQLBehindHAProxy(benchmark::State& state) {
  const int servers = static_cast<int>(state.range(0));
  std::string why;
  auto* cluster = ClusterFor(servers, false, &why);
  if (!cluster) {
    state.SkipWithError(why.c_str());
    return;
  }
  Drive(state, cluster->BalancerPort(), static_cast<int>(state.range(1)),
        static_cast<Workload>(state.range(2)),
        RunName("pg" + std::to_string(servers), static_cast<int>(state.range(1)),
                static_cast<int>(state.range(2))),
        cluster->Dir().string());
}

// args: servers, clients, workload. As above, each server on cores of its own and the rest
// (PostgreSQL, HAProxy, these clients) on the others.
void BM_PostgreSQLPinnedServers(benchmark::State& state) {
  const int servers = static_cast<int>(state.range(0));
  const std::string others = OtherCores();
  if (others.empty()) {
    state.SkipWithError("too few cores to give each server cores of its own");
    return;
  }
  std::string why;
  auto* cluster = ClusterFor(servers, true, &why);
  if (!cluster) {
    state.SkipWithError(why.c_str());
    return;
  }
  PinnedHere clients(others);
  if (!clients.Pinned()) {
    state.SkipWithError("the bench could not keep its clients on their cores");
    return;
  }
  Drive(state, cluster->BalancerPort(), static_cast<int>(state.range(1)),
        static_cast<Workload>(state.range(2)),
        RunName("pinned pg" + std::to_string(servers), static_cast<int>(state.range(1)),
                static_cast<int>(state.range(2))),
        cluster->Dir().string());
}

// `pgbench -N` (an update, a select and an insert a transaction) on a database of its own in the
// cluster; its transactions a second, 0 when it could not run.
double PgbenchTps(testing_support::PostgresTestCluster& cluster, int clients) {
  static std::string database;
  const std::string pg = "/usr/lib/postgresql/15/bin/";
  const std::string where = " -h " + (cluster.Dir() / "pg" / "socket").string() + " -U skyrend ";
  if (database.empty()) {
    std::string why;
    const std::string made = cluster.NewDatabase(&why);
    const size_t at = made.rfind("dbname=");
    if (at == std::string::npos) return 0;
    database = made.substr(at + 7);
    if (std::system((pg + "pgbench -i -q -s 16" + where + database + " >/dev/null 2>&1").c_str()) !=
        0) {
      database.clear();
      return 0;
    }
  }
  const std::string command = pg + "pgbench -N -T 3 -c " + std::to_string(clients) + " -j " +
                              std::to_string(std::min(clients, 8)) + where + database + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return 0;
  char line[512];
  double tps = 0;
  while (std::fgets(line, sizeof line, pipe)) {
    double found = 0;
    if (std::sscanf(line, "tps = %lf", &found) == 1) tps = found;
  }
  pclose(pipe);
  return tps;
}

// Last: the table of every run beside the anchor, the ratios and the goals, printed once.
void BM_Goals(benchmark::State& state) {
  auto& results = Results();
  double pgbench16 = 0;
  double pgbench64 = 0;
  for (auto _ : state) {
    // On a cluster of the shared runs, the database on any core as there.
    std::string why;
    if (auto* cluster = ClusterFor(1, false, &why)) {
      pgbench16 = PgbenchTps(*cluster, 16);
      pgbench64 = PgbenchTps(*cluster, 64);
    }
  }
  auto at = [&](const std::string& name) {
    auto found = results.find(name);
    return found == results.end() ? Figures{} : found->second;
  };
  std::printf("\n%-24s %12s %8s %8s %9s | %-29s | %7s %6s\n", "run", "requests/s", "p50 ms",
              "p99 ms", "failures", "cores: bench servers db proxy", "machine", "load");
  for (const auto& [name, f] : results) {
    std::printf("%-24s %12.0f %8.2f %8.2f %9.0f | %12.1f %7.1f %3.1f %5.1f | %7.1f %6.1f\n",
                name.c_str(), f.perSecond, f.p50, f.p99, f.failures, f.cpu.bench, f.cpu.servers,
                f.cpu.database, f.cpu.balancer, f.cpu.machine, f.load);
  }
  std::printf("the machine: %ld cores, load %.1f now\n", sysconf(_SC_NPROCESSORS_ONLN),
              LoadAverage());
  std::printf("%-24s %12.0f\n%-24s %12.0f\n", "pgbench -N 16 clients", pgbench16,
              "pgbench -N 64 clients", pgbench64);
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
  const double scaling = ratio(at("pg4 64 sync").perSecond, at("pg1 64 sync").perSecond);
  const double pinnedScaling =
      ratio(at("pinned pg4 64 sync").perSecond, at("pinned pg1 64 sync").perSecond);
  std::printf("4 servers / 1 server, 64 clients sync: sharing the machine %.2f, each server on "
              "%d cores of its own %.2f (others on cores %s)\n",
              scaling, kCoresPerPinnedServer, pinnedScaling, OtherCores().c_str());
  std::printf("sync / pgbench tps: 1 server 16 clients %.3f, 4 servers 64 clients %.3f\n",
              ratio(at("pg1 16 sync").perSecond, pgbench16),
              ratio(at("pg4 64 sync").perSecond, pgbench64));
  struct Goal {
    const char* what;
    double value;
    double bound;
    bool atLeast;
  };
  const Goal goals[] = {
      {"PostgreSQL 4 servers / 1 server, 64 clients", scaling, 3, true},
      {"the same, each server on 2 cores of its own", pinnedScaling, 3, true},
      {"SQLite 1 server 16 clients, syncs/s", at("sqlite 16 sync").perSecond, 10000, true},
      {"PostgreSQL 1 server 16 clients, syncs/s", at("pg1 16 sync").perSecond, 10000, true},
      {"PostgreSQL 4 servers 64 clients, sync p99 ms", at("pg4 64 sync").p99, 10, false},
      {"PostgreSQL 4 servers 64 clients, mixed p99 ms", at("pg4 64 mixed").p99, 10, false},
  };
  for (const Goal& goal : goals) {
    const bool met = goal.atLeast ? goal.value >= goal.bound : goal.value < goal.bound;
    std::printf("goal %-46s %10.2f %s %-6.0f %s\n", goal.what, goal.value,
                goal.atLeast ? ">=" : "< ", goal.bound, met ? "met" : "NOT MET");
  }
  state.counters["pgbench_N_16"] = pgbench16;
  state.counters["pgbench_N_64"] = pgbench64;
  state.counters["pg_4_over_1_at_64"] = scaling;
  state.counters["pinned_pg_4_over_1_at_64"] = pinnedScaling;
  Cluster().reset();
}

}  // namespace

BENCHMARK(BM_SqliteKeptAlive)
    ->ArgNames({"clients", "mixed"})
    ->ArgsProduct({{1, 16, 64}, {kSync, kMixedWrites}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

namespace {
// Server counts outermost, so each cluster serves all its runs before the next starts.
void ClusterRuns(benchmark::internal::Benchmark* b) {
  for (int servers : {1, 2, 4}) {
    for (int clients : {16, 64}) {
      for (int workload : {kSync, kMixedWrites}) b->Args({servers, clients, workload});
    }
  }
}
}  // namespace

BENCHMARK(BM_PostgreSQLBehindHAProxy)
    ->ArgNames({"servers", "clients", "mixed"})
    ->Apply(ClusterRuns)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PostgreSQLPinnedServers)
    ->ArgNames({"servers", "clients", "mixed"})
    ->Apply(ClusterRuns)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Goals)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
