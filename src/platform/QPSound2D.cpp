/*
 * Plays 2D sound through one player instance, found by the static play and stop calls in a shared
 * state record. Background music has a single looping source, while an effect gets its own source
 * and an id for pausing, resuming or stopping it. Idle effect sources are taken over by later
 * effects, and a repeating check destroys idle ones beyond the pool. Mute flags are stored as
 * preferences, two of them also cached in the state. Awake has to run first: until then PlayEffect
 * returns -1 and the music calls do nothing.
 */
#include "platform/QPSound2D.h"

#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Invoke.h"
#include "engine/Log.h"
#include "foundation/Singleton.h"

namespace {

struct SoundPlayerState : foundation::SingletonTemplate<SoundPlayerState> {
  engine::Ref<QPSound2D> instance;
  std::string lastPlayingBgMusicName;
  std::optional<bool> muteSoundEffect;  // read once, then kept
  std::optional<bool> muteBackground;
};

SoundPlayerState& State() { return SoundPlayerState::inst(); }

bool ReadFlag(const char* key) {
  // Only a stored 1 counts as muted; a missing key, another value or no current engine reads as
  // not muted.
  return engine::Engine::HasCurrent() && engine::Engine::Current().Prefs().GetInt(key, 0) == 1;
}

void WriteFlag(const char* key, bool on) {
  if (!engine::Engine::HasCurrent()) return;
  auto& prefs = engine::Engine::Current().Prefs();
  prefs.SetInt(key, on ? 1 : 0);
}

}  // namespace

QPSound2D* QPSound2D::s_instance() { return State().instance.get(); }

const std::string& QPSound2D::s_lastPlayingBgMusicName() { return State().lastPlayingBgMusicName; }

float QPSound2D::Now() {
  return engine::Engine::HasCurrent() ? static_cast<float>(engine::Engine::Current().TimeDouble()) : 0.0f;
}

void QPSound2D::Awake() {
  auto& state = State();
  // A second player stops here and never gets sources of its own. Start and OnDestroy compare
  // against the instance for the same reason.
  if (state.instance) return;
  state.instance = ref<QPSound2D>();
  m_audioListener = node()->GetComponent<engine::AudioListener>();
  if (!m_audioListener) m_audioListener = node()->AddComponent<engine::AudioListener>();
  SetListenerVolume(Mute() ? 0.0f : 1.0f);
  m_bgAudioSource = engine::Audio::Of(engine()).AddSource(node());
  m_bgAudioSource->loop = true;
  m_bgAudioSource->mute = MuteBackground();
}

void QPSound2D::Start() {
  if (s_instance() != this) return;
  // The name has to match the one OnMessage tests, or the idle check would not run.
  engine::InvokeRepeating(*this, "CheckEffectAudioSource", 1.0, 1.0);
}

void QPSound2D::OnDestroy() {
  if (s_instance() != this) return;
  auto& audio = engine::Audio::Of(engine());
  for (auto& [id, info] : m_allEffectDict) audio.DestroySource(info.Source);
  m_allEffectDict.clear();
  audio.DestroySource(m_bgAudioSource);
  m_bgAudioSource.reset();
}

bool QPSound2D::OnMessage(std::string_view method, const std::string&) {
  if (method != "CheckEffectAudioSource") return false;
  CheckEffectAudioSource();
  return true;
}

void QPSound2D::PlayBackgroundMusic(const std::string& name, float volume) {
  QPSound2D* p = s_instance();
  if (!p || !p->m_bgAudioSource) return;
  auto& state = State();
  // Returning before the load means that repeating a name neither restarts the track nor applies
  // the new volume.
  if (name == state.lastPlayingBgMusicName) return;
  const std::string path = std::string(audioClipPathPrefix) + name;
  auto clip = engine::Audio::Of(p->engine()).LoadClip(path);
  engine::Log::Info("PlayBackgroundMusic " + path);
  if (!clip) {
    engine::Log::Warning("QPSound2D: not found audio clip " + name);
    return;
  }
  // Recorded only once the clip has loaded, so after a failed load the old music plays on and the
  // failed name can be tried again.
  state.lastPlayingBgMusicName = name;
  auto& bg = *p->m_bgAudioSource;
  bg.Stop();
  bg.clip = clip;
  bg.volume = volume;
  bg.Play();
  bg.mute = MuteBackground();
}

void QPSound2D::PauseBackgroundMusic() {
  if (QPSound2D* p = s_instance(); p && p->m_bgAudioSource) p->m_bgAudioSource->Pause();
}

void QPSound2D::ResumeBackgroundMusic() {
  if (QPSound2D* p = s_instance(); p && p->m_bgAudioSource) p->m_bgAudioSource->Play();
}

std::int32_t QPSound2D::PlayEffect(const std::shared_ptr<const engine::AudioClip>& clip, bool loop, float volume,
                                   float delay) {
  // Returns the id of the started effect, or -1 when there is no player, no clip or effects are
  // muted. Ids count up from 1, and a reused source gets a new one, so an old id cannot stop the
  // sound that took over its source.
  QPSound2D* p = s_instance();
  if (!p || MuteSoundEffect() || !clip) return -1;
  auto& dict = p->m_allEffectDict;
  const float now = Now();
  std::optional<PlayingEffectInfo> info;
  for (auto it = dict.begin(); it != dict.end(); ++it) {
    const PlayingEffectInfo& candidate = it->second;
    // A source is free when it is silent, not paused and started more than 0.1 s ago. One started
    // at 5.00 is passed over at 5.05, even if it does not report playing yet, and may be taken at
    // 5.20.
    if (!candidate.Source->isPlaying() && !candidate.IsPause && now - candidate.StartTime > EFFECT_MIN_PLAY_TIME) {
      // The entry is copied before the erase, because candidate refers into the map. It goes back
      // in under the new id below.
      info = candidate;
      dict.erase(it);
      break;
    }
  }
  if (!info) {
    info.emplace();
    info->Source = engine::Audio::Of(p->engine()).AddSource(p->node());
    // The size is read before the new entry goes in: sources made at sizes 0 and 1 join the pool,
    // while one made at size 2 is surplus and can be destroyed later.
    info->IsInPool = dict.size() < static_cast<std::size_t>(EFFECT_SOURCE_POOL_SIZE);
  }
  info->StartTime = now;
  info->KeyEffectId = ++p->m_lastEffectId;
  info->Source->loop = loop;
  info->Source->clip = clip;
  info->Source->volume = volume;
  info->Source->PlayDelayed(delay);
  const std::int32_t id = info->KeyEffectId;
  dict[id] = std::move(*info);
  return id;
}

void QPSound2D::PlayEffectOneShot(const std::shared_ptr<const engine::AudioClip>& clip, float volume) {
  QPSound2D* p = s_instance();
  if (!p || MuteSoundEffect() || !clip || !p->m_bgAudioSource) return;
  // Shares the background source and yields no id, so such a sound cannot be stopped or paused
  // through the effect calls.
  p->m_bgAudioSource->PlayOneShot(clip, volume);
}

void QPSound2D::StopEffect(std::int32_t id) {
  QPSound2D* p = s_instance();
  if (!p || id < 0) return;
  auto it = p->m_allEffectDict.find(id);
  if (it == p->m_allEffectDict.end()) return;
  PlayingEffectInfo& info = it->second;
  info.IsPause = false;
  info.Source->Stop();
  info.Source->clip.reset();
  // A pooled source keeps its entry, without a clip, and waits for PlayEffect to take it over. A
  // surplus one is destroyed and its id forgotten.
  if (!info.IsInPool) {
    engine::Audio::Of(p->engine()).DestroySource(info.Source);
    p->m_allEffectDict.erase(it);
  }
}

void QPSound2D::StopAllEffect() {
  QPSound2D* p = s_instance();
  if (!p) return;
  // Ids are collected first because StopEffect erases surplus entries, which would invalidate the
  // iterator of a loop over the map itself.
  std::vector<std::int32_t> ids;
  for (const auto& [id, info] : p->m_allEffectDict) ids.push_back(id);
  for (std::int32_t id : ids) StopEffect(id);
}

bool QPSound2D::IsPlaying(std::int32_t id) {
  QPSound2D* p = s_instance();
  if (!p) return false;
  auto it = p->m_allEffectDict.find(id);
  return it != p->m_allEffectDict.end() && it->second.Source->isPlaying();
}

void QPSound2D::PauseEffect(std::int32_t id) {
  QPSound2D* p = s_instance();
  if (!p) return;
  auto it = p->m_allEffectDict.find(id);
  if (it == p->m_allEffectDict.end()) return;
  it->second.Source->Pause();
  // A paused source is not playing either; this flag is what keeps PlayEffect and the idle check
  // from taking it.
  it->second.IsPause = true;
}

void QPSound2D::ResumeEffect(std::int32_t id) {
  QPSound2D* p = s_instance();
  if (!p) return;
  auto it = p->m_allEffectDict.find(id);
  if (it == p->m_allEffectDict.end()) return;
  it->second.Source->Play();
  it->second.IsPause = false;
}

void QPSound2D::CheckEffectAudioSource() {
  // With two entries or fewer there is no surplus, as pooled entries stay in the map until the
  // player is destroyed.
  if (m_allEffectDict.size() <= static_cast<std::size_t>(EFFECT_SOURCE_POOL_SIZE)) return;
  const float now = Now();
  auto& audio = engine::Audio::Of(engine());
  for (auto it = m_allEffectDict.begin(); it != m_allEffectDict.end();) {
    const PlayingEffectInfo& info = it->second;
    if (!info.IsInPool && !info.Source->isPlaying() && !info.IsPause && now - info.StartTime > EFFECT_MIN_PLAY_TIME) {
      audio.DestroySource(info.Source);
      it = m_allEffectDict.erase(it);
    } else {
      ++it;
    }
  }
}

bool QPSound2D::Mute() { return ReadFlag(kMuteKey); }

void QPSound2D::Mute(bool muted) {
  WriteFlag(kMuteKey, muted);
  SetListenerVolume(muted ? 0.0f : 1.0f);
}

bool QPSound2D::MuteSoundEffect() {
  auto& cached = State().muteSoundEffect;
  // The preference is read on first use only. Later changes have to go through the setter, which
  // updates the cache and the stored value together.
  if (!cached) cached = ReadFlag(kMuteEffectKey);
  return *cached;
}

void QPSound2D::MuteSoundEffect(bool muted) {
  WriteFlag(kMuteEffectKey, muted);
  State().muteSoundEffect = muted;
}

bool QPSound2D::MuteBackground() {
  auto& cached = State().muteBackground;
  if (!cached) cached = ReadFlag(kMuteBackgroundKey);
  return *cached;
}

void QPSound2D::MuteBackground(bool muted) {
  WriteFlag(kMuteBackgroundKey, muted);
  State().muteBackground = muted;
  if (QPSound2D* p = s_instance(); p && p->m_bgAudioSource) p->m_bgAudioSource->mute = muted;
}

void QPSound2D::SetListenerVolume(float volume) {
  if (engine::Engine::HasCurrent()) engine::Audio::Of(engine::Engine::Current()).listenerVolume = volume;
}

float QPSound2D::ListenerVolume() {
  return engine::Engine::HasCurrent() ? engine::Audio::Of(engine::Engine::Current()).listenerVolume : 1.0f;
}
