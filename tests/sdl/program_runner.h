#pragma once
// Runs a command line as a player or a test script would start the program, and collects what it prints.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace velmora {

struct RunResult {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

inline RunResult RunCommand(const std::string& command) {
  RunResult run;
  // No test run makes a sound, whatever the machine has.
  FILE* pipe = popen(("SDL_AUDIODRIVER=dummy " + command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) run.output += buffer.data();
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace velmora
