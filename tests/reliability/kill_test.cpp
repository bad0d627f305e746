// The kill test: a child process saves numbered steps through the game's real save path (the save
// file, then the preference file) and is killed with SIGKILL at a random moment, many times over.
// After every kill both files must hold a whole step, and never one older than the last step the
// child reported complete: that step itself, or the one it was writing.
//
//   reliability_kill_test [--iterations N] [--seed S] [--max-delay-us U] [--folder DIR]
//   reliability_kill_test --child FOLDER FD     (the helper mode the parent starts)
//
// The child reports each completed step as a 4-byte number on the pipe FD; one pipe write that small
// is atomic, so the parent never sees half a number.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "numbered_state.h"
#include "platform/log.h"

namespace velmora::reliability {
namespace {

namespace fs = std::filesystem;

fs::path SavePathIn(const fs::path& folder) { return folder / (std::string(SaveFile::SAVE_FILE_NAME5) + ".json"); }
fs::path PreferencePathIn(const fs::path& folder) { return folder / Preferences::kFileName; }

bool Report(int fd, int step) { return ::write(fd, &step, sizeof step) == static_cast<ssize_t>(sizeof step); }

// Helper mode: load both files as the game does at start, bring the preferences level with the save
// file, report where it stands, then save step after step until it is killed.
int RunChild(const fs::path& folder, int fd) {
  Debug::SetEchoEnabled(false);
  const SaveData loaded = SaveFile::Load(SavePathIn(folder));
  const int* step = loaded.gameIntDatas.Find(kCounterKey);
  if (step == nullptr) {
    std::fprintf(stderr, "child: the save file it loaded holds no step\n");
    return 3;
  }
  Preferences store(PreferencePathIn(folder));
  ApplyPreferenceState(store, *step);
  if (!store.Save() || !Report(fd, *step)) return 4;
  for (int n = *step + 1; n < *step + 100000; ++n) {
    if (!SaveFile::Write(SaveStateFor(n), SavePathIn(folder))) return 5;
    ApplyPreferenceState(store, n);
    if (!store.Save()) return 6;
    if (!Report(fd, n)) return 7;
  }
  return 0;
}

struct Options {
  int iterations = 1000;
  unsigned seed = 20261223;
  int maxDelayUs = 20000;
  fs::path folder;
};

struct Tally {
  int failures = 0;
  int killedMidStep = 0;  // the save file was one step ahead of the last report
  int stepsWritten = 0;
};

// Reads every complete report until the pipe is closed; returns the last one, or `last` if none.
int DrainReports(int fd, int last) {
  int step = 0;
  while (::read(fd, &step, sizeof step) == static_cast<ssize_t>(sizeof step)) last = step;
  return last;
}

bool WaitReadable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, timeoutMs) == 1;
}

bool Fail(Tally& tally, int iteration, const std::string& what) {
  std::fprintf(stderr, "iteration %d: %s\n", iteration, what.c_str());
  ++tally.failures;
  return false;
}

// One start, kill and check. `last` is the step both files held before; it becomes the step they hold now.
bool RunIteration(const Options& options, std::mt19937& random, int iteration, int& last, Tally& tally) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return Fail(tally, iteration, "pipe failed");
  const pid_t child = ::fork();
  if (child < 0) return Fail(tally, iteration, "fork failed");
  if (child == 0) {
    ::close(pipeFds[0]);
    const std::string fd = std::to_string(pipeFds[1]);
    ::execl("/proc/self/exe", "reliability_kill_test", "--child", options.folder.c_str(), fd.c_str(),
            static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  ::close(pipeFds[1]);
  int hello = -1;
  const bool started = WaitReadable(pipeFds[0], 30000) &&
                       ::read(pipeFds[0], &hello, sizeof hello) == static_cast<ssize_t>(sizeof hello);
  if (started) {
    std::this_thread::sleep_for(std::chrono::microseconds(random() % static_cast<unsigned>(options.maxDelayUs + 1)));
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  const int reported = DrainReports(pipeFds[0], hello);
  ::close(pipeFds[0]);

  if (!started) return Fail(tally, iteration, "the child did not start (status " + std::to_string(status) + ")");
  if (!WIFSIGNALED(status)) return Fail(tally, iteration, "the child stopped on its own, status " +
                                                              std::to_string(WEXITSTATUS(status)));
  if (hello != last) return Fail(tally, iteration, "the child loaded step " + std::to_string(hello) +
                                                       ", expected " + std::to_string(last));
  std::string why;
  const std::optional<int> saved = SaveFileStep(SavePathIn(options.folder), why);
  if (!saved) return Fail(tally, iteration, "save file: " + why);
  const std::optional<int> stored = PreferenceFileStep(PreferencePathIn(options.folder), why);
  if (!stored) return Fail(tally, iteration, "preference file: " + why);
  const auto fits = [reported](int step) { return step == reported || step == reported + 1; };
  if (!fits(*saved) || !fits(*stored) || *stored > *saved) {
    return Fail(tally, iteration, "after report " + std::to_string(reported) + " the save file holds step " +
                                      std::to_string(*saved) + " and the preferences step " + std::to_string(*stored));
  }
  tally.stepsWritten += *saved - last;
  if (*saved != reported) ++tally.killedMidStep;
  last = *saved;
  return true;
}

int CountNamesWith(const fs::path& folder, const std::string& part) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(part) != std::string::npos) ++count;
  }
  return count;
}

// What the folder may hold after all the kills: never a kept-aside file (that would mean some load
// found a file unreadable, a torn write that got through). Killed writers leave temporary files;
// the next good write of each file must clear them, or every crash would leave one more for good.
void CheckFolder(const fs::path& folder, int last, Tally& tally) {
  if (const int keptAside = CountNamesWith(folder, ".corrupt"); keptAside > 0) {
    std::fprintf(stderr, "%d file(s) were kept aside as unreadable\n", keptAside);
    ++tally.failures;
  }
  Preferences store(PreferencePathIn(folder));
  ApplyPreferenceState(store, last + 1);
  if (!SaveFile::Write(SaveStateFor(last + 1), SavePathIn(folder)) || !store.Save()) {
    std::fprintf(stderr, "the files could not be written after the kills\n");
    ++tally.failures;
  } else if (const int temps = CountNamesWith(folder, ".tmp."); temps > 0) {
    std::fprintf(stderr, "%d temporary files of killed writers are left after a good write\n", temps);
    ++tally.failures;
  }
}

int RunParent(Options options) {
  Debug::SetEchoEnabled(false);
  const bool ownFolder = options.folder.empty();
  if (ownFolder) options.folder = fs::temp_directory_path() / ("velmora-kill-" + std::to_string(::getpid()));
  fs::remove_all(options.folder);
  fs::create_directories(options.folder);
  Preferences store(PreferencePathIn(options.folder));
  ApplyPreferenceState(store, 0);
  if (!SaveFile::Write(SaveStateFor(0), SavePathIn(options.folder)) || !store.Save()) {
    std::fprintf(stderr, "could not write the starting files in %s\n", options.folder.c_str());
    return 1;
  }

  std::mt19937 random(options.seed);
  Tally tally;
  int last = 0;
  for (int i = 0; i < options.iterations && tally.failures == 0; ++i) RunIteration(options, random, i, last, tally);
  if (tally.failures == 0) CheckFolder(options.folder, last, tally);
  std::printf("%d kills, %d steps written, %d kills in the middle of a step, %d failure(s)\n", options.iterations,
              tally.stepsWritten, tally.killedMidStep, tally.failures);
  if (ownFolder && tally.failures == 0) fs::remove_all(options.folder);
  return tally.failures == 0 ? 0 : 1;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = argv[i + 1];
    try {
      if (flag == "--iterations") options.iterations = std::stoi(value);
      else if (flag == "--seed") options.seed = static_cast<unsigned>(std::stoul(value));
      else if (flag == "--max-delay-us") options.maxDelayUs = std::stoi(value);
      else if (flag == "--folder") options.folder = value;
      else return false;
    } catch (const std::exception&) {
      return false;
    }
  }
  return argc % 2 == 1 && options.iterations > 0 && options.maxDelayUs >= 0;
}

}  // namespace
}  // namespace velmora::reliability

int main(int argc, char** argv) {
  using namespace velmora::reliability;
  if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return RunChild(argv[2], std::atoi(argv[3]));
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: %s [--iterations N] [--seed S] [--max-delay-us U] [--folder DIR]\n", argv[0]);
    return 2;
  }
  return RunParent(options);
}
