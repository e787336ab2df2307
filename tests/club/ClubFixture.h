#pragma once
// A booted game on a store that outlives it, so a test can start the game
// again on the same saved state; plus recorders for events and tracking.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "club/ChapterManager.h"
#include "engine/PreferenceStore.h"
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "platform/GlimmerfoldHelper.h"
#include "support/GameFixture.h"

namespace club_testing {

// Hands every call to a store that several engines share in turn.
class SharedPrefs : public engine::ForwardingPreferenceStore {
 public:
  using ForwardingPreferenceStore::ForwardingPreferenceStore;
};

// Records events by name as "name:payload" in dispatch order.
class EventLog {
 public:
  explicit EventLog(std::vector<std::string> names) {
    for (const std::string& name : names)
      EventManager::inst().AddListener(name, runtime::Handler::Lambda([this, name](const runtime::Box& b) {
                                         lines.push_back(name + ":" + b.ToString());
                                       }));
  }
  std::vector<std::string> lines;
};

class ClubTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    store_ = engine::MakeMemoryPreferenceStore();
    StartOnStore();
  }
  // A new run of the game on the same store: every manager is built again.
  void Restart() {
    engine_.reset();
    foundation::SingletonRegistry::Reset();
    testing_support::ApplyTestSettings();
    engine::Log::ClearCapture();
    StartOnStore();
  }
  void StartOnStore() {
    BootOptions o;
    o.prefs = std::make_unique<SharedPrefs>(store_);
    Boot(std::move(o));
  }

  ChapterManager* cm() { return ChapterManager::inst(); }
  ChapterControl* chapter(const std::string& id = "chapter:1") {
    auto& dic = cm()->GetChapterControlDic();
    auto it = dic.find(id);
    return it == dic.end() ? nullptr : it->second.get();
  }
  // The stored text, or "<none>".
  std::string Stored(const std::string& key) {
    std::string v;
    if (!DataManager::inst().GetData(key)) return "<none>";
    DataManager::inst().GetData(key, v);
    return v;
  }
  void Store(const std::string& key, const std::string& value) { DataManager::inst().SaveData(key, value); }
  // Tracking events of one name, as "name(v1,v2,...)".
  std::vector<std::string> Tracked(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& t : GlimmerfoldHelper::inst()->tracked())
      if (t.rfind(name + "(", 0) == 0) out.push_back(t);
    return out;
  }
  bool Logged(const std::string& text) {
    for (auto level : {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error})
      if (engine::Log::Has(level, text)) return true;
    return false;
  }

  std::shared_ptr<engine::PreferenceStore> store_;
};

}  // namespace club_testing
