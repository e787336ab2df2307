#pragma once
// A texture a camera renders into, and that camera. The texture is a record
// of its size; the camera releases it when the camera's object is destroyed,
// so a killed icon rig leaves no texture behind.
#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

class RenderTexture {
 public:
  RenderTexture(int width, int height, int depthBits) : width_(width), height_(height), depthBits_(depthBits) {}
  int width() const { return width_; }
  int height() const { return height_; }
  int depthBits() const { return depthBits_; }
  bool released() const { return released_; }
  void Release() { released_ = true; }

 private:
  int width_, height_, depthBits_;
  bool released_ = false;
};

class RenderCamera : public Component {
 public:
  void Load(const nlohmann::json& fields) override;
  void OnDestroy() override;

  float orthographicSize = 5;
  // The texture this camera renders into; released with the camera.
  std::shared_ptr<RenderTexture> targetTexture;
};

}  // namespace engine
