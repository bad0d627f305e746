#pragma once
// libcurl, opened with dlopen when the first web request is sent. Most starts of the game make no request,
// and linking libcurl would load it and the thirty libraries it pulls in (TLS, compression, name lookup) on
// every start. Only the functions WebRequest calls are looked up; the types and constants come from the
// headers, which describe the stable ABI of libcurl.so.4.

#include <curl/curl.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace velmora {

struct CurlFunctions {
  CURLcode (*globalInit)(long flags) = nullptr;
  CURL* (*easyInit)() = nullptr;
  CURLcode (*easySetopt)(CURL* easy, CURLoption option, ...) = nullptr;
  CURLcode (*easyGetinfo)(CURL* easy, CURLINFO info, ...) = nullptr;
  const char* (*easyStrerror)(CURLcode code) = nullptr;
  void (*easyCleanup)(CURL* easy) = nullptr;
  CURLM* (*multiInit)() = nullptr;
  CURLMcode (*multiAddHandle)(CURLM* multi, CURL* easy) = nullptr;
  CURLMcode (*multiRemoveHandle)(CURLM* multi, CURL* easy) = nullptr;
  CURLMcode (*multiPerform)(CURLM* multi, int* running) = nullptr;
  CURLMsg* (*multiInfoRead)(CURLM* multi, int* queued) = nullptr;
};

class CurlLibrary {
 public:
  // The shared object names tried in order: Debian's OpenSSL build, then its GnuTLS build (same ABI).
  static std::vector<std::string> DefaultNames();
  // The first of `names` that opens and has every function, started with curl_global_init; nullptr when
  // none does, with the reasons in `error`. The library stays loaded for the rest of the process.
  static std::unique_ptr<CurlLibrary> Open(std::span<const std::string> names, std::string& error);

  const CurlFunctions& functions() const { return functions_; }
  const std::string& name() const { return name_; }

 private:
  CurlLibrary() = default;
  CurlFunctions functions_;
  std::string name_;
};

}  // namespace velmora
