/*
 * Turns a std::type_info into readable text by demangling it and then cutting off the namespace
 * prefix.
 */
#pragma once
// The simple name of a type, without its namespaces ("CardManager" for Card::CardManager).
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

inline std::string QualifiedTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

inline std::string SimpleTypeName(const std::type_info& type) {
  std::string full = QualifiedTypeName(type);
  const auto lt = full.find('<');
  // The search for "::" stops at the first '<', so namespaces inside template arguments are not
  // mistaken for the type's own: a::B<c::D> becomes B<c::D>.
  const auto cut = full.rfind("::", lt == std::string::npos ? std::string::npos : lt);
  return cut == std::string::npos ? full : full.substr(cut + 2);
}

template <class T>
std::string SimpleTypeName() {
  return SimpleTypeName(typeid(T));
}

}  // namespace engine
