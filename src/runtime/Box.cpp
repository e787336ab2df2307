/*
 * Turns a Box into text and compares two of them, each time switching on the kind to pick the
 * field that counts.
 */
#include "runtime/Box.h"

#include "runtime/NumberText.h"

namespace runtime {

std::string Box::ToString() const {
  switch (kind_) {
    case Kind::Null: return "";
    case Kind::Int: return std::to_string(int_);
    case Kind::Double: return GeneralText(double_);
    case Kind::Float: return GeneralText(float_);
    case Kind::Flag: return int_ ? "True" : "False";
    case Kind::Text:
    case Kind::Enum: return text_;
    case Kind::Object: return type_.name();
  }
  return "";
}

bool operator==(const Box& a, const Box& b) {
  // Values are not converted across kinds: Int 1 equals neither Double 1.0 nor a true Flag.
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case Box::Kind::Null: return true;
    case Box::Kind::Int:
    case Box::Kind::Flag: return a.int_ == b.int_;
    case Box::Kind::Double: return a.double_ == b.double_;
    case Box::Kind::Float: return a.float_ == b.float_;
    case Box::Kind::Text: return a.text_ == b.text_;
    // The enumerator's name is ignored.
    case Box::Kind::Enum: return a.type_ == b.type_ && a.int_ == b.int_;
    // Objects compare by identity, not by content.
    case Box::Kind::Object: return a.object_ == b.object_;
  }
  return false;
}

}  // namespace runtime
