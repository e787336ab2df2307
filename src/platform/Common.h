#pragma once
// The sound facade game code calls with a key of the sound table, and build
// facts used by game code.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/Node.h"

struct ConfigSound;

class Common {
 public:
  static bool IsAuditPackage() { return false; }

  static constexpr const char* s_default_audio_path = "Audio/";

  // The effect id, or -1 (switched off, unknown key, excluded, no clip).
  static std::int32_t PlaySoundEffect(const std::string& soundKey);
  static void PlaySoundEffectOneShot(const std::string& soundKey);
  // By sound key: the effect last started under it.
  static bool IsPlaySoundEffect(const std::string& soundKey);
  static void StopSoundEffect(const std::string& soundKey);
  static void PauseEffect(const std::string& soundKey);
  static void ResumeEffect(const std::string& soundKey);
  // By effect id.
  static bool IsPlaySoundEffect(std::int32_t effectId);
  static void StopSoundEffect(std::int32_t effectId);
  static void PauseEffect(std::int32_t effectId);
  static void ResumeEffect(std::int32_t effectId);
  // Background music from the key's clip names, while music is on.
  static void PlayBackground(const std::string& soundKey);

  static const std::map<std::string, std::int32_t>& s_soundIds();
  static const std::optional<std::string>& s_localization_audio_path();

 private:
  static std::int32_t PlaySoundEffect(const std::string& soundKey, float delay, bool loop, float volume, bool oneShot,
                                      const ConfigSound& row);
};

// Plays the button sound on every click of the button on its object.
class ButtonSoundEffect : public engine::Component {
 public:
  enum class ButtonType : std::int32_t { Nomal = 0 };
  static constexpr const char* kSoundKey = "SFX:button";

  void Start() override;
  // "type": 0 or "Nomal".
  void Load(const nlohmann::json& fields) override;
  void OnClick();

  ButtonType type = ButtonType::Nomal;
};
