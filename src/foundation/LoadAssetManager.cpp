/*
 * Turns names into prefab templates, sprites and chapter data that come from JSON resources. A
 * prefab request goes from table type to config path, to the loaded table and then to the entry
 * with that name; a sprite request goes through one of three atlases. Tables and atlases are
 * cached on the first successful load, while failures are logged and not remembered, so the next
 * call tries again. Results are shared and not copied, so a change to a template is seen by its
 * later users.
 */
#include "foundation/LoadAssetManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
engine::Resources& Res() { return engine::Engine::Current().resources(); }
}  // namespace

// Compares names exactly and takes the first match if a name occurs twice. The output is cleared
// first, so a miss leaves no old pointer behind. The pointer leads into assetData and holds only
// while the list lives and is not resized.
bool TemplateListData::GetData(const std::string& id, const ObjData*& data) const {
  data = nullptr;
  for (const auto& e : assetData)
    if (e.name == id) {
      data = &e;
      return true;
    }
  return false;
}

// Does not return null: a missing or malformed assetData gives an empty list, which then counts as
// loaded.
std::shared_ptr<TemplateListData> TemplateListData::FromJson(const nlohmann::json& j) {
  auto list = std::make_shared<TemplateListData>();
  auto it = j.find("assetData");
  if (it == j.end() || !it->is_array()) return list;
  for (const auto& e : *it) {
    if (!e.is_object()) continue;
    // An entry without a usable name or template is still kept. LoadPrefab can then report an
    // entry with no template apart from a name that is not listed.
    ObjData d;
    if (auto n = e.find("name"); n != e.end() && n->is_string()) d.name = n->get<std::string>();
    // Templates are loaded along with their table, so the first request for one prefab pays for
    // the whole table.
    if (auto t = e.find("template"); t != e.end() && t->is_string()) d.template_ = Res().LoadTemplate(t->get<std::string>());
    list->assetData.push_back(std::move(d));
  }
  return list;
}

const TemplateListData::ObjData* ConsumerConfigData::GetData(const std::string& id) const {
  for (const auto& e : assetData)
    if (e.name == id) return &e;
  return nullptr;
}

// Prepares nothing; the tables and atlases are loaded when first asked for.
void LoadAssetManager::Init() { engine::Log::Info("-> <color=red>资源加载 初始化成功</color> <-"); }

const std::map<LoadAssetManager::TemplateListType, std::string>& LoadAssetManager::GetConfigDataNames() {
  if (!configDataNames) {
    const std::string folder = "Config";
    engine::Log::Error("configPath : " + folder);
    configDataNames.emplace();
    (*configDataNames)[TemplateListType::Default] = "";
    (*configDataNames)[TemplateListType::Game] = folder + "/" + "TemplateListData";
    (*configDataNames)[TemplateListType::UI] = folder + "/" + "TemplateListData_UI";
    (*configDataNames)[TemplateListType::Chapter] = folder + "/ChapterDate";
  }
  return *configDataNames;
}

bool LoadAssetManager::GetTemplateListData(TemplateListType key, std::shared_ptr<TemplateListData>& data) {
  data = nullptr;
  if (!templateListData) templateListData.emplace();
  auto it = templateListData->find(key);
  if (it == templateListData->end()) {
    const auto& names = GetConfigDataNames();
    auto path = names.find(key);
    // Default is mapped to an empty path and is handled like an unknown key: no load is tried and
    // the call fails.
    const nlohmann::json* j =
        path == names.end() || path->second.empty() ? nullptr : Res().Load(path->second, "TemplateList");
    if (!j) {
      engine::Log::Info("get config date is load failed  !!!");
      return false;
    }
    // Stored only after a successful load, so the key stays absent after a failure.
    it = templateListData->emplace(key, TemplateListData::FromJson(*j)).first;
  }
  data = it->second;
  return true;
}

std::shared_ptr<engine::Node> LoadAssetManager::LoadPrefab(const std::string& assetName, TemplateListType type) {
  std::string name = assetName;
  // Callers' names may contain a colon but the lookup uses an underscore: "chapter:1" is searched
  // as "chapter_1". A table entry whose own name has a colon cannot be found this way.
  std::replace(name.begin(), name.end(), ':', '_');
  std::shared_ptr<TemplateListData> list;
  if (!GetTemplateListData(type, list)) {
    engine::Log::Error("没有找到预制体配置表。");
    return nullptr;
  }
  // Points into the table, which list keeps alive until the template has been copied out.
  const TemplateListData::ObjData* entry = nullptr;
  if (!list->GetData(name, entry)) {
    engine::Log::Error("未找到名为（" + name + "）的预制体！");
    return nullptr;
  }
  if (!entry->template_) {
    engine::Log::Error("名为（" + name + "）的预制体在配置表中是空的！");
    return nullptr;
  }
  return entry->template_;
}

std::shared_ptr<engine::Node> LoadAssetManager::GetGameCamera() {
  return LoadPrefab(GameCameraName, TemplateListType::Game);
}

// The slot is the member for the wanted atlas, passed by reference, so filling it is what caches
// the atlas. A failed load leaves it empty.
std::shared_ptr<engine::SpriteAtlas> LoadAssetManager::Atlas(std::shared_ptr<engine::SpriteAtlas>& slot,
                                                             const char* path) {
  if (slot) return slot;
  const nlohmann::json* j = Res().Load(path, "SpriteAtlas");
  if (!j) {
    engine::Log::Error(std::string("找不到路径为（") + path + "）的SpriteAtlas");
    return nullptr;
  }
  slot = engine::SpriteAtlas::FromJson(*j);
  return slot;
}

std::shared_ptr<engine::SpriteAtlas> LoadAssetManager::SpriteAtlas_UI() { return Atlas(spriteAtlas_UI, SpriteAtlasUIPath); }
std::shared_ptr<engine::SpriteAtlas> LoadAssetManager::SpriteAtlas_Game() {
  return Atlas(spriteAtlas_Game, SpriteAtlasGamePath);
}
std::shared_ptr<engine::SpriteAtlas> LoadAssetManager::SpriteAtlas_Icon() {
  return Atlas(spriteAtlas_Icon, SpriteAtlasIconPath);
}

// Without its atlas a lookup has nothing to ask: the atlas line is logged, the sprite line too.
std::shared_ptr<engine::Sprite> LoadAssetManager::LoadUISprite(const std::string& assetName) {
  auto atlas = SpriteAtlas_UI();
  auto sprite = atlas ? atlas->GetSprite(assetName) : nullptr;
  if (!sprite)
    engine::Log::Error("not load ui sprite ! because spriteAtlas 中没有名称为（" + assetName + "）的资源。");
  return sprite;
}

std::shared_ptr<engine::Sprite> LoadAssetManager::LoadGameSprite(const std::string& assetName) {
  auto atlas = SpriteAtlas_Game();
  auto sprite = atlas ? atlas->GetSprite(assetName) : nullptr;
  if (!sprite) engine::Log::Error("not load game sprite ! because spriteAtlas 中没有名称为（" + assetName + "）的资源。");
  return sprite;
}

bool LoadAssetManager::GetChapterDate(std::shared_ptr<ChapterDate>& data) {
  data = nullptr;
  if (!chapterData) {
    const auto& names = GetConfigDataNames();
    // at() would throw on a missing key, but GetConfigDataNames puts the Chapter path in whenever
    // it builds the map.
    if (const nlohmann::json* j = Res().Load(names.at(TemplateListType::Chapter), "ChapterDate"))
      chapterData = ChapterDate::FromJson(*j);
  }
  // Tests the member and not the load, so a null result from FromJson also ends in the failure
  // below.
  if (chapterData) {
    data = chapterData;
    return true;
  }
  engine::Log::Info("chapter config date is load failed  !!!");
  return false;
}

namespace VARNIK {

namespace {
// Keeps the loaded asset for later calls, as LoadedAsset stores nothing elsewhere.
struct SettingSlot : foundation::SingletonTemplate<SettingSlot> {
  std::shared_ptr<SettingAsset> asset;
};
}  // namespace

std::shared_ptr<SettingAsset> SettingReader::LoadedAsset() {
  auto& slot = SettingSlot::inst();
  if (slot.asset) return slot.asset;
  const nlohmann::json* j = Res().Load(AssetName(), "SettingAsset");
  if (!j) {
    engine::Log::Error(std::string("settings file not found in the resource folder: ") + AssetName());
    return nullptr;
  }
  slot.asset = std::make_shared<SettingAsset>();
  // A missing or non-text Language keeps the asset's initial value, and the asset still counts as
  // loaded.
  if (auto it = j->find("Language"); it != j->end() && it->is_string()) slot.asset->Language = it->get<std::string>();
  return slot.asset;
}

}  // namespace VARNIK
