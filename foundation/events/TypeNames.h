#pragma once
// Readable C++ type names for log lines: the demangled name of a type
// ("int", "float", "ns::PopupManager"), with std::string written as
// "std::string" instead of its long library spelling.

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <type_traits>
#include <typeinfo>

class TypeNames {
 public:
  TypeNames() = delete;

  template <class T>
  static std::string Of() {
    if constexpr (std::is_same_v<T, std::string>)
      return "std::string";
    else
      return Demangle(typeid(T).name());
  }

  static std::string Demangle(const char* mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && readable) ? readable : mangled;
    std::free(readable);
    return name;
  }
};
