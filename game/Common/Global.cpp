/*
 * Loads object templates by path and looks up element colours and hit-flash frames, caching what
 * has to be read from the content. A single template is held per path and loaded again once its
 * handle is empty, while folder lists and frame lists are tied to the resource generation and
 * rebuilt when that changes. Bullet colours come from a table in code and element colours from the
 * art palette, so the two can differ for one element. The caches are function-local statics, built
 * on first use and kept until the program ends.
 */
#include "Common/Global.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/render/ArtMap.h"
#include "engine/resources/Resources.h"
#include "engine/services/Files.h"
#include "engine/services/Paths.h"
#include "Common/GameRandom.h"

namespace {

using engine::Color;

// One cached template per path; a template the engine has unloaded since is loaded again.
engine::GameObject* Cached(const std::string& path) {
    static std::map<std::string, engine::Ref<engine::GameObject>> cache;
    // Indexing adds an empty handle for a path not seen before. If the load gives nothing, the
    // handle stays empty, so the next call for that path tries again.
    auto& ref = cache[path];
    if (!ref) ref = engine::Resources::Load<engine::GameObject>(path);
    return ref.get();
}

// The templates of a folder, listed again after the content was reset (another root, a test).
std::vector<engine::GameObject*> CachedAll(const std::string& folder) {
    // One folder's list with the resource generation it was read under; the two are replaced
    // together.
    struct Listed {
        std::uint64_t generation = 0;
        std::vector<engine::Ref<engine::GameObject>> refs;
    };
    static std::map<std::string, Listed> cache;
    // A reference into a std::map stays valid when other folders are added later.
    Listed& listed = cache[folder];
    auto& refs = listed.refs;
    // Only a new generation reads the folder again. A single template unloaded in between is not
    // reloaded here, unlike in Cached; it just drops out of the result.
    if (listed.generation != engine::Resources::Generation()) {
        refs.clear();
        listed.generation = engine::Resources::Generation();
        for (engine::GameObject* t : engine::Resources::LoadAll<engine::GameObject>(folder)) refs.emplace_back(t);
    }
    // Built anew on each call, so a caller may change its copy without touching the cached
    // handles.
    std::vector<engine::GameObject*> result;
    for (auto& r : refs)
        if (r) result.push_back(r.get());
    return result;
}

// One row of the bullet palette. The three colours are separate members so that ColorOf can pick
// one through a member pointer.
struct ElementColors {
    ElementTypeEnum element;
    Color bullet, light, trail;
};

// Returns the row of an element, or null when the table has none. The pointer goes into a static
// table, so it stays valid and nobody frees it.
const ElementColors* FindColors(ElementTypeEnum e) {
    // Declared before the table because the table's initialiser reads it.
    static const Color W = Color::FromBytes(255, 255, 255, 255);
    static const ElementColors table[] = {
        {ElementTypeEnum::Fire, Color::FromBytes(255, 232, 128), Color::FromBytes(255, 209, 0),
         Color::FromBytes(255, 148, 47)},
        {ElementTypeEnum::Ice, Color::FromBytes(52, 231, 255), Color::FromBytes(0, 225, 255),
         Color::FromBytes(0, 174, 255)},
        {ElementTypeEnum::Thunder, Color::FromBytes(184, 255, 226), Color::FromBytes(0, 255, 151),
         Color::FromBytes(118, 255, 199)},
        {ElementTypeEnum::Wood, Color::FromBytes(231, 255, 76), Color::FromBytes(221, 255, 0),
         Color::FromBytes(196, 241, 41)},
        {ElementTypeEnum::Physical, W, W, Color::FromBytes(201, 246, 255)},
        {ElementTypeEnum::Dark, Color::FromBytes(242, 194, 255), Color::FromBytes(201, 0, 255),
         Color::FromBytes(212, 111, 255)},
        {ElementTypeEnum::Light, W, W, Color::FromBytes(255, 240, 137)},
        {ElementTypeEnum::Mud, Color::FromBytes(255, 224, 210), Color::FromBytes(255, 79, 0),
         Color::FromBytes(205, 174, 160)},
        {ElementTypeEnum::Heart, Color::FromBytes(253, 210, 210), Color::FromBytes(255, 0, 0),
         Color::FromBytes(226, 114, 133)},
        {ElementTypeEnum::Chaos, W, W, Color::FromBytes(255, 0, 42)},
    };
    // The first match wins, so a second row for the same element would never be reached.
    for (const auto& row : table)
        if (row.element == e) return &row;
    return nullptr;
}

// Sprite names of one art folder (file names without ".png"), in sorted order.
std::vector<std::string> SpritesUnder(const std::string& folder) {
    std::vector<std::string> names;
    const std::string root = engine::Paths::ContentRoot().string() + "/Art/";
    // The folder is put back in front of the stem: "01.png" in "Effect/HitEffect/Fire/2" becomes
    // "Effect/HitEffect/Fire/2/01", a name relative to Art.
    for (const auto& file : engine::Files::ListFiles(root + folder, ".png"))
        names.push_back(folder + "/" + file.stem().string());
    // The order is that of text, not of numbers: "10" sorts before "2", so numbered frames play in
    // sequence only if their numbers are padded to one width.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Asked from Paths on each call rather than stored, so it follows a change of content root.
std::string Global::Path_LocalV1() { return engine::Paths::ContentRoot().string() + "/Local"; }
std::string Global::Path_MobileLocalV1() { return Path_LocalV1(); }

// Each of these wrappers fixes one path, and that string is also the cache key. A null result
// means the load gave nothing, so callers check before they use it.
engine::GameObject* Global::Pre_HitEffect() { return Cached("Effect/HitEffect"); }
engine::GameObject* Global::Pre_MainMenu() { return Cached("Menu/MainMenu/MainMenu"); }
engine::GameObject* Global::Pre_BattleManager() { return Cached("Battle/Manager/BattleManager"); }
engine::GameObject* Global::Pre_EnemyStatus() { return Cached("Life/Component/EnemyStatus"); }
engine::GameObject* Global::Pre_PlayerStatus() { return Cached("Life/Component/PlayerStatus"); }
engine::GameObject* Global::Pre_SelectBullet() { return Cached("Battle/Component/SelectBullet"); }
engine::GameObject* Global::Pre_MobileSelectBullet() { return Cached("Battle/Component/MobileSelectBullet"); }
engine::GameObject* Global::Pre_SelectRemains() { return Cached("Battle/Component/SelectRemains"); }
engine::GameObject* Global::Pre_MobileSelectRemains() { return Cached("Battle/Component/MobileSelectRemains"); }
// The two lists go through CachedAll and are filled from a whole folder, so a template added there
// needs no new function here.
std::vector<engine::GameObject*> Global::Pre_RBEList() { return CachedAll(Path_RBEData); }
std::vector<engine::GameObject*> Global::Pre_ROEList() { return CachedAll(Path_ROEData); }
engine::GameObject* Global::Pre_PlayerDeadEffect() { return Cached("Effect/Common/PlayerDeadEffect"); }
engine::GameObject* Global::Pre_SealStatus() { return Cached("Item/Common/SealStatus"); }
engine::GameObject* Global::Pre_EnemyInfo() { return Cached("Life/Component/EnemyInfo"); }
engine::GameObject* Global::Pre_PlayerInfo() { return Cached("Life/Component/PlayerInfo"); }
engine::GameObject* Global::Pre_BuffComponent() { return Cached("Buff/Common/BuffComponent"); }
engine::GameObject* Global::Pre_LeavePS() { return Cached("Background/Ground/LeavePS"); }
engine::GameObject* Global::Pre_BulletTrail() { return Cached("Item/Component/BulletTrail"); }
engine::GameObject* Global::Pre_BulletRender() { return Cached("Item/Component/BulletRender"); }
engine::GameObject* Global::Pre_BulletLight() { return Cached("Item/Component/BulletLight"); }
engine::GameObject* Global::Pre_OpenFireEffect() { return Cached("Effect/OpenFireEffect"); }
engine::GameObject* Global::Pre_ChangeColorMaterial() { return Cached("Effect/Common/ChangeColorMaterial"); }
engine::GameObject* Global::Pre_BornEffect() { return Cached("Effect/Common/BornEffect"); }
engine::GameObject* Global::Pre_HitMaterial() { return Cached("Effect/Common/HitMaterial"); }
engine::GameObject* Global::Pre_SpriteBorder() { return Cached("Effect/Common/SpriteBorderMaterial"); }
engine::GameObject* Global::Pre_DeadRush() { return Cached("Effect/Common/DeadRushEffect"); }
engine::GameObject* Global::Pre_DeadExplosion() { return Cached("Effect/Common/DeathExplosion"); }
engine::GameObject* Global::Pre_ShieldEffect() { return Cached("Effect/Common/ShieldEffect"); }
engine::GameObject* Global::Pre_HealEffect() { return Cached("Effect/Common/HealEffect"); }
engine::GameObject* Global::Pre_EnchantTrasfer() { return Cached("Effect/Common/EnchantTransfer"); }
engine::GameObject* Global::Pre_ItemTransfer() { return Cached("Effect/Common/ItemTransfer"); }
engine::GameObject* Global::Pre_ItemExplo() { return Cached("Effect/Common/ItemExploEffect"); }
engine::GameObject* Global::Pre_UsableItemInfo() { return Cached("Item/Common/UsableItemInfo"); }
engine::GameObject* Global::Pre_DeathEffect() { return Cached("Effect/Common/DeathEffect"); }
engine::GameObject* Global::Pre_PetsManager() { return Cached("Life/Component/PetsManager"); }
engine::GameObject* Global::Pre_CommonCollEffect() { return Cached("Effect/Common/CommonCollEffect"); }
engine::GameObject* Global::Pre_ShieldBreakEffect() { return Cached("Effect/Common/ShieldBreakEffect"); }
engine::GameObject* Global::Pre_EventBuffInfo() { return Cached("Buff/Common/EventBuffInfo"); }
engine::GameObject* Global::Pre_EventBuffComponent() { return Cached("Buff/Common/EventBuffComponent"); }
engine::GameObject* Global::Pre_BlacksmithBattleEvent() {
    return Cached("Battle/Component/BattleEvent/BlacksmithBattleEvent");
}
engine::GameObject* Global::Pre_EchoPlayerEnterEffect() { return Cached("Effect/Common/EchoPlayerEnterEffect"); }
std::string Global::Audio_DefaultButton() { return "Audio/ui_common"; }

std::shared_ptr<const std::vector<std::string>> Global::GetHitEffectSprites(ElementTypeEnum element, bool isCrit) {
    // Normal and critical flashes are kept apart, so the two kinds of one element draw their
    // variants independently.
    static std::map<ElementTypeEnum, std::shared_ptr<const std::vector<std::string>>> normalCache, critCache;
    static std::uint64_t cachedGeneration = 0;
    // Content read again (another root) has other pictures: the draws start again.
    if (cachedGeneration != engine::Resources::Generation()) {
        cachedGeneration = engine::Resources::Generation();
        normalCache.clear();
        critCache.clear();
    }
    // Must be a reference: with a copy, the entry added below would be lost and every hit would
    // draw and list again.
    auto& cache = isCrit ? critCache : normalCache;
    auto it = cache.find(element);
    if (it == cache.end()) {
        // Drawn once: one variant per element and kind for as long as the program runs.
        const int variant = GameRandom::Cosmetic().Range(1, 4);
        // Fire with variant 2 reads "Effect/HitEffect/Fire/2", and its critical hit
        // "Effect/HitEffect/FireCrit/2". The folder names therefore have to match EnumName
        // exactly.
        const std::string folder = "Effect/HitEffect/" + EnumName(element) + (isCrit ? "Crit" : "") + "/" +
                                   std::to_string(variant);
        // A folder without pictures is stored as an empty list, so it is not listed again on each
        // hit, and callers must expect zero frames.
        it = cache.emplace(element, std::make_shared<const std::vector<std::string>>(SpritesUnder(folder))).first;
    }
    // The caller shares ownership, so frames already handed out stay alive when a new generation
    // clears the caches.
    return it->second;
}

namespace {
// White for the elements without a colour of their own.
Color ColorOf(ElementTypeEnum e, Color ElementColors::*which) {
    // The member pointer chooses the column, so the three bullet colour functions share one lookup
    // and one fallback.
    const auto* c = FindColors(e);
    return c ? c->*which : Color::White();
}
}  // namespace

Color Global::GetBulletColor(ElementTypeEnum e) { return ColorOf(e, &ElementColors::bullet); }
Color Global::GetBulletLightColor(ElementTypeEnum e) { return ColorOf(e, &ElementColors::light); }
Color Global::GetBulletTrailColor(ElementTypeEnum e) { return ColorOf(e, &ElementColors::trail); }

namespace {
// The palette key of an element, or null for None and whatever else has no case here. The null
// doubles as the test for "no colour of its own" in both functions below, so a new element needs
// its case here before either gives it a colour.
const char* PaletteName(ElementTypeEnum e) {
    switch (e) {
        case ElementTypeEnum::Fire: return "Fire";
        case ElementTypeEnum::Ice: return "Ice";
        case ElementTypeEnum::Thunder: return "Thunder";
        case ElementTypeEnum::Wood: return "Wood";
        case ElementTypeEnum::Physical: return "Physical";
        case ElementTypeEnum::Dark: return "Dark";
        case ElementTypeEnum::Light: return "Light";
        case ElementTypeEnum::Mud: return "Mud";
        case ElementTypeEnum::Heart: return "Heart";
        case ElementTypeEnum::Chaos: return "Chaos";
        default: return nullptr;
    }
}
}  // namespace

// The element palette lives in content/ArtMap.tsv, where the icon tool reads it too, so a badge,
// a frame, a hit number and a ranking row of one element share one colour.
Color Global::GetElementColor(ElementTypeEnum e) {
    // White stays the answer for an element without a palette name, since the lookup below is then
    // skipped.
    Color c = Color::White();
    if (const char* name = PaletteName(e)) engine::ArtPaletteColour(name, &c);
    return c;
}

std::string Global::GetElementColorStr(ElementTypeEnum e) {
    // Rich text colours exist for the eight bullet elements; none is white, the rest black.
    if (e == ElementTypeEnum::None) return "#FFFFFF";
    // Heart and Chaos are named separately because they do have palette names: GetElementColor
    // looks their colours up, yet their text is black.
    if (e == ElementTypeEnum::Heart || e == ElementTypeEnum::Chaos || !PaletteName(e)) return "#000000";
    const Color c = GetElementColor(e);
    // Exactly enough for "#", six digits and the closing zero.
    char hex[8];
    // The clamp keeps each channel within two hex digits, so the text always fits the buffer.
    // Rounding is to nearest: 0.5 gives 127.5, then 128, written as 80.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return hex;
}
