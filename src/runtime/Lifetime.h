#pragma once
// What a callback needs to know of an object that can be destroyed while
// callbacks to it are still held: a weak claim on its memory and whether it
// is still alive. Objects of a layer above (the engine's components) provide
// it, so a handler can hold them weakly without knowing what they are.
#include <memory>

namespace runtime {

class Lifetime {
 public:
  // Empty once the object's memory is gone (or when no shared owner holds it).
  virtual std::weak_ptr<const void> LifetimeToken() const = 0;
  // False once the object was destroyed, even while its memory is still held.
  virtual bool IsAlive() const = 0;

 protected:
  ~Lifetime() = default;
};

}  // namespace runtime
