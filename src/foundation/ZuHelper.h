#pragma once
// The game's static helpers: display forms of amounts and durations, list
// texts, column reads by name, the play-time total and game-event forwarding.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "runtime/Box.h"
#include "runtime/DateTime.h"

namespace engine {
class Animator;
class Image;
class Node;
}  // namespace engine

class ZuHelper {
 public:
  // ---- amount strings and display forms

  // "kmbtqQsSondEFGHIJKLMNOBQRST" nine times: one letter per three digits.
  static const std::string suffixAllCharacter;
  inline static const std::string formatConvert = "{0}.{1}{2}";
  static constexpr int strlen = 3;
  static constexpr int characterStartIndex = 0;
  static constexpr int characterDecimalsLength = 1;

  // Short number form (12345 shows as 12.3k); "0" for a null or empty text.
  static std::string TryStringToString(const std::optional<std::string>& newValue);
  // False, with "0", for a null or empty text.
  static bool TryStringToString(const std::optional<std::string>& newValue, std::string& targetValue);
  // The short form, and the one-decimal form (10045 shows as 10.0k), of a double's general text.
  static bool TryDoubleToString_NotDecimals(double doubleValue, std::string& stringValue);
  static bool TryDoubleToString(double doubleValue, std::string& stringValue);

  // Sum of integer texts of any length; an entry that is not one counts 0 (logged).
  static std::optional<std::string> Adding(const std::optional<std::vector<std::string>>& listValue);
  // Entry points kept for the class's shape; they compute nothing.
  static std::optional<std::string> Mathf_CharacterToAdd(const std::optional<std::string>& valueThis,
                                                         const std::optional<std::string>& valueAdd, bool isIntMathf);
  static std::optional<std::string> Mathg_CharacterToSubtract(const std::optional<std::string>& valueThis,
                                                              const std::optional<std::string>& valueSubtract);
  static std::optional<std::string> Mathg_CharacterToMultiply(const std::optional<std::string>& valueThis,
                                                              const std::optional<std::string>& valueMultiply);
  static std::optional<std::string> Mathg_CharacterToDivide(const std::optional<std::string>& valueThis,
                                                            const std::optional<std::string>& valueDivide);

  // ---- durations, clock and date texts

  // "d", "h", "m", "s"; built on first read and kept for the run.
  static const std::vector<std::string>& GetTimeString();
  // "1d2h5s"; false with null for a negative time or one under a second.
  static bool TryTimeDoubleToString_Common(double time, std::optional<std::string>& targetValue);
  // The first eight characters of the span text: 75 gives "00:01:15".
  static std::string TryTimeFloatToString(float time);
  static std::string TryDateTimeToString(const runtime::DateTime& dateTime);
  // The zero date when the text does not parse.
  static runtime::DateTime TryStringToDateTime(const std::optional<std::string>& dateTime);

  // ---- UTF-8

  // Ill-formed sequences become U+FFFD.
  static std::string BytesToString(const std::vector<std::uint8_t>& value);
  static std::vector<std::uint8_t> ToBytes(const std::string& value);
  static std::vector<std::uint8_t> GetBytes(const std::string& source);

  // ---- list texts

  // The first ';'-separated part that begins with the key, with every
  // occurrence of the key removed; a text without ';' is never searched.
  static bool GetValue(const std::optional<std::string>& value, const std::optional<std::string>& key,
                       std::optional<std::string>& targetValue);
  // Every ';'-separated part, empty ones included.
  static bool TryStringToListString(const std::optional<std::string>& value, std::vector<std::string>& listValue);
  // "0,chapter:1.1;6,chapter:1.2" -> {0: chapter:1.1, 6: chapter:1.2}; bad parts are logged and skipped.
  static bool TryStringToStringDic(const std::optional<std::string>& value,
                                   std::optional<std::map<std::int32_t, std::string>>& dicValue);
  template <class Map>
  static bool TryDictionaryToValue(const Map& dictionary, const std::optional<std::string>& type,
                                   std::optional<std::string>& value);
  // One of the ':'-separated alternatives, drawn with the engine's generator.
  static std::optional<std::string> Random(const std::optional<std::string>& value);

  // ---- column reads by name (rows declare ASHGROVE_COLUMNS or supply Columns())

  template <class Row>
  static bool TryVariableValue(const Row* classObj, std::string_view fieldName, runtime::Box& targetValue);
  template <class Row>
  static bool GetVariableValue(const Row* classObj, std::string_view fieldName, runtime::Box& targetValue);
  template <class Row>
  static bool GetVariableValue(const Row* classObj, std::string_view fieldName,
                               std::optional<std::string>& targetValue);
  template <class Row>
  static bool GetVariableValue(const Row* classObj, std::string_view fieldName, std::int32_t& targetValue);
  template <class Row>
  static bool GetVariableValue(const Row* classObj, std::string_view fieldName, float& targetValue);

  inline static const std::string animatorBlendName = "playBlend";
  // Carrier data and local network both count as reachable.
  static bool IsNetworkReachable();

  // ---- animation and interface

  // Resets every trigger of the animator's controller that is set.
  static void ResetAllTriggers(engine::Animator* animator);
  // The UI sprite of that name on the image; false, image untouched, when there is none.
  static bool SetUISprite(engine::Image* image, const std::string& spriteName);
  // Lays out the node's subtree now, when the node is active.
  static void ForceRebuildLayoutImmediate(engine::Node* rect);

  // ---- play-time total and game events

  // The resume mark: engine seconds at the last StartRecordTime (0 until then).
  static double curTime();
  static void StartRecordTime();
  // The stored total, or 0 when nothing (or no number) is stored.
  static double GetLocalData_AccumulativeTime();
  // Engine seconds since the mark plus the stored total.
  static double GetCurAccumulativeTime();
  static void SaveLocalData_AccumulativeTime();
  // Hands the event to the tracking client unchanged.
  static void GfTack(const std::string& gf_event_name, const std::vector<runtime::Box>& param);

  // The failure texts of the column reads, worded as the game's log readers expect them.
  inline static const std::string kNullReferenceText = "Object reference not set to an instance of an object.";
  inline static const std::string kInvalidCastText = "Specified cast is not valid.";

 private:
  static std::vector<std::string> GetLasetIndexOf(const std::string& value);
  static bool GetCharacterSuffix(int cahracterLength, std::string& suffix);
  static bool ConvertString_NotDecimals(const std::string& value, std::string& shown);
  static bool ConvertString(const std::string& number, std::string& shown);
};

template <class Map>
bool ZuHelper::TryDictionaryToValue(const Map& dictionary, const std::optional<std::string>& type,
                                    std::optional<std::string>& value) {
  value.reset();
  if (type) {
    auto it = dictionary.find(*type);
    if (it != dictionary.end()) {
      value = it->second;
      return true;
    }
  }
  engine::Log::Error("not get TryDictionaryToValue ! because type:<" + type.value_or("") + "> error !");
  return false;
}

template <class Row>
bool ZuHelper::TryVariableValue(const Row* classObj, std::string_view fieldName, runtime::Box& targetValue) {
  if (classObj != nullptr && Row::Columns().Read(*classObj, fieldName, targetValue)) return true;
  targetValue = runtime::Box(std::int32_t{0});
  engine::Log::Error(kNullReferenceText);
  return false;
}

template <class Row>
bool ZuHelper::GetVariableValue(const Row* classObj, std::string_view fieldName, runtime::Box& targetValue) {
  targetValue = runtime::Box();
  return TryVariableValue(classObj, fieldName, targetValue);
}

template <class Row>
bool ZuHelper::GetVariableValue(const Row* classObj, std::string_view fieldName,
                                std::optional<std::string>& targetValue) {
  targetValue.reset();
  runtime::Box v;
  if (!TryVariableValue(classObj, fieldName, v)) return false;
  if (v.IsNull()) {
    engine::Log::Error(kNullReferenceText);
    return false;
  }
  targetValue = v.ToString();
  return true;
}

template <class Row>
bool ZuHelper::GetVariableValue(const Row* classObj, std::string_view fieldName, std::int32_t& targetValue) {
  targetValue = 0;
  runtime::Box v;
  if (!TryVariableValue(classObj, fieldName, v)) return false;
  if (!v.Is(runtime::Box::Kind::Int)) {
    engine::Log::Error(kInvalidCastText);
    return false;
  }
  targetValue = v.AsInt();
  return true;
}

template <class Row>
bool ZuHelper::GetVariableValue(const Row* classObj, std::string_view fieldName, float& targetValue) {
  targetValue = 0.0f;
  runtime::Box v;
  if (!TryVariableValue(classObj, fieldName, v)) return false;
  if (!v.Is(runtime::Box::Kind::Float)) {
    engine::Log::Error(kInvalidCastText);
    return false;
  }
  targetValue = v.AsFloat();
  return true;
}
