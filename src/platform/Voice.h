#pragma once
// The player's two sound switches, music and sound effects, kept as plain
// preferences, and the background music that follows the music switch.
#include <string>

class Voice {
 public:
  static constexpr const char* voice = "GameSetting_voice";
  static constexpr const char* music = "GameSetting_music";
  static constexpr const char* BgMusicName = "Common:bg";

  static bool GetVoice();
  static void SetVoice(bool on);
  static bool GetMusic();
  // With actNow the music follows the new value at once.
  static void SetMusic(bool able, bool DoMusic);
  // Starts the background music the first time, later resumes it when paused; only while music is on.
  static void PlayBgMusic();
  static void PauseBackMusic();

  static bool IsPlayingBackMusic();
  static bool IsPauseBackMusic();
};
