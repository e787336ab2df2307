/*
 * Keeps a pointer to the running host in a singleton slot that does not own it. Reading and
 * clearing check Exists first, so both work before a host was ever set.
 */
#include "minigame/FightHost.h"

#include "foundation/Singleton.h"

namespace MiniGames {
namespace {

struct FightHostSlot : foundation::SingletonTemplate<FightHostSlot> {
  FightHost* host = nullptr;
};

}  // namespace

FightHost* FightHost::Current() { return FightHostSlot::Exists() ? FightHostSlot::inst().host : nullptr; }
void FightHost::SetCurrent(FightHost* host) { FightHostSlot::inst().host = host; }
void FightHost::ClearCurrent(FightHost* host) {
  if (FightHostSlot::Exists() && FightHostSlot::inst().host == host) FightHostSlot::inst().host = nullptr;
}

}  // namespace MiniGames
