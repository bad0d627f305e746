#include "platform/curl_library.h"

#include <dlfcn.h>

#include <cstring>

namespace velmora {
namespace {

// dlsym hands back an object pointer; the function pointer is copied out of it bit for bit.
template <typename Function>
bool LookUp(void* library, const char* symbol, Function& function, std::string& missing) {
  void* address = dlsym(library, symbol);
  if (address == nullptr) {
    missing += missing.empty() ? symbol : std::string(", ") + symbol;
    return false;
  }
  static_assert(sizeof(Function) == sizeof(address));
  std::memcpy(&function, &address, sizeof(function));
  return true;
}

bool LookUpAll(void* library, CurlFunctions& f, std::string& missing) {
  bool ok = LookUp(library, "curl_global_init", f.globalInit, missing);
  ok = LookUp(library, "curl_easy_init", f.easyInit, missing) && ok;
  ok = LookUp(library, "curl_easy_setopt", f.easySetopt, missing) && ok;
  ok = LookUp(library, "curl_easy_getinfo", f.easyGetinfo, missing) && ok;
  ok = LookUp(library, "curl_easy_strerror", f.easyStrerror, missing) && ok;
  ok = LookUp(library, "curl_easy_cleanup", f.easyCleanup, missing) && ok;
  ok = LookUp(library, "curl_multi_init", f.multiInit, missing) && ok;
  ok = LookUp(library, "curl_multi_add_handle", f.multiAddHandle, missing) && ok;
  ok = LookUp(library, "curl_multi_remove_handle", f.multiRemoveHandle, missing) && ok;
  ok = LookUp(library, "curl_multi_perform", f.multiPerform, missing) && ok;
  ok = LookUp(library, "curl_multi_info_read", f.multiInfoRead, missing) && ok;
  return ok;
}

}  // namespace

std::vector<std::string> CurlLibrary::DefaultNames() { return {"libcurl.so.4", "libcurl-gnutls.so.4"}; }

std::unique_ptr<CurlLibrary> CurlLibrary::Open(std::span<const std::string> names, std::string& error) {
  error.clear();
  for (const std::string& name : names) {
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* reason = dlerror();
      error += (error.empty() ? "" : "; ") + std::string(reason != nullptr ? reason : name + ": cannot open");
      continue;
    }
    std::unique_ptr<CurlLibrary> library(new CurlLibrary());
    std::string missing;
    if (!LookUpAll(handle, library->functions_, missing)) {
      error += (error.empty() ? "" : "; ") + name + " lacks " + missing;
      dlclose(handle);
      continue;
    }
    if (library->functions_.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      // Its TLS or name-lookup parts did not start; closing it now could leave half-started state behind.
      error += (error.empty() ? "" : "; ") + name + " could not start";
      continue;
    }
    library->name_ = name;
    error.clear();
    return library;
  }
  if (names.empty()) error = "no library name to try";
  return nullptr;
}

}  // namespace velmora
