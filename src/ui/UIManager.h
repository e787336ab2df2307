#pragma once
// The window manager as the start-up reaches it; windows come with the UI.
#include "foundation/SingletonBehaviour.h"
#include "runtime/Box.h"
#include "ui/UIType.h"

class UIManager : public foundation::SingletonBehaviour<UIManager> {
 public:
  void Init();
  void Play(const runtime::Box& parameter = runtime::Box());
  void OnOpen(UIType type, UILayer layer, const runtime::Box& parameter = runtime::Box());

  // What the last OnOpen was given (a toast's text, for one).
  runtime::Box lastOpenParameter;
  // The window on top (the window manager keeps it; windows opened here set it).
  UIType CurUIType = UIType::Default;
};
