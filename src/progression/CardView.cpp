/*
 * Holds the drawing steps the card windows share. The widget setters accept null, and SetActive
 * and SetText skip writes that would change nothing, so a window can call them repeatedly. MakeRig
 * hands ownership of the model rig to the caller, who ends it with KillRig.
 */
#include "progression/CardView.h"

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/LoadAssetManager.h"
#include "progression/CardData.h"
#include "runtime/NumberText.h"
#include "tables/ConfigCard.h"
#include "tables/ConfigManager.h"
#include "ui/ModelToIcon.h"

namespace Card::CardView {

std::string PiecesText(float pieces, float needed) {
  return runtime::GeneralText(pieces) + "/" + runtime::GeneralText(needed);
}

void SetFill(engine::Image* fill, float value, float needed) {
  if (!fill) return;
  // Holding 3 of 12 gives 0.25; a need of zero gives an empty bar instead of a division by zero.
  fill->SetFillAmount(needed > 0 ? value / needed : 0.0f);
}

std::unique_ptr<ModelToIcon_Card> MakeRig(const CardData& card, engine::RawImage* image, float width, float height,
                                          float scale, bool rotate) {
  const ConfigCard* row = card.GetConfigData();
  // Callers must expect null for a card without a table row.
  if (!row) return nullptr;
  auto rig = std::make_unique<ModelToIcon_Card>(row->modelName, image, width, height, scale);
  rig->RotateModel(rotate);
  // A pedestal only where the model has its place; elsewhere it would be left lying about.
  engine::Node* model = rig->iconModel();
  if (model && model->Find("Base")) {
    if (auto tpl = LoadAssetManager::inst().LoadPrefab(card.foundationName, LoadAssetManager::TemplateListType::Game))
      rig->SetBaseModel(engine::Engine::Current().Instantiate(*tpl));
  }
  // The empty name matters too: it replaces the grey left by a locked card drawn earlier on the
  // same image.
  if (image) image->material = card.isUnlock ? std::string() : std::string(grayMaterial);
  return rig;
}

void KillRig(std::unique_ptr<ModelToIcon_Card>& rig) {
  // Kill needs the rig still alive; the reset afterwards makes a second call harmless.
  if (rig) rig->Kill();
  rig.reset();
}

void SetActive(engine::Node* node, bool on) {
  if (node && node->activeSelf() != on) node->SetActive(on);
}

void SetText(engine::Text* text, const std::string& value) {
  if (text && text->text() != value) text->SetText(value);
}

std::string Lang(const char* key) { return ConfigManager::inst().GetLanguage(std::string(key)).value_or(key); }

}  // namespace Card::CardView
