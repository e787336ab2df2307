/*
 * Gathers asset lookup in one per-run instance, reached through inst(). Template lists are held
 * per TemplateListType, while the chapter layout and the three atlases each have a shared pointer
 * of their own, null at first. Results go out as shared pointers, so an asset a caller still holds
 * outlives a registry reset that drops the manager.
 */
#pragma once
// Object templates, sprites and the chapter layout asset by name, kept for
// the run once loaded; a failed load is tried again at the next request.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ChapterDate.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "foundation/Singleton.h"

class TemplateListData {
 public:
  struct ObjData {
    std::string name;
    std::shared_ptr<engine::Node> template_;  // null when the entry is empty
  };
  std::vector<ObjData> assetData;
  // The entry comes back as a bare pointer that carries no ownership; copy its template_ pointer
  // to keep the node alive.
  bool GetData(const std::string& id, const ObjData*& data) const;
  static std::shared_ptr<TemplateListData> FromJson(const nlohmann::json& j);
};

class ConsumerConfigData {
 public:
  std::vector<TemplateListData::ObjData> assetData;
  const TemplateListData::ObjData* GetData(const std::string& id) const;
};

class LoadAssetManager : public foundation::SingletonTemplate<LoadAssetManager> {
 public:
  // Key of both maps below, which therefore iterate in the order of these numbers, Default first.
  enum class TemplateListType : std::int32_t { Default = 0, UI = 1, Game = 2, Chapter = 3 };

  static constexpr const char* UICanvas = "UICanvas";
  static constexpr const char* UICanvas_MiniGames = "UICanvas_MiniGames";
  static constexpr const char* GameCameraName = "GameCamera";
  static constexpr const char* SpriteAtlasFolder = "SpriteAtlas/";
  static constexpr const char* SpriteAtlasGamePath = "SpriteAtlas/Game";
  static constexpr const char* SpriteAtlasUIPath = "SpriteAtlas/UI";
  static constexpr const char* SpriteAtlasIconPath = "SpriteAtlas/Icon";

  void Init();
  std::shared_ptr<engine::Node> LoadPrefab(const std::string& assetName, TemplateListType type);
  std::shared_ptr<engine::Node> GetGameCamera();
  std::shared_ptr<engine::Sprite> LoadUISprite(const std::string& assetName);
  std::shared_ptr<engine::Sprite> LoadGameSprite(const std::string& assetName);
  // Null for every name, so a caller has to cope without a texture.
  std::shared_ptr<engine::Sprite> LoadGameTexture(const std::string&) { return nullptr; }
  bool GetChapterDate(std::shared_ptr<ChapterDate>& data);
  std::shared_ptr<engine::SpriteAtlas> SpriteAtlas_UI();
  std::shared_ptr<engine::SpriteAtlas> SpriteAtlas_Game();
  std::shared_ptr<engine::SpriteAtlas> SpriteAtlas_Icon();

 private:
  const std::map<TemplateListType, std::string>& GetConfigDataNames();
  bool GetTemplateListData(TemplateListType key, std::shared_ptr<TemplateListData>& data);
  // The slot is taken by reference so that the helper can fill the member it is given.
  std::shared_ptr<engine::SpriteAtlas> Atlas(std::shared_ptr<engine::SpriteAtlas>& slot, const char* path);

  // An unset optional and an empty map are different states here: the first means that no map has
  // been made yet.
  std::optional<std::map<TemplateListType, std::string>> configDataNames;
  std::optional<std::map<TemplateListType, std::shared_ptr<TemplateListData>>> templateListData;
  std::shared_ptr<ChapterDate> chapterData;
  std::shared_ptr<engine::SpriteAtlas> spriteAtlas_Game, spriteAtlas_UI, spriteAtlas_Icon;
};

namespace VARNIK {

// One settings asset, loaded by the name its reader gives.
struct SettingAsset {
  // Holds until something overwrites it, so a fresh SettingAsset is already usable.
  std::string Language = "English";
};

class SettingReader {
 public:
  static constexpr const char* AssetName() { return "SettingAsset"; }
  static std::shared_ptr<SettingAsset> LoadedAsset();
};

}  // namespace VARNIK
