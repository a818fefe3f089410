/*
 * Lets tests of the back object run over a content root that receives five files copied from the
 * repository's own content. Set-up copies them after the base fixture is ready, and derived
 * fixtures add texts and further templates on top.
 */
#pragma once
// A clean game with the shipped back-object template, the local store platform and a seeded
// game random.
#include <cmath>
#include <string>
#include <vector>

#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "engine/audio/Audio.h"
#include "engine/platform/StorePlatform.h"
#include "engine/services/Random.h"
#include "game/Common/CoreDataTest.h"

class BackTest : public CoreDataTest {
protected:
    void SetUp() override {
        CoreDataTest::SetUp();
        // Repeated in TearDown, so a platform that a test installs does not stay for the next one.
        engine::StorePlatform::Install(nullptr);
        engine::Random::Game().Seed(7);
        for (const char* path : {"Resources/Core/MainBack.json", "Resources/Core/KeywordInfo.json",
                                 "Resources/Core/SimpleBulletInfo.json", "Resources/Core/EnchantTip.json", "ArtMap.tsv"})
            CopyContent(path);
    }
    void TearDown() override {
        engine::StorePlatform::Install(nullptr);
        CoreDataTest::TearDown();
    }
    void CopyContent(const std::string& relPath) {
        WriteContent(relPath, ReadFile(std::string(CHAMBERS_SOURCE_DIR) + "/content/" + relPath));
    }
    MainBackManager* back() { return MainBackHelper::GetMainBack(); }
    engine::AudioSystem& audio() { return *app().Get<engine::AudioSystem>(); }
    // Time runs at 60 frames a second, rounded to the nearest frame: 0.25 s gives 15 frames. A
    // plain cast would lose a frame whenever the product falls just below a whole number.
    void RunSeconds(double s) { app().RunFrames(static_cast<int>(std::lround(s * 60))); }
    // Clip names of the one-shots started so far.
    std::vector<std::string> OneShots() {
        std::vector<std::string> names;
        for (const auto& e : audio().Plays())
            if (e.oneShot) names.push_back(e.clip);
        return names;
    }
};
