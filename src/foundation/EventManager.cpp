/*
 * Keeps one handler list per event name and never edits a stored list: each change builds a copy
 * and swaps it in. Dispatch can therefore walk its list while handlers add, remove or clear
 * entries. A name stays in the map only while its list has entries, because both removal paths
 * erase the name when the new list comes out empty.
 */
#include "foundation/EventManager.h"

#include <algorithm>

void EventManager::AddListener(const std::string& eventName, const Handler& handler) {
  if (!handler) return;
  auto it = _objectActions.find(eventName);
  if (it == _objectActions.end()) {
    _objectActions.emplace(eventName, std::make_shared<const std::vector<Handler>>(1, handler));
    return;
  }
  const auto& list = *it->second;
  // Adding an equal handler again changes nothing, so one dispatch calls it once.
  if (std::find(list.begin(), list.end(), handler) != list.end()) return;
  auto next = std::make_shared<std::vector<Handler>>(list);
  next->push_back(handler);
  it->second = std::move(next);  // a running dispatch keeps the list it began with
}

void EventManager::RemoveListener(const std::string& eventName, const Handler& handler) {
  auto it = _objectActions.find(eventName);
  if (it == _objectActions.end()) return;
  const auto& list = *it->second;
  auto found = std::find(list.rbegin(), list.rend(), handler);
  if (found == list.rend()) return;
  auto next = std::make_shared<std::vector<Handler>>(list);
  // The distance from a reverse iterator to rend is the forward index plus one. With three
  // handlers and a match at index 2, the distance is 3 and the element at index 2 is erased.
  next->erase(next->begin() + (std::distance(found, list.rend()) - 1));
  if (next->empty()) {
    _objectActions.erase(it);
  } else {
    it->second = std::move(next);
  }
}

void EventManager::Dispatch(const std::string& eventName, const Box& payload) {
  auto it = _objectActions.find(eventName);
  if (it == _objectActions.end()) return;
  const List list = it->second;  // held: subscribers may change the map meanwhile
  bool expired = false;
  for (const Handler& h : *list) {
    if (h.Expired()) {
      expired = true;  // its target was destroyed: never called, dropped below
      continue;
    }
    h(payload);
  }
  // Reached only if no handler threw; after a failure the expired entries stay until a later
  // dispatch of this name.
  if (expired) DropExpired(eventName);
}

void EventManager::DropExpired(const std::string& eventName) {
  // Looked up again, since a handler just called may have erased or replaced the list.
  auto it = _objectActions.find(eventName);
  if (it == _objectActions.end()) return;
  auto next = std::make_shared<std::vector<Handler>>(*it->second);
  std::erase_if(*next, [](const Handler& h) { return h.Expired(); });
  if (next->empty()) {
    _objectActions.erase(it);
  } else {
    it->second = std::move(next);
  }
}

void EventManager::ClearListener(const std::string& eventName) { _objectActions.erase(eventName); }

void EventManager::Clear() { _objectActions.clear(); }

std::size_t EventManager::ListenerCount(const std::string& eventName) const {
  auto it = _objectActions.find(eventName);
  return it == _objectActions.end() ? 0 : it->second->size();
}
