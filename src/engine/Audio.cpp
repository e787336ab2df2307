/*
 * Derives playback from engine time instead of running a player: a source stores the engine time
 * at which its clip stood at 0, and position, looping and ending are computed from that when
 * asked. The service owns its sources through shared pointers and looks clips up in a list read on
 * first use. Step drops ended one-shots and sources whose node is gone; such a source stays valid
 * for outside holders but is marked destroyed and refuses to play.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

AudioSource::AudioSource(Engine& engine, Node* node)
    : engine_(engine), node_(node ? node->ref() : Ref<Node>()), hadNode_(node != nullptr) {}

double AudioSource::Now() const { return engine_.TimeDouble(); }

void AudioSource::Play() {
  if (destroyed_ || !clip) return;
  if (state_ == State::Paused) {
    UnPause();
    return;
  }
  PlayDelayed(0);
}

// Restarts the clip from 0 even if it is already playing or paused; a negative delay counts as
// none.
void AudioSource::PlayDelayed(double delaySeconds) {
  if (destroyed_ || !clip) return;
  state_ = State::Playing;
  startAt_ = Now() + std::max(0.0, delaySeconds);
  pausedPosition_ = 0;
  ++starts_;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (destroyed_ || !oneShot) return;
  oneShots_.push_back({std::move(oneShot), Now(), volumeScale});
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  pausedPosition_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  // Negative while a delayed start still waits. With startAt_ at 10, a pause at 8 stores -2, and
  // UnPause at 20 sets startAt_ to 22, so the remaining two seconds are still waited out.
  pausedPosition_ = Now() - startAt_;
  state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  startAt_ = Now() - pausedPosition_;
  state_ = State::Playing;
}

bool AudioSource::isPlaying() const {
  if (destroyed_) return false;
  const double now = Now();
  if (state_ == State::Playing && clip && (loop || now - startAt_ < clip->length)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const OneShot& s) { return now - s.startAt < s.clip->length; });
}

double AudioSource::time() const {
  switch (state_) {
    case State::Stopped: return 0;
    case State::Paused: return pausedPosition_;
    case State::Playing: break;
  }
  const double pos = Now() - startAt_;
  if (!clip || pos < 0) return pos;
  // Seven seconds into a looping 3-second clip gives 1. A zero-length clip must not get here, as
  // fmod by zero yields NaN.
  if (loop && clip->length > 0) return std::fmod(pos, clip->length);
  return std::min(pos, clip->length);
}

bool AudioSource::Sounding() const {
  if (destroyed_ || state_ != State::Playing || !clip) return false;
  const double pos = Now() - startAt_;
  return pos >= 0 && (loop || pos < clip->length);
}

std::vector<std::string> AudioSource::SoundingOneShots() const {
  std::vector<std::string> names;
  const double now = Now();
  for (const auto& s : oneShots_)
    if (now - s.startAt < s.clip->length) names.push_back(s.clip->name);
  return names;
}

Audio& Audio::Of(Engine& engine) { return engine.Get<Audio>(); }

void Audio::Step(float) {
  const double now = engine_.TimeDouble();
  std::erase_if(sources_, [](const std::shared_ptr<AudioSource>& s) {
    // A source made without a node is kept until DestroySource; only one that had a node can lose
    // it.
    if (!s->hadNode_ || s->node()) return false;
    s->destroyed_ = true;
    return true;
  });
  for (auto& s : sources_)
    std::erase_if(s->oneShots_, [now](const AudioSource::OneShot& o) { return now - o.startAt >= o.clip->length; });
}

void Audio::LoadList() {
  // Set before loading, so a missing or malformed list is tried once and not again on each
  // LoadClip.
  listLoaded_ = true;
  const nlohmann::json* j = engine_.resources().Load("Audio/Clips", "AudioClipList");
  if (!j) return;
  auto it = j->find("clips");
  if (it == j->end() || !it->is_object()) {
    Log::Error("Audio/Clips: \"clips\" must map clip paths to lengths in seconds");
    return;
  }
  for (const auto& [path, length] : it->items()) {
    if (!length.is_number() || length.get<double>() < 0) {
      Log::Error("Audio/Clips: the length of " + path + " is not a number of seconds");
      continue;
    }
    RegisterClip(path, length.get<double>());
  }
}

void Audio::RegisterClip(std::string path, double lengthSeconds) {
  auto clip = std::make_shared<AudioClip>();
  const std::size_t slash = path.rfind('/');
  clip->name = slash == std::string::npos ? path : path.substr(slash + 1);
  clip->path = path;
  clip->length = std::max(0.0, lengthSeconds);
  // A repeated path replaces the entry; sources already holding the old clip keep it through their
  // shared pointer.
  clips_[std::move(path)] = std::move(clip);
}

std::shared_ptr<const AudioClip> Audio::LoadClip(std::string_view path) {
  if (!listLoaded_) LoadList();
  auto it = clips_.find(std::string(path));
  return it == clips_.end() ? nullptr : it->second;
}

std::shared_ptr<AudioSource> Audio::AddSource(Node* node) {
  auto source = std::make_shared<AudioSource>(engine_, node);
  sources_.push_back(source);
  return source;
}

void Audio::DestroySource(const std::shared_ptr<AudioSource>& source) {
  if (!source) return;
  source->Stop();
  source->clip.reset();
  source->destroyed_ = true;
  std::erase(sources_, source);
}

// Null selects the sources that have no node. The raw pointers do not keep the sources alive.
std::vector<AudioSource*> Audio::SourcesOn(const Node* node) const {
  std::vector<AudioSource*> out;
  for (const auto& s : sources_)
    if (s->node() == node) out.push_back(s.get());
  return out;
}

}  // namespace engine
