/*
 * Loads the game's templates, asks their own components which pictures they would show, and looks
 * for a file behind each name; what fails is gathered as readable messages, so an empty list means
 * nothing was found wrong. PictureFamilies is a table of small functions that turn a template into
 * keys and picture names, and CheckPictures runs over such a table without knowing the component
 * classes. Sound clips are found differently, by searching the JSON text of templates and scenes.
 * The content root must be set before any of the checks run, since paths and resources are
 * resolved from it.
 */
#include "support/PictureCheck.h"

#include <fstream>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "Battle/Component/BattleEvent/BattleEventCards.h"
#include "Battle/UI/BulletInfoScript.h"
#include "Battle/UI/BulletShowScript.h"
#include "Core/KeywordMarkup.h"
#include "Core/SkinModel.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Buff/EventBuffBase.h"
#include "Model/Buff/LevelBuffBase.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/CarpetBase.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Item/UsableItemBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/HugeUnitBase.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/PortalBase.h"
#include "Model/Weapon/GunBase.h"
#include "engine/render/ArtMap.h"
#include "engine/render/Placeholder.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/services/Paths.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMarks.h"

namespace {

using Shown = PictureFamilyCheck::Shown;

// Gives an empty name when there is no renderer; callers drop it through NonEmpty or hand it to
// PictureOr along with the family and the key.
std::string FirstSprite(engine::GameObject* go) {
    auto* r = go->GetComponentInChildren<engine::SpriteRenderer>(true);
    return r ? r->sprite : std::string();
}

// Order is kept because the first name left is the one CheckPictures compares for sharing.
// Dropping the empty ones makes each picture optional by itself, yet if none remains the empty
// list is reported as showing no picture.
std::vector<std::string> NonEmpty(std::initializer_list<std::string> names) {
    std::vector<std::string> out;
    for (const auto& n : names)
        if (!n.empty()) out.push_back(n);
    return out;
}

// A family whose templates carry one Base, each showing the pictures `of` names.
template <class Base>
PictureFamilyCheck One(std::string name, PictureFamily family, std::vector<std::string> folders,
                       std::function<Shown(Base*, engine::GameObject*)> of) {
    // A template without the component gives no entry and so no message. That lets folders
    // overlap: "Buff" also takes in "Buff/LevelBuff", where this family passes over whatever
    // carries no BuffBase.
    return {std::move(name), family, std::move(folders), [of](engine::GameObject* go) {
                Base* b = go->GetComponent<Base>();
                return b ? std::vector<Shown>{of(b, go)} : std::vector<Shown>{};
            }};
}

// Read in binary so the text holds the file's exact bytes, which is what CheckPictures compares. A
// file that can't be opened gives an empty text.
std::string FileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The names the mapping makes aliases of one by one: sharing through them is on purpose.
std::set<std::string> ExactAliases() {
    // Entries whose name ends in '*' stay out: a pattern covers many names at once, so two keys
    // that meet through it are still reported.
    std::set<std::string> names;
    for (const auto& l : engine::ReadArtMap(engine::Paths::ContentRoot() / "ArtMap.tsv"))
        if (l.IsAlias() && l.name.back() != '*') names.insert(l.name);
    return names;
}

// Adds to the caller's list. If the battle manager's template is missing or doesn't load, it
// returns without a message.
void CheckHudButtons(std::vector<std::string>& problems) {
    const std::string path = "Battle/Manager/BattleManager";
    if (!engine::Resources::Exists(path)) return;
    engine::GameObject* battle = engine::Resources::LoadObject(path);
    if (!battle) return;
    // A std::function rather than auto, because the lambda has to call itself by name.
    std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
        engine::GameObject* go = t->gameObject();
        // Tests for a prefix: "BtnPause" counts as a button, "PauseBtn" doesn't.
        if (go->name.rfind("Btn", 0) == 0) {
            bool pictured = false;
            for (auto* image : go->GetComponentsInChildren<engine::Image>(true)) {
                if (image->sprite.empty()) continue;  // a plain panel or mask
                if (engine::SpriteArtPath(image->sprite).empty())
                    problems.push_back("Resources/" + path + ".json: HUD button " + go->name + " shows \"" +
                                       image->sprite + "\", which has no picture");
                else pictured = true;
            }
            // One image with a picture anywhere below the button is enough. A button whose only
            // named sprite has no file gets two messages, one for that sprite and this one.
            if (!pictured) problems.push_back("Resources/" + path + ".json: HUD button " + go->name + " shows no picture");
        }
        // Goes on below a button too, so one nested inside another is also judged by itself.
        for (engine::Transform* child : t->children()) walk(child);
    };
    walk(battle->transform());
}

}  // namespace

std::vector<std::string> CheckTextPictures() {
    std::vector<std::string> problems;
    for (const auto& [shown, entry] : KeywordMarkup::Build(nullptr)) {
        // A negative index marks a keyword without an icon, so there is nothing to look up.
        if (entry.IconIndex < 0) continue;
        // The tag goes through the rich text parser, so the name checked is the one the parser
        // takes from it, not one put together here.
        for (const engine::TextRun& run : engine::RichText::Parse(KeywordMarkup::IconTag(entry.IconIndex), {}, 14))
            if (run.isSprite && engine::SpriteArtPath(run.spriteName).empty())
                problems.push_back("keyword \"" + shown + "\" shows \"" + run.spriteName + "\", which has no picture");
    }
    // Every template under the folder is loaded, and those without a bullet card are passed over.
    for (const std::string& path : engine::Resources::PathsUnder("Battle")) {
        engine::GameObject* go = engine::Resources::LoadObject(path);
        auto* card = go ? go->GetComponentInChildren<BulletInfoScript>(true) : nullptr;
        if (!card) continue;
        // Pairs each number's text with the letter of its mark; a card may lack either text.
        for (auto [text, letter] : {std::pair{card->attackNum.get(), U'c'}, {card->countdownNum.get(), U'g'}}) {
            if (!text) continue;
            // The mark depends on the font as well as the letter, so two cards can use different
            // sprites for the same letter. An empty result is reported as a fault of the font,
            // apart from a mark whose file is missing.
            const std::string mark = engine::TextMark(text->font, letter);
            const std::string where = "Resources/" + path + ".json: " + text->gameObject()->name;
            if (mark.empty()) problems.push_back(where + "'s font \"" + text->font + "\" draws no mark for its number");
            else if (engine::SpriteArtPath(mark).empty())
                problems.push_back(where + " marks its number with \"" + mark + "\", which has no picture");
        }
    }
    // The arrow a magazine slot shows over a bullet that acts at its next countdown step.
    const std::string slot = "Battle/UI/BulletShow";
    // A missing slot template leaves go null, and the arrows are then skipped without a message.
    engine::GameObject* go = engine::Resources::Exists(slot) ? engine::Resources::LoadObject(slot) : nullptr;
    if (auto* view = go ? go->GetComponent<BulletShowScript>() : nullptr)
        for (const auto& [target, name] : engine::EnumNames<BulletRelativeEnum>::Get()) {
            // Every value of the enum is tried; an empty name means that target has no arrow,
            // which is allowed.
            const std::string arrow = view->ArrowFor(target).first;
            if (!arrow.empty() && engine::SpriteArtPath(arrow).empty())
                problems.push_back("Resources/" + slot + ".json: the arrow to " + name + " shows \"" + arrow +
                                   "\", which has no picture");
        }
    return problems;
}

// Built once at the first call; the reference stays valid for later callers. Within an entry the
// order of the pictures matters, since only the first is compared with other keys.
const std::vector<PictureFamilyCheck>& PictureFamilies() {
    using F = PictureFamily;
    static const std::vector<PictureFamilyCheck> families = {
        One<PlayerBase>("character", F::Character, {"Life/Player"}, [](PlayerBase* p, engine::GameObject* go) {
            // The renderer's sprite leads and stands for the character in the sharing test. If it
            // is empty, the first idle sprite moves up and takes that part.
            return Shown{p->LifeKey, NonEmpty({FirstSprite(go), p->idleSprites.empty() ? "" : p->idleSprites[0],
                                               p->icon, p->bigIcon})};
        }),
        {"skin", F::Character, {"Skin"}, [](engine::GameObject* go) {
             // One template can yield several entries. The key joins character and skin, so two
             // characters in the same skin count as different keys and may not share a picture.
             std::vector<Shown> out;
             if (auto* skin = go->GetComponent<SkinModel>())
                 for (const PlayerSkinModel& m : skin->PlayerSkinModels)
                     out.push_back({EnumName(m.Player) + "_" + skin->SkinName,
                                    NonEmpty({m.IdleSprites.empty() ? "" : m.IdleSprites[0], m.SmallAvatar, m.BigAvatar})});
             return out;
         }},
        One<GunBase>("gun", F::Gun, {"Item/Weapon"}, [](GunBase* g, engine::GameObject* go) {
            return Shown{g->itemKey, {PictureOr(FirstSprite(go), PictureFamily::Gun, g->itemKey)}};
        }),
        One<EnemyBase>("enemy", F::Enemy, {"Life/Enemy"},
                       [](EnemyBase* e, engine::GameObject*) { return Shown{e->LifeKey, {e->Picture()}}; }),
        One<HugeUnitBase>("huge unit", F::Enemy, {"Life/HugeUnit"}, [](HugeUnitBase* h, engine::GameObject* go) {
            return Shown{h->unitKey, {PictureOr(FirstSprite(go), PictureFamily::Enemy, h->unitKey)}};
        }),
        One<PortalBase>("portal", F::Portal, {"Life/Portal"}, [](PortalBase* p, engine::GameObject* go) {
            return Shown{p->LifeKey, {PictureOr(FirstSprite(go), PictureFamily::Portal, p->LifeKey)}};
        }),
        One<BulletBase>("bullet", F::Bullet, {"Item/Bullet", "Item/PlayerBullet"}, [](BulletBase* b, engine::GameObject* go) {
            // The icon comes first, so bullets are told apart by it; the renderer's sprite only
            // needs a file.
            return Shown{b->itemKey, NonEmpty({b->Icon(), FirstSprite(go)})};
        }),
        One<RemainsBase>("relic", F::Relic, {"Item/Remains", "Item/PlayerRemains", "LevelItem/Remains"},
                         [](RemainsBase* r, engine::GameObject*) { return Shown{r->itemKey, {r->Icon()}}; }),
        One<BuffBase>("buff", F::Buff, {"Buff"}, [](BuffBase* b, engine::GameObject*) { return Shown{b->buffKey, {b->Picture()}}; }),
        One<LevelBuffBase>("level buff", F::Buff, {"Buff/LevelBuff"},
                           [](LevelBuffBase* b, engine::GameObject*) { return Shown{b->buffKey, {b->GetSprite(0)}}; }),
        One<EventBuffBase>("event buff", F::Buff, {"Buff/EventBuff"}, [](EventBuffBase* b, engine::GameObject*) {
            // The renderer may be unset, in which case an empty name goes to PictureOr.
            return Shown{b->buffKey, {PictureOr(b->render ? b->render->sprite : "", PictureFamily::Buff, b->buffKey)}};
        }),
        One<CarpetBase>("carpet", F::Carpet, {"Item/Carpet"},
                        [](CarpetBase* c, engine::GameObject*) { return Shown{c->itemKey, {c->Icon()}}; }),
        One<UsableItemBase>("usable item", F::Item, {"Item/UsableItem", "LevelItem/UsableItem"},
                            [](UsableItemBase* u, engine::GameObject*) { return Shown{u->itemKey, {u->Icon()}}; }),
        One<BattleEventBase>("battle event", F::Event, {"Battle/Component/BattleEvent"},
                             [](BattleEventBase* e, engine::GameObject*) { return Shown{e->eventKey, {e->GetSmallIcon()}}; }),
        One<IdleAvatarBase>("battle event figure", F::Event, {"Battle/Component/BattleEvent/Avatar"},
                            [](IdleAvatarBase* a, engine::GameObject* go) {
                                // These figures are keyed by the name of their object.
                                return Shown{go->name, NonEmpty({a->IdleSprites.empty() ? "" : a->IdleSprites[0], FirstSprite(go)})};
                            }),
        One<EnchantBase>("enchant", F::Enchant, {"Enchant"}, [](EnchantBase* e, engine::GameObject*) {
            return Shown{e->enchantKey, {PictureOr(e->Icon, PictureFamily::Enchant, e->enchantKey)}};
        }),
    };
    return families;
}

std::vector<std::string> CheckClips() {
    std::vector<std::string> problems;
    // Group 1 is the field's name, group 2 its value, either one string or a flat array. From
    // "hitClips": ["a", "b"] it takes hitClips and the whole bracketed list. Other values, such as
    // null or a number, don't match.
    static const std::regex field(R"re("(\w*(?:[Cc]lips?|teaRest)\w*)"\s*:\s*("[^"]*"|\[[^\]]*\]))re");
    static const std::regex name(R"re("([^"]+)")re");
    const auto root = engine::Paths::ContentRoot();
    for (const char* folder : {"Resources", "Scenes"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            const std::string text = FileText(entry.path());
            // The iterators point into the text and don't copy it, so text, and values below, must
            // be named variables that outlive their loops. The default-made end serves both loops.
            for (std::sregex_iterator f(text.begin(), text.end(), field), end; f != end; ++f) {
                const std::string values = (*f)[2];
                for (std::sregex_iterator n(values.begin(), values.end(), name); n != end; ++n) {
                    const std::string clip = (*n)[1];
                    if (clip.rfind("Music/", 0) == 0) continue;
                    bool found = false;
                    // Clip names carry no extension: "Hit/a" passes if either Audio/Hit/a.wav or
                    // Audio/Hit/a.ogg exists.
                    for (const char* ext : {".wav", ".ogg"}) found = found || std::filesystem::exists(root / "Audio" / (clip + ext));
                    if (!found)
                        problems.push_back(std::filesystem::relative(entry.path(), root).string() + ": " + (*f)[1].str() +
                                           " names \"" + clip + "\", which has no sound file");
                }
            }
        }
    return problems;
}

std::vector<std::string> CheckPictures(const std::vector<PictureFamilyCheck>& families) {
    std::vector<std::string> problems;
    const std::set<std::string> onPurpose = ExactAliases();
    for (const PictureFamilyCheck& f : families) {
        // Made anew for each family, so a gun and an enemy may look alike without a message.
        std::map<std::string, std::string> byPicture;  // the picture file's text -> the key that shows it
        for (const std::string& folder : f.folders)
            for (const std::string& path : engine::Resources::PathsUnder(folder)) {
                engine::GameObject* go = engine::Resources::LoadObject(path);
                if (!go) continue;  // reported by the template check
                for (const Shown& s : f.shown(go)) {
                    const std::string where = "Resources/" + path + ".json: " + f.name + " \"" + s.key + "\" ";
                    if (s.pictures.empty()) problems.push_back(where + "shows no picture");
                    for (const std::string& name : s.pictures)
                        if (engine::SpriteArtPath(name).empty())
                            problems.push_back(where + "shows \"" + name + "\", which has no picture");
                    // Only the first picture is tested for sharing, so the further ones may be
                    // common to several keys. An alias named one by one is left out before it
                    // enters the map, and so can't be blamed for a later key either.
                    if (s.pictures.empty() || onPurpose.count(s.pictures.front())) continue;
                    const auto file = engine::SpriteArtPath(s.pictures.front());
                    // The loop above has already reported the missing file; going on would compare
                    // an empty path.
                    if (file.empty()) continue;
                    // Comparing contents also catches one picture copied under two file names.
                    // emplace keeps the first key: if a, b and c show the same bytes, b and c are
                    // each reported against a. The same key met again in another template is no
                    // problem.
                    auto [it, fresh] = byPicture.emplace(FileText(file), s.key);
                    if (!fresh && it->second != s.key)
                        problems.push_back(where + "shares its picture with \"" + it->second + "\"");
                }
            }
    }
    // Runs once per call, whichever families were passed in.
    CheckHudButtons(problems);
    return problems;
}
