// List texts, UTF-8 conversions and the engine queries of the helper.
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/ZuHelper.h"
#include "runtime/NumberText.h"
#include "runtime/Utf8.h"

namespace {

// Every part between separators, empty ones included.
std::vector<std::string> Split(const std::string& text, char separator) {
  // The result holds at least one part, so callers may read element 0 without a test: an empty
  // text gives one empty part, and "a;;b" gives "a", "" and "b".
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

// The text to remove must not be empty, since find would then match at the same place without end.
// The search goes on from the cut, so a match formed by the join stays: "aabb" without "ab" leaves
// "ab".
void RemoveAll(std::string& text, const std::string& what) {
  std::size_t at = 0;
  while ((at = text.find(what, at)) != std::string::npos) text.erase(at, what.size());
}

}  // namespace

// Takes the first part that starts with key and cuts key out of it wherever it occurs:
// "gold5;gem7" with "gem" gives "7". A value without a semicolon is refused even if it starts with
// key, and two errors are logged for it.
bool ZuHelper::GetValue(const std::optional<std::string>& value, const std::optional<std::string>& key,
                        std::optional<std::string>& targetValue) {
  targetValue.reset();
  const bool bothGiven = value && !value->empty() && key && !key->empty();
  if (bothGiven) {
    if (value->find(';') != std::string::npos) {
      for (std::string& part : Split(*value, ';')) {
        if (part.starts_with(*key)) {
          RemoveAll(part, *key);
          targetValue = std::move(part);
          return true;
        }
      }
    } else {
      engine::Log::Error("字符分解失败！");
    }
  }
  engine::Log::Error("<" + key.value_or("") + ">--<" + value.value_or("") + ">内容查找失败！");
  return false;
}

bool ZuHelper::TryStringToListString(const std::optional<std::string>& value, std::vector<std::string>& listValue) {
  listValue.clear();
  if (!value || value->empty()) {
    engine::Log::Error("字符为空！");
    return false;
  }
  listValue = Split(*value, ';');
  return true;
}

// True means only that value had text. Parts that cannot be read are logged and skipped, so the
// map may be empty, while false goes with nullopt. "1,a;2,b;1,c" gives 1 to a and 2 to b, and its
// last part is logged.
bool ZuHelper::TryStringToStringDic(const std::optional<std::string>& value,
                                    std::optional<std::map<std::int32_t, std::string>>& dicValue) {
  dicValue.reset();
  if (!value || value->empty()) return false;
  const std::vector<std::string> parts = Split(*value, ';');
  dicValue.emplace();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::vector<std::string> pieces = Split(parts[i], ',');
    std::int32_t id = 0;
    // A part without its text is skipped like one without its number, and
    // a repeated number keeps its first text.
    if (runtime::TryParseInt32(pieces[0], id) && pieces.size() >= 2 && dicValue->count(id) == 0) {
      // Text after a second comma is dropped: "1,a,b" stores "a".
      dicValue->emplace(id, pieces[1]);
      continue;
    }
    engine::Log::Error("cacheList.Length <" + std::to_string(parts.size()) + "> -- index<" + std::to_string(i) +
                       "> -- " + pieces[0] + " -- " + *value);
  }
  return true;
}

// Picks one of the choices between colons. A text without a colon, or a call while no engine
// exists, gives value back unchanged.
std::optional<std::string> ZuHelper::Random(const std::optional<std::string>& value) {
  if (!value || value->find(':') == std::string::npos) return value;
  std::vector<std::string> pieces = Split(*value, ':');
  if (!engine::Engine::HasCurrent()) return value;
  // The index is used below without a check, so this relies on Range leaving out its upper bound.
  const std::int32_t index = engine::Engine::Current().Random().Range(0, static_cast<std::int32_t>(pieces.size()));
  return pieces[static_cast<std::size_t>(index)];
}

bool ZuHelper::IsNetworkReachable() {
  // With no engine the answer is false; the test comes first because the second half needs a
  // current engine.
  return engine::Engine::HasCurrent() &&
         engine::Engine::Current().Reachability() != engine::Reachability::NotReachable;
}

std::string ZuHelper::BytesToString(const std::vector<std::uint8_t>& value) {
  return runtime::Utf8Decode(std::string_view(reinterpret_cast<const char*>(value.data()), value.size()));
}

std::vector<std::uint8_t> ZuHelper::ToBytes(const std::string& value) {
  // Texts are UTF-8 already; an ill-formed one is written with replacement
  // characters, as a UTF-8 encoder produces for broken input.
  const std::string text = runtime::Utf8IsValid(value) ? value : runtime::Utf8Decode(value);
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::uint8_t> ZuHelper::GetBytes(const std::string& source) { return ToBytes(source); }
