/*
 * Exercises the event bus, which calls the handlers subscribed to a name with one boxed argument.
 * Each Listener appends what it hears to the fixture's list, so the list shows who was called and
 * in what order. The bus is a singleton, and SetUp resets the registry before each test so that
 * handlers pointing at a finished test's local listeners are gone.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/EventManager.h"
#include "foundation/Singleton.h"

namespace {

struct Listener {
  std::string name;
  std::vector<std::string>* out;
  void On(const Box& b) { out->push_back(name + ":" + b.ToString()); }
  void Fail(const Box&) { throw std::runtime_error("subscriber failed"); }
};

class Bus : public ::testing::Test {
 protected:
  void SetUp() override { foundation::SingletonRegistry::Reset(); }
  EventManager& bus() { return EventManager::inst(); }
  std::vector<std::string> got;
};

TEST_F(Bus, DuplicateHandlersAreRefusedByIdentity) {
  Listener a{"a", &got};
  bus().AddListener("E", Handler(&a, &Listener::On));
  bus().AddListener("E", Handler(&a, &Listener::On));  // built separately, equal
  bus().AddListener("E", Handler());                   // null: ignored
  bus().Dispatch("E", 7);
  EXPECT_EQ(got, std::vector<std::string>{"a:7"});
  // A freshly built handler also serves for removal, because handlers are matched by object and
  // method and not by instance.
  bus().RemoveListener("E", Handler(&a, &Listener::On));
  EXPECT_FALSE(bus().HasListeners("E"));
  bus().Dispatch("E", 8);
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(Bus, CallsInSubscriptionOrderAndAFailureEndsTheDispatch) {
  Listener a{"a", &got}, b{"b", &got}, c{"c", &got};
  bus().AddListener("E", Handler(&a, &Listener::On));
  bus().AddListener("E", Handler(&b, &Listener::Fail));
  bus().AddListener("E", Handler(&c, &Listener::On));
  // The exception passes through Dispatch to its caller, and c, subscribed after the failing b, is
  // not called.
  EXPECT_THROW(bus().Dispatch("E", "x"), std::runtime_error);
  EXPECT_EQ(got, std::vector<std::string>{"a:x"});
}

TEST_F(Bus, ChangesDuringADispatchTakeEffectAtTheNext) {
  Listener a{"a", &got}, c{"c", &got}, late{"late", &got};
  Handler removeC = Handler::Lambda([&](const Box&) {
    bus().RemoveListener("E", Handler(&c, &Listener::On));
    bus().AddListener("E", Handler(&late, &Listener::On));
  });
  bus().AddListener("E", Handler(&a, &Listener::On));
  bus().AddListener("E", removeC);
  bus().AddListener("E", Handler(&c, &Listener::On));
  bus().Dispatch("E", 1);
  EXPECT_EQ(got, (std::vector<std::string>{"a:1", "c:1"}));  // c still called, late not yet
  got.clear();
  bus().Dispatch("E", 2);
  EXPECT_EQ(got, (std::vector<std::string>{"a:2", "late:2"}));
}

TEST_F(Bus, NamesAreCaseSensitiveAndUnknownNamesAreSilent) {
  Listener a{"a", &got};
  bus().AddListener(EventName::FLUSH_RED_DOT_UI, Handler(&a, &Listener::On));
  bus().Dispatch("FLUSH_RED_DOT_UI", 1);
  bus().Dispatch("Nobody", 1);
  bus().RemoveListener("Nobody", Handler(&a, &Listener::On));
  EXPECT_TRUE(got.empty());
  // This spelling is the constant's value; the upper-case text above is merely its C++ name and
  // reaches nobody.
  bus().Dispatch("Flush_Red_Dot_UI", 3);
  EXPECT_EQ(got, std::vector<std::string>{"a:3"});
  EXPECT_STREQ(EventName::REFRESH_DATA_PLAYER_COIN, "FLUSH_DATA_PLAYER_COIN");
  // Longer event keys are made by joining texts, so changing a constant also changes the keys
  // built on it.
  EXPECT_EQ(std::string(EventName::REFRESH_ADS_ACTIVE_TIME) + "GiftBag" + "GetEventKey_RefreshUI",
            "REFRESH_ADS_ACTIVE_TIMEGiftBagGetEventKey_RefreshUI");
}

}  // namespace
