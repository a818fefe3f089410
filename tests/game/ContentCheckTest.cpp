#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Data/FileHelper.h"
#include "Data/Local.h"
#include "Data/UserData.h"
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
    std::string GetInfo(bool) {
        std::string text = Local::GetItemLocal(itemKey, true);
        if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, "3");
        return text;
    }
};
class SparkBullet : public InfoBullet {};
class FrostBullet : public InfoBullet {};
ENGINE_REGISTER_COMPONENT(SparkBullet);
ENGINE_REGISTER_COMPONENT(FrostBullet);

class ContentCheckTest : public EngineTest {
protected:
    // A small content tree that agrees everywhere, with some files replaced.
    std::vector<std::string> Check(const std::map<std::string, std::string>& replaced) {
        std::filesystem::remove_all(TempDir() / "content");
        std::map<std::string, std::string> files = {
            {"Resources/Item/Bullet/Spark.json", R"({"components": [{"type": "SparkBullet", "fields": {"itemKey": "Spark"}}]})"},
            {"Resources/Item/Bullet/Frost.json", R"({"components": [{"type": "FrostBullet", "fields": {"itemKey": "Frost"}}]})"},
            {"Resources/Item/Common/Card.json", R"({"name": "not a bullet"})"},
            {"Scenes/Start.json", R"({"objects": [{"name": "a", "children": [{"name": "b"}]}]})"},
            {"CoreData/Param.dat", "Kind,Key,Param1,Param2,Param3\n2,Spark,1,2,3\n4,Frost,1,2,3\n"},
            {"CoreData/Coordinate.dat", "Target,Key,Type,Element,Value\n2,Frost,0,0,20000\n"},
        };
        for (const char* lang : {"English", "SChinese", "TChinese"})
            files[std::string("Local/ItemText_") + lang + ".txt"] =
                "Spark|||Spark\nSpark_Info|||Deals {0}.\nFrost|||Frost\nFrost_Info|||Cools {0}.\n";
        for (const auto& [path, text] : replaced) files[path] = text;
        for (const auto& [path, text] : files)
            if (!text.empty()) WriteContent(path, text);
        return CheckContent({TestBullets()});
    }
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
    engine::Resources::Reset();
    for (const std::string& p : CheckContent(GameFamilies())) ADD_FAILURE() << p;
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
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        const char* problem;
    };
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
        {"scene", {{"Scenes/Start.json", R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})"}},
         "Scenes/Start.json/a: unknown component class Nope"},
    };
    EXPECT_THAT(Check({}), ::testing::IsEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(Check(c.files), ::testing::Contains(::testing::HasSubstr(c.problem)));
    }
}

// A small tree of two bullets whose pictures come from the art mapping; each case changes one file.
TEST_F(ContentCheckTest, AKeyWithoutAPictureOrSharingOneIsReported) {
    const std::string sparkSvg = "<svg><path d=\"M0 0h9\"/></svg>", frostSvg = "<svg><path d=\"M1 1h9\"/></svg>";
    auto check = [&](std::map<std::string, std::string> replaced) {
        std::filesystem::remove_all(TempDir() / "content");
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
        engine::Resources::Reset();
        for (const PictureFamilyCheck& f : PictureFamilies())
            if (f.name == "bullet") return CheckPictures({f});
        ADD_FAILURE() << "no bullet family";
        return std::vector<std::string>{};
    };
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        const char* problem;  // empty: none
    };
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
        if (*c.problem) EXPECT_THAT(problems, ::testing::Contains(::testing::HasSubstr(c.problem)));
        else EXPECT_THAT(problems, ::testing::IsEmpty());
    }
}

TEST(ContentSchemaTest, TheCommittedSchemaIsCurrent) {
    // The tool is built beside this test program.
    std::array<char, 4096> self{};
    ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    ASSERT_GT(n, 0);
    const auto tool = std::filesystem::path(std::string(self.data(), n)).parent_path() / "ContentSchema";
    ASSERT_TRUE(std::filesystem::exists(tool)) << tool << " is missing: build everything (./scripts/test)";
    std::string generated;
    FILE* out = popen(tool.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::array<char, 4096> buf;
    for (size_t got; (got = fread(buf.data(), 1, buf.size(), out)) > 0;) generated.append(buf.data(), got);
    ASSERT_EQ(pclose(out), 0);
    std::ifstream file(CHAMBERS_SOURCE_DIR "/docs/content-schema.md", std::ios::binary);
    std::stringstream committed;
    committed << file.rdbuf();
    EXPECT_TRUE(generated == committed.str())
        << "docs/content-schema.md is out of date; regenerate it with\n  " << tool.string() << " > "
        << CHAMBERS_SOURCE_DIR "/docs/content-schema.md";
}
