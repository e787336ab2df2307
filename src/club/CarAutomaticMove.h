#pragma once
// Chapter 2's street: cars drive along authored paths one after another while
// the decoration is active. Show or hide it with its node's SetActive.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"

class CarAutomaticMove : public engine::Component {
 public:
  struct Path {
    std::string name;
    float duration = 1;
    engine::NodeRef startPoint;
    engine::NodeRef endPoint;
  };
  struct CarItem {
    std::string name;
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    float duration = 0;
    engine::NodeRef carObj;
    engine::Tween move;
    void StartMove(const Path* path, std::function<void()> onComplete);
    void Kill();
  };

  // Fields: "carMovePaths": [{"name", "duration", "startPoint": path, "endPoint": path}],
  //         "carList": [{"name", "carObj": path}].
  void Load(const nlohmann::json& fields) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RandomCurCarItem();

  std::vector<Path> carMovePaths;
  std::vector<CarItem> carList;
  CarItem* curCarItem = nullptr;
  bool isOnEnable = false;
};
