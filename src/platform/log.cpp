/*
 * Sends each log line to the live LogCapture objects and, if its level is high enough, to stderr.
 * Captures enlist themselves in the shared state when constructed and leave it when destroyed. No
 * lock guards that state, so logging from several threads needs outside synchronisation.
 */
#include "platform/log.h"

#include <algorithm>
#include <cstdio>

namespace velmora {
namespace {

struct LogState {
  LogLevel echoLevel = LogLevel::Warning;
  bool echoEnabled = true;
  std::vector<LogCapture*> captures;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

namespace Debug {

void Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  // Captures get the line before the echo test, so silencing the echo doesn't hide lines from
  // them.
  for (LogCapture* capture : state.captures) capture->lines_.push_back({level, std::string(text)});
  if (state.echoEnabled && level >= state.echoLevel) {
    // A string_view needn't end in a null character, so its length is passed explicitly.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  }
}

void Log(std::string_view text) { Write(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void LogError(std::string_view text) { Write(LogLevel::Error, text); }
void SetEchoLevel(LogLevel level) { State().echoLevel = level; }
void SetEchoEnabled(bool enabled) { State().echoEnabled = enabled; }

}  // namespace Debug

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
  auto& captures = State().captures;
  // Removes by address, so captures may end in any order; a pointer left behind would dangle at
  // the next Write.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view fragment) const { return Find(fragment) >= 0; }

bool LogCapture::HasLine(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

int LogCapture::Find(std::string_view fragment, int from) const {
  // A negative from starts at 0; passing the last hit plus 1 finds the next match.
  for (size_t i = static_cast<size_t>(std::max(from, 0)); i < lines_.size(); ++i) {
    if (lines_[i].text.find(fragment) != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace velmora
