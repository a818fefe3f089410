#pragma once
// One pass over the content: every template loads, every scene builds, every class reads the
// table rows it needs, every name written in code resolves, the balance files hold no row the game
// passes over, a class's Fields visits its base's, and the Chinese texts are translated. Within each
// family of keyed content (bullets, relics, enemies, pets, buffs, enchants, effects) a key agrees
// with its template's name, its registered class, its texts in every language, the placeholders its
// GetInfo fills and the balance rows that name it. A new family is one more row of GameFamilies().
#include <concepts>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Common/CodeNames.h"
#include "Common/Enums.h"
#include "Data/Model/BalanceModels.h"
#include "engine/core/Fields.h"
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
    std::optional<TextEnum> texts;     // the table of its names and "_Info" texts; none: no texts
    // The family's component on a template; null for a template that is not one of the family.
    std::function<engine::Component*(engine::GameObject*)> member{};
    // The content key; none: the template's name is the key.
    std::function<std::string(engine::Component*)> key{};
    // The description the class makes in the current language; empty while the base has no GetInfo.
    std::function<std::string(engine::Component*)> info{};
    std::function<BalanceKeys(const BalanceRows&)> balance{};
    // The key of its texts when it is not the content key; empty: the content key.
    std::function<std::string(engine::Component*)> textKey{};
    // Keys whose class does not begin with the key, on purpose.
    std::set<std::string> classNamedOtherwise{};
};

// A family whose templates carry a Base, keyed by one of its text fields.
template <class Base, class Owner>
    requires std::derived_from<Base, Owner>
ContentFamily Family(std::string name, std::vector<std::string> folders, std::optional<TextEnum> texts,
                     std::string Owner::*key, std::function<BalanceKeys(const BalanceRows&)> balance = {}) {
    ContentFamily f{std::move(name), std::move(folders), texts,
                    [](engine::GameObject* go) -> engine::Component* { return go->GetComponent<Base>(); },
                    [key](engine::Component* c) { return static_cast<Base*>(c)->*key; }, {}, std::move(balance)};
    if constexpr (requires(Base& b) { { b.GetInfo(true) } -> std::convertible_to<std::string>; })
        f.info = [](engine::Component* c) { return static_cast<Base*>(c)->GetInfo(true); };
    else if constexpr (requires(Base& b) { { b.GetInfo() } -> std::convertible_to<std::string>; })
        f.info = [](engine::Component* c) { return static_cast<Base*>(c)->GetInfo(); };
    return f;
}

// A base class whose Fields every class derived from it must visit (a Fields override that does
// not call its base's loses the base's fields from templates, copies and the schema).
struct FieldsBase {
    std::string name;
    std::function<bool(engine::Component*)> derives;
    std::function<std::set<std::string>(engine::Component*)> baseFields;  // Base::Fields, called as itself
};

std::set<std::string> FieldNames(const std::function<void(engine::FieldVisitor&)>& visit);

template <class Base>
FieldsBase FieldsOf(std::string name) {
    return {std::move(name), [](engine::Component* c) { return dynamic_cast<Base*>(c) != nullptr; },
            [](engine::Component* c) {
                return FieldNames([c](engine::FieldVisitor& v) { dynamic_cast<Base*>(c)->Base::Fields(v); });
            }};
}

struct ContentRules {
    std::vector<ContentFamily> families;
    // Names code writes as text, each of which resolves unless it is marked as still to come.
    std::span<const NamedInCode> namedInCode{};
    std::vector<FieldsBase> fieldsBases{};
    // (table, key) of the texts meant to read the same in Chinese as in English.
    std::set<std::pair<TextEnum, std::string>> sameAsEnglish{};
};

// The families the game ships.
const std::vector<ContentFamily>& GameFamilies();
// What the shipped content is checked against.
const ContentRules& GameRules();

// Every problem of the content under the current content root, each naming its file or key.
std::vector<std::string> CheckContent(const ContentRules& rules);
