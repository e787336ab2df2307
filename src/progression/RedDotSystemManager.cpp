/*
 * Builds the badges from the table's "system" rows and passes re-evaluations on to them. GamePlay
 * flushes the known kinds once, which also triggers the building, and then listens for
 * FLUSH_RED_DOT_UI. An event payload is unpacked to a kind and offered to the whole badge list,
 * where each badge decides whether it is concerned.
 */
#include "progression/RedDotSystemManager.h"

#include "engine/Log.h"
#include "foundation/EventManager.h"
#include "progression/RedDotSystemComponent.h"
#include "tables/ConfigRedDotSystem.h"
#include "ui/UIManager.h"

const std::vector<const ConfigRedDotSystem*>& RedDotSystemManager::GetConfigs() {
  if (!configs) configs = ConfigRedDotSystem::Lis("system");
  return *configs;
}

std::vector<RedDotSystemComponent*> RedDotSystemManager::GetRedDotSystemComponents() {
  if (!redDotSystemComponents) {
    // Marks the list as built before the search starts. Rows whose node is missing are logged and
    // not tried again, so the UI tree has to be in place at the first call.
    redDotSystemComponents.emplace();
    engine::Node* canvas = UIManager::inst()->GetTransform();
    for (const ConfigRedDotSystem* row : GetConfigs()) {
      engine::Node* target = canvas ? canvas->Find(row->targetValue) : nullptr;
      if (!target) {
        engine::Log::Info("<" + row->targetValue + "> 红点节点没有找到！");
        continue;
      }
      auto* badge = target->AddComponent<RedDotSystemComponent>();
      badge->Init(row);
      redDotSystemComponents->push_back(badge->ref<RedDotSystemComponent>());
    }
  }
  std::vector<RedDotSystemComponent*> out;
  for (const auto& r : *redDotSystemComponents)
    if (auto* b = r.get()) out.push_back(b);
  return out;
}

void RedDotSystemManager::GamePlay() {
  // Brings the badges to their right state first, since the listener reacts to later events alone.
  // A kind added to the enum has to be added here too.
  for (auto type : {CommonEnum::RedDotSystemType::Default, CommonEnum::RedDotSystemType::ChapterUnlock,
                    CommonEnum::RedDotSystemType::Achievement, CommonEnum::RedDotSystemType::ChapterItemLevelUp})
    FlushRedDotUI(type);
  EventManager::inst().AddListener(EventName::FLUSH_RED_DOT_UI,
                                   runtime::Handler(this, &RedDotSystemManager::OnFlushRedDotUI));
}

void RedDotSystemManager::FlushRedDotUI(const runtime::Box& payload) {
  if (payload.IsEnum<CommonEnum::RedDotSystemType>()) {
    FlushRedDotUI(payload.AsEnum<CommonEnum::RedDotSystemType>());
  } else if (payload.Is(runtime::Box::Kind::Int)) {
    FlushRedDotUI(static_cast<CommonEnum::RedDotSystemType>(payload.AsInt()));
  } else {
    engine::Log::Info("<" + payload.ToString() + "> 不是 RedDotSystemType！");
  }
}

void RedDotSystemManager::FlushRedDotUI(CommonEnum::RedDotSystemType type) {
  for (RedDotSystemComponent* badge : GetRedDotSystemComponents()) badge->FlushUI(type);
}
