#pragma once
// Calling a component's operation by name on engine time, once after a delay
// or repeatedly at a fixed interval. The operation is reached through the
// component's OnMessage with an empty argument. Invocations follow engine
// time only, so they keep running whatever state the game is in; they run at
// the Invocations stage of the frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Service.h"

namespace engine {

class Component;
class Engine;

class Invocations : public Service {
 public:
  static constexpr FrameStage kStage = FrameStage::Invocations;
  // The invocations of one engine, made with it and gone with it.
  static Invocations& Of(Engine& engine);

  explicit Invocations(Engine& engine) : Service(engine), engine_(engine) {}
  void Step(float) override { Run(); }

  // First call firstDelay seconds from now, then every interval seconds
  // (an interval of 0 or less: once per frame).
  void InvokeRepeating(Component& target, std::string method, double firstDelay, double interval);
  void Invoke(Component& target, std::string method, double delay);
  // Every invocation of the target, or only those of one operation.
  void CancelInvoke(const Component& target);
  void CancelInvoke(const Component& target, std::string_view method);
  bool IsInvoking(const Component& target, std::string_view method) const;
  std::size_t Count() const { return entries_.size(); }

  // A repeating invocation that fell behind (one long frame) catches up with
  // at most this many calls in one frame, then skips ahead.
  static constexpr int kMaxCatchUpCalls = 1000;

 private:
  struct Entry {
    std::uint64_t id = 0;
    std::weak_ptr<Component> target;
    const Component* key = nullptr;  // identity for cancelling, never dereferenced
    std::string method;
    double due = 0;
    double interval = 0;
    bool repeat = false;
  };
  void Run();
  Entry* FindEntry(std::uint64_t id);
  void Add(Component& target, std::string method, double delay, double interval, bool repeat);

  Engine& engine_;
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
};

// Shorthands on the component's own engine.
void InvokeRepeating(Component& target, std::string method, double firstDelay, double interval);
void CancelInvoke(const Component& target);
void CancelInvoke(const Component& target, std::string_view method);
bool IsInvoking(const Component& target, std::string_view method);

}  // namespace engine
