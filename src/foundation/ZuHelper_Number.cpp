// Amount display forms and the sum of integer texts.
#include <algorithm>
#include <string_view>

#include "engine/Log.h"
#include "foundation/ComputeStringInt.h"
#include "foundation/ZuHelper.h"
#include "runtime/NumberText.h"
#include "runtime/Utf8.h"

namespace {

// The 27 letters repeated nine times give 243 suffixes. A text of 85 characters therefore shows
// "k" again, like one of 4, so a shortened amount cannot be read back to one value.
std::string NineTimes(std::string_view letters) {
  std::string s;
  for (int i = 0; i < 9; ++i) s.append(letters);
  return s;
}

// Texts are cut by character, not by byte. Amounts are ASCII, where the
// two agree; other texts get the offsets of each character's first byte.
class Characters {
 public:
  // The text is viewed, not copied, so it must outlive this object. It must also be well-formed
  // UTF-8, because characters are counted by their first bytes; the callers decode ill-formed
  // texts beforehand.
  explicit Characters(std::string_view text) : text_(text) {
    for (char c : text) {
      if (static_cast<unsigned char>(c) >= 0x80) {
        ascii_ = false;
        break;
      }
    }
    if (!ascii_) {
      for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character; the others start one.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts_.push_back(i);
      }
    }
  }
  int Count() const { return static_cast<int>(ascii_ ? text_.size() : starts_.size()); }
  // Byte offset of character k (k == Count() gives the end).
  std::size_t Start(int k) const {
    if (ascii_) return static_cast<std::size_t>(k);
    return k < Count() ? starts_[static_cast<std::size_t>(k)] : text_.size();
  }
  // A count that runs past the end is cut to the text, but from must not exceed Count(), since
  // substr throws for a start beyond the end.
  std::string_view Sub(int from, int count) const {
    const std::size_t b = Start(from);
    return text_.substr(b, Start(from + count) - b);
  }

 private:
  std::string_view text_;
  bool ascii_ = true;
  std::vector<std::size_t> starts_;
};

// A text may hold ill-formed UTF-8; such a text is read as a decoder would show it.
std::string WellFormed(const std::string& text) {
  return runtime::Utf8IsValid(text) ? text : runtime::Utf8Decode(text);
}

const std::string kFormatFailure = "Input string was not in a correct format.";
const std::string kSuffixFailure = "Index and length must refer to a location within the string.";

}  // namespace

const std::string ZuHelper::suffixAllCharacter = NineTimes("kmbtqQsSondEFGHIJKLMNOBQRST");

// Splits at the last point, so "1.2.3" gives "1.2" and "3". A text without a point gives a single
// element, which is how ConvertString tells the two cases apart.
std::vector<std::string> ZuHelper::GetLasetIndexOf(const std::string& value) {
  const std::size_t dot = value.rfind('.');
  if (dot == std::string::npos) return {value};
  return {value.substr(0, dot), value.substr(dot + 1)};
}

bool ZuHelper::GetCharacterSuffix(int cahracterLength, std::string& suffix) {
  suffix.clear();
  // Lengths 4 to 6 give index 0 and 7 to 9 give 1. Division truncates toward zero, so lengths 2
  // and 3 would also give 0; hence the separate test for less than 4. The longest length accepted
  // is 732, with index 242.
  const int index = (cahracterLength - 4) / 3;
  if (cahracterLength < 4 || index >= static_cast<int>(suffixAllCharacter.size())) {
    engine::Log::Error(kSuffixFailure);
    return false;
  }
  suffix = suffixAllCharacter.substr(static_cast<std::size_t>(index), 1);
  return true;
}

// Shortens an amount to its leading characters and a suffix, and leaves "0" in shown on failure.
// Unlike ConvertString it parses short texts as numbers, so a short text that is no number is
// refused.
bool ZuHelper::ConvertString_NotDecimals(const std::string& value, std::string& shown) {
  shown = "0";
  const bool valid = runtime::Utf8IsValid(value);
  const std::string decoded = valid ? std::string() : runtime::Utf8Decode(value);
  const std::string_view text = valid ? std::string_view(value) : std::string_view(decoded);
  // Without a point rfind gives npos, which as a count takes the whole text.
  const std::string_view integer = text.substr(0, text.rfind('.'));
  const Characters chars(integer);
  const int n = chars.Count();
  if (n < 4) {
    float f = 0;
    // The whole text is parsed here, decimals included, though only the part before the point was
    // counted: "999.5" has n = 3 and shows "999.5". The format rounds to two decimals, where
    // ConvertString cuts.
    if (!runtime::TryParseFloat(text, f)) {
      engine::Log::Error(kFormatFailure);
      return false;
    }
    shown = runtime::FormatText(f, "0.##");
    return true;
  }
  std::string suffix;
  if (!GetCharacterSuffix(n, suffix)) return false;
  // The remainder is the size of the leading group, and a remainder of 0 means a full group, so k
  // is at least 1. strlen has to agree with the 3 in GetCharacterSuffix, or digits and suffix
  // would not match; with 3, n = 5 gives k = 2.
  const int k = n % strlen == 0 ? strlen : n % strlen;
  shown.assign(chars.Sub(characterStartIndex, k));
  const std::string_view next = chars.Sub(k, characterDecimalsLength);
  // A lone zero is left out with its point, so 1000 shows no decimal; ConvertString keeps it.
  if (next != "0") {
    shown.push_back('.');
    shown.append(next);
  }
  shown.append(suffix);
  return true;
}

bool ZuHelper::ConvertString(const std::string& number, std::string& shown) {
  shown = "0";
  const std::string text = WellFormed(number);
  const std::vector<std::string> parts = GetLasetIndexOf(text);
  const Characters chars(parts[0]);
  const int n = chars.Count();
  // Longer integer parts are cut, not rounded, and the digits after the original point are
  // ignored.
  if (n > 3) {
    std::string suffix;
    if (!GetCharacterSuffix(n, suffix)) return false;
    const int k = n % strlen == 0 ? strlen : n % strlen;
    // formatConvert: "{0}.{1}{2}"
    shown.assign(chars.Sub(characterStartIndex, k));
    shown.push_back('.');
    shown.append(chars.Sub(k, characterDecimalsLength));
    shown.append(suffix);
    return true;
  }
  // A short text without a point comes back as it is, without a test that it is a number.
  if (parts.size() == 1) {
    shown = text;
    return true;
  }
  // Cut two characters after the last point, without rounding.
  const Characters frac(parts[1]);
  // "12.349" becomes "12.34". The min keeps the count within a fraction shorter than two
  // characters, so "12.3" stays as it is.
  shown = parts[0] + "." + std::string(frac.Sub(0, std::min(2, frac.Count())));
  return true;
}

std::string ZuHelper::TryStringToString(const std::optional<std::string>& newValue) {
  std::string shown;
  // The result is dropped on purpose of the signature: a missing or refused value shows as "0",
  // which the other overload sets first.
  TryStringToString(newValue, shown);
  return shown;
}

bool ZuHelper::TryStringToString(const std::optional<std::string>& newValue, std::string& targetValue) {
  targetValue = "0";
  if (!newValue || newValue->empty()) return false;
  return ConvertString_NotDecimals(*newValue, targetValue);
}

bool ZuHelper::TryDoubleToString_NotDecimals(double doubleValue, std::string& stringValue) {
  // The conversion's result is not passed on. The caller gets true in both cases, and "0" as the
  // text when the conversion fails.
  ConvertString_NotDecimals(runtime::GeneralText(doubleValue), stringValue);
  return true;
}

bool ZuHelper::TryDoubleToString(double doubleValue, std::string& stringValue) {
  ConvertString(runtime::GeneralText(doubleValue), stringValue);
  return true;
}

// Entries that are not whole numbers are logged and left out, so "5", "x" and "7" give "12". Only
// a missing list gives nullopt; an empty one still gives the text of a sum.
std::optional<std::string> ZuHelper::Adding(const std::optional<std::vector<std::string>>& listValue) {
  if (!listValue) {
    engine::Log::Error("传入的list为null");
    return std::nullopt;
  }
  Sqrt::Integer sum;
  for (const std::string& entry : *listValue) {
    Sqrt::Integer v;
    if (Sqrt::ParseWholeNumber(entry, v)) {
      sum += v;
    } else {
      engine::Log::Error("<" + entry + ">字符转化失败！");
    }
  }
  return Sqrt::IntegerText(sum);
}

std::optional<std::string> ZuHelper::Mathf_CharacterToAdd(const std::optional<std::string>&,
                                                          const std::optional<std::string>&, bool) {
  return std::nullopt;
}
std::optional<std::string> ZuHelper::Mathg_CharacterToSubtract(const std::optional<std::string>&,
                                                               const std::optional<std::string>&) {
  return std::nullopt;
}
std::optional<std::string> ZuHelper::Mathg_CharacterToMultiply(const std::optional<std::string>&,
                                                               const std::optional<std::string>&) {
  return std::nullopt;
}
std::optional<std::string> ZuHelper::Mathg_CharacterToDivide(const std::optional<std::string>&,
                                                             const std::optional<std::string>&) {
  return std::nullopt;
}
