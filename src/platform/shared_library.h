#pragma once
// A shared object opened while the program runs (dlopen) instead of linked, for libraries that most runs
// never use: each one linked costs every start its loading and symbol binding. Once opened it stays loaded
// for the rest of the process, so the functions looked up in it never dangle.

#include <cstring>
#include <memory>
#include <string>

namespace velmora {

class SharedLibrary {
 public:
  // Nullptr when `name` cannot be opened, with the loader's reason in `error`.
  static std::unique_ptr<SharedLibrary> Open(const std::string& name, std::string& error);

  // Looks up `symbol` into `function`; false (and the symbol appended to `missing`) when it is not there.
  template <typename Function>
  bool Find(const char* symbol, Function& function, std::string& missing) const {
    void* address = Address(symbol);
    if (address == nullptr) {
      missing += missing.empty() ? symbol : std::string(", ") + symbol;
      return false;
    }
    static_assert(sizeof(Function) == sizeof(address));
    std::memcpy(&function, &address, sizeof(function));  // an object pointer to a function pointer, bit for bit
    return true;
  }

  const std::string& name() const { return name_; }

 private:
  SharedLibrary(void* handle, std::string name) : handle_(handle), name_(std::move(name)) {}
  void* Address(const char* symbol) const;

  void* handle_;
  std::string name_;
};

}  // namespace velmora
