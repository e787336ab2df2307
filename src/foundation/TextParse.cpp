/*
 * Trims and lower-cases a copy of the text, then accepts two words only; "1", "yes" or a blank
 * text gives none, which callers can tell from false.
 */
#include "foundation/TextParse.h"

#include <cctype>
#include <string>

std::optional<bool> ParseFlag(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}
