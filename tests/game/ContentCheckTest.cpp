/*
 * Runs the content and picture checks on the shipped tree, which must give no problems, and on
 * small trees in the temporary directory where a case breaks something and expects a certain
 * message. The component classes at the top exist so that the small trees' templates can name
 * them, some with a deliberate mismatch. Content root, loaded resources, text tables and the error
 * log are shared state, so the tests reset or drain them between trees. The remaining tests hold
 * derived files to their sources: the encrypted balance files, the generated schema and the code
 * quoted in the guide.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Core/GameManager.h"
#include "Data/FileHelper.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "Item/Bullet/RowBullet.h"
#include "Item/Remains/SealBase.h"
#include "Model/ContentTable.h"
#include "Model/Item/BulletBase.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"
#include "engine/services/Paths.h"
#include "support/ContentCheck.h"
#include "support/PictureCheck.h"
#include "support/EngineTest.h"

namespace {

// A bullet that fills the first placeholder of its description, as content classes do.
class InfoBullet : public BulletBase {
public:
    // Looks up the "_Info" text of the key and fills "{0}" alone: "Deals {0}." becomes "Deals 3.".
    // A "{1}" stays in the text, which is what the placeholder case relies on.
    std::string GetInfo(bool) {
        std::string text = Local::GetItemLocal(itemKey, true);
        if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, "3");
        return text;
    }
};
// The class name has to begin with the template's key, so "Spark" goes with SparkBullet. The
// "class" case breaks this by giving Frost's template the Spark class.
class SparkBullet : public InfoBullet {};
class FrostBullet : public InfoBullet {};
// Registration makes the class known under its name, which is how the "type" string in a
// template's JSON finds it.
ENGINE_REGISTER_COMPONENT(SparkBullet);
ENGINE_REGISTER_COMPONENT(FrostBullet);

// A family whose table lacks Frost's row.
const ContentTable<ContentNumbers>& SparkOnlyRows() {
    static const ContentTable<ContentNumbers> rows = {{"Spark", {.Damage = 3}}};
    return rows;
}
class FrostTableBullet : public InfoBullet {
public:
    // Asks for the row and drops the result. With itemKey "Frost" the look-up fails, and that
    // failure is the problem the "table row" case expects.
    void ReadRows() const override { SparkOnlyRows().Of(itemKey); }
};
ENGINE_REGISTER_COMPONENT(FrostTableBullet);

// A bullet whose numbers are its balance rows; the small tree gives Frost no kind 2 row.
const ContentTable<ContentShape>& FrostShapes() {
    // Frost does have a shape row here, so the missing Param.dat row is what the "a balance row"
    // case reports.
    static const ContentTable<ContentShape> rows = {{"Frost", {}}};
    return rows;
}
class FrostRowBullet : public RowBullet<FrostShapes> {};
ENGINE_REGISTER_COMPONENT(FrostRowBullet);

// A relic whose table holds its numbers, which a Param.dat row may only repeat.
const ContentTable<ContentNumbers>& AmberRows() {
    // The relic case writes 6,0,0 for Amber in Param.dat against the 5,0,0 held here, and the
    // message must quote both.
    static const ContentTable<ContentNumbers> rows = {{"Amber", {.Param = {5, 0, 0}}}};
    return rows;
}
class AmberSealScript : public RowSeal<AmberRows> {};
ENGINE_REGISTER_COMPONENT(AmberSealScript);

// A Fields override that forgets its base's: the template's itemKey would never be read.
class FrostLoneFieldsBullet : public InfoBullet {
public:
    int chill = 0;
    void Fields(engine::FieldVisitor& v) override { v("chill", chill); }
};
ENGINE_REGISTER_COMPONENT(FrostLoneFieldsBullet);

// Builds a content tree per call and runs CheckContent on it. The rules use the game's own effect
// family, and a bullet family rebuilt around InfoBullet so that the classes above belong to it.
class ContentCheckTest : public EngineTest {
protected:
    // A small content tree that agrees everywhere, with some files replaced.
    std::vector<std::string> Check(const std::map<std::string, std::string>& replaced,
                                   const std::function<void(ContentRules&)>& tweak = {}) {
        // One test calls Check many times, so a file added by an earlier case, such as
        // Old/Spark.json, would otherwise leak into the next tree.
        std::filesystem::remove_all(TempDir() / "content");
        // The base tree, path to text. In Param.dat Spark has a plain bullet row (kind 2) and
        // Frost an upgraded one (kind 4), and Coordinate.dat has a bullet row (target 2) for
        // Frost. Each of those keys must name a template, which the row cases break by misspelling
        // them.
        std::map<std::string, std::string> files = {
            {"Resources/Item/Bullet/Spark.json", R"({"components": [{"type": "SparkBullet", "fields": {"itemKey": "Spark"}}]})"},
            {"Resources/Item/Bullet/Frost.json", R"({"components": [{"type": "FrostBullet", "fields": {"itemKey": "Frost"}}]})"},
            {"Resources/Item/Common/Card.json", R"({"name": "not a bullet"})"},
            {"Scenes/Start.json", R"({"objects": [{"name": "a", "children": [{"name": "b"}]}]})"},
            {"CoreData/Param.dat", "Kind,Key,Param1,Param2,Param3\n2,Spark,1,2,3\n4,Frost,1,2,3\n"},
            {"CoreData/Coordinate.dat", "Target,Key,Type,Element,Value\n2,Frost,0,0,20000\n"},
        };
        // Spark reads the same in every language, on purpose.
        files["Local/ItemText_English.txt"] = "Spark|||Spark\nSpark_Info|||Deals {0}.\nFrost|||Frost\nFrost_Info|||Cools {0}.\n";
        // Both Chinese tables get the same text. Frost's name is translated, while Spark's stays
        // "Spark" and needs the exemption in Rules.
        for (const char* lang : {"SChinese", "TChinese"})
            files[std::string("Local/ItemText_") + lang + ".txt"] =
                "Spark|||Spark\nSpark_Info|||造成{0}。\nFrost|||冰霜\nFrost_Info|||冷却{0}。\n";
        // A replacement overwrites the whole file of the same path, or adds a new one. An empty
        // text leaves the file out of the tree, which is how the "a language" case removes the
        // TChinese table.
        for (const auto& [path, text] : replaced) files[path] = text;
        for (const auto& [path, text] : files)
            if (!text.empty()) WriteContent(path, text);
        ContentRules rules = Rules();
        // The tweak works on rules built afresh for this call, so a case that swaps namedInCode
        // does not affect the next one.
        if (tweak) tweak(rules);
        return CheckContent(rules);
    }
    static ContentRules Rules() {
        // Static, so the array outlives the ContentRules returned below, however namedInCode
        // refers to it. "Amber" carries the extra flag because the base tree has no such relic and
        // still has to pass without a problem.
        static constexpr NamedInCode named[] = {
            {CodeNameKind::Class, "SparkBullet"}, {CodeNameKind::Class, "SnowBullet", true}, {CodeNameKind::Relic, "Amber", true}};
        ContentRules rules{.families = {TestBullets(), EffectFamily()}, .namedInCode = named,
                           .fieldsBases = {FieldsOf<BulletBase>("BulletBase")}};
        // Without this entry Spark's name would be reported as untranslated, as "Frost" is in the
        // "an untranslated text" case. The entry is checked in turn: once Spark is translated, the
        // listing itself becomes the problem.
        rules.sameAsEnglish = {{TextEnum::ItemText, "Spark"}};
        return rules;
    }
    // Picks the family out of the game's list by name. If the name is gone, the test fails with a
    // message and goes on with an empty family.
    static ContentFamily EffectFamily() {
        for (const ContentFamily& f : GameFamilies())
            if (f.name == "effect") return f;
        ADD_FAILURE() << "no effect family";
        return {};
    }
    // Takes only the balance part from the game's bullet family, so rows for the small tree's
    // bullets go through the same Param.dat and Coordinate.dat settings as the game's. Folder,
    // text table and key field are given here, with InfoBullet as the base class.
    static ContentFamily TestBullets() {
        for (const ContentFamily& f : GameFamilies())
            if (f.name == "bullet")
                return Family<InfoBullet>("bullet", {"Item/Bullet"}, TextEnum::ItemText, &BulletBase::itemKey, f.balance);
        ADD_FAILURE() << "no bullet family";
        return {};
    }
};

}  // namespace

TEST_F(ContentCheckTest, ShippedContentAgreesEverywhere) {
    engine::Paths::SetContentRoot(CHAMBERS_SOURCE_DIR "/content");
    // The content root has just moved, so resources held from before must be dropped before the
    // checks load any.
    engine::Resources::Reset();
    // Each problem becomes a failure of its own, so one run lists them all instead of stopping at
    // the first.
    for (const std::string& p : CheckContent(GameRules())) ADD_FAILURE() << p;
    for (const std::string& p : CheckPictures(PictureFamilies())) ADD_FAILURE() << p;
    for (const std::string& p : CheckClips()) ADD_FAILURE() << p;
    for (const std::string& p : CheckTextPictures()) ADD_FAILURE() << p;
}

TEST_F(ContentCheckTest, ShippedEncryptedTwinsHoldThePlainBalanceFiles) {
    // The released game reads the twins; after editing a plain file run EncodeNormalDatabase content.
    const std::string dir = CHAMBERS_SOURCE_DIR "/content/CoreData";
    for (auto [plain, core] : {std::pair{UserData::NormalDatabasePath, UserData::NormalCoreDatabasePath},
                               std::pair{UserData::CoordinateDataPath, UserData::CoordinateCoreDataPath},
                               std::pair{UserData::ParamDataPath, UserData::CoreParamDataPath}}) {
        // GetLines takes true for the plain file and false for its twin. The comparison is of the
        // lines the two readings give, not of the bytes on disk.
        EXPECT_EQ(FileHelper::GetLines(dir + core, false), FileHelper::GetLines(dir + plain, true))
            << core << " is stale: build/bin/EncodeNormalDatabase content";
    }
}

TEST_F(ContentCheckTest, TestTemplatesLoadCleanly) {
    engine::Paths::SetContentRoot(CHAMBERS_TEST_CONTENT_DIR);
    engine::Resources::Reset();
    for (const std::string& p : engine::Resources::CheckAll()) ADD_FAILURE() << p;
}

TEST_F(ContentCheckTest, EachDisagreementIsReportedWithItsPlace) {
    const std::string tc = "Local/ItemText_TChinese.txt", sc = "Local/ItemText_SChinese.txt";
    // One broken tree: files are the replacements handed to Check, problem is a part of the
    // expected message, and rules, empty by default, adjusts the rules for mistakes that lie in
    // code rather than in content.
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        const char* problem;
        std::function<void(ContentRules&)> rules = {};
    };
    // Static storage lets the lambdas in the table name these arrays without capturing them, and
    // keeps the arrays alive while the rules refer to them.
    static constexpr NamedInCode misspelt[] = {{CodeNameKind::Class, "SprakBullet"}};
    static constexpr NamedInCode buff[] = {{CodeNameKind::Buff, "Burn"}};
    const std::string param = "CoreData/Param.dat", coordinate = "CoreData/Coordinate.dat";
    const std::string paramHead = "Kind,Key,Param1,Param2,Param3\n", coordinateHead = "Target,Key,Type,Element,Value\n";
    // The numbers in the rows select what a row is about. In Param.dat kind 2 is a bullet, 3 a
    // relic and 4 an upgraded bullet; in Coordinate.dat target 1 is an enemy and 2 a bullet. Rows
    // with kind 7 or target 5 are therefore dropped as unknown. Where a row is dropped, the
    // expected text quotes the row as written, so the two strings must be edited together.
    const Case cases[] = {
        {"key field", {{"Resources/Item/Bullet/Spark.json", R"({"components": [{"type": "SparkBullet", "fields": {"itemKey": "Sparks"}}]})"}},
         "Resources/Item/Bullet/Spark.json: bullet key \"Sparks\" is not its template's name"},
        {"class", {{"Resources/Item/Bullet/Frost.json", R"({"components": [{"type": "SparkBullet", "fields": {"itemKey": "Frost"}}]})"}},
         "Frost.json: bullet class SparkBullet does not begin with key \"Frost\""},
        {"one key twice", {{"Resources/Item/Bullet/Old/Spark.json", R"({"components": [{"type": "SparkBullet", "fields": {"itemKey": "Spark"}}]})"}},
         "key \"Spark\" is taken by Item/Bullet/"},
        {"name text", {{tc, "Spark|||Spark\nSpark_Info|||{0}\nFrost_Info|||{0}\n"}}, "has no ItemText \"Frost\" in TChinese"},
        {"info text", {{tc, "Spark|||Spark\nSpark_Info|||{0}\nFrost|||Frost\n"}}, "has no ItemText \"Frost_Info\" in TChinese"},
        {"a language", {{tc, ""}}, "in TChinese"},
        {"placeholder", {{sc, "Spark|||Spark\nSpark_Info|||{0} and {1}\nFrost|||Frost\nFrost_Info|||{0}\n"}},
         "Spark.json: bullet GetInfo leaves {1} of its SChinese _Info unfilled"},
        {"parameter row", {{"CoreData/Param.dat", "Kind,Key,Param1,Param2,Param3\n2,Sprak,1,2,3\n"}},
         "Param.dat bullet: a row for \"Sprak\" names no bullet"},
        {"upgraded row", {{"CoreData/Param.dat", "Kind,Key,Param1,Param2,Param3\n4,Frots,1,2,3\n"}},
         "Param.dat upgraded bullet: a row for \"Frots\""},
        {"override row", {{"CoreData/Coordinate.dat", "Target,Key,Type,Element,Value\n2,Ice,0,0,20000\n"}},
         "Coordinate.dat bullet: a row for \"Ice\""},
        {"template", {{"Resources/Item/Bullet/Frost.json", R"({"components": [{"type": "FrostBullet", "fields": {"itemKey": "Frost", "dmg": 1}}]})"}},
         "Resources/Item/Bullet/Frost.json:FrostBullet: unknown field dmg"},
        {"a key left out", {{"Resources/Item/Bullet/Frost.json", R"({"components": [{"type": "FrostBullet", "fields": {"ElementType": "Ice"}}]})"}},
         "Resources/Item/Bullet/Frost.json:FrostBullet: missing required field itemKey"},
        {"scene", {{"Scenes/Start.json", R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})"}},
         "Scenes/Start.json/a: unknown component class Nope"},
        {"table row", {{"Resources/Item/Bullet/Frost.json", R"({"components": [{"type": "FrostTableBullet", "fields": {"itemKey": "Frost"}}]})"}},
         "Resources/Item/Bullet/Frost.json: tests/game/ContentCheckTest.cpp: the content table has no row for \"Frost\""},
        {"a balance row", {{"Resources/Item/Bullet/Frost.json", R"({"components": [{"type": "FrostRowBullet", "fields": {"itemKey": "Frost"}}]})"}},
         "Resources/Item/Bullet/Frost.json: CoreData/Param.dat: no bullet row (kind 2) for \"Frost\""},
        {"a relic's numbers twice",
         {{"Resources/Item/Remains/Amber.json", R"({"components": [{"type": "AmberSealScript", "fields": {"itemKey": "Amber"}}]})"},
          {param, paramHead + "2,Spark,1,2,3\n4,Frost,1,2,3\n3,Amber,6,0,0\n"}},
         "Resources/Item/Remains/Amber.json: CoreData/Param.dat: the relic row for \"Amber\" gives 6,0,0 where its table holds 5,0,0"},
        {"a class written in code", {}, "Common/CodeNames.h: \"SprakBullet\" names no registered class",
         [](ContentRules& r) { r.namedInCode = misspelt; }},
        {"a buff written in code", {}, "Common/CodeNames.h: \"Burn\" names no buff template under Buff/",
         [](ContentRules& r) { r.namedInCode = buff; }},
        {"a base's fields", {{"Resources/Item/Bullet/Frost.json", R"({"components": [{"type": "FrostLoneFieldsBullet", "fields": {"chill": 1}}]})"}},
         "Resources/Item/Bullet/Frost.json: FrostLoneFieldsBullet: its Fields does not visit BulletBase's ("},
        {"columns", {{param, paramHead + "2,Spark,1,2,3\n2,Frost,1,2\n"}},
         "CoreData/Param.dat: the game drops the row 2,Frost,1,2 a row needs 5 columns"},
        {"a parameter kind", {{param, paramHead + "2,Spark,1,2,3\n7,Frost,1,2,3\n"}},
         "CoreData/Param.dat: the game drops the row 7,Frost,1,2,3 unknown kind 7"},
        {"a number", {{param, paramHead + "2,Spark,1,two,3\n"}}, "CoreData/Param.dat: the game drops the row 2,Spark,1,two,3 "},
        {"a row hidden by the first", {{param, paramHead + "2,Spark,1,2,3\n2,Spark,1,2,4\n"}},
         "CoreData/Param.dat: the kind 2 row \"Spark\": a first row of that kind and key hides it"},
        {"a coordinate target", {{coordinate, coordinateHead + "5,Frost,0,0,20000\n"}},
         "CoreData/Coordinate.dat: the game drops the row 5,Frost,0,0,20000 unknown target 5"},
        {"a coordinate type", {{coordinate, coordinateHead + "1,Frost,1009,0,20000\n"}},
         "CoreData/Coordinate.dat: the enemy row \"Frost\" of type 1009: the type is unknown (1001 to 1004)"},
        {"a value refused", {{coordinate, coordinateHead + "2,Frost,0,0,-10000\n"}},
         "CoreData/Coordinate.dat: the bullet row \"Frost\": the game does not read the value -10000"},
        {"a zero hit-point rate", {{coordinate, coordinateHead + "1,Frost,1002,0,0\n"}},
         "CoreData/Coordinate.dat: the enemy row \"Frost\" of type 1002: the game does not read the value 0"},
        {"a wave row", {{"CoreData/Data1.dat", "1,1,20,3,1500,200,0,0,1\n1,1,20\n"}},
         "CoreData/Data1.dat: the game drops the row 1,1,20 a row needs 9 columns"},
        {"an untranslated text", {{sc, "Spark|||Spark\nSpark_Info|||{0}\nFrost|||Frost\nFrost_Info|||{0}\n"}},
         "Local/ItemText_SChinese.txt: \"Frost\" reads as in English"},
        {"a text listed as the same", {{tc, "Spark|||火花\nSpark_Info|||{0}\nFrost|||冰霜\nFrost_Info|||{0}\n"}},
         "Local/ItemText: \"Spark\" is listed as reading as in English in every language, and does not"},
        {"an effect", {{"Resources/Effect/Burst.json", R"({"components": [{"type": "TestBlastEffect"}]})"}},
         "Resources/Effect/Burst.json: effect class TestBlastEffect does not begin with key \"Burst\""},
    };
    // The unbroken tree must give no problem at all. That ties each problem found below to the
    // file or rule its case changed.
    EXPECT_THAT(Check({}), ::testing::IsEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Contains, not an exact list, because one change can cause several problems: leaving out
        // a language's table loses the texts of both bullets.
        EXPECT_THAT(Check(c.files, c.rules), ::testing::Contains(::testing::HasSubstr(c.problem)));
        TakeErrors();  // what the broken content logged on its way
    }
}

// A small tree of two bullets whose pictures come from the art mapping; each case changes one file.
TEST_F(ContentCheckTest, AKeyWithoutAPictureOrSharingOneIsReported) {
    // The two drawings differ only in their path, which is enough to count as different pictures.
    // A case makes them equal by writing sparkSvg into Frost's file.
    const std::string sparkSvg = "<svg><path d=\"M0 0h9\"/></svg>", frostSvg = "<svg><path d=\"M1 1h9\"/></svg>";
    auto check = [&](std::map<std::string, std::string> replaced) {
        std::filesystem::remove_all(TempDir() / "content");
        // Spark has no icon field and shows "Bullet/Spark", after its key. Frost names
        // "icon_Frost_Normal", which matches the prefix line "icon_Frost_*" in ArtMap.tsv and so
        // leads to Bullet/Frost. Deleting Frost.svg therefore breaks the alias, not a direct name.
        std::map<std::string, std::string> files = {
            {"Resources/Item/Bullet/Spark.json", R"({"components": [{"type": "SparkBullet", "fields": {"itemKey": "Spark"}}]})"},
            {"Resources/Item/Bullet/Frost.json", R"({"components": [{"type": "FrostBullet", "fields": {"itemKey": "Frost", "icon": "icon_Frost_Normal"}}]})"},
            {"Art/Bullet/Spark.svg", sparkSvg},
            {"Art/Bullet/Frost.svg", frostSvg},
            {"ArtMap.tsv", "Bullet/Spark\tfireball\nBullet/Frost\tice-spear\nicon_Frost_*\t=Bullet/Frost\n"},
        };
        for (auto& [path, text] : replaced) files[path] = text;
        for (const auto& [path, text] : files)
            if (!text.empty()) WriteContent(path, text);
        // Every call rewrites the same paths, so what was loaded from the previous tree has to go
        // before the pictures are checked.
        engine::Resources::Reset();
        for (const PictureFamilyCheck& f : PictureFamilies())
            if (f.name == "bullet") return CheckPictures({f});
        ADD_FAILURE() << "no bullet family";
        // The type is spelled out because all returns of a lambda without a declared return type
        // must deduce the same one.
        return std::vector<std::string>{};
    };
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        const char* problem;  // empty: none
    };
    // The last two cases both make Frost show Spark's picture. Through the prefix line it counts
    // as an accident and is reported. Through a line for the exact key, "Bullet/Frost" to
    // "=Bullet/Spark", it counts as intended and passes; that case also drops Frost's icon field,
    // so that the picture is looked up by the key.
    const Case cases[] = {
        {"each its own", {}, ""},
        {"no picture for the key", {{"Art/Bullet/Spark.svg", ""}},
         "Resources/Item/Bullet/Spark.json: bullet \"Spark\" shows \"Bullet/Spark\", which has no picture"},
        {"an alias to nothing", {{"Art/Bullet/Frost.svg", ""}}, "bullet \"Frost\" shows \"icon_Frost_Normal\", which has no picture"},
        {"the same picture twice", {{"Art/Bullet/Frost.svg", sparkSvg}}, "shares its picture with"},
        {"a prefix alias shares by accident", {{"ArtMap.tsv", "icon_Frost_*\t=Bullet/Spark\n"}, {"Art/Bullet/Frost.svg", ""}},
         "bullet \"Spark\" shares its picture with \"Frost\""},
        {"an alias of the key shares on purpose",
         {{"Resources/Item/Bullet/Frost.json", R"({"components": [{"type": "FrostBullet", "fields": {"itemKey": "Frost"}}]})"},
          {"ArtMap.tsv", "Bullet/Frost\t=Bullet/Spark\n"}, {"Art/Bullet/Frost.svg", ""}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problems = check(c.files);
        // An empty problem string means the tree must pass with no problem at all, not merely
        // without a certain one.
        if (*c.problem) EXPECT_THAT(problems, ::testing::Contains(::testing::HasSubstr(c.problem)));
        else EXPECT_THAT(problems, ::testing::IsEmpty());
    }
}

// An enemy's texts count only in the table the game reads them from: a text that ships in another
// table shows its raw key in the game, so the check must fail on it.
TEST_F(ContentCheckTest, EnemyTextsAreCheckedInTheTableTheGameReads) {
    const ContentFamily* enemies = nullptr;
    for (const ContentFamily& f : GameFamilies())
        if (f.name == "enemy") enemies = &f;
    // Must stop the test here, since the lambda below dereferences the pointer.
    ASSERT_NE(enemies, nullptr);
    const std::string texts = "TestEnemy|||Test Enemy\nTestEnemy_Info|||It stands there.\n";
    // Builds a tree with one enemy whose texts stand only in the named table, in all three
    // languages, and checks it with the enemy family alone. The two calls differ in nothing but
    // the table's name.
    auto check = [&](const char* table) {
        std::filesystem::remove_all(TempDir() / "content");
        WriteContent("Resources/Life/Enemy/TestEnemy.json",
                     R"({"components": [{"type": "TestEnemy", "fields": {"LifeKey": "TestEnemy"}}]})");
        WriteContent(std::string("Local/") + table + "_English.txt", texts);
        for (const char* lang : {"SChinese", "TChinese"})
            WriteContent(std::string("Local/") + table + "_" + lang + ".txt", "TestEnemy|||测试敌人\nTestEnemy_Info|||它站在那里。\n");
        engine::Resources::Reset();
        return CheckContent(ContentRules{.families = {*enemies}});
    };
    // The look-ups below read the table of the configured language, and the expected "Test Enemy"
    // is the English text.
    GameManager::Instance().Config.Language = GameLanguage::English;
    EXPECT_THAT(check("LifeText"), ::testing::IsEmpty());
    EXPECT_EQ(Local::GetEnemyLocal("TestEnemy", false), "Test Enemy");
    EXPECT_THAT(check("EnemyText"), ::testing::Contains(::testing::HasSubstr("has no LifeText \"TestEnemy\" in English")));
    // The look-up above has loaded LifeText, which would go on answering "Test Enemy" although the
    // second tree no longer has that file.
    Local::ClearCatch();
    EXPECT_EQ(Local::GetEnemyLocal("TestEnemy", false), "TestEnemy") << "the game does not read that table";
}

TEST(ContentSchemaTest, TheCommittedSchemaIsCurrent) {
    // The tool is built beside this test program, and the build writes the file from it before
    // this program is linked.
    std::array<char, 4096> self{};
    // readlink adds no terminating zero, so the path is built below from the returned length n. A
    // result of 0 or less means there is no path to work with.
    ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    ASSERT_GT(n, 0);
    const auto tool = std::filesystem::path(std::string(self.data(), n)).parent_path() / "ContentSchema";
    ASSERT_TRUE(std::filesystem::exists(tool)) << tool << " is missing: build everything (./scripts/test)";
    std::string generated;
    FILE* out = popen(tool.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::array<char, 4096> buf;
    // fread returns 0 at the end of the output, which ends the loop. Just the bytes read are
    // appended, as the last block is usually shorter than the buffer.
    for (size_t got; (got = fread(buf.data(), 1, buf.size(), out)) > 0;) generated.append(buf.data(), got);
    // Waits for the tool and takes its exit status. A tool that failed halfway stops the test
    // here, before its partial output is compared.
    ASSERT_EQ(pclose(out), 0);
    // Read in binary and compared byte for byte, so a difference in line endings or a missing last
    // newline counts.
    std::ifstream file(CHAMBERS_SOURCE_DIR "/docs/content-schema.md", std::ios::binary);
    std::stringstream committed;
    committed << file.rdbuf();
    // A plain comparison in EXPECT_TRUE keeps a failure to the message below; EXPECT_EQ would
    // print both documents.
    EXPECT_TRUE(generated == committed.str())
        << "docs/content-schema.md is not what " << tool.string() << " prints: build game_tests (which writes it) and commit it";
}

// The guide quotes its worked examples from the files it names ("`path`:" above a block, a block
// right after another counting for the same file), so its code is code that compiles and runs.
TEST(ContentGuideTest, EveryQuotedBlockStandsInTheFileItNames) {
    // A file that cannot be opened gives an empty list, which is why both callers assert that the
    // result is not empty.
    auto linesOf = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    };
    const std::vector<std::string> guide = linesOf(CHAMBERS_SOURCE_DIR "/docs/content-guide.md");
    ASSERT_FALSE(guide.empty());
    std::string file;  // the file the next block quotes, if any
    int quotes = 0;
    for (size_t i = 0; i < guide.size(); ++i) {
        const std::string& line = guide[i];
        // Matches a line that is nothing but a quoted path and a colon. For "`a/b.h`:", 8
        // characters long, substr(1, 5) gives a/b.h. The size test demands at least one character
        // of path, and a blank anywhere marks the line as prose.
        if (line.size() > 3 && line.front() == '`' && line.ends_with("`:") && line.find(' ') == std::string::npos) {
            file = line.substr(1, line.size() - 3);
            continue;
        }
        if (!line.starts_with("```")) {
            // Prose ends the claim of the last named file, while empty lines keep it, so a block
            // that follows another directly is checked against the same file.
            if (!line.empty()) file.clear();
            continue;
        }
        std::vector<std::string> block;
        // Leaves i on the closing fence, and the outer loop then steps past it. Otherwise the
        // closing fence would be taken for the start of a new block.
        for (++i; i < guide.size() && !guide[i].starts_with("```"); ++i) block.push_back(guide[i]);
        // A block under no named file is an ordinary example. It is skipped only after its lines
        // have been consumed.
        if (file.empty()) continue;
        // i counts from 0 and stands on the closing fence, so this gives the opening fence's line
        // counted from 1. With fences at indices 9 and 13 and three lines between, 13 - 3 = 10.
        SCOPED_TRACE(file + ", the block at guide line " + std::to_string(i - block.size()));
        const std::vector<std::string> lines = linesOf(std::filesystem::path(CHAMBERS_SOURCE_DIR) / file);
        ASSERT_FALSE(lines.empty()) << "no such file";
        bool found = false;
        // Tries each start line for an unbroken run of equal lines, indentation included. The
        // bound is written as a sum because lines.size() - block.size() would wrap round for a
        // block longer than the file.
        for (size_t at = 0; !found && at + block.size() <= lines.size(); ++at)
            found = std::equal(block.begin(), block.end(), lines.begin() + static_cast<std::ptrdiff_t>(at));
        EXPECT_TRUE(found) << "the quote is not the file's text";
        ++quotes;
    }
    // If the guide's way of naming files changed, no block would be matched and the loop would
    // pass without checking anything.
    EXPECT_GT(quotes, 0) << "the guide quotes its examples";
}
