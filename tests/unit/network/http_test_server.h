#pragma once
// Starts tests/unit/network/http_test_server.py on 127.0.0.1 (a free port chosen by the system) for the
// life of the object, serving the files of one folder. Also knows how to step the engine until a
// condition holds, with a wall-clock bound so that a fault fails the test rather than hanging it.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine.h"

extern char** environ;

namespace velmora::testing {

class HttpTestServer {
 public:
  explicit HttpTestServer(const std::filesystem::path& folder) : folder_(folder), log_(folder / ".requests") {
    std::string script = std::string(VELMORA_SOURCE_DIR) + "/tests/unit/network/http_test_server.py";
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> args = {"python3", script, folder.string(), log_.string()};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (pid_ > 0) port_ = ReadPort(pipeFds[0]);
    ::close(pipeFds[0]);
  }
  ~HttpTestServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  bool running() const { return port_ > 0; }
  // "http://127.0.0.1:PORT/" followed by `path`.
  std::string URL(std::string_view path = {}) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + std::string(path);
  }
  // Request lines seen so far ("GET /name?t=..."), in order.
  std::vector<std::string> Requests() const {
    std::vector<std::string> lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  static int ReadPort(int fd) {
    std::string text;
    char buffer[64];
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    if (!text.starts_with("PORT ")) return 0;
    return std::stoi(text.substr(5));
  }

  std::filesystem::path folder_;
  std::filesystem::path log_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// Steps the engine until `done` holds or `limit` of wall-clock time has passed; true when it held.
inline bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(8)) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Engine::Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace velmora::testing
