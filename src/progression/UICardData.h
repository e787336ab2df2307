/*
 * Declares the collection window and the view that holds its widgets. The lists behind CardDatas
 * and CardDataUiItems are filled on first call, so callers should use these methods rather than
 * expect the data to be there after Init.
 */
#pragma once
// The card collection: every card as a row, student-type cards and tutor
// cards in two lists.
#include <memory>
#include <vector>

#include "progression/CardData.h"
#include "ui/UIBase.h"
#include "ui/UIView.h"

class Button_Zu;
class UICardDataItem;
namespace engine {
class ScrollView;
class Text;
}  // namespace engine

class UICardData_View : public UIView {
 public:
  explicit UICardData_View(engine::Node* root);
  engine::Node* _Tsfm_Down;
  engine::Node* _Tsfm_Centre;
  engine::ScrollView* _ScrollRect_CardDatas;
  engine::Node* _Tsfm_Content;
  engine::Node* _Tsfm_TutorList_Parent;
  engine::Node* _Tsfm_TutorTitle;
  engine::Text* _Text_TutorTitle;
  engine::Node* _Tsfm_TutorList;
  engine::Node* _Tsfm_ConsumerList_Parent;
  engine::Node* _Tsfm_ConsumerTitle;
  engine::Text* _Text_ConsumerTitle;
  engine::Node* _Tsfm_ConsumerList;
  engine::Node* _Tsfm_Top;
  engine::Node* _Tsfm_TopLeft;
  Button_Zu* _Btn_Close;
};

// The view must be created by Init before rows can be built, since they are placed under its
// nodes.
class UICardData : public UIBase {
 public:
  UICardData();
  ~UICardData() override;
  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;
  void OnUpdata() override {}
  void Flush();
  const Card::CardDataList& CardDatas();
  const std::vector<std::unique_ptr<UICardDataItem>>& CardDataUiItems();

  std::unique_ptr<UICardData_View> view;

 private:
  bool cardDatasBuilt_ = false;
  bool itemsBuilt_ = false;
  Card::CardDataList cardDatas_;
  // Owned here, while the CardData inside each item is shared with cardDatas_.
  std::vector<std::unique_ptr<UICardDataItem>> items_;
};
