/*
 * Turns dictionary messages and whole save files into readable text, and key and value lines back
 * into a dictionary message. Run picks one command from the arguments, and the command's result
 * becomes the exit status, with Fail as the shared way out. DecodeTable serves both the stream
 * decoder and the save file view, while the encoder uses the same SaveDict as the game's own
 * saves. Results go to `out` only after the whole input has been accepted, so a refused input
 * leaves `out` empty.
 */
#include "persistence/save_tool.h"

#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "persistence/dictionary_extensions.h"
#include "persistence/nrbf_dictionary_codec.h"
#include "platform/base64.h"
#include "platform/file_system.h"
#include "platform/json_depth.h"

namespace velmora {
namespace {

using nlohmann::ordered_json;

constexpr const char* kUsage =
    "usage: velmora-save show FILE\n"
    "       velmora-save nrbf-decode            < base64\n"
    "       velmora-save nrbf-encode --bool|--int < key<TAB>value lines\n";

int Fail(std::ostream& err, const std::string& why) {
  err << "velmora-save: " << why << "\n";
  return 1;
}

std::string ReadAll(std::istream& in) {
  std::string text;
  // The last read usually falls short and fails the stream, but gcount still tells how many bytes
  // arrived: 5000 bytes are appended as 4096 and then 904.
  char chunk[4096];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<std::size_t>(in.gcount()));
  return text;
}

// The entries of a table text, bools first: a message holds exactly one of the two kinds.
std::optional<ordered_json> DecodeTable(std::string_view text, std::string& error) {
  auto bytes = Base64::Decode(text);
  if (!bytes) {
    error = "the input is not Base64";
    return std::nullopt;
  }
  // An ordered_json object keeps insertion order, so the entries appear in the order the decoded
  // table yields them.
  ordered_json entries = ordered_json::object();
  if (auto flags = NrbfDictionaryCodec::ReadBoolMessage(*bytes, error)) {
    for (const auto& [key, value] : *flags) entries[key] = value;
    return entries;
  }
  // Kept apart from `error` so that the bool reader's reason survives the second attempt; it takes
  // over only when that reason contains "expected Dictionary".
  std::string intError;
  if (auto numbers = NrbfDictionaryCodec::ReadIntMessage(*bytes, intError)) {
    for (const auto& [key, value] : *numbers) entries[key] = value;
    // `error` may still hold the bool reader's reason here, so callers read it only when the
    // result is empty.
    return entries;
  }
  // Report the reason of the kind the message claims to be.
  if (error.find("expected Dictionary") != std::string::npos) error = intError;
  return std::nullopt;
}

int DecodeCommand(std::istream& in, std::ostream& out, std::ostream& err) {
  std::string error;
  auto entries = DecodeTable(ReadAll(in), error);
  if (!entries) return Fail(err, "cannot decode the dictionary message: " + error);
  for (const auto& [key, value] : entries->items()) {
    out << key << '\t' << (value.is_boolean() ? (value.get<bool>() ? "true" : "false") : value.dump()) << '\n';
  }
  return 0;
}

// The whole text must be the number: from_chars stops at the x of "12x", so the end check refuses
// it. An empty text, a leading plus or space, and a value out of range such as 2147483648 give an
// error code instead.
std::optional<int> ParseInt(std::string_view s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

int EncodeCommand(bool boolTable, std::istream& in, std::ostream& out, std::ostream& err) {
  BoolTable flags;
  IntTable numbers;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // getline leaves the carriage return of a CRLF ending, and with it "true\r" would be refused
    // as a value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines are skipped but still counted, so the number in an error matches the line in the
    // input.
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    // The first tab splits the line, so a second one lands in the value and gets the line refused.
    const auto tab = line.find('\t');
    if (tab == std::string::npos) return Fail(err, where + "expected key<TAB>value");
    const std::string key = line.substr(0, tab);
    const std::string value = line.substr(tab + 1);
    bool added = false;
    if (boolTable) {
      if (value != "true" && value != "false") return Fail(err, where + "the value must be true or false");
      added = flags.Add(key, value == "true");
    } else {
      auto v = ParseInt(value);
      if (!v) return Fail(err, where + "the value must be a 32-bit decimal integer");
      added = numbers.Add(key, *v);
    }
    if (!added) return Fail(err, where + "the key \"" + key + "\" appears twice");
  }
  out << (boolTable ? DictionaryExtensions::SaveDict(flags) : DictionaryExtensions::SaveDict(numbers)) << '\n';
  return 0;
}

// Replaces a table text by its entries; an empty text stays as it is.
bool DecodeTableField(ordered_json& record, const char* field, std::string& error) {
  auto it = record.find(field);
  // A field that is absent or holds no string also counts as success, so such a record is still
  // shown.
  if (it == record.end() || !it->is_string() || it->get<std::string>().empty()) return true;
  // The temporary string lives until the call returns, which keeps the view passed to DecodeTable
  // valid.
  auto entries = DecodeTable(it->get<std::string>(), error);
  if (!entries) {
    error = std::string(field) + ": " + error;
    return false;
  }
  *it = std::move(*entries);
  return true;
}

int ShowCommand(const std::string& file, std::ostream& out, std::ostream& err) {
  auto text = FileSystem::ReadText(file);
  if (!text) return Fail(err, "cannot read " + file);
  auto json = Base64::DecodeToString(*text);
  if (!json) return Fail(err, file + " is not a save file: its text is not Base64");
  // Measured on the raw text, so a text that nests too deep is refused before it is parsed; a
  // depth of exactly kMaxDepth still passes.
  if (JsonDepth::Measure(*json) > JsonDepth::kMaxDepth) {
    return Fail(err, file + " is not a save file: its JSON nests deeper than " + std::to_string(JsonDepth::kMaxDepth) +
                         " levels");
  }
  // With exceptions off, malformed JSON comes back as a discarded value, which the next test
  // catches.
  ordered_json record = ordered_json::parse(*json, nullptr, /*allow_exceptions=*/false);
  if (record.is_discarded() || !record.is_object()) return Fail(err, file + " is not a save file: no JSON record");
  std::string error;
  // The first failure ends the check, so `error` names that one field.
  if (!DecodeTableField(record, "serizlizedGameBoolDatas", error) ||
      !DecodeTableField(record, "serizlizedGameIntDatas", error)) {
    return Fail(err, file + ": cannot decode " + error);
  }
  // Under the replace handler, invalid UTF-8 is printed as U+FFFD, where the default handler would
  // throw.
  out << record.dump(2, ' ', /*ensure_ascii=*/false, ordered_json::error_handler_t::replace) << '\n';
  return 0;
}

}  // namespace

// Each size test stands before the indexing it guards; arguments that match no command, or none at
// all, get the usage text and status 1.
int SaveTool::Run(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err) {
  if (args.size() == 2 && args[0] == "show") return ShowCommand(args[1], out, err);
  if (args.size() == 1 && args[0] == "nrbf-decode") return DecodeCommand(in, out, err);
  if (args.size() == 2 && args[0] == "nrbf-encode" && (args[1] == "--bool" || args[1] == "--int")) {
    return EncodeCommand(args[1] == "--bool", in, out, err);
  }
  err << kUsage;
  return 1;
}

}  // namespace velmora
