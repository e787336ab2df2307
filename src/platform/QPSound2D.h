#pragma once
// The 2D sound player on the application object: one looping background
// source and effect sources by id, two of which are kept for reuse.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Audio.h"
#include "engine/Node.h"

class QPSound2D : public engine::Component {
 public:
  static constexpr int EFFECT_SOURCE_POOL_SIZE = 2;
  static constexpr float EFFECT_MIN_PLAY_TIME = 0.1f;
  static constexpr const char* audioClipPathPrefix = "Audio/";
  static constexpr const char* kMuteKey = "isSound2DMute";
  static constexpr const char* kMuteEffectKey = "isSound2DMuteSoundEffect";
  static constexpr const char* kMuteBackgroundKey = "isSound2DMuteBackground";

  struct PlayingEffectInfo {
    std::shared_ptr<engine::AudioSource> Source;
    float StartTime = 0;
    bool IsInPool = false;
    std::int32_t KeyEffectId = 0;
    bool IsPause = false;
  };

  // The player of the run, or null.
  static QPSound2D* s_instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool OnMessage(std::string_view method, const std::string& argument) override;

  // Background music by clip name under "Audio/"; the same name again changes nothing.
  static void PlayBackgroundMusic(const std::string& name, float volume);
  static void PauseBackgroundMusic();
  static void ResumeBackgroundMusic();
  static std::int32_t PlayEffect(const std::shared_ptr<const engine::AudioClip>& clip, bool loop, float volume,
                                 float delay);
  static void PlayEffectOneShot(const std::shared_ptr<const engine::AudioClip>& clip, float volume);
  static void StopEffect(std::int32_t id);
  static void StopAllEffect();
  static bool IsPlaying(std::int32_t id);
  static void PauseEffect(std::int32_t id);
  static void ResumeEffect(std::int32_t id);

  // The three mute flags (plain integer preferences, 1 = muted). Setting one
  // stores it, flushes and applies it.
  static bool Mute();
  static void Mute(bool muted);
  static bool MuteSoundEffect();
  static void MuteSoundEffect(bool muted);
  static bool MuteBackground();
  static void MuteBackground(bool muted);
  // The global listener volume (the bridge silences it around videos).
  static void SetListenerVolume(float volume);
  static float ListenerVolume();

  // Drops idle effect sources beyond the pool; runs once a second.
  void CheckEffectAudioSource();

  engine::AudioSource* bgAudioSource() const { return m_bgAudioSource.get(); }
  const std::map<std::int32_t, PlayingEffectInfo>& allEffects() const { return m_allEffectDict; }
  static const std::string& s_lastPlayingBgMusicName();

 private:
  static float Now();
  engine::AudioListener* m_audioListener = nullptr;
  std::shared_ptr<engine::AudioSource> m_bgAudioSource;
  std::int32_t m_lastEffectId = 0;
  std::map<std::int32_t, PlayingEffectInfo> m_allEffectDict;
};
