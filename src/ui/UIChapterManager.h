#pragma once
// The club management window: three tabs, each a list of rows in one scroll
// view: the current chapter's five common attributes (paid in coins), the
// student types and the tutors (paid in tokens). Rows are built on first
// need, kept, and redrawn from their models on every
// "FLUSH_CHAPTER_MANAGER_UI" while the window is open.
#include <memory>
#include <string>
#include <vector>

#include "runtime/Box.h"
#include "runtime/Handler.h"
#include "ui/UIBase.h"
#include "ui/UIView.h"

class Button_Zu;
namespace engine {
class Image;
class ScrollView;
class Text;
class Toggle;
}  // namespace engine
namespace UIChapterManager_Item {
class ItemBase;
}

class UIChapterManager_View : public UIView {
 public:
  explicit UIChapterManager_View(engine::Node* root);
  engine::Image* _Img_Bg;
  engine::Node* _Tsfm_Window;
  engine::Text* _Text_Title;
  Button_Zu* _Btn_Back;
  engine::Node* _Tsfm_TopBtnBg;
  engine::ScrollView* _ScrollRect_Content;
  engine::Node* _Tsfm_Items;
  engine::Node* _Tsfm_TopBtns;
};

struct UIChapterManager_ParentBtnInfo {
  engine::Node* transform = nullptr;
  std::string uid;
  std::string name;
  runtime::Handler onClick;
  bool isON = false;
};

// One tab: a toggle whose change to on shows its content type.
class UIChapterManager_ParentBtn : public std::enable_shared_from_this<UIChapterManager_ParentBtn> {
 public:
  static std::shared_ptr<UIChapterManager_ParentBtn> Make(UIChapterManager_ParentBtnInfo info);
  explicit UIChapterManager_ParentBtn(UIChapterManager_ParentBtnInfo info);
  UIChapterManager_ParentBtnInfo info;
  engine::Text* text_BtnName = nullptr;
  engine::Toggle* toggle = nullptr;
};

class UIChapterManager : public UIBase {
 public:
  inline static const std::string contentType_Consumer = "1";
  inline static const std::string contentType_Tutor = "0";
  inline static const std::string contentType_Dojo = "2";
  static constexpr int childChapterAttributeCount = 5;
  static constexpr const char* itemTemplate_Common = "_ItemUIChapterManagerItem";
  static constexpr const char* itemTemplate_Tutor = "_ItemUIChapterManagerItem_Tutor";
  static constexpr const char* itemTemplate_Consumer = "_ItemUIChapterManagerItem_Consumer";

  UIChapterManager();
  ~UIChapterManager() override;

  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;
  void SwitchContent(const runtime::Box& contentType);
  void FlushChapterManagerUI(const runtime::Box& ignored = runtime::Box());

  const std::vector<std::string>& contentTypeList();

  std::unique_ptr<UIChapterManager_View> view;
  std::vector<std::shared_ptr<UIChapterManager_Item::ItemBase>> childBtns_Common, childBtns_Tutor, childBtns_Consumer;
  std::vector<std::shared_ptr<UIChapterManager_ParentBtn>> parentBtns;
  std::string curContentType = "0";

 private:
  void RefreshConsumerList();
  void RefreshTutorList();
  void RefreshCommonList();
  engine::Node* MakeRow(const char* templateName);
  std::vector<std::string> contentTypeList_;
};
