#pragma once
// The logic of the `velmora-save` tool, kept here so that it can be tested without a process:
//   show FILE                      a save file as readable JSON, the flag and number tables decoded
//   nrbf-decode                    Base64 dictionary message on stdin -> "key<TAB>value" lines
//   nrbf-encode --bool | --int     "key<TAB>value" lines on stdin -> the Base64 text the game writes
// Bad input gives a clear error on `err` and the exit status 1.

#include <iosfwd>
#include <span>
#include <string>

namespace velmora {

class SaveTool {
 public:
  // `args` excludes the program name. Returns the exit status.
  static int Run(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err);
};

}  // namespace velmora
