#pragma once
// Test helper: a throwaway PostgreSQL cluster of tools/cluster/cluster, in a temporary folder,
// with or without servers and HAProxy in front of them. Shared() is the one cluster of a test
// program, started when a test first needs it and stopped when the program ends; each test takes
// a database of its own from it. Header-only: the places come from platform::BuildPaths,
// which the test programs link.
#include <libpq-fe.h>
#include <stdlib.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/io/BuildPaths.h"

namespace testing_support {

class PostgresTestCluster {
 public:
  // Starts a cluster with `servers` skyrend-server processes (0: the database alone) behind
  // HAProxy; none and the reason in `error` when it cannot.
  static std::unique_ptr<PostgresTestCluster> Start(int servers, std::string* error,
                                                    const std::string& extraArgs = "") {
    char folder[] = "/tmp/skyrend-test-cluster.XXXXXX";
    if (!mkdtemp(folder)) {
      *error = "cannot make a temporary folder";
      return nullptr;
    }
    std::unique_ptr<PostgresTestCluster> cluster(new PostgresTestCluster(folder));
    std::string output;
    const int status = Run("start --dir " + std::string(folder) + " --servers " +
                               std::to_string(servers) + " " + extraArgs,
                           &output);
    if (status != 0) {
      *error = "the PostgreSQL test cluster did not start (tools/cluster/cluster, status " +
               std::to_string(status) + "): " + output;
      return nullptr;
    }
    std::ifstream ports(cluster->dir_ / "server-ports");
    for (int port = 0; ports >> port;) cluster->serverPorts_.push_back(port);
    std::ifstream(cluster->dir_ / "balancer-port") >> cluster->balancerPort_;
    return cluster;
  }

  // The cluster of this test program: two servers behind HAProxy on its "skyrend" database, and
  // the databases tests take for servers of their own. None, and the reason in `error`, when
  // it cannot start.
  static PostgresTestCluster* Shared(std::string* error) {
    static std::mutex mutex;
    static std::unique_ptr<PostgresTestCluster> shared;
    static std::string why;
    static bool tried = false;
    std::lock_guard lock(mutex);
    if (!tried) {
      tried = true;
      shared = Start(2, &why);
    }
    *error = why;
    return shared.get();
  }

  ~PostgresTestCluster() { Run("stop " + dir_.string(), nullptr); }
  PostgresTestCluster(const PostgresTestCluster&) = delete;
  PostgresTestCluster& operator=(const PostgresTestCluster&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  // The skyrend-server --db text of a database of the cluster.
  std::string Database(const std::string& name = "skyrend") const {
    return "postgresql:host=" + (dir_ / "pg" / "socket").string() + " user=skyrend dbname=" + name;
  }
  const std::vector<int>& ServerPorts() const { return serverPorts_; }
  int BalancerPort() const { return balancerPort_; }
  std::filesystem::path IdentityKeyFile() const { return dir_ / "identity-key"; }

  // A new empty database; its --db text, or empty with the reason in `error`.
  std::string NewDatabase(std::string* error) {
    static std::atomic<int> made{0};
    const std::string name = "test_" + std::to_string(getpid()) + "_" + std::to_string(++made);
    if (!Admin("CREATE DATABASE " + name, error)) return "";
    return Database(name);
  }
  // Drops a database NewDatabase made, closing what is still connected to it.
  void DropDatabase(const std::string& database) {
    const size_t at = database.rfind("dbname=");
    if (at == std::string::npos) return;
    std::string ignored;
    Admin("DROP DATABASE IF EXISTS " + database.substr(at + 7) + " WITH (FORCE)", &ignored);
  }

  bool StopDatabase() { return Run("db-stop " + dir_.string(), nullptr) == 0; }
  bool StartDatabase() { return Run("db-start " + dir_.string(), nullptr) == 0; }
  // SIGKILLs server `index` (from 1), and starts it again on its port.
  bool KillServer(int index) {
    return Run("kill-server " + dir_.string() + " " + std::to_string(index), nullptr) == 0;
  }
  bool RestartServer(int index) {
    return Run("restart-server " + dir_.string() + " " + std::to_string(index), nullptr) == 0;
  }

  // The rows of a one-column query on the cluster's "skyrend" database; the text is our own.
  std::vector<std::string> Query(const std::string& sql) {
    std::vector<std::string> rows;
    PGconn* conn = PQconnectdb(Database().substr(std::string("postgresql:").size()).c_str());
    if (PQstatus(conn) == CONNECTION_OK) {
      PGresult* result = PQexec(conn, sql.c_str());
      if (PQresultStatus(result) == PGRES_TUPLES_OK) {
        for (int row = 0; row < PQntuples(result); ++row)
          rows.push_back(PQgetvalue(result, row, 0));
      }
      PQclear(result);
    }
    PQfinish(conn);
    return rows;
  }

  // Runs statements on a database of the cluster (its --db text); false with the reason.
  static bool Exec(const std::string& database, const std::string& sql, std::string* error) {
    PGconn* conn = PQconnectdb(database.substr(std::string("postgresql:").size()).c_str());
    bool ok = PQstatus(conn) == CONNECTION_OK;
    if (ok) {
      PGresult* result = PQexec(conn, sql.c_str());
      ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
      PQclear(result);
    }
    if (!ok) *error = PQerrorMessage(conn);
    PQfinish(conn);
    return ok;
  }

 private:
  explicit PostgresTestCluster(std::filesystem::path dir) : dir_(std::move(dir)) {}

  // Runs the cluster script; its exit status, its output (with its errors) in `output`.
  // The servers are this build's unless SKYREND_SERVER names another (a bench comparing builds).
  static int Run(const std::string& arguments, std::string* output) {
    const char* named = std::getenv("SKYREND_SERVER");
    const std::string server = named && *named
                                   ? std::string(named)
                                   : platform::BuildPaths::BinaryDir() + "/localserver/skyrend-server";
    const std::string command = "SKYREND_SERVER='" + server + "' '" +
                                platform::BuildPaths::SourceDir() + "/tools/cluster/cluster' " +
                                arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    std::string text;
    while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, read);
    const int status = pclose(pipe);
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // A statement on the cluster's "postgres" database; the names in it are our own.
  bool Admin(const std::string& sql, std::string* error) {
    const std::string conninfo =
        "host=" + (dir_ / "pg" / "socket").string() + " user=skyrend dbname=postgres";
    PGconn* conn = PQconnectdb(conninfo.c_str());
    bool ok = PQstatus(conn) == CONNECTION_OK;
    if (ok) {
      PGresult* result = PQexec(conn, sql.c_str());
      ok = PQresultStatus(result) == PGRES_COMMAND_OK;
      PQclear(result);
    }
    if (!ok) *error = sql + ": " + PQerrorMessage(conn);
    PQfinish(conn);
    return ok;
  }

  std::filesystem::path dir_;
  std::vector<int> serverPorts_;
  int balancerPort_ = 0;
};

}  // namespace testing_support
