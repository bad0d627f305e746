/*
 * Answers the engine's questions about the machine and carries out its two outgoing actions,
 * opening an address and sharing text. The language is chosen once, in the constructor, and stays
 * fixed; the system names are asked for on each call. Both actions report failure through the log
 * and a false result, and OpenURL passes nothing on until IsOpenableUrl has accepted it.
 */
#include "sdl_device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>

#include "platform/log.h"
#include "system_language.h"

#ifndef VELMORA_VERSION
// Used when the build does not define a version.
#define VELMORA_VERSION "0.0.0"
#endif

namespace velmora {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes above 0x7F can be as plain char.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  if (HasControlCharacter(url)) return false;
  const std::string lower = Lower(url.substr(0, std::min<std::size_t>(url.size(), 8)));
  for (std::string_view scheme : {"https://", "http://", "mailto:"}) {
    if (lower.starts_with(scheme)) return url.size() > scheme.size();  // something after the scheme
  }
  return false;
}

SdlDevice::SdlDevice(std::optional<std::string> languageOverride, bool hasVideo)
    : language_(ChooseSystemLanguage(languageOverride, PreferredLocales(), LocaleEnvironment::FromProcess())),
      hasVideo_(hasVideo) {
  Debug::Log("System language: " + language_);
}

std::string SdlDevice::appVersion() const { return VELMORA_VERSION; }

std::string SdlDevice::deviceModel() const {
  // The result looks like "Desktop (x86_64)"; plain "Desktop" is the fallback when uname fails.
  utsname names{};
  if (uname(&names) != 0) return "Desktop";
  return std::string("Desktop (") + names.machine + ")";
}

std::string SdlDevice::operatingSystem() const {
  utsname names{};
  if (uname(&names) != 0) return SDL_GetPlatform();
  return std::string(names.sysname) + " " + names.release;
}

std::string SdlDevice::platformName() const { return SDL_GetPlatform(); }

bool SdlDevice::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Debug::LogError("Refused to open an address that is not a web or mail address");
    return false;
  }
  // A string_view need not end in a zero byte, which SDL's C interface requires, so the text is
  // copied first.
  const std::string address(url);
  if (SDL_OpenURL(address.c_str()) != 0) {
    Debug::LogError(std::string("Could not open the address: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool SdlDevice::ShareText(std::string_view text) {
  // SDL's clipboard belongs to its video subsystem, which a headless run does not start.
  if (!hasVideo_) {
    Debug::LogWarning("Sharing needs a window (clipboard); nothing was shared");
    return false;
  }
  const std::string copy(text);
  if (SDL_SetClipboardText(copy.c_str()) != 0) {
    Debug::LogError(std::string("Could not copy the text to the clipboard: ") + SDL_GetError());
    return false;
  }
  Debug::Log("Share text copied to the clipboard");
  return true;
}

}  // namespace velmora
