#include "persistence/save_data_json.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/json_depth.h"
#include "platform/log.h"
#include "platform/text.h"

namespace velmora {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// ---- writing, in field order ----

ordered_json IdList(const std::optional<std::vector<std::string>>& list) {
  return list ? ordered_json(*list) : ordered_json::array();  // an absent list is stored empty
}

// A braced list whose elements are all pairs starting with a string becomes a JSON object.
// ordered_json keeps the pairs as listed, where plain json would sort them by key.
ordered_json ToJson(const KeyItem& k) {
  return {{"keyId", k.keyId},
          {"keyIconFileName", k.keyIconFileName},
          {"keyNameJP", k.keyNameJP},
          {"keyNameEN", k.keyNameEN},
          {"keyDescriptionJP", k.keyDescriptionJP},
          {"keyDescriptionEN", k.keyDescriptionEN},
          {"keyCount", k.keyCount},
          {"keySynthesisItemIdList", IdList(k.keySynthesisItemIdList)},
          {"keyMaterialItemIdList", IdList(k.keyMaterialItemIdList)}};
}

ordered_json ToJson(const RoomItem& r) {
  return {{"roomId", r.roomId},         {"leftRoomId", r.leftRoomId},   {"backRoomId", r.backRoomId},
          {"rightRoomId", r.rightRoomId}, {"subRoomFlag", r.subRoomFlag}, {"roomNameJP", r.roomNameJP},
          {"roomNameEN", r.roomNameEN}};
}

ordered_json ToJson(const HintItem& h) {
  return {{"hintId", h.hintId},
          {"hintTitleJP", h.hintTitleJP},
          {"hintTitleEN", h.hintTitleEN},
          {"hintDescriptionJP", h.hintDescriptionJP},
          {"hintDescriptionEN", h.hintDescriptionEN},
          {"hintAnswerDescriptionJP", h.hintAnswerDescriptionJP},
          {"hintAnswerDescriptionEN", h.hintAnswerDescriptionEN},
          {"unlockHint", h.unlockHint},
          {"unlockAnswer", h.unlockAnswer}};
}

ordered_json ToJson(const LogItem& l) { return {{"logType", l.logType}, {"logText", l.logText}}; }

ordered_json ToJson(const RoomManagerItem& m) {
  return {{"rmCurrentParentRoomName", m.rmCurrentParentRoomName},
          {"rmCurrentSubRoomRectName", m.rmCurrentSubRoomRectName},
          {"rmLastRoomItem", ToJson(m.rmLastRoomItem)},
          {"rmCurrentRoomItem", ToJson(m.rmCurrentRoomItem)}};
}

// Starts from an explicit array because a default-constructed ordered_json is null: an empty list
// must come out as [] and not as null. The element type picks the ToJson overload.
template <typename T>
ordered_json ListToJson(const std::vector<T>& list) {
  ordered_json out = ordered_json::array();
  for (const T& item : list) out.push_back(ToJson(item));
  return out;
}

// ---- reading: one object at a time, naming the field path in log lines ----

class FieldReader {
 public:
  // `whole` is cleared by any field that is not read as it stands (wrong type, cut, skipped).
  FieldReader(const json& object, std::string path, bool& whole)
      : object_(object), path_(std::move(path)), whole_(whole) {}

  void String(const char* name, std::string& out) const {
    if (const json* v = Find(name, &json::is_string, "a string")) out = v->get<std::string>();
  }
  // A text the game shows (an item's name, a room name, a logged message): cut to what a box can show,
  // which leaves the save not read whole, so it is kept aside before it is replaced.
  void ShownText(const char* name, std::string& out) const {
    String(name, out);
    if (out.size() <= kMaxShownTextBytes) return;
    BoundShownText(out, "Save file: " + Child(name));
    whole_ = false;
  }
  void Bool(const char* name, bool& out) const {
    if (const json* v = Find(name, &json::is_boolean, "true or false")) out = v->get<bool>();
  }
  void Int(const char* name, std::int32_t& out) const {
    const json* v = Find(name, &json::is_number_integer, "an integer");
    if (v == nullptr) return;
    if (v->is_number_unsigned() ? v->get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()
                                : v->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                      v->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
      Skip(name, "a 32-bit integer");
      return;
    }
    out = static_cast<std::int32_t>(v->get<std::int64_t>());
  }
  // An empty array reads as an absent list, the table's form for an empty column.
  void IdList(const char* name, std::optional<std::vector<std::string>>& out) const {
    const json* v = Find(name, &json::is_array, "a list");
    if (v == nullptr) return;
    std::vector<std::string> ids;
    for (const json& id : *v) {
      if (!id.is_string()) {
        Skip(name, "a list of strings");
        return;
      }
      ids.push_back(id.get<std::string>());
    }
    out = ids.empty() ? std::nullopt : std::optional(std::move(ids));
  }
  template <typename T>
  void Record(const char* name, T& out) const {
    if (const json* v = Find(name, &json::is_object, "a record")) ReadRecord(FieldReader(*v, Child(name), whole_), out);
  }
  template <typename T>
  void List(const char* name, std::vector<T>& out) const {
    const json* v = Find(name, &json::is_array, "a list");
    if (v == nullptr) return;
    for (std::size_t i = 0; i < v->size(); ++i) {
      const json& element = (*v)[i];
      const std::string at = Child(name) + "[" + std::to_string(i) + "]";
      if (!element.is_object()) {
        Debug::LogWarning("Save file: " + at + " is not a record; skipped");
        whole_ = false;
        continue;
      }
      T item{};
      ReadRecord(FieldReader(element, at, whole_), item);
      out.push_back(std::move(item));
    }
  }

 private:
  // The root reader has an empty path, so top-level names get no leading dot; deeper ones read
  // like roomManagerItem.rmCurrentRoomItem.
  std::string Child(const char* name) const { return path_.empty() ? name : path_ + "." + name; }

  void Skip(const char* name, const char* what) const {
    whole_ = false;
    Debug::LogWarning("Save file: " + Child(name) + " is not " + what + "; the field keeps its initial value");
  }

  // The common gate of the field methods: an absent or null key gives nullptr silently, a wrong
  // type gives nullptr with a log line. After a non-null result the matching get<> cannot fail on
  // the type. The pointer refers into the parsed tree.
  const json* Find(const char* name, bool (json::*isType)() const noexcept, const char* what) const {
    auto it = object_.find(name);
    if (it == object_.end() || it->is_null()) return nullptr;
    if (!((*it).*isType)()) {
      Skip(name, what);
      return nullptr;
    }
    return &*it;
  }

  const json& object_;
  std::string path_;
  bool& whole_;
};

void ReadRecord(const FieldReader& r, KeyItem& k) {
  r.String("keyId", k.keyId);
  r.String("keyIconFileName", k.keyIconFileName);
  r.ShownText("keyNameJP", k.keyNameJP);
  r.ShownText("keyNameEN", k.keyNameEN);
  r.ShownText("keyDescriptionJP", k.keyDescriptionJP);
  r.ShownText("keyDescriptionEN", k.keyDescriptionEN);
  r.Int("keyCount", k.keyCount);
  r.IdList("keySynthesisItemIdList", k.keySynthesisItemIdList);
  r.IdList("keyMaterialItemIdList", k.keyMaterialItemIdList);
}

void ReadRecord(const FieldReader& r, RoomItem& room) {
  r.String("roomId", room.roomId);
  r.String("leftRoomId", room.leftRoomId);
  r.String("backRoomId", room.backRoomId);
  r.String("rightRoomId", room.rightRoomId);
  r.Bool("subRoomFlag", room.subRoomFlag);
  r.ShownText("roomNameJP", room.roomNameJP);
  r.ShownText("roomNameEN", room.roomNameEN);
}

void ReadRecord(const FieldReader& r, HintItem& h) {
  r.String("hintId", h.hintId);
  r.ShownText("hintTitleJP", h.hintTitleJP);
  r.ShownText("hintTitleEN", h.hintTitleEN);
  r.ShownText("hintDescriptionJP", h.hintDescriptionJP);
  r.ShownText("hintDescriptionEN", h.hintDescriptionEN);
  r.ShownText("hintAnswerDescriptionJP", h.hintAnswerDescriptionJP);
  r.ShownText("hintAnswerDescriptionEN", h.hintAnswerDescriptionEN);
  r.Bool("unlockHint", h.unlockHint);
  r.Bool("unlockAnswer", h.unlockAnswer);
}

void ReadRecord(const FieldReader& r, LogItem& l) {
  r.Int("logType", l.logType);
  r.ShownText("logText", l.logText);
}

void ReadRecord(const FieldReader& r, RoomManagerItem& m) {
  r.String("rmCurrentParentRoomName", m.rmCurrentParentRoomName);
  r.String("rmCurrentSubRoomRectName", m.rmCurrentSubRoomRectName);
  r.Record("rmLastRoomItem", m.rmLastRoomItem);
  r.Record("rmCurrentRoomItem", m.rmCurrentRoomItem);
}

// Fills the two table texts but leaves the tables themselves alone; SaveFile::RestoreTables
// decodes them afterwards. Fields are found by name, so the order of these calls does not affect
// the result.
void ReadRecord(const FieldReader& r, SaveData& s) {
  r.List("itemDatas", s.itemDatas);
  r.Record("roomManagerItem", s.roomManagerItem);
  r.String("serizlizedGameBoolDatas", s.serizlizedGameBoolDatas);
  r.String("serizlizedGameIntDatas", s.serizlizedGameIntDatas);
  r.List("hintDatas", s.hintDatas);
  r.List("logDatas", s.logDatas);
  r.Bool("saved", s.saved);
}

}  // namespace

// A new field needs an entry here and a matching line in ReadRecord; with only one of them the
// value is lost without a log line.
std::string SaveDataJson::Write(const SaveData& s) {
  const ordered_json record = {{"itemDatas", ListToJson(s.itemDatas)},
                               {"roomManagerItem", ToJson(s.roomManagerItem)},
                               {"serizlizedGameBoolDatas", s.serizlizedGameBoolDatas},
                               {"serizlizedGameIntDatas", s.serizlizedGameIntDatas},
                               {"hintDatas", ListToJson(s.hintDatas)},
                               {"logDatas", ListToJson(s.logDatas)},
                               {"saved", s.saved}};
  // A string that is not UTF-8 is written with replacement characters rather than failing the save.
  return record.dump(-1, ' ', /*ensure_ascii=*/false, ordered_json::error_handler_t::replace);
}

bool SaveDataJson::Read(std::string_view text, SaveData& record, std::string& error, bool* whole) {
  if (JsonDepth::Measure(text) > JsonDepth::kMaxDepth) {
    error = "the JSON nests deeper than " + std::to_string(JsonDepth::kMaxDepth) + " levels";
    return false;
  }
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    error = "the text is not JSON (or not UTF-8)";
    return false;
  }
  if (!root.is_object()) {
    error = "the JSON is not a record";
    return false;
  }
  bool readWhole = true;
  ReadRecord(FieldReader(root, "", readWhole), record);
  if (whole != nullptr) *whole = readWhole;
  return true;
}

}  // namespace velmora
