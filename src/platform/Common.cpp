/*
 * Turns a sound key into a playing clip. The key's table row gives the clip names, volume, delay
 * and exclusion rules, and QPSound2D does the playing. The id of the last effect started under a
 * key is remembered in shared state, which is how the key versions of stop, pause, resume and
 * is-playing find their effect. Music takes a shorter path with no exclusion rules and no
 * remembered id. ButtonSoundEffect is a small caller that plays one fixed key on clicks.
 */
#include "platform/Common.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/LoadAssetManager.h"
#include "foundation/Singleton.h"
#include "platform/QPSound2D.h"
#include "platform/Voice.h"
#include "tables/ConfigSound.h"
#include "engine/ui/Button.h"

namespace {

struct SoundFacadeState : foundation::SingletonTemplate<SoundFacadeState> {
  std::map<std::string, std::int32_t> soundIds;
  std::optional<std::string> localizationAudioPath;
};

SoundFacadeState& State() { return SoundFacadeState::inst(); }

// Keeps empty parts: "a,,b" gives "a", "" and "b", and an empty text gives one empty part. The
// result therefore has at least one entry, which PickOne relies on.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// Picks one of several names at random: "hit1:hit2:hit3" has three parts, so the index runs from 0
// to 2. A single name, or a call with no engine running, takes the first part and leaves the
// random generator alone.
std::string PickOne(const std::string& names) {
  const std::vector<std::string> parts = Split(names, ':');
  if (parts.size() == 1 || !engine::Engine::HasCurrent()) return parts.front();
  const auto index = engine::Engine::Current().Random().Range(0, static_cast<std::int32_t>(parts.size()));
  return parts[static_cast<std::size_t>(index)];
}

// Returns -1 for a key that has started nothing yet; the callers below treat a negative id as
// nothing to act on.
std::int32_t IdOf(const std::string& soundKey) {
  const auto& ids = State().soundIds;
  auto it = ids.find(soundKey);
  return it == ids.end() ? -1 : it->second;
}

}  // namespace

const std::map<std::string, std::int32_t>& Common::s_soundIds() { return State().soundIds; }
const std::optional<std::string>& Common::s_localization_audio_path() { return State().localizationAudioPath; }

std::int32_t Common::PlaySoundEffect(const std::string& soundKey) {
  // With voice switched off this ends before the lookup, so an unknown key is not logged either.
  if (!Voice::GetVoice()) return -1;
  const ConfigSound* row = ConfigSound::Dic().Find(soundKey);
  if (!row) {
    engine::Log::Warning("not found SoundEffect key:" + soundKey);
    return -1;
  }
  return PlaySoundEffect(soundKey, row->Delay, row->IsLoop, row->Volume, false, *row);
}

void Common::PlaySoundEffectOneShot(const std::string& soundKey) {
  if (!Voice::GetVoice()) return;
  const ConfigSound* row = ConfigSound::Dic().Find(soundKey);
  if (!row) {
    engine::Log::Warning("not found SoundEffect key:" + soundKey);
    return;
  }
  PlaySoundEffect(soundKey, row->Delay, row->IsLoop, row->Volume, true, *row);
}

// The checks run from cheap to costly: voice switch, clip name, exclusions, then loading. Only a
// looping or normal effect that really started gets an id; each refusal and each one-shot returns
// -1.
std::int32_t Common::PlaySoundEffect(const std::string& soundKey, float delay, bool loop, float volume, bool oneShot,
                                     const ConfigSound& row) {
  if (!Voice::GetVoice()) return -1;
  const std::string name = PickOne(row.Name);
  if (name.empty()) {
    engine::Log::Warning("没有指定的音效资源-播放失败:" + soundKey);
    return -1;
  }
  // If any effect in this comma-separated list is still playing, the new one is refused. This
  // comes before the stop list, so a refused sound silences nothing.
  if (!row.MutexSoundID.empty()) {
    for (const std::string& other : Split(row.MutexSoundID, ','))
      if (!other.empty() && IsPlaySoundEffect(other)) {
        engine::Log::Warning("播放声音失败[被互斥掉了!]: " + soundKey);
        return -1;
      }
  }
  if (!row.MutexAndStopSoundID.empty()) {
    for (const std::string& other : Split(row.MutexAndStopSoundID, ','))
      if (!other.empty()) StopSoundEffect(other);
  }
  if (!engine::Engine::HasCurrent()) return -1;
  auto& state = State();
  // Worked out once and kept for the run, so a later language change does not move it. A language
  // of "en" gives "Audio/en/"; with no settings or no language it is plain "Audio/".
  if (!state.localizationAudioPath) {
    auto asset = VARNIK::SettingReader::LoadedAsset();
    state.localizationAudioPath =
        asset && !asset->Language.empty() ? s_default_audio_path + asset->Language + "/" : s_default_audio_path;
  }
  auto& audio = engine::Audio::Of(engine::Engine::Current());
  const std::string localPath = *state.localizationAudioPath + name;
  const std::string defaultPath = s_default_audio_path + name;
  // The localized clip wins, and the shared one is the fallback, so only clips that differ by
  // language need a copy.
  auto clip = audio.LoadClip(localPath);
  if (!clip) clip = audio.LoadClip(defaultPath);
  if (!clip) {
    engine::Log::Warning("未找到  Audio Clip :" + localPath + " 和 " + defaultPath);
    return -1;
  }
  // A one-shot leaves no id behind, so it cannot be stopped by key and does not count as playing
  // in the exclusion checks.
  if (oneShot) {
    QPSound2D::PlayEffectOneShot(clip, volume);
    return -1;
  }
  const std::int32_t id = QPSound2D::PlayEffect(clip, loop, volume, delay);
  if (id == -1) return -1;
  // Overwrites the id of an earlier effect under the same key, which from then on can be reached
  // only by its own id.
  state.soundIds[soundKey] = id;
  return id;
}

// An id may outlive its effect in the map, so having one is not enough and the player is asked as
// well.
bool Common::IsPlaySoundEffect(const std::string& soundKey) {
  const std::int32_t id = IdOf(soundKey);
  return id >= 0 && IsPlaySoundEffect(id);
}

void Common::StopSoundEffect(const std::string& soundKey) {
  if (const std::int32_t id = IdOf(soundKey); id >= 0) StopSoundEffect(id);
}

void Common::PauseEffect(const std::string& soundKey) {
  if (const std::int32_t id = IdOf(soundKey); id >= 0) PauseEffect(id);
}

void Common::ResumeEffect(const std::string& soundKey) {
  if (const std::int32_t id = IdOf(soundKey); id >= 0) ResumeEffect(id);
}

bool Common::IsPlaySoundEffect(std::int32_t effectId) { return QPSound2D::IsPlaying(effectId); }
void Common::StopSoundEffect(std::int32_t effectId) { QPSound2D::StopEffect(effectId); }
void Common::PauseEffect(std::int32_t effectId) { QPSound2D::PauseEffect(effectId); }
void Common::ResumeEffect(std::int32_t effectId) { QPSound2D::ResumeEffect(effectId); }

void Common::PlayBackground(const std::string& soundKey) {
  if (!Voice::GetMusic()) return;
  const ConfigSound* row = ConfigSound::Tem(soundKey);
  if (!row) {
    // A missing row must not take the caller down; there is simply no music.
    engine::Log::Warning("not found SoundEffect key:" + soundKey);
    return;
  }
  // The row's name list is used as for effects, but its volume is not: music is started at 1.0.
  QPSound2D::PlayBackgroundMusic(PickOne(row->Name), 1.0f);
}

void ButtonSoundEffect::Start() {
  engine::Button* button = node()->GetComponent<engine::Button>();
  if (!button) return;
  // Held as a Ref, so a click after this component is destroyed is ignored.
  engine::Ref<ButtonSoundEffect> self = ref<ButtonSoundEffect>();
  button->AddClickListener([self] {
    if (auto* s = self.get()) s->OnClick();
  });
}

void ButtonSoundEffect::Load(const nlohmann::json& fields) {
  auto it = fields.find("type");
  // A missing field keeps the default type.
  if (it == fields.end()) return;
  if ((it->is_number_integer() && it->get<int>() == 0) || (it->is_string() && it->get<std::string>() == "Nomal")) {
    type = ButtonType::Nomal;
  } else {
    engine::Log::Warning("ButtonSoundEffect: unknown button type " + it->dump());
  }
}

void ButtonSoundEffect::OnClick() {
  // Voice is tested here too, so a click with sound off ends before the sound table is touched.
  if (Voice::GetVoice() && type == ButtonType::Nomal) Common::PlaySoundEffect(kSoundKey);
}
