/*
 * Ties a badge node to the condition of its kind. Init parses the kind from the table row and
 * creates the matching condition object; FlushUI later asks that object and shows or hides the
 * node. Init has to run first, as a badge without a condition ignores flushes.
 */
#include "progression/RedDotSystemComponent.h"

#include "engine/Log.h"
#include "progression/RedDotSystemControl_Achievement.h"
#include "progression/RedDotSystemControl_ChapterItemLevelUp.h"
#include "progression/RedDotSystemControl_ChapterUnlock.h"
#include "tables/ConfigRedDotSystem.h"

RedDotSystemComponent* RedDotSystemComponent::Init(const ConfigRedDotSystem* row) {
  // The row is kept as a bare pointer, so it has to outlive the badge.
  config = row;
  soleID = row ? row->soleID : std::string();
  const std::string text = row ? row->systemType : std::string();
  if (auto parsed = ParseEnum<CommonEnum::RedDotSystemType>(text)) {
    redDotSystemType = *parsed;
  } else {
    engine::Log::Info("<" + text + "> 转化 Enum 失败！");
    redDotSystemType = CommonEnum::RedDotSystemType::Default;
  }
  switch (redDotSystemType) {
    case CommonEnum::RedDotSystemType::ChapterUnlock:
      control = std::make_unique<RedDotSystemControl::ChapterUnlock>();
      break;
    case CommonEnum::RedDotSystemType::Achievement:
      control = std::make_unique<RedDotSystemControl::Achievement>();
      break;
    case CommonEnum::RedDotSystemType::ChapterItemLevelUp:
      control = std::make_unique<RedDotSystemControl::ChapterItemLevelUp>();
      break;
    // Also drops a condition left from an earlier Init.
    default:
      control.reset();
      break;
  }
  return this;
}

void RedDotSystemComponent::FlushUI(CommonEnum::RedDotSystemType type) {
  // A badge without a condition (its kind did not parse) matches the Default evaluation; it keeps its state.
  if (type != redDotSystemType || !control) return;
  const bool on = control->IsActive();
  // Compares the node's own switch, not its visibility under its parents, and touches it just on a
  // change.
  if (node()->activeSelf() != on) node()->SetActive(on);
}
