/*
 * Keeps a list of named calls owed to components and makes them when engine time reaches them.
 * Each entry stores an absolute due time; Run, called from Step, picks out the due entries and
 * delivers them through the target's OnMessage. The called code may add or cancel entries
 * meanwhile, so Run holds ids across calls, not pointers into the list.
 */
#include "engine/Invoke.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

Invocations& Invocations::Of(Engine& engine) { return engine.Get<Invocations>(); }

void Invocations::Add(Component& target, std::string method, double delay, double interval, bool repeat) {
  Entry e;
  e.id = nextId_++;
  e.target = target.weak_from_this();
  e.key = &target;
  e.method = std::move(method);
  e.due = engine_.TimeDouble() + std::max(0.0, delay);
  e.interval = interval;
  e.repeat = repeat;
  entries_.push_back(std::move(e));
}

void Invocations::InvokeRepeating(Component& target, std::string method, double firstDelay, double interval) {
  Add(target, std::move(method), firstDelay, interval, true);
}

void Invocations::Invoke(Component& target, std::string method, double delay) {
  Add(target, std::move(method), delay, 0, false);
}

void Invocations::CancelInvoke(const Component& target) {
  std::erase_if(entries_, [&](const Entry& e) { return e.key == &target; });
}

void Invocations::CancelInvoke(const Component& target, std::string_view method) {
  std::erase_if(entries_, [&](const Entry& e) { return e.key == &target && e.method == method; });
}

bool Invocations::IsInvoking(const Component& target, std::string_view method) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.key == &target && e.method == method; });
}

Invocations::Entry* Invocations::FindEntry(std::uint64_t id) {
  for (auto& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

void Invocations::Run() {
  const double now = engine_.TimeDouble();
  // Entries added by a called operation are not in this list, so they wait for the next Run even
  // with a delay of 0.
  std::vector<std::uint64_t> due;
  for (const auto& e : entries_)
    if (e.due <= now) due.push_back(e.id);
  std::vector<std::uint64_t> finished;
  for (std::uint64_t id : due) {
    for (int calls = 0;; ++calls) {
      Entry* e = FindEntry(id);
      if (!e || e->due > now) break;
      auto target = e->target.lock();
      if (!target || !target->IsAlive()) {
        finished.push_back(id);
        break;
      }
      if (calls >= kMaxCatchUpCalls) {
        // The calls still owed are dropped and the schedule restarts from now.
        e->due = now + (e->interval > 0 ? e->interval : 0);
        break;
      }
      // An object that is not active waits; its calls resume on the schedule.
      if (!target->node() || !target->node()->activeInHierarchy()) {
        // A one-shot call stays due and is tried again on later runs until the object is active.
        if (!e->repeat) break;
        if (e->interval > 0) {
          // Moves to the first scheduled time after now without calling: due 1.0, interval 0.5 and
          // now 2.2 give floor(2.4) + 1 = 3 steps, so 2.5.
          e->due += (std::floor((now - e->due) / e->interval) + 1) * e->interval;
        } else {
          e->due = now + 1e-9;
        }
        break;
      }
      // Copied out because the call below can grow or shrink entries_ and leave e dangling.
      const std::string method = e->method;
      const bool repeat = e->repeat;
      const double interval = e->interval;
      if (repeat) {
        // Next due time first, so the operation may cancel or re-arm itself.
        e->due = interval > 0 ? e->due + interval : now + 1e-9;
      } else {
        // The entry stays listed during its own call, so IsInvoking still reports it; an Invoke
        // made from inside gets a new id and survives the removal at the end.
        finished.push_back(id);
        e->due = now + 1e300;  // never due again before it is removed
      }
      bool handled = false;
      Engine::Guard("invocation", [&] { handled = target->OnMessage(method, std::string()); });
      if (!handled)
        Log::Warning("Trying to Invoke method: " + target->typeName() + "." + method + " couldn't be called.");
      if (!repeat || interval <= 0) break;
    }
  }
  for (std::uint64_t id : finished) std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void InvokeRepeating(Component& target, std::string method, double firstDelay, double interval) {
  Invocations::Of(target.engine()).InvokeRepeating(target, std::move(method), firstDelay, interval);
}

void CancelInvoke(const Component& target) {
  // engine() reads through the node, so a component without one is left alone here.
  if (target.node()) Invocations::Of(target.engine()).CancelInvoke(target);
}

void CancelInvoke(const Component& target, std::string_view method) {
  if (target.node()) Invocations::Of(target.engine()).CancelInvoke(target, method);
}

bool IsInvoking(const Component& target, std::string_view method) {
  return target.node() && Invocations::Of(target.engine()).IsInvoking(target, method);
}

}  // namespace engine
