#pragma once
// A particle effect as the front end shows it: playing or not, for how long,
// and how many times it was started. A system that does not loop stops by
// itself after its duration (counted in its Update).
#include "engine/Node.h"
#include "engine/render/Color.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  // Fields: "duration", "loop", "playOnAwake", "startColor": [r, g, b, a].
  void Load(const nlohmann::json& fields) override;
  void Awake() override;
  void Update() override;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds of engine time since it was last started.
  float time() const;
  int playCount() const { return playCount_; }

  float duration = 1;
  bool loop = false;
  bool playOnAwake = false;
  Color startColor;

 private:
  bool playing_ = false;
  double startedAt_ = 0;
  int playCount_ = 0;
};

}  // namespace engine
