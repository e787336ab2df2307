/*
 * Sends one car at a time along a path, both picked at random, by moving its node with a tween.
 * Load fills the two lists, Start begins the first drive, and each finished tween picks the next
 * pair while the component is active. Disabling or destroying stops the tween and puts the car
 * back at its start.
 */
#include "club/CarAutomaticMove.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

namespace {
// A missing key or a value that is not a number gives the fallback.
float ReadFloat(const nlohmann::json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}
std::string ReadText(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

void CarAutomaticMove::Load(const nlohmann::json& fields) {
  if (auto it = fields.find("carMovePaths"); it != fields.end() && it->is_array()) {
    carMovePaths.clear();
    carMovePaths.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
      const auto& p = (*it)[i];
      carMovePaths[i].name = ReadText(p, "name");
      carMovePaths[i].duration = ReadFloat(p, "duration", 1);
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      ReadNodeRef(carMovePaths[i].startPoint, (*it)[i], "startPoint");
      ReadNodeRef(carMovePaths[i].endPoint, (*it)[i], "endPoint");
    }
  }
  if (auto it = fields.find("carList"); it != fields.end() && it->is_array()) {
    carList.clear();
    carList.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
      carList[i].name = ReadText((*it)[i], "name");
      ReadNodeRef(carList[i].carObj, (*it)[i], "carObj");
    }
  }
}

void CarAutomaticMove::Start() {
  RandomCurCarItem();
  // Set after the first pick, so an OnEnable that runs before Start does nothing and the first
  // drive is not begun twice.
  isOnEnable = true;
}

void CarAutomaticMove::OnEnable() {
  if (isOnEnable) RandomCurCarItem();
}

void CarAutomaticMove::OnDisable() {
  if (curCarItem) curCarItem->Kill();
}

void CarAutomaticMove::OnDestroy() {
  if (curCarItem) curCarItem->Kill();
}

void CarAutomaticMove::RandomCurCarItem() {
  if (carList.empty() || carMovePaths.empty()) return;
  auto& random = engine().Random();
  // The size is passed as the upper end, so the index relies on Range leaving that end out: three
  // cars give 0, 1 or 2.
  CarItem& car = carList[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(carList.size())))];
  const Path& path = carMovePaths[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(carMovePaths.size())))];
  curCarItem = &car;
  engine::Ref<CarAutomaticMove> self = ref<CarAutomaticMove>();
  car.StartMove(&path, [self] {
    // The chain goes on only if the component still exists and is active.
    if (auto* c = self.get(); c && c->isActiveAndEnabled()) c->RandomCurCarItem();
  });
}

void CarAutomaticMove::CarItem::StartMove(const Path* path, std::function<void()> onComplete) {
  engine::Node* car = carObj.get();
  if (!path || !car) return;
  engine::Node* from = path->startPoint.get();
  engine::Node* to = path->endPoint.get();
  // Without both end points no tween is made, so onComplete does not run.
  if (!from || !to) return;
  startPosition = from->position();
  endPosition = to->position();
  duration = path->duration;
  car->SetPosition(startPosition);
  car->SetRotation(engine::Quaternion::LookRotation(endPosition - startPosition));
  // The previous tween must go before its handle is overwritten, or two could move the same car.
  move.Kill();
  move = car->engine().tweens().Move(*car, endPosition, duration);
  move.SetTarget(car);
  move.OnComplete(std::move(onComplete));
}

void CarAutomaticMove::CarItem::Kill() {
  if (move.IsPlaying()) {
    move.Pause();
    move.Kill();
  }
  // Back to the start, so a hidden street does not keep a car halfway along its path.
  if (engine::Node* car = carObj.get(); car && !(car->position() == startPosition)) car->SetPosition(startPosition);
}
