/*
 * Checks the engine's frame loop and core services by letting small components write down each
 * callback they get and then looking at the order and number of entries. Most tests load a scene
 * in which probes are placed by name, run frames by hand and read the shared event list, which the
 * fixture clears before each test. The last test watches the preference store instead, to see
 * which writes each commit holds.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"

namespace {

// Global because the engine builds the probes through a factory, which has no link to the running
// test.
std::vector<std::string> g_events;

// Writes one entry per callback, as its label, a dot and the callback's name, so "a.Start" tells
// both who ran and what.
class Probe : public engine::Component {
 public:
  std::string label;
  bool throwInUpdate = false;
  // The label comes from the scene or template data and must be loaded before Awake, or the first
  // entries would have no name.
  void Load(const nlohmann::json& f) override { label = f.value("label", ""); }
  void Awake() override { g_events.push_back(label + ".Awake"); }
  void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
  void Start() override { g_events.push_back(label + ".Start"); }
  void Update() override {
    g_events.push_back(label + ".Update");
    // Thrown after the entry is written, so the log still shows that the update began.
    if (throwInUpdate) throw std::runtime_error("boom");
  }
  void LateUpdate() override { g_events.push_back(label + ".LateUpdate"); }
  void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
  void OnApplicationFocus(bool f) override { g_events.push_back(label + (f ? ".Focus" : ".Blur")); }
  bool OnMessage(std::string_view method, const std::string& arg) override {
    g_events.push_back(label + "." + std::string(method) + "(" + arg + ")");
    return true;
  }
};

class EngineCore : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    engine::Log::ClearCapture();
    engine::Engine::Options o;
    o.contentRoot = std::string(ASHGROVE_TEST_DATA) + "/../engine/content";
    eng = std::make_unique<engine::Engine>(std::move(o));
    // Must be registered before a scene is loaded, since the content names its components by this
    // string.
    eng->RegisterComponent("Probe", [] { return std::make_shared<Probe>(); });
  }
  void TearDown() override { eng.reset(); }
  bool Has(const std::string& e) { return std::find(g_events.begin(), g_events.end(), e) != g_events.end(); }
  // Gives the first position, or -1 when the entry is missing. A missing left side would therefore
  // pass a less-than check, so presence needs its own check where it matters.
  int Index(const std::string& e) {
    auto it = std::find(g_events.begin(), g_events.end(), e);
    return it == g_events.end() ? -1 : static_cast<int>(it - g_events.begin());
  }
  std::unique_ptr<engine::Engine> eng;
};

TEST_F(EngineCore, LifecycleFollowsCreationOrderAndSkipsInactive) {
  eng->LoadFirstScene("First");
  EXPECT_TRUE(Has("a.Awake"));
  EXPECT_FALSE(Has("hidden.Awake"));
  eng->Frame(0.5f);
  eng->Frame(0.5f);
  // Every probe starts before the first one updates, and every update comes before the first late
  // update: the steps go across the components, not through one at a time.
  EXPECT_LT(Index("a.Start"), Index("b.Start"));
  EXPECT_LT(Index("b.Start"), Index("a.Update"));
  EXPECT_LT(Index("b.Update"), Index("a.LateUpdate"));
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a.Start"), 1);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a.Update"), 2);
  EXPECT_FALSE(Has("hidden.Update"));

  // Switching the child on wakes its probe at once, with no frame in between.
  eng->Find("A/Child")->SetActive(true);
  EXPECT_TRUE(Has("hidden.Awake"));
  eng->Find("A")->SetActive(false);
  EXPECT_TRUE(Has("hidden.OnDisable"));
  EXPECT_TRUE(Has("a.OnDisable"));
  // Switching off a parent makes the child inactive in the hierarchy but leaves the child's own
  // flag as it was.
  EXPECT_FALSE(eng->Find("A/Child")->activeInHierarchy());
  EXPECT_TRUE(eng->Find("A/Child")->activeSelf());
  EXPECT_FLOAT_EQ(eng->Time(), 1.0f);
}

TEST_F(EngineCore, DestroyIsDeferredToTheEndOfTheFrameThenMissing) {
  eng->LoadFirstScene("First");
  engine::Node* a = eng->Find("A");
  engine::Ref<engine::Node> ref = a->ref();
  engine::Ref<Probe> probe = a->GetComponent<Probe>()->ref<Probe>();
  eng->Destroy(a);
  // Destroy only marks the node: until the frame ends the reference still holds and OnDestroy
  // hasn't run.
  EXPECT_TRUE(ref);
  EXPECT_FALSE(Has("a.OnDestroy"));
  eng->Frame(0.1f);
  // After the frame both references test as empty, the one to the node and the one to its
  // component.
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probe);
  // The child starts inactive, so its probe may never have woken; OnDestroy is required only if it
  // did.
  EXPECT_TRUE(Has("hidden.OnDestroy") || !Has("hidden.Awake"));
  EXPECT_TRUE(Has("a.OnDestroy"));
  EXPECT_EQ(eng->Find("A"), nullptr);
}

TEST_F(EngineCore, InstantiateMakesADeepCopyOfATemplate) {
  eng->LoadFirstScene("First");
  auto tpl = eng->resources().LoadTemplate("Templates/Thing");
  ASSERT_TRUE(tpl);
  // A second load gives back the same template object, which is why changing one would affect
  // later users.
  EXPECT_EQ(tpl, eng->resources().LoadTemplate("Templates/Thing"));
  EXPECT_FALSE(Has("t.Awake"));  // templates stay dormant
  engine::Node* copy = eng->Instantiate(*tpl);
  ASSERT_NE(copy->Find("Inner/Deep"), nullptr);
  EXPECT_EQ(copy->Find("Inner/Deep")->GetComponent<Probe>()->label, "deep");
  // The copy has nodes of its own all the way down, so changes to it don't reach the template.
  EXPECT_NE(copy->Find("Inner/Deep"), tpl->Find("Inner/Deep"));
  EXPECT_EQ(copy->localPosition, (engine::Vector3{1, 2, 3}));
  EXPECT_TRUE(Has("t.Awake"));
  EXPECT_TRUE(Has("deep.Awake"));
  EXPECT_EQ(copy->Find("Inner/Missing"), nullptr);
}

TEST_F(EngineCore, SceneLoadKeepsPersistentObjectsAndNotifies) {
  eng->LoadFirstScene("First");
  // B is kept across the load, while A belongs to the old scene and is destroyed with it.
  eng->Find("B")->DontDestroyOnLoad();
  std::vector<std::string> changes;
  eng->OnActiveSceneChanged([&](const engine::Scene& prev, const engine::Scene& next) {
    changes.push_back(prev.name + ">" + next.name);
  });
  eng->LoadScene("Second");
  EXPECT_EQ(eng->activeScene().name, "First");  // loads at the end of the frame
  eng->Frame(0.1f);
  EXPECT_EQ(eng->activeScene().name, "Second");
  EXPECT_EQ(changes, std::vector<std::string>{"First>Second"});
  EXPECT_EQ(eng->Find("A"), nullptr);
  EXPECT_NE(eng->Find("B"), nullptr);
  EXPECT_NE(eng->Find("C"), nullptr);
  EXPECT_TRUE(Has("a.OnDestroy"));
  EXPECT_FALSE(Has("b.OnDestroy"));
}

TEST_F(EngineCore, KeyReleaseIsVisibleForOneFrame) {
  eng->LoadFirstScene("First");
  eng->QueueKeyRelease(engine::Key::Escape);
  // A queued release isn't seen until a frame takes it in; it holds after that frame and is
  // cleared by the next.
  EXPECT_FALSE(eng->GetKeyUp(engine::Key::Escape));
  eng->Frame(0.1f);
  EXPECT_TRUE(eng->GetKeyUp(engine::Key::Escape));
  EXPECT_FALSE(eng->GetKeyUp(engine::Key::Menu));
  eng->Frame(0.1f);
  EXPECT_FALSE(eng->GetKeyUp(engine::Key::Escape));
}

TEST_F(EngineCore, FocusGoesToTheFirstListenerThenActiveComponentsInCreationOrder) {
  eng->LoadFirstScene("First");
  // B was created after A, so only this call can put it in front.
  eng->SetFocusFirst(eng->Find("B")->GetComponent<Probe>());
  eng->Find("A/Child")->SetActive(false);
  eng->QueueFocus(false);
  eng->Frame(0.1f);
  const int b = Index("b.Blur"), a = Index("a.Blur");
  // Rules out -1 first, which would pass the comparison below.
  ASSERT_GE(b, 0);
  EXPECT_LT(b, a);
  EXPECT_FALSE(Has("hidden.Blur"));
}

TEST_F(EngineCore, MessagesReachNamedObjectsAtTheStartOfAFrame) {
  eng->LoadFirstScene("First");
  eng->SendMessage("B", "Native_Callback", "x#$#1#$#2");
  EXPECT_FALSE(Has("b.Native_Callback(x#$#1#$#2)"));
  eng->Frame(0.1f);
  // Even in the first frame the message comes before Start. The argument arrives whole, with its
  // separators untouched.
  EXPECT_LT(Index("b.Native_Callback(x#$#1#$#2)"), Index("a.Start"));
  // An unknown name costs a warning, not an exception.
  eng->SendMessage("Nobody", "M", "");
  eng->Frame(0.1f);
  EXPECT_TRUE(engine::Log::HasContaining(engine::LogLevel::Warning, "Nobody"));
}

TEST_F(EngineCore, AFailingCallbackIsLoggedAndTheNextFrameRuns) {
  eng->LoadFirstScene("First");
  eng->Frame(0.1f);
  eng->Find("A")->GetComponent<Probe>()->throwInUpdate = true;
  // The exception must be caught inside Frame, or it would end the test here.
  eng->Frame(0.1f);
  EXPECT_TRUE(engine::Log::HasContaining(engine::LogLevel::Error, "boom"));
  // Cleared so that the entry looked for below can only come from the next frame.
  g_events.clear();
  eng->Frame(0.1f);
  EXPECT_TRUE(Has("b.Update"));
}

TEST_F(EngineCore, LocalClockFollowsEngineTimeAndMovesAlone) {
  eng->Clock().SetStart(runtime::DateTime::FromParts(2026, 5, 1, 10, 0, 0));
  eng->Frame(2.0f);
  EXPECT_EQ(eng->Clock().Now().ToString(), "05/01/2026 10:00:02");
  // Moves the local clock by an hour, from 10:00:02 to 11:00:02, while engine time stays at two
  // seconds.
  eng->Clock().Advance(3600);
  EXPECT_EQ(eng->Clock().Now().ToString(), "05/01/2026 11:00:02");
  EXPECT_FLOAT_EQ(eng->Time(), 2.0f);
}

TEST_F(EngineCore, ContentPathsStayInsideTheContentFolder) {
  EXPECT_FALSE(engine::IsSafeContentPath("../secret"));
  EXPECT_FALSE(engine::IsSafeContentPath("/etc/passwd"));
  EXPECT_FALSE(engine::IsSafeContentPath("Scenes/../../x"));
  EXPECT_TRUE(engine::IsSafeContentPath("Config/TemplateListData"));
  EXPECT_EQ(eng->resources().Load("../engine/content/Scenes/First", "Scene"), nullptr);
  EXPECT_EQ(eng->resources().Load("Scenes/First", "Template"), nullptr);  // wrong type
  EXPECT_NE(eng->resources().Load("Scenes/First", "Scene"), nullptr);
}

TEST_F(EngineCore, HttpCompletionsArriveOnTheMainThreadAtFrameStart) {
  auto fake = std::make_shared<engine::FakeHttpTransport>(
      [](const engine::HttpRequest& r) { return engine::HttpResult{r.url == "http://h/ok" ? 200L : 500L, "body", ""}; });
  eng->SetHttpTransport(fake);
  auto ok = eng->Http().Get("http://h/ok");
  auto bad = eng->Http().Get("http://h/bad");
  // The fake transport may have its answer ready, but the request counts as done only once a frame
  // has delivered it.
  EXPECT_FALSE(ok->isDone());
  eng->Frame(0.1f);
  EXPECT_TRUE(ok->isDone());
  EXPECT_EQ(ok->text(), "body");
  EXPECT_TRUE(ok->error().empty());
  // A status of 500 becomes an error text in the form of a status line, while a 200 leaves the
  // error empty.
  EXPECT_EQ(bad->error(), "HTTP/1.1 500");
  EXPECT_EQ(fake->requests().size(), 2u);
}

}  // namespace

namespace {
// Steps of the frame that a class may or may not override, through a base of its own.
struct OnlyLate : engine::Component {
  void LateUpdate() override { g_events.push_back("late"); }
};
struct StepsBase : engine::Component {
  void Update() override { g_events.push_back("base.Update"); }
};
// Calls its base, so one frame must add exactly one entry from each level.
struct StepsDerived : StepsBase {
  void Update() override {
    StepsBase::Update();
    g_events.push_back("derived.Update");
  }
};
// Overrides no step, so it can be left out of all of them without anyone noticing.
struct Quiet : engine::Component {};
}  // namespace

TEST_F(EngineCore, EachOverriddenStepRunsEveryFrameAndTheEmptyOnesAreLeftOut) {
  eng->LoadFirstScene("First");
  engine::Node* n = eng->CreateNode("steps");
  n->AddComponent<Quiet>();
  n->AddComponent<OnlyLate>();
  n->AddComponent<StepsDerived>();
  for (int i = 0; i < 3; ++i) eng->Frame(0.1f);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "late"), 3);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "base.Update"), 3);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "derived.Update"), 3);
  // An object switched off and on again steps again.
  n->SetActive(false);
  eng->Frame(0.1f);
  n->SetActive(true);
  eng->Frame(0.1f);
  // Three frames while on, none while off and one after switching on again make four.
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "late"), 4);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "derived.Update"), 4);
}

namespace {
// Writes the store from each step of the frame that runs game code.
struct StoreWriter : engine::Component {
  void Update() override { engine::Engine::Current().Prefs().SetString("update", "u"); }
  void LateUpdate() override { engine::Engine::Current().Prefs().SetString("late", "l"); }
  void OnDestroy() override { engine::Engine::Current().Prefs().SetString("destroyed", "d"); }
};

// Notes, at each commit, which writes it holds.
class CommitLog final : public engine::ForwardingPreferenceStore {
 public:
  // Keeps a reference to the caller's list, which must outlive the store.
  explicit CommitLog(std::vector<std::string>& commits)
      : ForwardingPreferenceStore(engine::MakeMemoryPreferenceStore()), commits_(commits) {}
  bool Flush() override {
    std::string held;
    // Keys are looked up in this fixed order, so an entry tells which writes were held, not the
    // order they were made in.
    for (const char* k : {"awake", "update", "stage", "late", "destroyed"})
      if (inner().HasKey(k)) held += std::string(held.empty() ? "" : " ") + k;
    commits_.push_back(held);
    // Emptied after each commit, so the next entry shows only what was written since.
    inner().DeleteAll();
    return true;
  }

 private:
  std::vector<std::string>& commits_;
};
}  // namespace

// Every write of a frame, from Update to the deferred destroys, goes into the
// one commit at its end; start-up before the first frame commits on its own.
TEST(EngineStoreCommit, OneCommitPerFrameAfterItsLastStage) {
  // Declared before the engine, so it is destroyed after it and stays valid for the store the
  // engine owns.
  std::vector<std::string> commits;
  engine::Engine::Options o;
  o.contentRoot = std::string(ASHGROVE_TEST_DATA) + "/../engine/content";
  o.prefs = std::make_unique<CommitLog>(commits);
  engine::Engine eng(std::move(o));
  eng.RegisterComponent("Probe", [] { return std::make_shared<Probe>(); });
  eng.AddStage(engine::FrameStage::Invocations, [&](float) { eng.Prefs().SetString("stage", "s"); });
  eng.Prefs().SetString("awake", "a");
  eng.LoadFirstScene("First");
  // The write made before loading is committed by the scene load, without a frame.
  EXPECT_EQ(commits, (std::vector<std::string>{"awake"}));
  engine::Node* n = eng.CreateNode("writer");
  n->AddComponent<StoreWriter>();
  eng.Frame(0.1f);
  eng.Destroy(n);  // deferred to the end of the next frame
  eng.Frame(0.1f);
  eng.Frame(0.1f);
  // The writer still updates in the second frame and is destroyed at its end, so that commit gains
  // "destroyed". In the third frame only the stage is left to write.
  EXPECT_EQ(commits, (std::vector<std::string>{"awake", "update stage late", "update stage late destroyed", "stage"}));
}
