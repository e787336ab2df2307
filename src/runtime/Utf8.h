#pragma once
// UTF-8 texts. Game texts count characters in UTF-16 code units, so a
// character outside the basic plane counts twice.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace runtime {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool Utf8IsValid(std::string_view bytes);

// Decodes bytes as UTF-8 into a well-formed text: every maximal ill-formed
// subsequence becomes one U+FFFD, as standard decoders do.
std::string Utf8Decode(std::string_view bytes);

// Length of a well-formed text in UTF-16 code units.
std::size_t Utf16Length(std::string_view text);

// The first `units` UTF-16 code units of a well-formed text, as UTF-8. A pair
// cut in half leaves a lone surrogate, which UTF-8 writes as U+FFFD. False
// (out cleared) when the text is shorter than that.
bool Utf16Prefix(std::string_view text, std::size_t units, std::string& prefix);

// Appends a code point as UTF-8; surrogates and values past U+10FFFF become U+FFFD.
void AppendUtf8(std::string& out, std::uint32_t codePoint);

// The bytes with every control byte written out, so that a message shows all
// of a text however it came: NUL as \0, the others (and DEL) as \xNN.
std::string EscapeControlBytes(std::string_view bytes);

}  // namespace runtime
