#pragma once
// The one debug log of the game. Diagnostic lines go here and never to the player.
// Tests capture it with LogCapture to assert the lines the game writes.

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Debug {
void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Lines at or above this level are echoed to standard error (default: Warning).
void SetEchoLevel(LogLevel level);
// Turns the echo to standard error off entirely (tools that print to stderr themselves).
void SetEchoEnabled(bool enabled);
}  // namespace Debug

// Collects every log line written while it lives. Captures nest: each one sees all lines.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  // True when some line contains `fragment`.
  bool Contains(std::string_view fragment) const;
  // True when some line equals `text` exactly.
  bool HasLine(std::string_view text) const;
  // Index of the first line containing `fragment` at or after `from`, or -1.
  int Find(std::string_view fragment, int from = 0) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Debug::Write(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
};

}  // namespace velmora
