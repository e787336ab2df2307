#pragma once
// The base of the club management window's rows: the row node, its layout
// groups, its model icon and the record of what it shows. Every write to a
// label, sprite, colour or activation goes through the helpers below, which
// leave the element alone when it already shows the value: the current tab
// is redrawn on every coin income.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/render/Color.h"

class Button_Zu;
class ChapterControl;
class CommonControlBase;
class ModelToIcon;
namespace Chapter {
class AttributeBase;
}
namespace engine {
class Image;
class Text;
}  // namespace engine

namespace UIChapterManager_Item {

class ItemBase {
 public:
  enum class ItemType : std::int32_t { Default = 0, Consumer = 1, Tutor = 2, Common = 3 };

  struct Info {
    std::int32_t index = 0;  // 1-based position in its list
    std::string contentType;
    std::string soleID;
    ItemType type = ItemType::Default;
    std::int32_t uid = 0;
    std::string name;
    ChapterControl* control = nullptr;
    engine::Node* transform = nullptr;
    Chapter::AttributeBase* attribute = nullptr;
    std::string icon;
    std::string content;
    std::int32_t unlockNeedLevel = 0;
    bool unlock = false, canUnlcok = false, canUpgrade = false;
  };

  static constexpr float blueColorR = 0.2352941f;
  static constexpr float blueColorG = 0.2941177f;
  static constexpr float blueColorB = 0.4980392f;
  static constexpr float blueColorA = 1.0f;
  static constexpr engine::Color Blue() { return {blueColorR, blueColorG, blueColorB, blueColorA}; }
  static constexpr engine::Color Red() { return {1, 0, 0, 1}; }

  explicit ItemBase(engine::Node* row);
  virtual ~ItemBase();
  ItemBase(const ItemBase&) = delete;
  ItemBase& operator=(const ItemBase&) = delete;

  // Shows the row exactly when it belongs to the content type; a hidden row lets its model icon go.
  virtual bool SetActive(const std::string& contentType);
  virtual void FlushUI() {}
  virtual void OnClick() {}
  void SetLayout();
  // Presses of the row's button reach the row while it lives.
  static void WirePress(const std::shared_ptr<ItemBase>& item, Button_Zu* button);

  engine::Node* row() const { return transform.get(); }
  bool HasIcon() const { return modelToIcon != nullptr; }

  engine::Ref<engine::Node> transform;
  std::vector<engine::Ref<engine::Node>> layoutGroups;
  bool isUnlock = false;
  std::optional<std::string> message_OnClick;
  std::unique_ptr<ModelToIcon> modelToIcon;
  Info info;

 protected:
  void KillIcon();
  void SetRowActive(bool on);
  static void Show(engine::Node* node, bool on);
  static void Label(engine::Text* text, const std::string& value);
  static void Tint(engine::Text* text, engine::Color color);
  static void Sprite(engine::Image* image, const std::string& name);
  // A cost in the short number form; "<cost>转化失败" is logged when it cannot be shown.
  static std::string CostText(const std::optional<std::string>& cost);
  // The press of a student-type or tutor row. Tokens can change behind the open window without a
  // redraw: the press first redraws, and one that no longer matches what the player saw buys
  // nothing; `stillPressable` (when given) answers after the redraw whether the button takes it.
  void PressRoster(CommonControlBase& model, const std::function<bool()>& stillPressable = {});
  static std::string Lang(const std::string& key);
  static std::string Format(std::string pattern, const std::string& a0, const std::string& a1 = std::string());
};

}  // namespace UIChapterManager_Item
