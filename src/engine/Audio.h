#pragma once
// Headless audio: clips are names with a length (listed in content
// "Audio/Clips"), sources play them on engine time, and a listener volume
// scales everything. Nothing is heard; what would be heard can be asked.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Node.h"
#include "engine/Service.h"

namespace engine {

class Engine;

struct AudioClip {
  std::string name;    // the last part of the path
  std::string path;    // "Audio/button"
  double length = 0;   // seconds
};

class AudioSource {
 public:
  AudioSource(Engine& engine, Node* node);

  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;
  bool mute = false;

  void Play();
  // Counts as playing from the call; sound starts after the delay.
  void PlayDelayed(double delaySeconds);
  // Plays the clip once on top of whatever the source plays; not stopped by Play.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  // Play on a paused source resumes it too.
  void UnPause();

  // Scheduled or sounding, the clip not yet at its end (a looping clip never ends); or a one-shot still sounding.
  bool isPlaying() const;
  bool isPaused() const { return state_ == State::Paused; }
  // Seconds into the clip (negative while a delayed start waits).
  double time() const;
  // Whether the main clip is sounding now (not waiting, not paused, not ended).
  bool Sounding() const;
  // Clip names of the one-shots sounding now.
  std::vector<std::string> SoundingOneShots() const;
  // How many times the main clip was started from its beginning.
  int starts() const { return starts_; }
  Node* node() const { return node_.get(); }
  bool destroyed() const { return destroyed_; }

 private:
  friend class Audio;
  enum class State { Stopped, Playing, Paused };
  double Now() const;
  Engine& engine_;
  Ref<Node> node_;
  bool hadNode_ = false;
  State state_ = State::Stopped;
  double startAt_ = 0;        // engine time at which the clip is at 0
  double pausedPosition_ = 0;
  int starts_ = 0;
  bool destroyed_ = false;
  struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    double startAt;
    float volume;
  };
  std::vector<OneShot> oneShots_;
};

// The engine's ears: one listener volume for everything.
class AudioListener : public Component {};

class Audio : public Service {
 public:
  static constexpr FrameStage kStage = FrameStage::Audio;
  // The audio of one engine, made with it and gone with it.
  static Audio& Of(Engine& engine);
  explicit Audio(Engine& engine) : Service(engine), engine_(engine) {}
  // Forgets ended one-shots and the sources of destroyed objects.
  void Step(float dt) override;

  // A clip by resource path ("Audio/English/button"); null when not listed.
  std::shared_ptr<const AudioClip> LoadClip(std::string_view path);
  // Lists one more clip (tests, generated content).
  void RegisterClip(std::string path, double lengthSeconds);

  std::shared_ptr<AudioSource> AddSource(Node* node);
  void DestroySource(const std::shared_ptr<AudioSource>& source);
  std::vector<AudioSource*> SourcesOn(const Node* node) const;
  std::size_t SourceCount() const { return sources_.size(); }

  float listenerVolume = 1.0f;

 private:
  void LoadList();
  Engine& engine_;
  bool listLoaded_ = false;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
  std::vector<std::shared_ptr<AudioSource>> sources_;
};

}  // namespace engine
