// Failing writes (write, fsync and rename failing through the file system's seam, a full disk and a
// read-only folder for real) must never harm the save file or the preference file already on disk,
// must be logged, and must never be reported as a success.

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

#include "numbered_state.h"
#include "persistence/stored_preferences.h"
#include "platform/log.h"

namespace velmora::reliability {
namespace {

namespace fs = std::filesystem;
using Fault = FileSystem::WriteFault;

class FailingWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '-');  // parameterised names hold a slash
    folder_ = fs::temp_directory_path() / ("velmora-faults-" + std::to_string(::getpid()) + "-" + test);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    store_ = Preferences(folder_ / Preferences::kFileName);
    ApplyPreferenceState(store_, 1);
    ASSERT_TRUE(SaveFile::Write(SaveStateFor(1), SaveFilePath()));
    ASSERT_TRUE(store_.Save());
  }
  void TearDown() override {
    FileSystem::InjectWriteFault(Fault::None);
    fs::permissions(folder_, fs::perms::owner_all);
    fs::remove_all(folder_);
  }

  fs::path SaveFilePath() const { return folder_ / (std::string(SaveFile::SAVE_FILE_NAME5) + ".json"); }

  // Both files still hold step 1, whole, and the failed write left no temporary file behind.
  void ExpectStepOneKept() {
    std::string why;
    EXPECT_EQ(SaveFileStep(SaveFilePath(), why), 1) << why;
    EXPECT_EQ(PreferenceFileStep(store_.File(), why), 1) << why;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == SaveFilePath().filename().string() || name == Preferences::kFileName)
          << "left behind: " << name;
    }
  }

  static bool LoggedError(const LogCapture& log) {
    for (const LogLine& line : log.Lines()) {
      if (line.level == LogLevel::Error) return true;
    }
    return false;
  }

  fs::path folder_;
  Preferences store_;
};

// Every way the game writes, each trying to put step 2 on disk. `result` is empty for the writes that
// give the game no result by design (their failure can only show in the log).
struct Writer {
  const char* name;
  std::function<std::optional<bool>(Preferences& store, const fs::path& saveFile)> attempt;
};

const Writer kWriters[] = {
    {"SaveFile::Write", [](Preferences&, const fs::path& file) -> std::optional<bool> {
       return SaveFile::Write(SaveStateFor(2), file);
     }},
    {"SaveProcess from play", [](Preferences&, const fs::path& file) -> std::optional<bool> {
       SaveData record = SaveStateFor(2);
       SaveProcessor::SaveProcess(&record, false, file);
       return std::nullopt;
     }},
    {"AllInitProcess", [](Preferences& store, const fs::path& file) -> std::optional<bool> {
       SaveData record = SaveStateFor(2);
       SaveProcessor::AllInitProcess(&record, store, file);
       return std::nullopt;
     }},
    {"Preferences::Save", [](Preferences& store, const fs::path&) -> std::optional<bool> {
       ApplyPreferenceState(store, 2);
       return store.Save();
     }},
    {"a setting with its flush", [](Preferences& store, const fs::path&) -> std::optional<bool> {
       ApplyPreferenceState(store, 2);
       StoredPreferences::SetBoolAndFlush(store, "BGM", true);
       return std::nullopt;
     }},
};

class InjectedFaultTest : public FailingWriteTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(InjectedFaultTest, EveryWriterKeepsTheOldFilesAndSaysSo) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    LogCapture log;
    FileSystem::InjectWriteFault(GetParam());
    const std::optional<bool> result = writer.attempt(store_, SaveFilePath());
    FileSystem::InjectWriteFault(Fault::None);
    if (result) {
      EXPECT_FALSE(*result) << "a failed write was reported as done";
    }
    EXPECT_TRUE(LoggedError(log)) << "a failed write left no error line";
    ExpectStepOneKept();
  }
  // The game starts from what is on disk: step 1, not a fresh record, and nothing kept aside.
  LogCapture log;
  SaveData loaded = SaveFile::Load(SaveFilePath());
  EXPECT_EQ(*loaded.gameIntDatas.Find(kCounterKey), 1);
  EXPECT_FALSE(log.Contains("kept"));
  // Once the disk works again the same write goes through.
  EXPECT_TRUE(SaveFile::Write(SaveStateFor(2), SaveFilePath()));
  std::string why;
  EXPECT_EQ(SaveFileStep(SaveFilePath(), why), 2) << why;
}

std::string FaultName(const ::testing::TestParamInfo<Fault>& fault) {
  switch (fault.param) {
    case Fault::Write: return "Write";
    case Fault::Sync: return "Sync";
    default: return "Rename";
  }
}

INSTANTIATE_TEST_SUITE_P(WriteSyncRename, InjectedFaultTest, ::testing::Values(Fault::Write, Fault::Sync, Fault::Rename),
                         FaultName);

// A save file whose flag text is damaged is repaired on load: a copy of the original is kept and the
// readable rest written back. When the disk fails meanwhile, the original must stay where the game
// finds it, or the next start would find no save at all and begin a new game over the player's items
// and room.
TEST_F(FailingWriteTest, FailedRepairOnLoadLeavesTheSaveFileInPlace) {
  SaveData damaged = SaveStateFor(3);
  damaged.serizlizedGameBoolDatas = "AAAA";  // Base64, but no dictionary message
  ASSERT_TRUE(SaveFile::Write(damaged, SaveFilePath()));
  const std::string original = *FileSystem::ReadText(SaveFilePath());

  LogCapture log;
  FileSystem::InjectWriteFault(Fault::Rename);
  SaveData loaded = SaveFile::Load(SaveFilePath());
  FileSystem::InjectWriteFault(Fault::None);

  EXPECT_TRUE(LoggedError(log));
  EXPECT_EQ(loaded.itemDatas.size(), 1u);
  EXPECT_EQ(*loaded.gameIntDatas.Find(kCounterKey), 3);
  ASSERT_TRUE(FileSystem::Exists(SaveFilePath()));
  EXPECT_EQ(*FileSystem::ReadText(SaveFilePath()), original);
}

// A writer killed in the middle of a write leaves its temporary file; the next good write removes those
// no writer holds, whatever process now runs under the dead writer's id, and never one being written.
TEST_F(FailingWriteTest, NextWriteSweepsTemporaryFilesOfDeadWritersOnly) {
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  ::waitpid(dead, nullptr, 0);
  const std::string prefix = "." + SaveFilePath().filename().string() + ".tmp.";
  const fs::path deadTemp = folder_ / (prefix + std::to_string(dead) + ".0");
  // Left by a killed writer whose process id a live process has taken since.
  const fs::path reusedTemp = folder_ / (prefix + std::to_string(::getppid()) + ".0");
  const fs::path heldTemp = folder_ / (prefix + std::to_string(::getpid()) + ".900");
  const fs::path notOurs = folder_ / (prefix + "notes");
  for (const fs::path& file : {deadTemp, reusedTemp, heldTemp, notOurs}) std::ofstream(file) << "half a save";
  // A writer in the middle of its write holds its temporary file locked.
  const int writer = ::open(heldTemp.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);

  ASSERT_TRUE(SaveFile::Write(SaveStateFor(2), SaveFilePath()));
  EXPECT_FALSE(fs::exists(deadTemp));
  EXPECT_FALSE(fs::exists(reusedTemp));
  EXPECT_TRUE(fs::exists(heldTemp));
  EXPECT_TRUE(fs::exists(notOurs));

  // At start-up the game sweeps the whole save folder the same way, for every file.
  const fs::path otherFile = folder_ / ("." + std::string(Preferences::kFileName) + ".tmp." + std::to_string(dead) + ".3");
  std::ofstream(otherFile) << "half a preference file";
  FileSystem::SweepStaleTemporaryFiles(folder_);
  EXPECT_FALSE(fs::exists(otherFile));
  EXPECT_TRUE(fs::exists(heldTemp));
  ::close(writer);
}

// Real failures of the system, without the seam: the kernel refuses the bytes or the folder.
class SystemFailureTest : public FailingWriteTest {
 protected:
  void TearDown() override {
    if (limited_) ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, SIG_DFL);
    FailingWriteTest::TearDown();
  }
  // Files may grow to `bytes` and no further, as on a disk with that much room left.
  void LimitFileSize(rlim_t bytes) {
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved_), 0);
    ::signal(SIGXFSZ, SIG_IGN);  // write() then fails with EFBIG instead of ending the process
    rlimit small = saved_;
    small.rlim_cur = bytes;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    limited_ = true;
  }
  void Unlimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    limited_ = false;
  }

  rlimit saved_{};
  bool limited_ = false;
};

TEST_F(SystemFailureTest, FullDiskKeepsBothFiles) {
  LogCapture log;
  LimitFileSize(16);
  const bool saveWritten = SaveFile::Write(SaveStateFor(2), SaveFilePath());
  ApplyPreferenceState(store_, 2);
  const bool storeSaved = store_.Save();
  Unlimit();
  EXPECT_FALSE(saveWritten);
  EXPECT_FALSE(storeSaved);
  EXPECT_TRUE(log.Contains("Could not write"));
  ExpectStepOneKept();
}

TEST_F(SystemFailureTest, ReadOnlyFolderKeepsBothFiles) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  LogCapture log;
  EXPECT_FALSE(SaveFile::Write(SaveStateFor(2), SaveFilePath()));
  ApplyPreferenceState(store_, 2);
  EXPECT_FALSE(store_.Save());
  EXPECT_TRUE(log.Contains("Could not create"));
  fs::permissions(folder_, fs::perms::owner_all);
  ExpectStepOneKept();
}

}  // namespace
}  // namespace velmora::reliability
