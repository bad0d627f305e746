/*
 * Turns a list of shared object names into one started libcurl with a filled table of function
 * pointers. Open takes each name through loading, symbol lookup and global init; a failure at one
 * stage adds its reason to a joined text and moves on to the next name.
 */
#include "platform/curl_library.h"

#include "platform/shared_library.h"

namespace velmora {
namespace {

bool FindAll(const SharedLibrary& library, CurlFunctions& f, std::string& missing) {
  // Each later lookup stands left of && so that it still runs after an earlier one has failed.
  bool ok = library.Find("curl_global_init", f.globalInit, missing);
  ok = library.Find("curl_easy_init", f.easyInit, missing) && ok;
  ok = library.Find("curl_easy_setopt", f.easySetopt, missing) && ok;
  ok = library.Find("curl_easy_getinfo", f.easyGetinfo, missing) && ok;
  ok = library.Find("curl_easy_strerror", f.easyStrerror, missing) && ok;
  ok = library.Find("curl_easy_cleanup", f.easyCleanup, missing) && ok;
  ok = library.Find("curl_multi_init", f.multiInit, missing) && ok;
  ok = library.Find("curl_multi_add_handle", f.multiAddHandle, missing) && ok;
  ok = library.Find("curl_multi_remove_handle", f.multiRemoveHandle, missing) && ok;
  ok = library.Find("curl_multi_perform", f.multiPerform, missing) && ok;
  ok = library.Find("curl_multi_info_read", f.multiInfoRead, missing) && ok;
  return ok;
}

void Append(std::string& errors, const std::string& error) { errors += (errors.empty() ? "" : "; ") + error; }

}  // namespace

std::vector<std::string> CurlLibrary::DefaultNames() { return {"libcurl.so.4", "libcurl-gnutls.so.4"}; }

std::unique_ptr<CurlLibrary> CurlLibrary::Open(std::span<const std::string> names, std::string& error) {
  std::string errors;
  for (const std::string& name : names) {
    std::string openError;
    std::unique_ptr<SharedLibrary> shared = SharedLibrary::Open(name, openError);
    if (!shared) {
      Append(errors, openError);
      continue;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<CurlLibrary> library(new CurlLibrary());
    std::string missing;
    if (!FindAll(*shared, library->functions_, missing)) {
      Append(errors, name + " lacks " + missing);
      continue;
    }
    // Must succeed before the table is handed out, since libcurl needs its global init before
    // other calls.
    if (library->functions_.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      Append(errors, name + " could not start");
      continue;
    }
    library->name_ = name;
    error.clear();
    // The pointers outlive `shared`, which ends here, so SharedLibrary must not unload the object
    // when destroyed.
    return library;
  }
  error = names.empty() ? "no library name to try" : errors;
  return nullptr;
}

}  // namespace velmora
