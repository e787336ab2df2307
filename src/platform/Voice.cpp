/*
 * Keeps the two sound switches as "1" or "0" in GameSetting, where an unset switch counts as on,
 * and lets one background track follow the music switch. Two process-wide flags, started and
 * paused, decide whether a play request starts the track, resumes it or does nothing. Switching
 * music off and on again therefore continues the track instead of starting it anew.
 */
#include "platform/Voice.h"

#include "engine/Log.h"
#include "foundation/CallRecord.h"
#include "foundation/GameSetting.h"
#include "foundation/Singleton.h"
#include "platform/Common.h"
#include "platform/QPSound2D.h"

namespace {
struct VoiceState : foundation::SingletonTemplate<VoiceState> {
  bool isPlayingBackMusic = false;
  bool isPauseBackMusic = false;
};

const char* FlagText(bool on) { return on ? "True" : "False"; }

void PlayOrResume() {
  const bool on = Voice::GetMusic();
  engine::Log::Warning(std::string("播放背景音乐 <") + Voice::BgMusicName + ">  <" + FlagText(on) + ">");
  if (!on) return;
  auto& state = VoiceState::inst();
  // The started flag is not reset in this class, so after the first start a call can only resume,
  // and one made while nothing is paused changes nothing.
  if (!state.isPlayingBackMusic) {
    Common::PlayBackground(Voice::BgMusicName);
    state.isPlayingBackMusic = true;
  } else if (state.isPauseBackMusic) {
    QPSound2D::ResumeBackgroundMusic();
    state.isPauseBackMusic = false;
  }
}
}  // namespace

bool Voice::GetVoice() { return GameSetting::GetConfig(voice, "1") == "1"; }

void Voice::SetVoice(bool on) {
  CallRecord::Add(std::string("Voice.SetVoice(") + FlagText(on) + ")");
  GameSetting::SetConfig(voice, on ? "1" : "0");
}

bool Voice::GetMusic() { return GameSetting::GetConfig(music, "1") == "1"; }

void Voice::SetMusic(bool able, bool DoMusic) {
  CallRecord::Add(std::string("Voice.SetMusic(") + FlagText(able) + "," + FlagText(DoMusic) + ")");
  GameSetting::SetConfig(music, able ? "1" : "0");
  // Without DoMusic only the stored switch changes; the track keeps its present state until a
  // later call.
  if (!DoMusic) return;
  if (able) {
    PlayOrResume();  // the start-up record lists only the outside calls
  } else {
    PauseBackMusic();
  }
}

void Voice::PlayBgMusic() {
  CallRecord::Add("Voice.PlayBgMusic");
  PlayOrResume();
}

void Voice::PauseBackMusic() {
  VoiceState::inst().isPauseBackMusic = true;
  QPSound2D::PauseBackgroundMusic();
}

bool Voice::IsPlayingBackMusic() { return VoiceState::inst().isPlayingBackMusic; }
bool Voice::IsPauseBackMusic() { return VoiceState::inst().isPauseBackMusic; }
