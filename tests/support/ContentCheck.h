#pragma once
// One pass over the content: every template loads, every scene builds, and within each family of
// keyed content (bullets, relics, enemies, pets, buffs) a key agrees with its template's name, its
// registered class, its texts in every language, the placeholders its GetInfo fills and the balance
// rows that name it. A new family is one more row of GameFamilies().
#include <concepts>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Common/Enums.h"
#include "Data/Model/BalanceModels.h"
#include "engine/core/GameObject.h"

// The balance rows of the data files, as the check reads them.
struct BalanceRows {
    CoordinatesModel coordinates;
    ItemParamsModel params;
};
// (table, key) of each balance row that belongs to one family.
using BalanceKeys = std::vector<std::pair<std::string, std::string>>;

struct ContentFamily {
    std::string name;                  // for messages: "bullet"
    std::vector<std::string> folders;  // resource folders of its templates; subfolders included
    TextEnum texts;                    // the table of its names and "_Info" texts
    // The family's component on a template; null for a template that is not one of the family.
    std::function<engine::Component*(engine::GameObject*)> member;
    std::function<std::string(engine::Component*)> key;
    // The description the class makes in the current language; empty while the base has no GetInfo.
    std::function<std::string(engine::Component*)> info;
    std::function<BalanceKeys(const BalanceRows&)> balance;
    // The key of its texts when it is not the content key; empty: the content key.
    std::function<std::string(engine::Component*)> textKey{};
};

// A family whose templates carry a Base, keyed by one of its text fields.
template <class Base, class Owner>
    requires std::derived_from<Base, Owner>
ContentFamily Family(std::string name, std::vector<std::string> folders, TextEnum texts, std::string Owner::*key,
                     std::function<BalanceKeys(const BalanceRows&)> balance = {}) {
    ContentFamily f{std::move(name), std::move(folders), texts,
                    [](engine::GameObject* go) -> engine::Component* { return go->GetComponent<Base>(); },
                    [key](engine::Component* c) { return static_cast<Base*>(c)->*key; }, {}, std::move(balance)};
    if constexpr (requires(Base& b) { { b.GetInfo(true) } -> std::convertible_to<std::string>; })
        f.info = [](engine::Component* c) { return static_cast<Base*>(c)->GetInfo(true); };
    else if constexpr (requires(Base& b) { { b.GetInfo() } -> std::convertible_to<std::string>; })
        f.info = [](engine::Component* c) { return static_cast<Base*>(c)->GetInfo(); };
    return f;
}

// The families the game ships.
const std::vector<ContentFamily>& GameFamilies();

// Every problem of the content under the current content root, each naming its file or key.
std::vector<std::string> CheckContent(const std::vector<ContentFamily>& families);
