// velmora: the game's executable.

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "application.h"
#include "launch_options.h"

#ifdef __EMSCRIPTEN__
#include "web_entry.h"
#endif

int main(int argc, char** argv) {
#ifndef __EMSCRIPTEN__
  // With TZ unset, the C library stats /etc/localtime again on every local-time conversion, and opening the
  // bundles converts the time of each of their ~500 entries. Naming the same file reads it once.
  setenv("TZ", ":/etc/localtime", 0);
#endif
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  const velmora::LaunchParseResult parsed = velmora::ParseLaunchOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "velmora: %s\n%s", parsed.error.c_str(), velmora::LaunchUsage().c_str());
    return velmora::Application::kBadCommandLine;
  }
  if (parsed.options->help) {
    std::fputs(velmora::LaunchUsage().c_str(), stdout);
    return velmora::Application::kOk;
  }
  if (parsed.options->version) {
    std::fputs(velmora::VersionLine().c_str(), stdout);
    return velmora::Application::kOk;
  }
  static velmora::Application app;  // static: a browser main loop outlives main()
  if (!app.Start(*parsed.options)) return velmora::Application::kStartFailed;
#ifdef __EMSCRIPTEN__
  velmora::RunInBrowser(app);
#else
  while (app.Frame()) {
  }
  return app.Finish();
#endif
}
