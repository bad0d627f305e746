// Times whole processes: runs a command a number of times (its output thrown away) and prints one JSON
// object with the median, lowest and highest wall time and the highest peak resident memory of any run.
//   velmora-process-timer RUNS COMMAND [ARGS...]
// Exit status 0 only when every run exited with status 0.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
  double seconds = 0.0;
  double cpuSeconds = 0.0;  // user + system
  long maxRssKb = 0;
  bool ok = false;
};

Run RunOnce(char** argv) {
  Run run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return run;
  if (child == 0) {
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execvp(argv[0], argv);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return run;
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  run.seconds = spent.count();
  auto toSeconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  run.cpuSeconds = toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
  run.maxRssKb = usage.ru_maxrss;  // kilobytes on Linux
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// Sorts the values; the middle one, or the mean of the middle two.
double Median(std::vector<double>& values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace

int main(int argc, char** argv) {
  const long runs = argc >= 3 ? std::strtol(argv[1], nullptr, 10) : 0;
  if (runs < 1 || runs > 1000) {
    std::fprintf(stderr, "usage: %s RUNS(1..1000) COMMAND [ARGS...]\n", argv[0]);
    return 2;
  }
  std::vector<double> times;
  std::vector<double> cpu;
  long maxRss = 0;
  int failures = 0;
  for (long i = 0; i < runs; ++i) {
    const Run run = RunOnce(argv + 2);
    failures += run.ok ? 0 : 1;
    times.push_back(run.seconds);
    cpu.push_back(run.cpuSeconds);
    maxRss = std::max(maxRss, run.maxRssKb);
  }
  const double median = Median(times);
  std::printf("{\"runs\": %ld, \"failures\": %d, \"median_ms\": %.3f, \"min_ms\": %.3f, \"max_ms\": %.3f, "
              "\"median_cpu_ms\": %.3f, \"max_rss_kb\": %ld}\n",
              runs, failures, median * 1e3, times.front() * 1e3, times.back() * 1e3, Median(cpu) * 1e3, maxRss);
  return failures == 0 ? 0 : 1;
}
