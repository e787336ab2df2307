#pragma once
// A callback with identity: two handlers built for the same target and
// operation compare equal, so a subscriber list can refuse a duplicate and
// remove the right one. A plain std::function cannot do that.
// A handler built for a runtime::Lifetime (an engine component) holds it
// weakly: once the target is destroyed the handler calls nothing and reports
// itself expired, so subscriber lists and timers can drop it.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "runtime/Box.h"
#include "runtime/Lifetime.h"

namespace runtime {

class Handler {
 public:
  Handler() = default;
  Handler(std::nullptr_t) {}

  // A member operation of a target object; equal for equal target and operation.
  template <class T>
  Handler(T* target, void (T::*op)(const Box&)) {
    if (!target) return;
    call_ = [target, op](const Box& b) { (target->*op)(b); };
    Identify(target, typeid(T), op);
    Watch(target);
  }
  template <class T>
  Handler(T* target, void (T::*op)()) {
    if (!target) return;
    call_ = [target, op](const Box&) { (target->*op)(); };
    Identify(target, typeid(T), op);
    Watch(target);
  }
  // A free or static operation; equal for the same function.
  Handler(void (*fn)(const Box&)) {
    if (!fn) return;
    call_ = fn;
    Identify(nullptr, typeid(void), fn);
  }
  // A closure. Its identity is the tag when one is given (so callers can
  // rebuild an equal handler), else a fresh one that only copies share.
  static Handler Lambda(std::function<void(const Box&)> fn, const void* tagTarget = nullptr,
                        std::uintptr_t tag = 0) {
    Handler h;
    if (!fn) return h;
    h.call_ = std::move(fn);
    h.target_ = tagTarget;
    h.type_ = std::type_index(typeid(Handler));
    std::uintptr_t id = tagTarget ? tag : NextId();
    std::memcpy(h.op_.data(), &id, sizeof id);
    return h;
  }
  static Handler Lambda(std::function<void()> fn) {
    if (!fn) return {};
    return Lambda([fn = std::move(fn)](const Box&) { fn(); });
  }
  // A closure over an object that can be destroyed (a component capturing
  // itself): called only while the object lives. Identity as above, the tag
  // given or a fresh one.
  static Handler Bound(const Lifetime& owner, std::function<void(const Box&)> fn, std::uintptr_t tag = 0) {
    Handler h = Lambda(std::move(fn), &owner, tag ? tag : NextId());
    if (h) h.Watch(&owner);
    return h;
  }

  explicit operator bool() const { return static_cast<bool>(call_); }
  void operator()(const Box& payload = Box()) const {
    if (!call_) return;
    if (!watched_) {
      call_(payload);
      return;
    }
    // The claim keeps the target's memory for the length of the call.
    const std::shared_ptr<const void> keep = life_.lock();
    if (keep && owner_->IsAlive()) call_(payload);
  }
  // The target was destroyed: the handler will never call anything again.
  bool Expired() const {
    if (!call_ || !watched_) return false;
    const std::shared_ptr<const void> keep = life_.lock();
    return !keep || !owner_->IsAlive();
  }
  const void* target() const { return target_; }

  friend bool operator==(const Handler& a, const Handler& b) {
    if (!a.call_ || !b.call_) return !a.call_ && !b.call_;
    return a.target_ == b.target_ && a.type_ == b.type_ && a.op_ == b.op_;
  }

 private:
  template <class Op>
  void Identify(const void* target, const std::type_info& type, Op op) {
    static_assert(sizeof(Op) <= sizeof(op_), "operation pointer too large");
    target_ = target;
    type_ = std::type_index(type);
    op_.fill(0);
    std::memcpy(op_.data(), &op, sizeof op);
  }
  template <class T>
  void Watch(const T* target) {
    if constexpr (std::is_convertible_v<const T*, const Lifetime*>) {
      const Lifetime* owner = target;
      life_ = owner->LifetimeToken();
      // An object no shared owner holds (yet) cannot be watched; it is called as before.
      watched_ = !life_.expired();
      owner_ = owner;
    }
  }
  static std::uintptr_t NextId() {
    static std::atomic<std::uintptr_t> next{1};
    return next++;
  }

  std::function<void(const Box&)> call_;
  const void* target_ = nullptr;
  std::type_index type_{typeid(void)};
  std::array<unsigned char, 16> op_{};
  // Liveness of the target; owner_ is read only while life_ is locked.
  std::weak_ptr<const void> life_;
  const Lifetime* owner_ = nullptr;
  bool watched_ = false;
};

}  // namespace runtime
