/*
 * Carries one value with a kind tag that tells which field is in use. Constructors and the Enum
 * and Of factories set tag and field together, and a receiver should check the kind before
 * reading. The plain accessors do not check: AsDouble on an Int box returns 0. As does check, and
 * answers null on a mismatch.
 */
#pragma once
// The one untyped payload of events, timers and window parameters.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace runtime {

class Box {
 public:
  enum class Kind : std::uint8_t { Null, Int, Double, Float, Flag, Text, Enum, Object };

  Box() = default;
  // Makes a literal nullptr a Null box instead of an empty Text.
  Box(std::nullptr_t) {}
  Box(std::int32_t v) : kind_(Kind::Int), int_(v) {}
  Box(double v) : kind_(Kind::Double), double_(v) {}
  Box(float v) : kind_(Kind::Float), float_(v) {}
  Box(bool v) : kind_(Kind::Flag), int_(v ? 1 : 0) {}
  Box(std::string v) : kind_(Kind::Text), text_(std::move(v)) {}
  // Without this overload a string literal would convert to bool and become a Flag.
  Box(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}

  // An enumerator keeps its number and its name, so its text form is the name.
  template <class E>
  static Box Enum(E value, std::string name) {
    Box b;
    b.kind_ = Kind::Enum;
    b.int_ = static_cast<std::int32_t>(value);
    b.text_ = std::move(name);
    b.type_ = std::type_index(typeid(E));
    return b;
  }
  template <class T>
  static Box Of(std::shared_ptr<T> object) {
    Box b;
    // An empty pointer becomes a Null box, so an Object box made here holds a real object.
    if (!object) return b;
    b.kind_ = Kind::Object;
    b.object_ = std::move(object);
    b.type_ = std::type_index(typeid(T));
    return b;
  }

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool Is(Kind k) const { return kind_ == k; }

  std::int32_t AsInt() const { return int_; }
  double AsDouble() const { return double_; }
  float AsFloat() const { return float_; }
  bool AsFlag() const { return int_ != 0; }
  const std::string& AsText() const { return text_; }
  template <class E>
  bool IsEnum() const { return kind_ == Kind::Enum && type_ == std::type_index(typeid(E)); }
  template <class E>
  E AsEnum() const { return static_cast<E>(int_); }
  template <class T>
  std::shared_ptr<T> As() const {
    // The type must match exactly, base classes excluded, because the static cast from void is
    // valid only for the stored type.
    if (kind_ != Kind::Object || type_ != std::type_index(typeid(T))) return nullptr;
    return std::static_pointer_cast<T>(object_);
  }

  // Invariant text form: "" for null, "True"/"False", general number forms.
  std::string ToString() const;

  friend bool operator==(const Box& a, const Box& b);

 private:
  Kind kind_ = Kind::Null;
  std::int32_t int_ = 0;
  double double_ = 0;
  float float_ = 0;
  std::string text_;
  std::shared_ptr<void> object_;
  std::type_index type_{typeid(void)};
};

}  // namespace runtime
