#pragma once
// The world map: every chapter as a card in registry order, then one
// placeholder card; entering a chapter runs behind the loading curtain.
#include <memory>
#include <vector>

#include "ui/UIBase.h"
#include "ui/UIView.h"

class Button_Zu;
class UIWorldMapItem;
namespace engine {
class Image;
class Text;
}  // namespace engine

class UIWorldMap_View : public UIView {
 public:
  explicit UIWorldMap_View(engine::Node* root);
  engine::Image* _Img_Bg;
  engine::Node* _Tsfm_Window;
  engine::Node* _Tsfm_Content;
  engine::Node* _Tsfm_Top;
  engine::Text* _Text_Title;
  Button_Zu* _Btn_Back;
  engine::Node* _Tsfm_Down;
};

class UIWorldMap : public UIBase {
 public:
  static constexpr const char* itemTemplateName = "_ItemUIWorldMapItem";

  UIWorldMap();
  ~UIWorldMap() override;

  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;
  void FlushUI(const runtime::Box& ignored = runtime::Box());
  // The n-th card (from 1), or null.
  UIWorldMapItem* GetItem(int index);

  std::unique_ptr<UIWorldMap_View> view;
  std::vector<std::shared_ptr<UIWorldMapItem>> items;

 private:
  void BuildCards();
  bool built_ = false;
};
