// The built game on save folders a player's machine can hand it: saves read only in part, saves whose room
// is gone, folders that refuse every write, a save closed to the game, and a second game on the same folder.
// Each run starts from a real save, played through the cell by the game itself.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "persistence/save_file.h"
#include "platform/base64.h"
#include "platform/save_folder_lock.h"
#include "program_runner.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

constexpr const char* kSaveName = "SBRIMVALE005.json";

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

class HostileSaveProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!fs::is_directory(fs::path(VELMORA_GAME_DATA_DIR) / "Android")) return;
    // One per process: the tests of this suite run in parallel, each in a process of its own.
    played_ = fs::path(::testing::TempDir()) / ("velmora-hostile-played-" + std::to_string(::getpid()));
    fs::remove_all(played_);
    const RunResult run = RunCommand("'" VELMORA_EXECUTABLE "' --data '" VELMORA_GAME_DATA_DIR "' --save-dir '" +
                                     played_.string() + "' --script '" VELMORA_SOURCE_DIR
                                     "/tests/play/continue_1_save.txt'");
    if (run.exitCode != 0) played_.clear();
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    if (!played_.empty()) fs::remove_all(played_, ec);
  }

  void SetUp() override {
    if (!fs::is_directory(fs::path(VELMORA_GAME_DATA_DIR) / "Android")) GTEST_SKIP() << "the game data is not built";
    ASSERT_FALSE(played_.empty()) << "the cell could not be played to make a save";
    dir_ = fs::path(::testing::TempDir()) /
           ("velmora-hostile-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) {
      std::error_code ec;
      fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
      fs::remove_all(dir_, ec);
    }
  }

  // The played save as its JSON record.
  static ordered_json PlayedRecord() {
    return ordered_json::parse(*Base64::DecodeToString(ReadBytes(played_ / kSaveName)));
  }
  // A save folder holding `text` (JSON) as its save file; returns the file's bytes.
  std::string PrepareSave(const fs::path& folder, const std::string& json) const {
    fs::create_directories(folder);
    const std::string bytes = Base64::Encode(json);
    WriteBytes(folder / kSaveName, bytes);
    return bytes;
  }
  fs::path Script(const std::string& name, const std::string& text) const {
    WriteBytes(dir_ / name, text);
    return dir_ / name;
  }
  static RunResult Play(const fs::path& save, const fs::path& script, const std::string& prefix = "") {
    return RunCommand(prefix + "'" VELMORA_EXECUTABLE "' --data '" VELMORA_GAME_DATA_DIR "' --save-dir '" +
                      save.string() + "' --screenshot-dir '" + save.parent_path().string() + "' --script '" +
                      script.string() + "'");
  }
  static std::optional<SaveData> Decoded(const fs::path& file) {
    std::string error;
    return SaveFile::Decode(ReadBytes(file), error);
  }

  static inline fs::path played_;
  fs::path dir_;
};

// The storage notice shows over the title view, and closes.
constexpr const char* kToldAtStart =
    "wait 2\nexpect-active DialogCanvas/MessageDialog\ntap DialogCanvas/MessageDialog/Container/CloseButton\n"
    "wait 0.5\nexpect-inactive DialogCanvas/MessageDialog\n";

// A save the game reads only in part is copied aside byte for byte before anything replaces it, and the
// player is told; one it cannot read at all (nested too deep to walk) is kept aside whole.
TEST_F(HostileSaveProgramTest, ASaveReadInPartIsCopiedAsideAndThePlayerIsTold) {
  struct Case {
    const char* name;
    std::function<std::string()> json;
    const char* logLine;
  };
  const Case cases[] = {
      {"saved is 1", [] { auto r = PlayedRecord(); r["saved"] = 1; return r.dump(); }, "read only in part"},
      {"saved is \"true\"", [] { auto r = PlayedRecord(); r["saved"] = "true"; return r.dump(); },
       "read only in part"},
      {"a room record given as a string",
       [] { auto r = PlayedRecord(); r["roomManagerItem"]["rmCurrentRoomItem"] = "bg_game01_04"; return r.dump(); },
       "read only in part"},
      {"an item that is no record",
       [] { auto r = PlayedRecord(); r["itemDatas"][0] = "item004"; return r.dump(); }, "read only in part"},
      // Cut to what a page can show, so the message log never lays out a million characters.
      {"a log line of a million characters",
       [] { auto r = PlayedRecord(); r["logDatas"] = {{{"logType", 0}, {"logText", std::string(1000000, 'x')}}}; return r.dump(); },
       "bytes is cut to"},
      {"nested 100,000 levels deep",
       [] { return "{\"itemDatas\":" + std::string(100000, '[') + std::string(100000, ']') + "}"; },
       "nests deeper than"},
  };
  const fs::path script = Script("told.txt", std::string("lang English\n") + kToldAtStart);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path save = dir_ / "save";
    fs::remove_all(save);
    const std::string original = PrepareSave(save, c.json());
    const RunResult run = Play(save, script);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(c.logLine), std::string::npos) << run.output;
    ASSERT_TRUE(fs::exists(save / (std::string(kSaveName) + ".corrupt"))) << run.output;
    EXPECT_EQ(ReadBytes(save / (std::string(kSaveName) + ".corrupt")), original);
    EXPECT_FALSE(fs::exists(save / (std::string(kSaveName) + ".corrupt.1"))) << "one copy per damaged save";
  }
}

// Continue lands in a room that exists, with the items and flags kept, when the saved room cannot be built,
// and the next save names the room the player stands in.
TEST_F(HostileSaveProgramTest, ContinueLandsInARoomThatExistsWhenTheSavedOneCannotBeBuilt) {
  struct Case {
    const char* name;
    const char* parentRoom;
    const char* recordRoom;
    const char* landsIn;
  };
  const Case cases[] = {
      {"a room of floor G that is gone", "bg_game01_09", "bg_game01_09", "bg_game01_01"},
      {"a room of floor E that is gone", "bg_game03_07", "bg_game03_07", "bg_game03_01"},
      {"an empty parent room name", "", "bg_game01_04", "bg_game01_01"},
      {"a name that tells no floor", "corridor", "corridor", "bg_game01_01"},
  };
  const fs::path script = Script("continue.txt",
                                 "wait 2\ntap TopView/Canvas/ContinueButton\nwait 2\nexpect-inactive TopView\n"
                                 "expect-item item004\nexpect-item item010\nexpect-flag ke002 true\n"
                                 // Closing the menu saves the game.
                                 "tap UI/HeaderArea/MenuButton\nwait 1\n"
                                 "tap WindowCanvas/PopupDialogMenu/Container/Items/Close\nwait 1\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path save = dir_ / "save";
    fs::remove_all(save);
    ordered_json record = PlayedRecord();
    record["roomManagerItem"]["rmCurrentParentRoomName"] = c.parentRoom;
    record["roomManagerItem"]["rmCurrentRoomItem"]["roomId"] = c.recordRoom;
    PrepareSave(save, record.dump());
    const fs::path check = Script("room.txt", "include continue.txt\nexpect-room " + std::string(c.landsIn) + "\n");
    const RunResult run = Play(save, check);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("cannot be built; continuing in " + std::string(c.landsIn)), std::string::npos)
        << run.output;
    const std::optional<SaveData> saved = Decoded(save / kSaveName);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->roomManagerItem.rmCurrentParentRoomName, c.landsIn);
    EXPECT_EQ(saved->roomManagerItem.rmCurrentRoomItem.roomId, c.landsIn);
  }
}

// A folder that takes no write (full, or read-only) is told at the first failed save, once per session,
// while the game plays on: the player continues and moves (each move saves), the message does not come back
// with the next move, and the save stays whole.
TEST_F(HostileSaveProgramTest, AFolderThatRefusesEveryWriteIsToldOnceAndTheGamePlaysOn) {
  const fs::path script = Script(
      "unsaved.txt", "lang Japanese\nwait 2\ntap TopView/Canvas/ContinueButton\nwait 2\nexpect-room bg_game01_04\n"
                     "tap UI/FooterArea/MoveButtons/BackButton\nwait 1.5\nexpect-room bg_game01_01\n"
                     "expect-active DialogCanvas/MessageDialog\n"
                     "tap DialogCanvas/MessageDialog/Container/CloseButton\nwait 0.5\n"
                     "tap UI/FooterArea/MoveButtons/BackButton\nwait 1.5\nexpect-room bg_game01_04\n"
                     "expect-inactive DialogCanvas/MessageDialog\n");
  struct Case {
    const char* name;
    std::function<std::string(const fs::path&)> refuse;  // the command prefix, or empty to skip the case
  };
  const Case cases[] = {
      // Files may not grow past 4 KiB: the save (tens of KiB) cannot be written, as on a full disk.
      {"full disk", [](const fs::path&) { return std::string("bash -c \"trap '' XFSZ; ulimit -f 4; exec \\\"\\$0\\\" \\\"\\$@\\\"\" "); }},
      {"read-only folder",
       [](const fs::path& save) {
         const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
         if (::geteuid() != 0) {
           fs::permissions(save, readOnly);
           return std::string(" ");
         }
         // Permissions do not stop the superuser: the game runs as the user "nobody", or else on a read-only
         // bind of the folder where mounts are allowed.
         if (RunCommand("setpriv --reuid=65534 --regid=65534 --clear-groups true").exitCode == 0) {
           fs::permissions(save.parent_path(), fs::perms::all);
           for (const auto& entry : fs::directory_iterator(save.parent_path())) {
             if (entry.is_regular_file()) fs::permissions(entry.path(), fs::perms::all);
           }
           fs::permissions(save, readOnly);
           return std::string("setpriv --reuid=65534 --regid=65534 --clear-groups ");
         }
         if (RunCommand("unshare -m true").exitCode != 0) return std::string();
         return "unshare -m sh -c 'mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" && exec \"$@\"' '" +
                save.string() + "' ";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path save = dir_ / "save";
    std::error_code ec;
    fs::permissions(save, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(save);
    fs::create_directories(save);
    fs::copy_file(played_ / kSaveName, save / kSaveName);
    fs::copy_file(played_ / "preferences.json", save / "preferences.json");
    const std::string before = ReadBytes(save / kSaveName);
    const std::string prefix = c.refuse(save);
    if (prefix.empty()) {
      std::cout << "[ SKIPPED ] " << c.name << ": no way to make the folder read-only for the superuser here\n";
      continue;
    }
    const RunResult run = Play(save, script, prefix);
    fs::permissions(save, fs::perms::owner_all, fs::perm_options::add, ec);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Saving failed"), std::string::npos) << run.output;
    EXPECT_EQ(ReadBytes(save / kSaveName), before);
  }
}

// A save the system will not let the game read is not damaged: it stays where it is, under its name, and
// the game neither renames it aside nor writes over it. The player is told that this session is not saved,
// and only that. (Permissions do not stop the superuser: as root the game runs as the user "nobody".)
TEST_F(HostileSaveProgramTest, ASaveClosedToTheGameIsLeftInPlace) {
  std::string asUser;
  if (::geteuid() == 0) {
    if (RunCommand("setpriv --reuid=65534 --regid=65534 --clear-groups true").exitCode != 0) {
      GTEST_SKIP() << "running as root, and setpriv cannot run the game as another user here";
    }
    asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    fs::permissions(dir_, fs::perms::all);
  }
  const fs::path save = dir_ / "save";
  fs::create_directories(save);
  fs::permissions(save, fs::perms::all);
  fs::copy_file(played_ / kSaveName, save / kSaveName);
  const std::string before = ReadBytes(save / kSaveName);
  fs::permissions(save / kSaveName, fs::perms::none);
  const fs::path script = Script("closed.txt", "lang English\nwait 2\nexpect-active DialogCanvas/MessageDialog\n"
                                               "tap DialogCanvas/MessageDialog/Container/CloseButton\nwait 0.5\n"
                                               "tap TopView/Canvas/StartButton\nwait 3\n"
                                               "expect-inactive DialogCanvas/MessageDialog\n");
  fs::permissions(script, fs::perms::all);
  const RunResult run = Play(save, script, asUser);
  fs::permissions(save / kSaveName, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("no permission"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Saving failed"), std::string::npos) << "told twice, and the second contradicts";
  EXPECT_FALSE(fs::exists(save / (std::string(kSaveName) + ".corrupt")));
  EXPECT_EQ(ReadBytes(save / kSaveName), before);
}

// A second game on a save folder another game holds plays without saving and says so; once the other has
// ended, the folder saves again.
TEST_F(HostileSaveProgramTest, ASecondGameOnTheSaveFolderDoesNotOverwriteTheFirst) {
  const fs::path save = dir_ / "save";
  fs::create_directories(save);
  fs::copy_file(played_ / kSaveName, save / kSaveName);
  const std::string before = ReadBytes(save / kSaveName);
  const fs::path script = Script("second.txt", std::string("lang English\n") + kToldAtStart +
                                                   "tap TopView/Canvas/ContinueButton\nwait 2\n"
                                                   "tap UI/FooterArea/MoveButtons/LeftButton\nwait 1.5\n"
                                                   "expect-room bg_game01_05\nexpect-inactive DialogCanvas/MessageDialog\n");
  // The first game: a process holding the folder's lock, as the running game does.
  const int first = ::open((save / SaveFolderLock::kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(first, 0);
  ASSERT_EQ(::flock(first, LOCK_EX), 0);
  const RunResult second = Play(save, script);
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("Another game is running"), std::string::npos) << second.output;
  EXPECT_EQ(ReadBytes(save / kSaveName), before);
  ::close(first);

  const RunResult alone = Play(save, Script("alone.txt", "wait 2\ntap TopView/Canvas/ContinueButton\nwait 2\n"
                                                         "tap UI/FooterArea/MoveButtons/LeftButton\nwait 1.5\n"
                                                         "expect-inactive DialogCanvas/MessageDialog\n"));
  EXPECT_EQ(alone.exitCode, 0) << alone.output;
  const std::optional<SaveData> saved = Decoded(save / kSaveName);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->roomManagerItem.rmCurrentParentRoomName, "bg_game01_05");
}

}  // namespace
}  // namespace velmora
