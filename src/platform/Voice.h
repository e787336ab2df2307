#pragma once
// The music and sound-effect switches of the sound layer.
class Voice {
 public:
  static void SetMusic(bool on, bool actNow);
  static void SetVoice(bool on);
  static void PlayBgMusic();
};
