/*
 * Reads a script and its includes into one text, together with a parallel list of where each line
 * came from. Append calls itself for an include line, so the included lines land exactly where
 * that line stood. Text and origins must grow in step, because Where uses the expanded line number
 * as an index into the list.
 */
#include "script_source.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace velmora {

namespace fs = std::filesystem;

namespace {

// The file named by an "include" line, or nothing when the line is not one.
std::optional<std::string> IncludedName(const std::string& line) {
  // Cuts off a trailing # comment. Without one, find gives npos and substr keeps the whole line.
  std::istringstream words(line.substr(0, line.find('#')));
  std::string verb;
  std::string name;
  if (!(words >> verb) || verb != "include") return std::nullopt;
  words >> name;
  // Empty when the line names no file; Append reports that with its line number.
  return name;
}

}  // namespace

std::optional<ScriptSource> ScriptSource::Load(const fs::path& file, std::string* error) {
  ScriptSource source;
  std::vector<fs::path> open;
  if (!source.Append(file, 0, open, error)) return std::nullopt;
  return source;
}

bool ScriptSource::Append(const fs::path& file, int depth, std::vector<fs::path>& open, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  std::error_code ec;
  const fs::path canonical = fs::weakly_canonical(file, ec);
  // The list holds only the files currently being read, so including the same file twice in a row
  // is allowed, but a loop back to an open one is not.
  if (std::find(open.begin(), open.end(), canonical) != open.end()) return fail(file.string() + " includes itself");
  if (depth > kMaxIncludeDepth) return fail(file.string() + ": includes nest too deep");
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot read the script " + file.string());
  open.push_back(canonical);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // The file is opened in binary mode, so Windows line ends keep their '\r' until here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (const std::optional<std::string> name = IncludedName(line)) {
      if (name->empty()) return fail(file.string() + ":" + std::to_string(number) + ": 'include' needs a file");
      if (!Append(file.parent_path() / *name, depth + 1, open, error)) return false;
      continue;
    }
    text_ += line + '\n';
    origins_.push_back({file, number});
  }
  open.pop_back();
  return true;
}

std::string ScriptSource::Where(int expandedLine) const {
  if (expandedLine < 1 || static_cast<std::size_t>(expandedLine) > origins_.size()) return "script";
  const Origin& origin = origins_[static_cast<std::size_t>(expandedLine) - 1];
  return origin.file.string() + ":" + std::to_string(origin.line);
}

}  // namespace velmora
