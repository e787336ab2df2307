// Every template the club names can be built, and every child path the code
// binds inside it is there with the component it is read for.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <functional>
#include <set>

#include "club/CameraController_Zu.h"
#include "club/CarAutomaticMove.h"
#include "club/ChargesControl.h"
#include "club/EffectControlBase.h"
#include "club/EffectControl_Device.h"
#include "club/TriggerCompent.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "foundation/CommonEnum.h"
#include "foundation/LoadAssetManager.h"
#include "tables/ConfigCharges.h"
#include "tables/ConfigChapter.h"
#include "tables/ConfigConsumer.h"
#include "tables/ConfigEmoji.h"
#include "tables/ConfigTutor.h"
#include "engine/render/ParticleSystem.h"
#include "tables/ConfigManager.h"
#include "ClubFixture.h"

using namespace club_testing;

namespace {

// Builds templates through the asset manager as real nodes, then looks inside them. The helpers
// answer null or an empty set for whatever is absent, so a test fails on an expectation instead of
// crashing.
class SceneContent : public ClubTest {
 protected:
  // Gives null when the template cannot be loaded, so callers assert on the result before they use
  // it.
  engine::Node* Make(const std::string& name) {
    auto source = LoadAssetManager::inst().LoadPrefab(name, LoadAssetManager::TemplateListType::Game);
    if (!source) return nullptr;
    return eng().Instantiate(*source, nullptr);
  }
  // A missing animator and one without a controller both give an empty set, which fails the
  // callers' expectations.
  static std::set<std::string> Parameters(const engine::Animator* a) {
    std::set<std::string> out;
    if (a && a->controller())
      for (const auto& p : a->controller()->parameters()) out.insert(p.name);
    return out;
  }
  // Collects over all layers, so a tag counts wherever its state lies.
  static std::set<std::string> Tags(const engine::Animator* a) {
    std::set<std::string> out;
    if (a && a->controller())
      for (const auto& l : a->controller()->layers())
        for (const auto& s : l.states) out.insert(s.tag);
    return out;
  }
  // An empty path means the root itself. Null stands for a missing root, a missing node or a
  // missing component alike, so one expectation on the result covers all three.
  template <class T>
  static T* At(engine::Node* root, const std::string& path) {
    engine::Node* n = root ? (path.empty() ? root : root->Find(path)) : nullptr;
    return n ? n->GetComponent<T>() : nullptr;
  }
};

TEST_F(SceneContent, EverySceneModelOfTheLayoutBuildsWithTheNodesTheClubBinds) {
  std::shared_ptr<ChapterDate> layout;
  ASSERT_TRUE(LoadAssetManager::inst().GetChapterDate(layout));
  ASSERT_FALSE(layout->Infos.empty());
  for (const auto& info : layout->Infos) {
    SCOPED_TRACE(info.chapterId);
    ASSERT_FALSE(info.assetDates.empty());
    // The first asset of the first group is the scene model itself; both lists must hold something
    // before they are indexed below.
    ASSERT_FALSE(info.assetDates[0].assetDates.empty());
    const auto& source = info.assetDates[0].assetDates[0].rootObj;
    ASSERT_NE(source, nullptr) << info.assetDates[0].assetDates[0].rootObjPath;
    engine::Node* model = eng().Instantiate(*source, nullptr);
    // Models of one chapter share its nodes' names: "chapter:1.2" is cut to "chapter:1", and an id
    // without a dot stays whole because find then returns npos.
    const std::string chapter = info.chapterId.substr(0, info.chapterId.find('.'));
    std::string soda = "Parent/" + chapter + "_soda";
    // Node names hold no colon: "Parent/chapter:1_soda" becomes "Parent/chapter_1_soda".
    for (char& c : soda)
      if (c == ':') c = '_';
    EXPECT_NE(At<engine::BoxCollider>(model, "Parent/BlackFloor"), nullptr);
    EXPECT_NE(At<engine::BoxCollider>(model, soda), nullptr);
    auto* sodaAnimator = At<engine::Animator>(model, soda + "/soda");
    ASSERT_NE(sodaAnimator, nullptr);
    EXPECT_NE(sodaAnimator->controller(), nullptr);
    // Every tutor's place is looked up in every model, whichever chapter the model belongs to.
    for (const ConfigTutor* row : ConfigTutor::Lis("tutor"))
      EXPECT_NE(model->Find(row->positionPath), nullptr) << row->soleID << " at " << row->positionPath;
    auto* surface = model->GetComponentInChildren<engine::NavSurface>(true);
    ASSERT_NE(surface, nullptr);
    // The agent type is the chapter number, so "chapter:1" needs a surface of type 1. Models
    // chapter:1.1 and chapter:1.2 therefore share one type.
    EXPECT_EQ(surface->agentTypeID, std::stoi(chapter.substr(chapter.find(':') + 1)));
    EXPECT_NE(At<engine::WorldText>(model, "Parent/QueueNumber"), nullptr);
    // Every place the club walks to lies on the surface.
    std::vector<engine::Vector3> points;
    // Points of all kinds go into one list with the device slots' positions, so doors, queue
    // places and devices pass the same check.
    for (const auto& list : info.pointList) points.insert(points.end(), list.points.begin(), list.points.end());
    for (const auto& slot : info.deviceInfos) points.push_back(slot.assetDates[0].position);
    for (const auto& p : points) EXPECT_TRUE(eng().navigation().IsWalkable(p, surface->agentTypeID)) << p.x << "," << p.z;
    // Every slot names a device type whose exercise the students can play.
    for (const auto& slot : info.deviceInfos) {
      ASSERT_NE(slot.assetDates[0].rootObj, nullptr);
      // The slot's id is derived from its model's name: underscores become colons and the last
      // character is dropped, so a name like "a_12" gives "a:1". Only one character goes, so a
      // longer suffix would no longer match the id.
      std::string key = slot.assetDates[0].rootObj->name();
      for (char& c : key)
        if (c == '_') c = ':';
      key.pop_back();
      EXPECT_EQ(key, slot.id);
      EXPECT_NE(ConfigCharges::Tem(key), nullptr) << key;
    }
    eng().Destroy(model);
  }
}

// The model names come from the charges table, both the default of each row and those its levels
// lead to; the set builds each name once however many levels share it.
TEST_F(SceneContent, EveryDeviceModelOfEveryLevelHasItsMarkerAndAnAnimatorForPlayAndIdle) {
  std::set<std::string> names;
  for (const ConfigCharges* row : ConfigCharges::Lis("device")) {
    names.insert(row->defaultModelName);
    // The range includes one level beyond intensifyLevelMax: a maximum of 5 asks for levels 1 to
    // 6. Levels without a value or with an empty name add nothing.
    for (int level = 1; level <= row->intensifyLevelMax + 1; ++level) {
      std::optional<std::string> name;
      if (ConfigManager::inst().GetLevelConfigValue(level, row->modelName, name) && name && !name->empty()) names.insert(*name);
    }
  }
  // Without a lower bound, a table that yields few or no names would let the loop below pass
  // having checked next to nothing.
  ASSERT_GE(names.size(), 36u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    engine::Node* device = Make(name);
    ASSERT_NE(device, nullptr);
    EXPECT_NE(device->Find("Model"), nullptr);
    auto* animator = device->GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(animator, nullptr);
    // The sets must be equal, so an extra parameter fails here just as a missing one does.
    EXPECT_EQ(Parameters(animator), (std::set<std::string>{"idle", "play", "playBlend"}));
    EXPECT_TRUE(Tags(animator).count("play") && Tags(animator).count("idle"));
  }
}

TEST_F(SceneContent, EveryStudentTypeBuildsWithAnAnimatorForEveryExerciseAndAnAgent) {
  // Each exercise name from the charges table is needed twice in a student's controller: as a
  // parameter and as the tag of a state. A new name in the table therefore needs both in every
  // chapter's controller.
  std::set<std::string> exercises;
  for (const ConfigCharges* row : ConfigCharges::Lis("device")) exercises.insert(row->animationName);
  int count = 0;
  for (const ConfigConsumer* row : ConfigConsumer::Lis("actor")) {
    SCOPED_TRACE(row->modelName);
    engine::Node* student = Make(row->modelName);
    ASSERT_NE(student, nullptr);
    ++count;
    EXPECT_NE(student->GetComponent<engine::NavAgent>(), nullptr);
    auto* animator = student->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    for (const ConfigChapter* chapter : ConfigChapter::Lis("chapter")) {
      // The controller's path follows from the chapter id: "chapter:1" leads to
      // "Animator/anim_actor_chapter_1".
      std::string path = "Animator/anim_actor_" + chapter->chapterID;
      for (char& c : path)
        if (c == ':') c = '_';
      // This has to stop the test on failure, since the checks below read whatever controller the
      // animator holds. The parameters are read again after each switch for the same reason.
      ASSERT_TRUE(animator->SetController(path)) << path;
      std::set<std::string> params = Parameters(animator);
      for (const char* t : {"run", "idle", "playBlend"}) EXPECT_TRUE(params.count(t)) << t;
      for (const std::string& e : exercises) {
        EXPECT_TRUE(params.count(e)) << e;
        EXPECT_TRUE(Tags(animator).count(e)) << e;
      }
    }
  }
  // An exact count, so adding or removing a student row means changing this number too; it also
  // keeps an empty table from passing.
  EXPECT_EQ(count, 8);
}

TEST_F(SceneContent, EveryTutorOfTheTableHasAModelToStandInTheClub) {
  int count = 0;
  for (const ConfigTutor* row : ConfigTutor::Lis("tutor")) {
    SCOPED_TRACE(row->soleID);
    engine::Node* tutor = Make(row->modelName);
    ASSERT_NE(tutor, nullptr);
    EXPECT_NE(tutor->GetComponentInChildren<engine::SpriteRenderer>(true), nullptr);
    ++count;
  }
  // Exact as well: the number changes with the rows of the tutor table.
  EXPECT_EQ(count, 4);
}

TEST_F(SceneContent, EveryEffectBuildsWithThePartsItsOwnerLooksUp) {
  engine::Node* coin = Make("effect_RewardCoin");
  ASSERT_NE(coin, nullptr);
  EXPECT_NE(coin->GetComponentInChildren<engine::WorldText>(true), nullptr);
  engine::Node* unlock = Make("effect_UnlockDevice");
  ASSERT_NE(unlock, nullptr);
  auto* fx = unlock->GetComponent<EffectControl_Device>();
  ASSERT_NE(fx, nullptr);
  ASSERT_NE(fx->GetFillMaterial(), nullptr);
  // The amount given to Show must arrive unchanged in the material's _Fill. The material was
  // asserted above because it is dereferenced here.
  fx->Show(0.25f);
  EXPECT_FLOAT_EQ(fx->GetFillMaterial()->GetFloat("_Fill"), 0.25f);
  fx->Show();
  // A particle system on the root is optional. The null test comes first, so playCount is read
  // only when there is one, and it must then have played at least once.
  EXPECT_TRUE(unlock->GetComponent<engine::ParticleSystem>() == nullptr ||
              unlock->GetComponent<engine::ParticleSystem>()->playCount() >= 1);
  EXPECT_NE(Make("effect_TouchSpeedUp"), nullptr);
  // From here on most names and paths come from the club's own constants, so the check follows
  // when one of them changes.
  engine::Node* emoji = Make(EffectControlBase::emojiEmojiTemplateName);
  ASSERT_NE(emoji, nullptr);
  EXPECT_NE(emoji->Find("T/Bg"), nullptr);
  EXPECT_NE(At<engine::WorldText>(emoji, "T/Bg/EmojiText"), nullptr);
  EXPECT_NE(At<engine::SpriteRenderer>(emoji, "T/EmojiSprite"), nullptr);
  engine::Node* vending = Make(TriggerCompent::VendingEffectTemplateName);
  ASSERT_NE(vending, nullptr);
  EXPECT_NE(At<engine::WorldText>(vending, TriggerCompent::bubbleTextPath), nullptr);
  engine::Node* useTime = Make(FileName::templateName_UseDeviceTimeEffect);
  ASSERT_NE(useTime, nullptr);
  EXPECT_NE(useTime->GetComponentInChildren<engine::WorldText>(true), nullptr);
  engine::Node* car = Make(ChapterControl::carAutomaticMove_Chapter2);
  ASSERT_NE(car, nullptr);
  auto* drive = car->GetComponent<CarAutomaticMove>();
  ASSERT_NE(drive, nullptr);
  // Both lists must hold something, or the loops below would check nothing.
  ASSERT_FALSE(drive->carList.empty());
  ASSERT_FALSE(drive->carMovePaths.empty());
  for (const auto& c : drive->carList) EXPECT_NE(c.carObj.get(), nullptr) << c.name;
  for (const auto& p : drive->carMovePaths) {
    EXPECT_NE(p.startPoint.get(), nullptr) << p.name;
    EXPECT_NE(p.endPoint.get(), nullptr) << p.name;
    // A path has to take some time; zero or a negative duration fails.
    EXPECT_GT(p.duration, 0.0f);
  }
}

TEST_F(SceneContent, TheCameraRigHasItsControllerCameraAndABoxForEveryChapter) {
  engine::Node* rig = Make(LoadAssetManager::GameCameraName);
  ASSERT_NE(rig, nullptr);
  auto* controller = At<CameraController_Zu>(rig, "GameObject/Camera");
  ASSERT_NE(controller, nullptr);
  EXPECT_NE(controller->GetCamera(), nullptr);
  EXPECT_TRUE(controller->GetCamera()->orthographic);
  // Compared by address: the controller sits on the camera but moves the node above it, and that
  // must be this rig's own node, not one of the template or another copy.
  EXPECT_EQ(controller->MoveObj(), rig->Find("GameObject"));
  std::set<std::string> named;
  for (const auto& a : controller->areas) {
    named.insert(a.name);
    // Strictly less, so a box with no extent in x or z fails. The y values are not compared.
    EXPECT_LT(a.minDir.x, a.maxDir.x);
    EXPECT_LT(a.minDir.z, a.maxDir.z);
  }
  // An area is matched by its name being equal to the chapter id. Areas that belong to no chapter
  // are allowed.
  for (const ConfigChapter* chapter : ConfigChapter::Lis("chapter")) EXPECT_TRUE(named.count(chapter->chapterID)) << chapter->chapterID;
}

// What each component's loader reads of its "fields"; anything else in a template is lost on loading.
const std::map<std::string, std::set<std::string>>& FieldsRead() {
  static const std::set<std::string> graphic = {"color", "blocksTaps"};
  static const std::set<std::string> selectable = {"interactable", "targetGraphic"};
  static const std::set<std::string> scroll = {"horizontal", "vertical", "viewport", "content"};
  // The base set is taken by value, so the shared sets stay as they are. For "Text", the two
  // graphic settings and four more make six.
  auto with = [](std::set<std::string> base, std::initializer_list<const char*> more) {
    for (const char* m : more) base.insert(m);
    return base;
  };
  // An empty set differs from a missing entry: a type listed with {} is known but takes no
  // settings, so any key in its fields is a fault, while an unlisted type is itself reported. When
  // a loader starts or stops reading a field, its entry here must change with it.
  static const std::map<std::string, std::set<std::string>> read = {
      {"Animator", {"controller", "speed"}},
      {"Animator_Zu", {}},
      {"AutoMove_CardUIBg", {"getValue"}},
      {"AutoMove_Clouds", {"startValue", "endValue", "duration", "cloudItems"}},
      {"AutoShowCurrentQueueNumber", {}},
      {"BackgroundItem", {"id", "itemWidth", "groupWidth", "backgroundType"}},
      {"BoxCollider", {"center", "size"}},
      {"Button", selectable},
      {"Button_Zu", selectable},
      {"Camera", {"orthographic", "orthographicSize", "fieldOfView", "nearClipPlane", "farClipPlane", "depth"}},
      {"CameraController_Zu", {"areas", "moveObj"}},
      {"Canvas", {"overrideSorting", "sortingOrder"}},
      {"CanvasGroup", {"alpha", "interactable", "blocksTaps", "ignoreParentGroups"}},
      {"CarAutomaticMove", {"carMovePaths", "carList"}},
      {"ChapterChild", {}},
      {"DeviceChild", {}},
      {"DeviceChildPosition", {}},
      {"EffectControl_Device", {"effectParticle"}},
      {"Effect_Component", {"effects"}},
      {"FollowPlayer_Camera", {"moveSpeed"}},
      {"HitTester", {}},
      {"Hp_Component", {"hpObj", "hpValue"}},
      {"Image", with(graphic, {"sprite", "kind", "fillAmount", "material"})},
      {"InputField", with(selectable, {"text", "placeholder", "characterLimit"})},
      {"LayoutGroup", {"direction", "spacing", "padding", "childAlignment", "fitContent", "cellSize", "gridSpacing",
                       "columns"}},
      {"ModelRoot", {}},
      {"NavAgent", {"agentTypeID", "speed", "angularSpeed", "radius", "stoppingDistance", "obstacleAvoidance"}},
      {"NavSurface", {"agentTypeID", "areas"}},
      {"ParticleSystem", {"duration", "loop", "playOnAwake", "startColor"}},
      {"RawImage", graphic},
      {"RenderCamera", {"orthographicSize"}},
      {"ScrollRect_Zu", scroll},
      {"ScrollView", scroll},
      {"SpriteRenderer", {"sprite", "sortingOrder", "flipX", "color", "size", "material"}},
      {"Text", with(graphic, {"text", "richText", "fontSize", "autoSize"})},
      {"Toggle", with(selectable, {"isOn", "group"})},
      {"ToggleGroup", {"allowSwitchOff"}},
      {"UiRect", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "size", "clipsChildren", "ignoreLayout"}},
      {"WorldText", {"text", "fontSize", "color"}},
  };
  return read;
}

// Every component setting of every template is one its loader reads, at the top of its "fields".
TEST_F(SceneContent, EveryTemplateHoldsOnlySettingsItsComponentsRead) {
  // Faults are gathered instead of asserted one by one, so a single run reports them for all
  // templates.
  std::vector<std::string> faults;
  // A std::function because the walk calls itself for the children; it captures itself by
  // reference and is used only while this test runs.
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& n,
                                                                             const std::string& where) {
    // The path grows with the depth, as in "file.json/Root/Child", and a node without a name shows
    // as "?".
    const std::string here = where + "/" + n.value("name", std::string("?"));
    const nlohmann::json components = n.value("components", nlohmann::json::array());
    for (const auto& c : components) {
      const std::string type = c.value("type", std::string());
      // A setting written next to "fields" instead of inside it would be lost on loading, so only
      // the two known keys may stand here.
      for (const auto& [key, value] : c.items())
        if (key != "type" && key != "fields") faults.push_back(here + ": " + type + " has " + key + " beside its fields");
      // Both calls return the same static map, which is what makes comparing the iterator with
      // end() valid.
      auto known = FieldsRead().find(type);
      if (known == FieldsRead().end()) {
        faults.push_back(here + ": no reader listed for " + type);
        continue;
      }
      // Kept in a variable because items() only refers to the object; called on the temporary
      // directly, the loop would run over a value already gone. Only the top-level keys are
      // compared, so nested values are not looked into.
      const nlohmann::json fields = c.value("fields", nlohmann::json::object());
      for (const auto& [key, value] : fields.items())
        if (!known->second.count(key)) faults.push_back(here + ": " + type + " does not read " + key);
    }
    const nlohmann::json children = n.value("children", nlohmann::json::array());
    for (const auto& child : children) walk(child, here);
  };
  std::size_t templates = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(ASHGROVE_CONTENT_DIR) + "/Templates")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // With exceptions turned off, a file that cannot be parsed gives a discarded value, and the
    // next line can name the file.
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(file.is_discarded()) << entry.path();
    // Other JSON files in the folder are passed over and not counted.
    if (file.value("type", std::string()) != "Template") continue;
    ++templates;
    walk(file.at("root"), entry.path().filename().string());
  }
  // Guards against a nearly empty folder, where no faults would prove nothing.
  EXPECT_GT(templates, 100u);
  // Comparing with an empty list, not just testing for emptiness, makes a failure print the
  // faults.
  EXPECT_EQ(faults, std::vector<std::string>{});
}

TEST_F(SceneContent, EveryEmojiSpriteTheDevicesNameIsInTheAtlas) {
  // The sprite name is added to the message, so a failure tells which row lacks its picture.
  for (const ConfigEmoji* row : ConfigEmoji::Lis("device")) EXPECT_NE(LoadAssetManager::inst().LoadUISprite(row->sprite), nullptr) << row->sprite;
}

}  // namespace
