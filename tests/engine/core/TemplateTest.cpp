/*
 * Checks that JSON files load as templates, that templates are copied into live objects, and that
 * scenes replace one another. Each test writes its content files and then loads them by key. The
 * component classes name their fields in Fields, and both loading and copying depend on that list.
 * Unit covers plain values and the kinds of reference, while Turret and Shared have field layouts
 * that are harder to copy.
 */
#include <gtest/gtest.h>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
// JSON gives an enum by its number, so "kind": 2 loads as B. No enumerator is 0, so a field that
// was merely zeroed cannot pass for a loaded one.
enum class Kind { A = 1, B = 2 };

struct Stats {
    int hp = 0;
    std::string label;
    // Lets a nested object such as {"hp": 30, "label": "big"} be read name by name without Stats
    // being a component.
    void Fields(FieldVisitor& v) {
        v("hp", hp);
        v("label", label);
    }
};

class Unit : public Component {
public:
    int power = 1;
    float speed = 0;
    Kind kind = Kind::A;
    std::vector<std::string> tags;
    Color tint;
    Stats stats;
    Ref<GameObject> muzzle;   // a part of the same template
    Ref<Unit> buddy;          // another component
    Ref<GameObject> prefab;   // another template
    int runtime = 0;          // not declared: starts at its constructor value in a copy
    // The strings are the names used in JSON, and a name missing here is reported as an unknown
    // field, as the "powr" case below shows. A new member has to be added to this list to be
    // loaded and copied.
    void Fields(FieldVisitor& v) override {
        v("power", power);
        v("speed", speed);
        v("kind", kind);
        v("tags", tags);
        v("tint", tint);
        v("stats", stats);
        v("muzzle", muzzle);
        v("buddy", buddy);
        v("prefab", prefab);
    }
};
ENGINE_REGISTER_COMPONENT(Unit);

// A record holding a reference, listed in a list: copies remap it as they remap a field.
struct Mount {
    Ref<GameObject> at;
    int slots = 0;
    void Fields(FieldVisitor& v) {
        v("at", at);
        v("slots", slots);
    }
};
// Another base before Component: the copy's fields lie where the original's lie in the whole object.
struct Noisy {
    virtual ~Noisy() = default;
    double volume = 0.5;
};
// Noisy comes first and has data of its own, so a Component pointer to a Turret need not equal the
// address of the Turret. A copier that works with offsets has to measure and apply them from the
// same start.
class Turret : public Noisy, public Component {
public:
    std::vector<Mount> mounts;
    Kind kind = Kind::A;
    std::string label;
    void Fields(FieldVisitor& v) override {
        v("mounts", mounts);
        v("kind", kind);
        v("label", label);
    }
};
ENGINE_REGISTER_COMPONENT(Turret);
// A field that is not a member of the object: copies of this class go the long way round.
class Shared : public Component {
public:
    // One variable for the whole class, at no fixed distance from a Shared object, so a stored
    // field offset cannot reach it.
    static inline int everyone = 0;
    int own = 0;
    void Fields(FieldVisitor& v) override {
        v("own", own);
        v("everyone", everyone);
    }
};
ENGINE_REGISTER_COMPONENT(Shared);

class TemplateTest : public EngineTest {};

// "$ref" holds a path of child names inside this template, and "$template" the key of another
// file. A test that uses this text therefore writes Shot.json as well.
const char* kUnit = R"({
  "tag": "Enemy", "layer": "Life", "position": [1, 2],
  "components": [{"type": "Unit", "fields": {
      "power": 7, "speed": 1.5, "kind": 2, "tags": ["x", "y"], "tint": "#ff000080",
      "stats": {"hp": 30, "label": "big"},
      "muzzle": {"$ref": "Gun/Muzzle"}, "buddy": {"$ref": ""}, "prefab": {"$template": "Shot"}}}],
  "children": [{"name": "Gun", "children": [{"name": "Muzzle", "position": [0.5, 0]}]}]
})";
}  // namespace

TEST_F(TemplateTest, LoadsFieldsAndResolvesReferences) {
    WriteContent("Resources/Life/Unit.json", kUnit);
    WriteContent("Resources/Shot.json", R"({"components": [{"type": "Unit"}]})");
    // The result is the Unit on the template's root object; the object itself is reached through
    // gameObject().
    Unit* u = Resources::Load<Unit>("Life/Unit");
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->name(), "Unit") << "a template is named after its file";
    EXPECT_EQ(u->gameObject()->tag, "Enemy");
    // A template is an object too; being parked and inactive is what keeps it apart from live
    // ones.
    EXPECT_TRUE(u->gameObject()->IsParked());
    EXPECT_FALSE(u->gameObject()->activeInHierarchy());
    EXPECT_EQ(u->power, 7);
    EXPECT_FLOAT_EQ(u->speed, 1.5f);
    EXPECT_EQ(u->kind, Kind::B);
    EXPECT_EQ(u->tags, (std::vector<std::string>{"x", "y"}));
    // The last two hex digits of the tint are its alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(u->tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(u->stats.hp, 30);
    EXPECT_EQ(u->stats.label, "big");
    ASSERT_TRUE(u->muzzle);
    EXPECT_EQ(u->muzzle->name, "Muzzle");
    // buddy is a Ref<Unit>, so the reference resolves to the component on the object it names, not
    // to the object.
    EXPECT_EQ(u->buddy.get(), u);
    ASSERT_TRUE(u->prefab);
    EXPECT_EQ(u->prefab->name, "Shot");
    EXPECT_EQ(Resources::Load<Unit>("Life/Unit"), u) << "cached";
}

TEST_F(TemplateTest, InstantiateCopiesDeclaredFieldsAndRemapsInnerReferences) {
    WriteContent("Resources/Life/Unit.json", kUnit);
    WriteContent("Resources/Shot.json", R"({"components": [{"type": "Unit"}]})");
    Unit* tpl = Resources::Load<Unit>("Life/Unit");
    tpl->runtime = 99;
    tpl->power = 8;  // the template as it stands now is what gets copied
    // Passing a component copies its whole object tree and returns the matching component of the
    // copy. The position replaces the template's own [1, 2], so the muzzle, 0.5 to the right of
    // the root, ends at x = 3 + 0.5 = 3.5.
    Unit* copy = Instantiate(tpl, Vector3{3, 0, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, tpl);
    EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
    EXPECT_EQ(copy->power, 8);
    EXPECT_EQ(copy->runtime, 0);
    EXPECT_EQ(copy->stats.hp, 30);
    EXPECT_EQ(copy->buddy.get(), copy) << "a reference to the copied object points into the copy";
    ASSERT_TRUE(copy->muzzle);
    EXPECT_EQ(copy->muzzle->transform()->root(), copy->transform());
    EXPECT_NEAR(copy->muzzle->transform()->position().x, 3.5f, 1e-5);
    EXPECT_EQ(copy->prefab.get(), tpl->prefab.get()) << "references outside the copy stay";
}

// Copies learn each class's fields once; every later copy, of any template of the class, takes the
// template's values as they stand, remaps references inside records and lists, and a class with
// a field outside itself still copies.
TEST_F(TemplateTest, CopiesAfterTheFirstTakeEveryFieldAsItStandsAndRemapReferencesInRecords) {
    WriteContent("Resources/Turret.json", R"({
      "components": [{"type": "Turret", "fields": {
          "mounts": [{"at": {"$ref": "Left"}, "slots": 2}, {"at": {"$ref": "Right"}, "slots": 3}],
          "kind": 2, "label": "twin"}}, {"type": "Shared", "fields": {"own": 4}}],
      "children": [{"name": "Left"}, {"name": "Right"}]
    })");
    Turret* tpl = Resources::Load<Turret>("Turret");
    ASSERT_NE(tpl, nullptr);
    // Three rounds reach both the first copy and later ones. The template's values change each
    // time (slots is 3, 4, then 5), so a copy made from remembered values would be caught.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        tpl->label = "twin " + std::to_string(round);
        tpl->mounts[1].slots = 3 + round;
        tpl->GetComponent<Shared>()->own = 4 + round;
        Turret* copy = Instantiate(tpl, Vector3{});
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->label, tpl->label);
        EXPECT_EQ(copy->kind, Kind::B);
        EXPECT_DOUBLE_EQ(copy->volume, 0.5) << "the other base is left alone";
        ASSERT_EQ(copy->mounts.size(), 2u);
        EXPECT_EQ(copy->mounts[1].slots, 3 + round);
        // Both references are dereferenced below, so a null one has to stop the test here.
        ASSERT_TRUE(copy->mounts[0].at && copy->mounts[1].at);
        EXPECT_EQ(copy->mounts[0].at->name, "Left");
        EXPECT_EQ(copy->mounts[0].at->transform()->parent(), copy->transform()) << "remapped into the copy";
        EXPECT_EQ(copy->mounts[1].at->transform()->parent(), copy->transform());
        EXPECT_EQ(tpl->mounts[0].at->transform()->parent(), tpl->transform()) << "the template keeps its own";
        EXPECT_EQ(copy->GetComponent<Shared>()->own, 4 + round);
    }
}

TEST_F(TemplateTest, BadTemplatesAreReportedAndNotUsed) {
    struct Case {
        const char* json;
        const char* problem;
        // Tells two degrees of trouble apart. An unknown class or field, a missing base template
        // or broken JSON leaves no object; a value of the wrong type or a missing template in a
        // field is reported, but the template still loads.
        bool loads;
    };
    for (Case c : {Case{R"({"components": [{"type": "NoSuchClass"}]})", "unknown component class NoSuchClass", false},
                   Case{R"({"components": [{"type": "Unit", "fields": {"powr": 1}}]})", "unknown field powr", false},
                   Case{R"({"template": "Missing"})", "template not found: Missing", false},
                   Case{R"({ nope )", "not valid JSON", false},
                   Case{R"({"components": [{"type": "Unit", "fields": {"power": "x"}}]})", "bad value for field power", true},
                   Case{R"({"position": ["a", 1], "components": [{"type": "Unit", "fields": {"prefab": {"$template": "Gone"}}}]})",
                        "template not found: Gone", true}}) {
        // One file is overwritten for each case, so nothing learned from the previous text may
        // carry over into CheckAll or LoadObject.
        WriteContent("Resources/Bad.json", c.json);
        auto problems = Resources::CheckAll();
        ASSERT_FALSE(problems.empty()) << c.json;
        // The last case has a malformed position as well, yet its first reported problem has to be
        // the missing template.
        EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
        EXPECT_NE(problems.front().find("Resources/Bad.json"), std::string::npos) << "names the file";
        EXPECT_EQ(Resources::LoadObject("Bad") != nullptr, c.loads) << c.json;
    }
}

TEST_F(TemplateTest, KeysResolveOnlyThroughTheIndex) {
    WriteContent("Resources/Item/A.json", R"({})");
    WriteContent("Outside.json", R"({})");
    EXPECT_NE(Resources::LoadObject("Item/A"), nullptr);
    // Outside.json exists, and "../Outside" would reach it if keys were joined to the folder as
    // paths. "Item/A.json" fails because a key carries no extension.
    for (const char* key : {"../Outside", "Item/../../Outside", "/etc/passwd", "Item/A.json", ""})
        EXPECT_EQ(Resources::LoadObject(key), nullptr) << key;
}

TEST_F(TemplateTest, KeysFromOutsideStayInTheirFolder) {
    WriteContent("Resources/Item/Bullet/Fire.json", R"({"components": [{"type": "Unit"}]})");
    WriteContent("Resources/Item/Bullet/Sub/Deep.json", R"({"components": [{"type": "Unit"}]})");
    WriteContent("Resources/Life/Enemy.json", R"({"components": [{"type": "Unit"}]})");
    EXPECT_NE(Resources::LoadKey<Unit>("Item/Bullet/", "Fire"), nullptr);
    // The folder may be given with or without its trailing slash.
    EXPECT_NE(Resources::LoadKey<Unit>("Item/Bullet", "Fire"), nullptr);
    // Sub/Deep exists below the folder and is still refused: the key may only name a template
    // directly in it.
    for (const char* key : {"Sub/Deep", "../../Life/Enemy", "..", "/Item/Bullet/Fire", "Sub\\Deep", ""})
        EXPECT_EQ(Resources::LoadKey<Unit>("Item/Bullet/", key), nullptr) << key;
}

TEST_F(TemplateTest, LoadAllIsSortedAndFiltersByClass) {
    WriteContent("Resources/Item/B.json", R"({"components": [{"type": "Unit"}]})");
    WriteContent("Resources/Item/A.json", R"({"components": [{"type": "Unit"}]})");
    WriteContent("Resources/Item/Sub/C.json", R"({"components": [{"type": "Unit"}]})");
    WriteContent("Resources/Item/D.json", R"({})");
    WriteContent("Resources/Other/E.json", R"({"components": [{"type": "Unit"}]})");
    std::vector<std::string> names;
    // B is written before A, yet the result is sorted. C counts because subfolders are included; D
    // has no Unit, and E lies in another folder.
    for (Unit* u : Resources::LoadAll<Unit>("Item")) names.push_back(u->name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(TemplateTest, SceneLoadReplacesObjectsButKeepsPersistentOnes) {
    WriteContent("Scenes/One.json", R"({"objects": [{"name": "first"}]})");
    WriteContent("Scenes/Two.json", R"({"objects": [{"name": "second", "components": [{"type": "Unit"}]}]})");
    auto& scenes = app().scenes();
    ASSERT_TRUE(scenes.LoadScene("One"));
    // Made while One is the active scene, so only DontDestroyOnLoad keeps it from going with that
    // scene's objects.
    GameObject* keep = CreateGameObject("keep");
    DontDestroyOnLoad(keep);
    Ref<GameObject> first(GameObject::Find("first"));
    ASSERT_TRUE(first);
    auto op = scenes.LoadSceneAsync("Two");
    // The call only starts the load; frames have to run before it is done.
    EXPECT_FALSE(op->isDone);
    app().RunUntil([&] { return op->isDone; }, 1);
    EXPECT_TRUE(op->isDone);
    // Destroyed objects go at the end of a frame, so one more frame passes before first is
    // expected to be gone.
    app().RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("second"), nullptr);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_EQ(scenes.GetActiveScene()->name(), "Two");
    EXPECT_FALSE(scenes.LoadScene("../Two"));
    TakeErrors();  // the errors this test provokes
}
