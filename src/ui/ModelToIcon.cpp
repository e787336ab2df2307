/*
 * Shows a game model inside a UI image: MakeRig sets up a rig with the model under it, the
 * constructor points the rig's camera at a new texture, and the image displays that texture. The
 * card version also scales, animates and dresses the model. Construction stops at the first piece
 * of the rig it can't get, and the later methods check their handles before using them. Kill takes
 * it all down again, texture first and then the rig.
 */
#include "ui/ModelToIcon.h"

#include <charconv>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "foundation/LoadAssetManager.h"
#include "ui/AutoRotate.h"

namespace {
struct RigClass {
  // A handle that can run empty: once the node is gone, Parent makes a new one.
  engine::Ref<engine::Node> parent;
  int curIndex = 0;
};
RigClass& IconRigs() {
  static RigClass c;
  return c;
}
RigClass& CardRigs() {
  static RigClass c;
  return c;
}

engine::Node* Parent(RigClass& rigs) {
  if (engine::Node* p = rigs.parent.get()) return p;
  engine::Node* p = engine::Engine::Current().CreateNode("Model To ICON");
  rigs.parent = p->ref();
  return p;
}

// Makes the rig and its model; logs and answers null when the rig template is missing.
engine::Node* MakeRig(RigClass& rigs, const char* templateName, const std::string& modelID,
                      engine::Ref<engine::Node>& model) {
  auto tpl = LoadAssetManager::inst().LoadPrefab(templateName, LoadAssetManager::TemplateListType::UI);
  if (!tpl) {
    engine::Log::Error(std::string("没有<") + templateName + ">此记录");
    return nullptr;
  }
  auto& eng = engine::Engine::Current();
  engine::Node* rig = eng.Instantiate(*tpl, Parent(rigs));
  // The counter only goes up, so rigs of one group don't share a place: the third sits at z =
  // -3000 even if the first two are gone.
  const int index = ++rigs.curIndex;
  rig->SetPosition({0, 0, -1000.0f * static_cast<float>(index)});
  rig->SetName(modelID + "ModelToIcon");
  // A missing model doesn't stop the rig: it is returned anyway and the model handle stays empty.
  if (auto mt = LoadAssetManager::inst().LoadPrefab(modelID, LoadAssetManager::TemplateListType::Game)) {
    engine::Node* m = eng.Instantiate(*mt, rig);
    m->localPosition = {};
    m->localRotation = {};
    model = m->ref();
  }
  return rig;
}

engine::RenderCamera* FindCamera(engine::Node* rig) {
  engine::Node* c = rig ? rig->Find("Camera") : nullptr;
  auto* cam = c ? c->GetComponent<engine::RenderCamera>() : nullptr;
  if (!cam) engine::Log::Error("<camera> 没有找到此物体！");
  return cam;
}

// Releases the texture the rig rendered into and takes it off the image still showing it.
void Release(std::shared_ptr<engine::RenderTexture>& texture, engine::RawImage* icon) {
  if (!texture) return;
  // The image may show another texture by now, and that one must stay.
  if (icon && icon->texture == texture) icon->texture = nullptr;
  texture->Release();
  texture.reset();
}
}  // namespace

// Counts the icon rigs only, including those already destroyed; card rigs have their own counter.
int ModelToIcon::curIndex() { return IconRigs().curIndex; }

ModelToIcon::ModelToIcon(std::string modelID, engine::RawImage* icon) : iconTemplateName(std::move(modelID)) {
  if (icon) icon_ = icon->ref<engine::RawImage>();
  engine::Node* rig = MakeRig(IconRigs(), cameraTemplateName, iconTemplateName, iconModel_);
  if (!rig) return;
  // Stored before the camera lookup, so Kill can destroy the rig even when that lookup fails.
  cameraObj_ = rig->ref();
  engine::RenderCamera* cam = FindCamera(rig);
  if (!cam) return;
  camera_ = cam->ref<engine::RenderCamera>();
  texture_ = engine::Engine::Current().ui().CreateRenderTexture(iconWhite, iconHight, 16);
  cam->targetTexture = texture_;
  if (icon) {
    icon->texture = texture_;
    icon->SetNativeSize();
    if (auto* r = icon->node()->GetComponent<engine::UiRect>()) {
      r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      r->anchoredPosition = {0, 0};
    }
  }
}

void ModelToIcon::Kill() {
  // A second call finds no texture and no rig, and does nothing.
  Release(texture_, icon_.get());
  if (engine::Node* rig = cameraObj_.get()) rig->engine().Destroy(rig);
  cameraObj_ = nullptr;
  iconModel_ = nullptr;
  camera_ = nullptr;
}

ModelToIcon_Card::ModelToIcon_Card(std::string modelID, engine::RawImage* icon, float size_x, float size_y,
                                   float scale)
    : iconWhite(size_x), iconHight(size_y), iconTemplateName(std::move(modelID)) {
  if (icon) icon_ = icon->ref<engine::RawImage>();
  curModelScale = scale;
  engine::Node* rig = MakeRig(CardRigs(), cameraTemplateName, iconTemplateName, iconModel_);
  if (!rig) return;
  cameraObj_ = rig->ref();
  SetModelScale(iconTemplateName, scale);
  SetModelScale("Base", scale);
  PlayAniamtion(iconTemplateName);
  engine::RenderCamera* cam = FindCamera(rig);
  if (!cam) return;
  camera_ = cam->ref<engine::RenderCamera>();
  // The view grows by the same modelScale that SetModelScale put on the model parts, so in the
  // picture only the caller's scale shows.
  cam->orthographicSize *= modelScale;
  // The texture size drops fractions, so 300.9 gives 300 pixels, while the image below keeps the
  // exact size.
  texture_ = engine::Engine::Current().ui().CreateRenderTexture(static_cast<int>(size_x), static_cast<int>(size_y), 16);
  cam->targetTexture = texture_;
  if (icon) {
    icon->texture = texture_;
    if (auto* r = icon->node()->GetComponent<engine::UiRect>()) {
      // Read before the anchors change and written back after, so the card keeps its position; the
      // plain icon is moved to the centre instead.
      const engine::Vector2 kept = r->anchoredPosition;
      r->size = {size_x, size_y};
      r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      r->anchoredPosition = kept;
    }
  }
}

void ModelToIcon_Card::SetModelScale(const std::string& modelName, float s) {
  engine::Node* model = iconModel_.get();
  if (!model) return;
  // Looks at direct children only and stops at the first match; without one nothing changes.
  for (const auto& child : model->children())
    if (child->name() == modelName) {
      // Multiplies the current scale, so calls add up: 2 and then 3 give six times the size, apart
      // from modelScale.
      child->localScale = child->localScale * (s * modelScale);
      return;
    }
}

void ModelToIcon_Card::PlayAniamtion(const std::string& modelID) {
  engine::Node* model = iconModel_.get();
  auto* animator = model ? model->GetComponentInChildren<engine::Animator>(true) : nullptr;
  if (!animator) return;
  // The number after the first underscore selects the blend: card_12 gives 12, and an ID without
  // an underscore is read whole.
  const auto cut = modelID.find('_');
  const std::string tail = cut == std::string::npos ? modelID : modelID.substr(cut + 1);
  int value = 0;
  auto [end, ec] = std::from_chars(tail.data(), tail.data() + tail.size(), value);
  // The whole tail must be a number that fits an int. For a_1_2 the tail is 1_2, parsing stops at
  // the underscore, and Blend keeps its value.
  if (ec != std::errc() || end != tail.data() + tail.size() || tail.empty()) return;
  animator->SetFloat("Blend", static_cast<float>(value));
}

void ModelToIcon_Card::SetBaseModel(engine::Node* baseModel) {
  engine::Node* model = iconModel_.get();
  engine::Node* base = model ? model->Find("Base") : nullptr;
  // Leaves before anything is hidden, so without a replacement the existing base stays visible.
  if (!base || !baseModel) return;
  if (engine::Node* old = base->Find("Base_01")) old->SetActive(false);
  baseModel->SetParent(base, false);
  baseModel->localPosition = {};
  baseModel->localScale = {1, 1, 1};
  // The reset above covers only the base itself; Effect is scaled from the size it already has.
  if (engine::Node* effect = baseModel->Find("Effect"))
    effect->localScale = effect->localScale * (curModelScale * modelScale);
}

void ModelToIcon_Card::RotateModel(bool isRotate) {
  engine::Node* model = iconModel_.get();
  // Passing false doesn't stop a running spin, and a model that already has an AutoRotate keeps it
  // as it is.
  if (!isRotate || !model || model->GetComponent<AutoRotate>()) return;
  model->AddComponent<AutoRotate>()->StartRotate(7.5f, 0, 1, 0);
}

void ModelToIcon_Card::PlayEffect() {
  engine::Node* model = iconModel_.get();
  auto* effect = model ? model->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
  // An effect already running isn't restarted.
  if (effect && !effect->isPlaying()) effect->Play();
}

void ModelToIcon_Card::Kill() {
  // Takes the texture off the image before the rig that renders into it is destroyed.
  Release(texture_, icon_.get());
  if (engine::Node* rig = cameraObj_.get()) rig->engine().Destroy(rig);
  cameraObj_ = nullptr;
  iconModel_ = nullptr;
  camera_ = nullptr;
}
