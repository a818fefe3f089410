/*
 * Loads templates, scenes and loose JSON objects through the resource loader and checks both what
 * gets built and how failures are reported. A test writes JSON into the temporary content folder,
 * then asks for its problems and loads the result. The Probe component is the measuring tool: its
 * fields cover the kinds of value a template can hold, and its Awake count shows whether hooks
 * run. After a refusal the tests also look for leftovers, such as parked objects or hooks still
 * held back. The later tests cover instances, fallback files, inheritance between files and rules
 * inside texts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/services/Paths.h"
#include "support/EngineTest.h"

using namespace engine;
using ::testing::HasSubstr;

namespace {

// Starts at 1 and has two names, so 7 is a number the field must refuse.
enum class Mood { Calm = 1, Angry = 2 };
}  // namespace

ENGINE_ENUM_NAMES(Mood)
std::span<const std::pair<Mood, const char*>> engine::EnumNames<Mood>::Get() {
    // Static because the returned span refers to this storage after the call.
    static const std::pair<Mood, const char*> names[] = {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}};
    return names;
}

namespace {

// Counts its Awake calls, so a test sees whether the builder lets hooks run again.
class Probe : public Component {
public:
    // Shared by all Probe objects, so SetUp resets it and HooksRun compares against an earlier
    // reading.
    static inline int awakes = 0;
    std::string key;
    int count = 0;
    // The narrowest member here, with a range of -128 to 127, used for the limit cases.
    int8_t small = 0;
    Mood mood = Mood::Calm;
    std::vector<float> values;
    // Filled from a "$ref" path in the JSON, which the loader must resolve to an object.
    Ref<GameObject> part;
    void Awake() override { ++awakes; }
    // The names given here are the JSON keys. A template must supply "key" itself or through its
    // base; the others keep their defaults when left out.
    void Fields(FieldVisitor& v) override {
        v.Required("key", key);
        v("count", count);
        v("small", small);
        v("mood", mood);
        v("values", values);
        v("part", part);
    }
};
ENGINE_REGISTER_COMPONENT(Probe);

class Unlisted : public Component {};  // never registered

class LoaderTest : public EngineTest {
protected:
    // The count is static and would otherwise carry over from the test before.
    void SetUp() override {
        EngineTest::SetUp();
        Probe::awakes = 0;
    }
    // The problems of loading one template file, and whether it loaded.
    std::pair<std::vector<std::string>, bool> Load(const std::string& json) {
        // Overwrites the same file on each call, so one test can try many templates under one
        // path.
        WriteContent("Resources/Item/T.json", json);
        auto problems = Resources::CheckAll();
        return {problems, Resources::LoadObject("Item/T") != nullptr};
    }
    // Root objects in the scene that holds templates. A refused template must leave none there.
    size_t Parked() { return app().scenes().TemplateScene()->GetRootGameObjects().size(); }
    // Hooks run for a new object: nothing was left holding them back.
    bool HooksRun() {
        int before = Probe::awakes;
        GameObject* go = CreateGameObject("after");
        go->AddComponent<Probe>();
        DestroyImmediate(go);
        return Probe::awakes == before + 1;
    }
};

// Wraps the leaf in depth objects, each the single child of the one around it. Nested(1, "{}")
// gives {"name": "n", "children": [{}]}.
std::string Nested(int depth, const std::string& leaf) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "n", "children": [)";
        close += "]}";
    }
    return open + leaf + close;
}

}  // namespace

TEST_F(LoaderTest, BrokenTemplatesAreRefusedNamingFileAndCauseAndLeaveNothingBehind) {
    // A valid component. Put in front of a broken entry, it makes the builder fail after part of
    // the object exists.
    const std::string probe = R"({"type": "Probe", "fields": {"key": "k"}})";
    struct Case {
        std::string json;
        const char* problem;
    };
    // The rows go from wrongly typed entries over missing required fields and unresolved
    // references to nesting. The depth limit must hold for children and for lists inside a field,
    // and 32000 levels must end in the same message as 65.
    const Case cases[] = {
        {R"({"components": [1]})", "component entry is not an object"},
        {R"({"components": [{"type": 3}]})", "type is not a text"},
        {R"({"components": [{"fields": {}}]})", "type is not a text"},
        {R"({"components": [)" + probe + R"(, "Probe"]})", "component entry is not an object"},
        {R"({"children": [{"components": [[]]}]})", "component entry is not an object"},
        {R"({"components": {"type": "Probe"}})", "components is not a list"},
        {R"({"components": [{"type": "Probe", "fields": []}]})", "fields is not an object"},
        {R"({"components": [{"type": "Probe"}]})", "missing required field key"},
        {R"({"components": [{"type": "Probe", "fields": {"count": 1}}]})", "missing required field key"},
        {R"({"components": [{"type": "Probe", "fields": {"key": "k", "part": {"$ref": "Nope"}}}]})",
         "$ref names nothing: \"Nope\""},
        {R"({"components": [{"type": "Probe", "fields": {"key": "k", "part": {"$ref": "A", "component": "Probe"}}}],
             "children": [{"name": "A"}]})",
         "has no component Probe"},
        {R"({"components": [{"type": "Probe", "fields": {"key": "k", "part": {"$ref": 7}}}]})", "$ref is not a path"},
        {Nested(65, "{}"), "nested deeper than 64"},
        {Nested(32000, "{}"), "nested deeper than 64"},
        {R"({"components": [{"type": "Probe", "fields": {"key": "k", "values": )" + std::string(32000, '[') +
             std::string(32000, ']') + "}}]}",
         "nested deeper than 64"},
    };
    for (const Case& c : cases) {
        // The deepest template is close to a megabyte of text, so just its start goes into the
        // trace.
        SCOPED_TRACE(c.json.substr(0, 120));
        auto [problems, loaded] = Load(c.json);
        EXPECT_FALSE(loaded);
        // An assertion, because front() below needs at least one entry.
        ASSERT_FALSE(problems.empty());
        EXPECT_THAT(problems.front(), HasSubstr(c.problem));
        EXPECT_THAT(problems.front(), HasSubstr("Resources/Item/T.json"));
        EXPECT_EQ(Parked(), 0u) << "the half-built template is gone";
        EXPECT_TRUE(HooksRun()) << "the builder let Awake go again";
    }
}

TEST_F(LoaderTest, FieldsTakeOnlyValuesTheirMemberCanHold) {
    struct Case {
        // Pasted in behind the required key, so the field under test is the one thing that can
        // fail.
        const char* fields;
        const char* problem;  // null: loads cleanly
    };
    // 4294967297 is 2^32 + 1 and would wrap to 1; 18446744073709551615 is 2^64 - 1, beyond
    // int64_t. 128 is one past the int8_t maximum, while the lowest values of both types are
    // accepted.
    const Case cases[] = {
        {R"("count": 4294967297)", "bad value for field count"},  // would become 1
        {R"("count": 1e300)", "bad value for field count"},
        {R"("count": 18446744073709551615)", "bad value for field count"},
        {R"("small": 128)", "bad value for field small"},
        {R"("small": -128, "count": -2147483648)", nullptr},
        {R"("mood": "Angry")", nullptr},
        {R"("mood": "Sad")", "bad value for field mood"},
        {R"("mood": 7)", "bad value for field mood"},
        {R"("values": [1, 1e300])", "bad value for field values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        auto [problems, loaded] = Load(std::string(R"({"components": [{"type": "Probe", "fields": {"key": "k", )") +
                                       c.fields + "}}]}");
        if (!c.problem) {
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        ASSERT_FALSE(problems.empty());
        EXPECT_THAT(problems.front(), HasSubstr(c.problem));
        // Unlike a missing required field, a bad value does not refuse the template: it still
        // loads.
        auto* p = Resources::Load<Probe>("Item/T");
        ASSERT_NE(p, nullptr) << "a bad value is reported; the field keeps its default";
        EXPECT_EQ(p->count, 0);
        EXPECT_EQ(p->small, 0);
        EXPECT_EQ(p->mood, Mood::Calm);
    }
    // Good values for the same fields, to show that the defaults seen above came from the
    // refusals.
    Load(R"({"components": [{"type": "Probe", "fields": {"key": "k", "mood": "Angry", "count": -7}}]})");
    EXPECT_EQ(Resources::Load<Probe>("Item/T")->mood, Mood::Angry);
    EXPECT_EQ(Resources::Load<Probe>("Item/T")->count, -7);
}

TEST_F(LoaderTest, NestingUpToTheLimitLoads) {
    // 60 wrappers and the leaf stay below the limit of 64; the refusal at 65 is covered above.
    auto [problems, loaded] = Load(Nested(60, R"({"name": "Deep", "components": [{"type": "Probe", "fields": {"key": "k"}}]})"));
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(loaded);
}

TEST_F(LoaderTest, ARequiredFieldSetByTheTemplateNeedNotBeRepeatedByAnInstance) {
    // A complete template of its own. T is an instance of it through "template" and gives just the
    // field it changes.
    WriteContent("Resources/Item/Base.json", R"({"components": [{"type": "Probe", "fields": {"key": "base"}}]})");
    WriteContent("Resources/Item/T.json", R"({"template": "Item/Base", "components": [{"type": "Probe", "fields": {"count": 2}}]})");
    EXPECT_TRUE(Resources::CheckAll().empty());
    auto* p = Resources::Load<Probe>("Item/T");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->key, "base");
    EXPECT_EQ(p->count, 2);
}

TEST_F(LoaderTest, ObjectsFromJsonAreDiscardedAfterAFatalProblem) {
    // Taken before the loop, so a half-built object left in the active scene would show as a
    // higher count.
    const size_t before = app().scenes().GetActiveScene()->GetRootGameObjects().size();
    // An unregistered class, a missing required field, an entry that is no object, and a misspelt
    // field name. For loose objects, too, an unknown field is fatal.
    for (const char* json : {R"({"components": [{"type": "NoSuchClass"}]})", R"({"components": [{"type": "Probe"}]})",
                             R"({"components": [7]})", R"({"components": [{"type": "Probe", "fields": {"key": "k", "kye": 1}}]})"}) {
        SCOPED_TRACE(json);
        std::string error;
        EXPECT_EQ(Resources::CreateFromJson(json, false, &error), nullptr);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(app().scenes().GetActiveScene()->GetRootGameObjects().size(), before);
        EXPECT_TRUE(HooksRun());
    }
    std::string error;
    // The good object stays in the scene, so this comes after the loop with its counts.
    EXPECT_NE(Resources::CreateFromJson(R"({"components": [{"type": "Probe", "fields": {"key": "k"}}]})", false, &error),
              nullptr);
    EXPECT_EQ(error, "");
}

TEST_F(LoaderTest, ASceneBuildsItsGoodObjectsAndNamesItsFileForTheBadOnes) {
    // Label does exist, but two levels below "bad". A reference is a path from the object, not a
    // search by name, so it finds nothing.
    WriteContent("Scenes/S.json", R"({"objects": [
        {"name": "good", "components": [{"type": "Probe", "fields": {"key": "k"}}]},
        {"name": "bad", "components": [{"type": "Probe", "fields": {"key": "k", "part": {"$ref": "Label"}}}],
         "children": [{"name": "Button", "children": [{"name": "Label"}]}]},
        {"name": "worse", "components": ["Probe"]}]})");
    ASSERT_TRUE(app().scenes().LoadScene("S"));
    EXPECT_NE(GameObject::Find("good"), nullptr);
    EXPECT_EQ(GameObject::Find("bad"), nullptr);
    EXPECT_EQ(GameObject::Find("worse"), nullptr);
    // Two objects fail, yet a single entry is expected. It must name the scene file, the object,
    // the component and the field.
    EXPECT_THAT(TakeErrors(), ::testing::ElementsAre(HasSubstr("Scenes/S.json/bad:Probe: field part: $ref names nothing")));
    EXPECT_TRUE(HooksRun());
}

// Code can add an unregistered class by its C++ type, but copying needs the registration. The copy
// is still made, without that component, and the error names the class and the object.
TEST_F(LoaderTest, InstantiateOfAClassWithoutARegistrationIsALoudError) {
    GameObject* tpl = Resources::NewTemplate("Item/Code", "Code");
    tpl->AddComponent<Probe>();
    tpl->AddComponent<Unlisted>();
    GameObject* copy = Instantiate(tpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
    EXPECT_THAT(TakeErrors(), ::testing::ElementsAre(HasSubstr("Unlisted on Code has no registered class")));
}

TEST_F(LoaderTest, InstantiateKeepingTheWorldPlaceStartsWhereTheOriginalStands) {
    // The holder is moved and scaled by 2, so the original's local (1, 1) stands at 10 + 1 * 2 =
    // 12 and 5 + 1 * 2 = 7 in the world.
    GameObject* holder = CreateGameObject("holder");
    holder->transform()->setPosition({10, 5, 0});
    holder->transform()->setLocalScale({2, 2, 1});
    GameObject* original = CreateGameObject("original", holder->transform());
    original->transform()->setLocalPosition({1, 1, 0});
    GameObject* other = CreateGameObject("other");
    other->transform()->setPosition({-3, 0, 0});

    // The new parent is at -3 with scale 1, so the copy needs other local values to keep its world
    // place and its scale of 2.
    GameObject* kept = Instantiate(original, other->transform(), true);
    EXPECT_EQ(kept->transform()->parent(), other->transform());
    EXPECT_NEAR(kept->transform()->position().x, 12, 1e-5);
    EXPECT_NEAR(kept->transform()->position().y, 7, 1e-5);
    EXPECT_NEAR(kept->transform()->lossyScale().x, 2, 1e-5);

    GameObject* local = Instantiate(original, other->transform(), false);
    // The local x of 1 is kept under a parent at -3, which gives -2.
    EXPECT_NEAR(local->transform()->position().x, -2, 1e-5) << "without it the local place is kept";

    // Without a parent, local and world place are the same, so the copy has to take over 12
    // directly.
    GameObject* loose = Instantiate(original, nullptr, true);
    EXPECT_NEAR(loose->transform()->position().x, 12, 1e-5);
}

TEST_F(LoaderTest, TheFallbackRootFillsInTemplatesTheContentRootLacksAndNeverOverridesOne) {
    WriteContent("Resources/Item/Own.json", R"({"components": [{"type": "Probe", "fields": {"key": "content"}}]})");
    // Lies beside the content folder and is filled through the file system directly. Own exists in
    // both roots with different keys, Extra just here.
    const auto fallback = TempDir() / "fallback";
    std::filesystem::create_directories(fallback / "Resources/Item");
    for (auto [name, key] : {std::pair{"Own", "fallback"}, std::pair{"Extra", "extra"}})
        std::ofstream(fallback / "Resources/Item" / (std::string(name) + ".json"))
            << R"({"components": [{"type": "Probe", "fields": {"key": ")" << key << R"("}}]})";
    Paths::SetFallbackContentRoot(fallback);
    // Follows each change of the roots, so that the loads below work from the new setting and not
    // from earlier results.
    Resources::Reset();

    EXPECT_EQ(Resources::Load<Probe>("Item/Own")->key, "content");
    EXPECT_EQ(Resources::Load<Probe>("Item/Extra")->key, "extra");
    std::vector<std::string> keys;
    for (auto* p : Resources::LoadAll<Probe>("Item")) keys.push_back(p->key);
    EXPECT_THAT(keys, ::testing::ElementsAre("extra", "content"));  // sorted by path, one entry a path

    // Takes the fallback away again; that Extra then fails to load shows it came from there.
    Paths::SetFallbackContentRoot(std::nullopt);
    Resources::Reset();
    EXPECT_EQ(Resources::Load<Probe>("Item/Extra"), nullptr);
}

namespace {
// A second class for templates that add a component to their base's.
class Extra : public Component {
public:
    std::string label;
    void Fields(FieldVisitor& v) override { v("label", label); }
};
ENGINE_REGISTER_COMPONENT(Extra);

// A text rule: it receives the key and the rule's arguments and returns the replacement.
// Joined("Lamp", {"a", "Deep"}) gives "Lamp+a+Deep".
std::string Joined(std::string_view key, const std::vector<std::string>& args) {
    std::string out(key);
    for (const auto& a : args) out += "+" + a;
    return out;
}
}  // namespace

// Sword builds on _Near, which builds on _Far. Components are matched by type and children by
// name, then merged field by field, with the nearer file winning. Here count comes from _Far,
// small from _Near and values from Sword.
TEST_F(LoaderTest, ATemplateInheritsItsBaseAndOverridesItEntryByEntry) {
    WriteContent("Resources/Item/_Far.json", R"({"layer": 3, "components": [{"type": "Probe", "fields": {"count": 1, "small": 1}}]})");
    // "{key}" is filled in for the template that is loaded, not for the file it stands in, so it
    // becomes Sword. The name given here is not inherited.
    WriteContent("Resources/Item/_Near.json", R"({"$base": "Item/_Far", "name": "NotMine", "tag": "Base",
        "components": [{"type": "Probe", "fields": {"key": "{key}", "small": 2, "values": [1, 2]}}],
        "children": [{"name": "Part", "components": [{"type": "Extra", "fields": {"label": "base"}}]},
                     {"name": "Kept", "position": [1, 2]}]})");
    // "{folder}/{key}" becomes Item/Sword. The reference to Part must find the merged child, not a
    // second one of that name.
    WriteContent("Resources/Item/Sword.json", R"({"$base": "Item/_Near", "tag": "Own",
        "components": [{"type": "Probe", "fields": {"values": [3], "part": {"$ref": "Part"}}},
                       {"type": "Extra", "fields": {"label": "{folder}/{key}"}}],
        "children": [{"name": "Part", "components": [{"type": "Extra", "fields": {"label": "own"}}]},
                     {"name": "Added"}]})");
    EXPECT_THAT(Resources::CheckAll(), ::testing::IsEmpty());
    // File names that begin with an underscore serve as bases and are not listed.
    EXPECT_THAT(Resources::PathsUnder("Item"), ::testing::ElementsAre("Item/Sword")) << "a base is no template";

    GameObject* go = Resources::LoadObject("Item/Sword");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name, "Sword") << "named after its own file";
    EXPECT_EQ(go->tag, "Own");
    EXPECT_EQ(go->layer, 3);
    auto* p = go->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->key, "Sword") << "a required field the base gives";
    EXPECT_EQ(p->count, 1) << "from the far base";
    EXPECT_EQ(p->small, 2) << "the nearer base wins";
    EXPECT_THAT(p->values, ::testing::ElementsAre(3.f)) << "a field is replaced whole";
    ASSERT_EQ(go->components().size(), 2u);
    EXPECT_EQ(go->components()[1]->ClassName(), "Extra") << "an added component comes after the base's";
    EXPECT_EQ(go->GetComponent<Extra>()->label, "Item/Sword");
    std::vector<std::string> children;
    for (Transform* t : go->transform()->children()) children.push_back(t->gameObject()->name);
    // The base's children keep their places, Part is merged where it stands, and Added follows at
    // the end.
    EXPECT_THAT(children, ::testing::ElementsAre("Part", "Kept", "Added"));
    ASSERT_TRUE(p->part);
    EXPECT_EQ(p->part->GetComponent<Extra>()->label, "own");
    EXPECT_EQ(p->part->GetComponents<Extra>().size(), 1u) << "a child's entry merges with the base's";
    EXPECT_FLOAT_EQ(go->transform()->Find("Kept")->localPosition().y, 2);
}

TEST_F(LoaderTest, RulesNamedInTextsFollowFromTheKey) {
    // Makes the function available in texts as {joined}, with arguments after colons.
    Resources::SetTextRule("joined", &Joined);
    // The inner {folder} is replaced before the outer rule runs and gives the last folder, Deep,
    // not the whole path. In the label, {joined} without arguments is just the key, and of the
    // doubled braces the inner pair is replaced.
    WriteContent("Resources/Item/Deep/Lamp.json", R"({"components": [{"type": "Probe", "fields": {"key": "{joined:a:{folder}}"}},
        {"type": "Extra", "fields": {"label": "{0} {joined} {{key}} {not closed"}}]})");
    EXPECT_THAT(Resources::CheckAll(), ::testing::IsEmpty());
    GameObject* go = Resources::LoadObject("Item/Deep/Lamp");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<Probe>()->key, "Lamp+a+Deep");
    EXPECT_EQ(go->GetComponent<Extra>()->label, "{0} Lamp {Lamp} {not closed") << "only names open a rule";
}

TEST_F(LoaderTest, ABrokenInheritanceRefusesTheTemplateNamingItsFile) {
    // The two files name each other, so following the chain without a check would not end.
    WriteContent("Resources/Item/_Loop.json", R"({"$base": "Item/_Loop2"})");
    WriteContent("Resources/Item/_Loop2.json", R"({"$base": "Item/_Loop"})");
    // Cut off in the middle of a list, so it is not valid JSON.
    WriteContent("Resources/Item/_Broken.json", R"({"components": [)");
    WriteContent("Resources/Item/_Good.json", R"({"components": [{"type": "Probe", "fields": {"key": "k"}}]})");
    struct Case {
        std::string json;
        const char* problem;
    };
    // A base path with ".." or a leading slash is refused even though _Good exists there. The last
    // two rows have a sound base that supplies the required key, so they fail for the unknown rule
    // and the unknown field alone.
    const Case cases[] = {
        {R"({"$base": 3})", "$base is not a path"},
        {R"({"$base": "../Item/_Good"})", "$base is not a path"},
        {R"({"$base": "/Item/_Good"})", "$base is not a path"},
        {R"({"$base": "Item/_Missing"})", "base not found: Item/_Missing"},
        {R"({"$base": "Item/_Loop"})", "is its own base"},
        {R"({"$base": "Item/_Broken"})", "base Item/_Broken is not a valid template"},
        {R"({"$base": "Item/_Good", "components": [{"type": "Probe", "fields": {"key": "{nosuchrule:x}"}}]})",
         "unknown rule {nosuchrule"},
        {R"({"$base": "Item/_Good", "components": [{"type": "Probe", "fields": {"kye": 1}}]})", "unknown field kye"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto [problems, loaded] = Load(c.json);
        EXPECT_FALSE(loaded);
        ASSERT_FALSE(problems.empty());
        EXPECT_THAT(problems.front(), HasSubstr(c.problem));
        // The broken base files lie in the folder during each case, yet the first problem must
        // name the template that uses them.
        EXPECT_THAT(problems.front(), HasSubstr("Resources/Item/T.json"));
    }
}
