/*
 * Exercises file writing, reading and setting aside on real files in a temporary folder. Failures
 * are provoked by injecting a fault into one step of the atomic write, and the tests then look at
 * the old content, the log and the number of files left in the folder.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "temp_dir.h"

namespace velmora {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::SetEchoEnabled(false); }
  // The injected fault is static state that outlives a test, so it is cleared here even when an
  // assertion ends the test early.
  void TearDown() override { FileSystem::InjectWriteFault(FileSystem::WriteFault::None); }
  TempDir dir;
};

TEST_F(FileSystemTest, WriteAtomicCreatesFolderReplacesFileAndLeavesNoTemporaryFile) {
  auto file = dir / "sub/SBRIMVALE005.json";
  using namespace std::string_literals;
  // The s suffix keeps the zero byte and the tail after it; a plain literal converted to
  // std::string would stop at the zero.
  std::string bytes = "ヴェルモラ\0tail"s;
  ASSERT_TRUE(FileSystem::WriteAtomic(file, "old"));
  ASSERT_TRUE(FileSystem::WriteAtomic(file, bytes));
  EXPECT_EQ(ReadFile(file), bytes);
  EXPECT_EQ(FileSystem::ReadText(file), bytes);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "sub"), {}), 1);
}

TEST_F(FileSystemTest, FailedStepKeepsOldFileAndRemovesTemporaryFile) {
  using Fault = FileSystem::WriteFault;
  for (Fault fault : {Fault::Write, Fault::Sync, Fault::Rename}) {
    SCOPED_TRACE(static_cast<int>(fault));
    auto file = dir / "preferences.json";
    WriteFile(file, "good old data");
    FileSystem::InjectWriteFault(fault);
    LogCapture log;
    EXPECT_FALSE(FileSystem::WriteAtomic(file, "new data that must not land"));
    EXPECT_TRUE(log.Contains("preferences.json"));
    EXPECT_EQ(ReadFile(file), "good old data");
    // One entry means that only preferences.json is left, so the temporary file is gone whichever
    // step failed.
    EXPECT_EQ(dir.Count(), 1);
  }
  FileSystem::InjectWriteFault(Fault::None);
  EXPECT_TRUE(FileSystem::WriteAtomic(dir / "preferences.json", "new"));
  EXPECT_EQ(ReadFile(dir / "preferences.json"), "new");
}

TEST_F(FileSystemTest, WriteAtomicWithoutFileNameFails) {
  LogCapture log;
  // Appending an empty name leaves a path that ends in a separator and has no file name.
  EXPECT_FALSE(FileSystem::WriteAtomic(dir.path() / "", "x"));
  EXPECT_EQ(dir.Count(), 0);
}

TEST_F(FileSystemTest, KeepAsideTakesTheFirstFreeNameAndNeverOverwrites) {
  auto file = dir / "save.json";
  const char* expected[] = {"save.json.corrupt", "save.json.corrupt.1", "save.json.corrupt.2"};
  for (int i = 0; i < 3; ++i) {
    WriteFile(file, "copy " + std::to_string(i));
    auto aside = FileSystem::KeepAside(file);
    ASSERT_TRUE(aside);
    EXPECT_EQ(aside->filename(), expected[i]);
    EXPECT_FALSE(FileSystem::Exists(file));
  }
  EXPECT_EQ(ReadFile(dir / "save.json.corrupt"), "copy 0");
  EXPECT_EQ(ReadFile(dir / "save.json.corrupt.2"), "copy 2");
  // The last round of the loop moved save.json away, so there is nothing left to keep.
  EXPECT_FALSE(FileSystem::KeepAside(file));
}

TEST_F(FileSystemTest, ReadTextOfMissingFileIsEmptyWithLogLine) {
  LogCapture log;
  EXPECT_FALSE(FileSystem::ReadText(dir / "missing.json"));
  // A folder exists but cannot be read as text, so it fails like a missing file.
  EXPECT_FALSE(FileSystem::ReadText(dir.path()));
  EXPECT_TRUE(log.Contains("missing.json"));
}

}  // namespace
}  // namespace velmora
