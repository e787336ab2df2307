/*
 * Checks that node references named by path in a template's fields resolve inside whichever tree
 * holds them. The component reads its references in Load and notes in Awake what its target was by
 * then. The test loads one template, instantiates it twice, and compares every reference with the
 * node found by path in the same copy. It then destroys a referenced node and finally copies a
 * copy.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ClubEngineFixture.h"
#include "engine/Resources.h"

namespace {

// A component with fields that name other nodes of its template.
class Pointer : public engine::Component {
 public:
  engine::NodeRef target, self, lost;
  struct Path {
    engine::NodeRef start, end;
  } path;
  std::vector<engine::NodeRef> list;
  // Keeps what target pointed to during Awake, since a look after Instantiate could not tell
  // whether it was resolved in time.
  engine::Node* seenInAwake = nullptr;
  void Load(const nlohmann::json& f) override {
    ReadNodeRef(target, f, "target");
    ReadNodeRef(self, f, "self");
    ReadNodeRef(lost, f, "lost");
    if (auto it = f.find("path"); it != f.end()) {
      ReadNodeRef(path.start, *it, "start");
      ReadNodeRef(path.end, *it, "end");
    }
    ReadNodeRefList(list, f, "list");
  }
  void Awake() override { seenInAwake = target.get(); }
};

class NodeRefs : public engine_test::EngineOnly {
 protected:
  void SetUp() override {
    EngineOnly::SetUp();
    // Registered before the test loads the template, whose nodes carry components of this name.
    eng->RegisterComponent("Pointer", [] { return std::make_shared<Pointer>(); });
  }
};

TEST_F(NodeRefs, ACopyOfATemplatePointsIntoTheCopy) {
  auto tmpl = eng->resources().LoadTemplate("Templates/Rig");
  ASSERT_TRUE(tmpl);
  auto* tp = tmpl->GetComponent<Pointer>();
  ASSERT_TRUE(tp);
  EXPECT_EQ(tp->target.get(), tmpl->Find("Arm/Hand")) << "the template's own field points into the template";
  EXPECT_TRUE(engine::Log::Has(engine::LogLevel::Warning, "Node reference Nope not found below Rig"));

  engine::Node* parent = eng->CreateNode("Chapter");
  engine::Node* a = eng->Instantiate(*tmpl, parent);
  engine::Node* b = eng->Instantiate(*tmpl, parent);
  for (engine::Node* copy : {a, b}) {
    auto* p = copy->GetComponent<Pointer>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->target.get(), copy->Find("Arm/Hand"));
    EXPECT_EQ(p->seenInAwake, copy->Find("Arm/Hand")) << "resolved before Awake";
    EXPECT_EQ(p->self.get(), copy);
    EXPECT_EQ(p->lost.get(), nullptr);
    EXPECT_EQ(p->path.start.get(), copy->Find("Arm")) << "a record inside the fields";
    EXPECT_EQ(p->path.end.get(), copy->Find("Arm/Hand"));
    ASSERT_EQ(p->list.size(), 3u);
    EXPECT_EQ(p->list[0].get(), copy->Find("Arm/Hand"));
    EXPECT_EQ(p->list[1].get(), copy->Find("Arm"));
    EXPECT_EQ(p->list[2].get(), copy);
    auto* inner = copy->Find("Arm/Hand")->GetComponent<Pointer>();
    EXPECT_EQ(inner->target.get(), copy->Find("Arm")) << "paths start at the top of the copy, not at the field's node";
  }
  // Guards against both copies sharing one target, for instance the template's own node.
  EXPECT_NE(a->GetComponent<Pointer>()->target.get(), b->GetComponent<Pointer>()->target.get());

  // A reference to a node that goes away compares as missing.
  engine::Node* hand = a->Find("Arm/Hand");
  eng->Destroy(hand);
  // The destroyed node is checked after one frame has run.
  Frames(1);
  EXPECT_EQ(a->GetComponent<Pointer>()->target.get(), nullptr);

  // A copy of a copy points into the newest copy.
  engine::Node* c = eng->Instantiate(*b);
  EXPECT_EQ(c->GetComponent<Pointer>()->target.get(), c->Find("Arm/Hand"));
}

}  // namespace
