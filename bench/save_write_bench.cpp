// The save written after a tap: the flag and number tables turned into their texts, the record encoded
// (JSON, then Base64) and written durably (temporary file, fsync, rename, fsync of the folder), against a
// bare write of the same bytes with the same system calls (the folder's fsync included on both sides: it is
// what makes the rename itself durable). The record is a mid-game one: a dozen held
// items, a few hundred flags, the hints and a full message log.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "persistence/save_file.h"
#include "platform/file_system.h"
#include "persistence/save_processor.h"
#include "scratch_folder.h"

namespace velmora {
namespace {

std::string Numbered(const char* prefix, int n) {
  char id[16];
  std::snprintf(id, sizeof id, "%s%03d", prefix, n);
  return id;
}

SaveData MidGameRecord() {
  SaveData record;
  for (int i = 1; i <= 12; ++i) {
    KeyItem item;
    item.keyId = Numbered("item", i);
    item.keyIconFileName = item.keyId;
    item.keyNameJP = "古い真鍮の鍵";
    item.keyNameEN = "An old brass key";
    item.keyDescriptionJP = "引き出しの奥で見つけた、小さな真鍮の鍵。持ち手に花の模様がある。";
    item.keyDescriptionEN = "A small brass key found at the back of a drawer, with a flower on its bow.";
    item.keyCount = 1;
    item.keySynthesisItemIdList = std::vector<std::string>{Numbered("item", i + 20)};
    record.itemDatas.push_back(item);
  }
  for (int i = 1; i <= 300; ++i) record.gameBoolDatas.Set(Numbered(i % 2 ? "ke" : "object", i), i % 3 != 0);
  for (int i = 1; i <= 21; ++i) {
    HintItem hint;
    hint.hintId = Numbered("hint", i);
    hint.hintTitleJP = "地下の独房";
    hint.hintTitleEN = "The basement cell";
    hint.hintDescriptionJP = "足かせの鍵はどこかに隠されている。ベッドの下をよく見てみよう。";
    hint.hintDescriptionEN = "The key of the fetters is hidden somewhere. Look under the bed.";
    hint.hintAnswerDescriptionJP = "ベッドの下の箱を開けると鍵がある。";
    hint.hintAnswerDescriptionEN = "Open the box under the bed: the key is inside.";
    hint.unlockHint = i < 8;
    hint.unlockAnswer = i < 4;
    record.hintDatas.push_back(hint);
  }
  for (int i = 0; i < SaveData::MAX_COUNT_FOR_LOGS; ++i)
    record.logDatas.push_back({i % 3, "The drawer is locked. There is a small keyhole under the handle."});
  record.roomManagerItem.rmCurrentParentRoomName = "bg_game03_01";
  record.roomManagerItem.rmCurrentRoomItem.roomId = "bg_game03_01";
  record.roomManagerItem.rmLastRoomItem.roomId = "bg_game03_02";
  record.saved = true;
  return record;
}

// write + fsync + rename + fsync of the folder, with nothing around them.
bool RawDurableWrite(const std::filesystem::path& file, const std::string& bytes) {
  const std::string temp = file.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), file.c_str()) == 0;
  const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ok = ok && dir >= 0 && ::fsync(dir) == 0;
  if (dir >= 0) ::close(dir);
  return ok;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The game's save and the bare write alternate, so that both meet the same disk: an fsync costs what the
// disk is doing at that moment. The game's save is the measured time; the bare write is the counter
// baseline_ns (its mean per iteration).
void BM_SaveAfterTap(benchmark::State& state) {
  ScratchFolder folder("save");
  SaveData record = MidGameRecord();
  const std::filesystem::path file = folder.path() / "SBRIMVALE005.json";
  const std::filesystem::path rawFile = folder.path() / "raw" / "SBRIMVALE005.json";
  std::error_code ec;
  std::filesystem::create_directories(rawFile.parent_path(), ec);
  SaveProcessor::StoreTableTexts(record);
  const std::string bytes = SaveFile::Encode(record);
  bool rawOk = !ec;
  bool flag = false;
  double rawSeconds = 0.0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    rawOk = RawDurableWrite(rawFile, bytes) && rawOk;
    rawSeconds += Seconds(start);
    start = std::chrono::steady_clock::now();
    record.gameBoolDatas.Set("ke001", flag = !flag);  // the tap's change
    SaveProcessor::SaveProcess(&record, false, file);
    state.SetIterationTime(Seconds(start));
  }
  // The last save must read back as the record: a benchmark of a write that lost the data means nothing.
  const std::optional<std::string> text = FileSystem::ReadText(file);
  std::string error;
  const std::optional<SaveData> back = text ? SaveFile::Decode(*text, error) : std::nullopt;
  if (!folder.ok() || !rawOk || !back || back->serizlizedGameBoolDatas != record.serizlizedGameBoolDatas) {
    state.SkipWithError("the save could not be written or read back");
    return;
  }
  state.counters["bytes"] = static_cast<double>(text->size());
  state.counters["baseline_ns"] = benchmark::Counter(rawSeconds * 1e9, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SaveAfterTap)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
