/*
 * Checks, repairs and measures UTF-8 text. SequenceAt is the shared step: it classifies the bytes
 * at one position, and validation, decoding and prefix cutting walk the text by the length it
 * returns or by the ill-formed part it reports. The UTF-16 functions count code units without
 * converting the text, a four-byte sequence counting as two. AppendUtf8 goes the other way, from
 * code point to bytes, and EscapeControlBytes works on single bytes regardless of encoding.
 */
#include "runtime/Utf8.h"

namespace runtime {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence starting at i, or 0 with `consumed` set
// to the maximal ill-formed subpart to replace.
std::size_t SequenceAt(std::string_view s, std::size_t i, std::size_t& consumed) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return 1;
  std::size_t need;
  // Bounds for the next continuation byte. Some lead bytes narrow them for the first one only,
  // which is how overlong forms such as E0 80 80 are refused.
  unsigned char lo = 0x80, hi = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    need = 1;
  } else if (b == 0xE0) {
    need = 2;
    lo = 0xA0;
  } else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
    need = 2;
  } else if (b == 0xED) {
    need = 2;
    hi = 0x9F;  // no surrogates
  } else if (b == 0xF0) {
    need = 3;
    lo = 0x90;
  } else if (b >= 0xF1 && b <= 0xF3) {
    need = 3;
  } else if (b == 0xF4) {
    need = 3;
    hi = 0x8F;  // nothing past U+10FFFF
  } else {
    // A stray continuation byte, or a lead byte that cannot start a valid sequence, is replaced on
    // its own.
    consumed = 1;
    return 0;
  }
  std::size_t j = i + 1;
  for (std::size_t k = 0; k < need; ++k, ++j) {
    if (j >= s.size()) break;
    const auto c = static_cast<unsigned char>(s[j]);
    if (c < lo || c > hi) break;
    lo = 0x80;
    hi = 0xBF;
  }
  if (j - i == need + 1) return need + 1;
  // At least the lead byte is counted, so callers move forward. For E2 82 41 this is 2: one
  // replacement covers the cut-off sequence, and the 41 is read afresh.
  consumed = j - i;
  return 0;
}

}  // namespace

bool Utf8IsValid(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t consumed = 0;
    const std::size_t n = SequenceAt(bytes, i, consumed);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string Utf8Decode(std::string_view bytes) {
  std::string out;
  // Only a starting size: a single bad byte grows into the three bytes of the replacement
  // character.
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t consumed = 0;
    const std::size_t n = SequenceAt(bytes, i, consumed);
    if (n == 0) {
      out.append(kReplacement);
      i += consumed;
    } else {
      out.append(bytes.substr(i, n));
      i += n;
    }
  }
  return out;
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    // Counts lead bytes and passes over continuation bytes without validating, so the result
    // agrees with Utf16Prefix only for well-formed text.
    if (b < 0x80 || (b >= 0xC0 && b < 0xF0)) {
      units += 1;
    } else if (b >= 0xF0) {
      units += 2;
    }
  }
  return units;
}

bool Utf16Prefix(std::string_view text, std::size_t units, std::string& prefix) {
  prefix.clear();
  std::string out;
  std::size_t taken = 0;
  std::size_t i = 0;
  while (taken < units) {
    // The text is shorter than the requested units; prefix stays empty, because the partial result
    // is held in out.
    if (i >= text.size()) return false;
    std::size_t consumed = 0;
    std::size_t n = SequenceAt(text, i, consumed);
    if (n == 0) {
      // Not well-formed: count the replacement character it decodes to.
      out.append(kReplacement);
      i += consumed;
      ++taken;
      continue;
    }
    if (n == 4) {
      // Only one unit is left for a character that needs two, so the cut falls inside its
      // surrogate pair.
      if (units - taken == 1) {
        out.append(kReplacement);  // the high surrogate alone
        taken = units;
        break;
      }
      taken += 2;
    } else {
      taken += 1;
    }
    out.append(text.substr(i, n));
    i += n;
  }
  prefix = std::move(out);
  return true;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
  // Surrogates and values past the Unicode range have no valid encoding, so the replacement
  // character keeps the output well-formed.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    out.append(kReplacement);
  } else if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // Four, six and six bits go into three bytes: 20AC becomes E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string EscapeControlBytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    // Unsigned comparison matters: where char is signed, bytes from 0x80 up would be negative and
    // be escaped as control bytes. They pass through, as does a backslash, so the escaping cannot
    // be reversed unambiguously.
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0) {
      out += "\\0";
    } else if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace runtime
