#pragma once
// A live picture of a 3D model in a window: the model sits in front of a
// camera of its own, 1000 units apart along -z per rig, and the camera
// renders into a texture that a texture image of the window shows. The row
// that made the rig destroys it with Kill, which also releases the texture.
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RenderTexture.h"

class ModelToIcon {
 public:
  static constexpr int positionInterval = 1000;
  static constexpr const char* cameraTemplateName = "IconCamera";
  static constexpr int iconWhite = 324;
  static constexpr int iconHight = 384;

  ModelToIcon(std::string modelID, engine::RawImage* icon);
  void Kill();

  engine::Node* cameraObj() const { return cameraObj_.get(); }
  engine::Node* iconModel() const { return iconModel_.get(); }
  engine::RenderCamera* camera() const { return camera_.get(); }
  static int curIndex();

 private:
  std::string iconTemplateName;
  engine::Ref<engine::Node> cameraObj_;
  engine::Ref<engine::Node> iconModel_;
  engine::Ref<engine::RenderCamera> camera_;
  engine::Ref<engine::RawImage> icon_;
  std::shared_ptr<engine::RenderTexture> texture_;
};

class ModelToIcon_Card {
 public:
  static constexpr int positionInterval = 1000;
  static constexpr const char* cameraTemplateName = "IconCameraCard";
  static constexpr float modelScale = 300;

  ModelToIcon_Card(std::string modelID, engine::RawImage* icon, float size_x, float size_y, float modelScale);
  void SetModelScale(const std::string& modelName, float modelScale);
  void PlayAniamtion(const std::string& modelID);
  void SetBaseModel(engine::Node* baseModel);
  void RotateModel(bool isRotate);
  void PlayEffect();
  void Kill();

  engine::Node* cameraObj() const { return cameraObj_.get(); }
  engine::Node* iconModel() const { return iconModel_.get(); }
  engine::RenderCamera* camera() const { return camera_.get(); }
  float curModelScale = 1;
  float iconWhite = 0, iconHight = 0;

 private:
  std::string iconTemplateName;
  engine::Ref<engine::Node> cameraObj_;
  engine::Ref<engine::Node> iconModel_;
  engine::Ref<engine::RenderCamera> camera_;
  engine::Ref<engine::RawImage> icon_;
  std::shared_ptr<engine::RenderTexture> texture_;
};
