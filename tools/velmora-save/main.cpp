// velmora-save: inspect save files and convert the flag-table messages. See persistence/save_tool.h.

#include <iostream>
#include <string>
#include <vector>

#include "persistence/save_tool.h"
#include "platform/log.h"

int main(int argc, char** argv) {
  // The tool reports its own errors; the game's debug log stays quiet.
  velmora::Debug::SetEchoEnabled(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  return velmora::SaveTool::Run(args, std::cin, std::cout, std::cerr);
}
