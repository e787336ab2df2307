#pragma once
// The condition behind one kind of badge.
namespace RedDotSystemControl {

class RedDotSystemBase {
 public:
  virtual ~RedDotSystemBase() = default;
  virtual bool IsActive() { return isActive; }
  virtual void IsActive(bool value) { isActive = value; }

 protected:
  bool isActive = false;
};

}  // namespace RedDotSystemControl
