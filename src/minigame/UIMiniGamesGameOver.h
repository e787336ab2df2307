#pragma once
// The result window: a defeat offers only the way out; a win pays the
// level's tokens, or three times as many after a rewarded video, then leaves.
#include <cstdint>
#include <memory>

#include "ui/UIBase.h"
#include "ui/UIView.h"

class Button_Zu;
namespace engine {
class Text;
class Image;
}  // namespace engine

class UIMiniGamesGameOver_View : public UIView {
 public:
  explicit UIMiniGamesGameOver_View(engine::Node* root);
  engine::Node* _Tsfm_Window;
  engine::Text* _Text_Title;
  engine::Node* _GO_Win;
  Button_Zu* _Btn_Close;
  Button_Zu* _Btn_CommonGet;
  engine::Image* _Img_BtnCommonGetBg;
  engine::Text* _Text_CommonGet;
  Button_Zu* _Btn_ADsGet;
  engine::Node* _Tsfm_ADsGetContent;
  engine::Text* _Text_ADsGet;
  engine::Text* _Text_ADsTips;
  engine::Node* _GO_Over;
  Button_Zu* _Btn_ExitGame;
  engine::Image* _Img_BtnExitGameBg;
  engine::Text* _Text_ExitGame;
  engine::Text* _Text_Content;
};

class UIMiniGamesGameOver : public UIBase {
 public:
  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& isDefeat) override;
  void Close() override;
  void WatchAds();
  void GetReward(float reward);
  void ExitGame();

  std::unique_ptr<UIMiniGamesGameOver_View> view;
  float CurToken = 0;
  bool isGameOver = false;

 private:
  // Whether a win of this opening is still unpaid.
  bool CanPay(std::uint64_t opening) const;
  std::uint64_t opening_ = 0;
  std::uint64_t paidOpening_ = 0;
};
