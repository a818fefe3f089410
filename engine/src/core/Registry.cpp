/*
 * Keeps one process-wide table of component classes keyed by name, with two side tables keyed by
 * C++ type. Registration fills all three together, and the lookups only read them. A clash of name
 * or type stops the program, so names and types stay one to one. Asking for something unregistered
 * gives null, zero or false rather than an error.
 */
#include "engine/core/Registry.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
struct Entry {
    ComponentRegistry::Factory factory;
    ComponentRegistry::Test isA;
    const std::type_info* type;
    size_t size;
};
// byType points at entries inside byName. That holds because map nodes stay put when others are
// added and nothing here erases one; a container that moves its elements would leave the pointers
// dangling.
struct Reg {
    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> names;
    std::unordered_map<std::type_index, const Entry*> byType;
};
// Built on first use, so a registration made during static initialisation finds the tables ready,
// whichever source file is initialised first.
Reg& R() {
    static Reg r;
    return r;
}

// Returns an empty string when both name and type are free. A class already known as "A" and
// registered again as "B" passes the first test and is caught by the second.
std::string Collision(std::string_view name, const std::type_info& type) {
    Reg& r = R();
    if (auto it = r.byName.find(name); it != r.byName.end())
        return "component class name registered twice: " + std::string(name) + " (classes " +
               FieldTypeName(*it->second.type) + " and " + FieldTypeName(type) + ")";
    if (auto it = r.names.find(std::type_index(type)); it != r.names.end())
        return "component class registered under two names: " + it->second + " and " + std::string(name);
    return "";
}
}  // namespace

bool ComponentRegistry::Register(const char* name, const std::type_info& type, Factory factory, Test isA, size_t size) {
    if (std::string clash = Collision(name, type); !clash.empty()) {
        // Static initialisation: nothing can catch or log yet, so say why on stderr and stop.
        std::fprintf(stderr, "fatal: %s\n", clash.c_str());
        std::abort();
    }
    auto [it, added] = R().byName.emplace(name, Entry{factory, isA, &type, size});
    R().names.emplace(std::type_index(type), name);
    R().byType.emplace(std::type_index(type), &it->second);
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = R().byName.find(name);
    if (it == R().byName.end()) return nullptr;
    return it->second.factory();
}

bool ComponentRegistry::Has(std::string_view name) { return R().byName.count(name) != 0; }

const std::string* ComponentRegistry::NameOf(const std::type_info& type) {
    auto it = R().names.find(std::type_index(type));
    return it == R().names.end() ? nullptr : &it->second;
}

ComponentRegistry::Factory ComponentRegistry::FactoryOf(const std::type_info& type) {
    auto it = R().byType.find(std::type_index(type));
    return it == R().byType.end() ? nullptr : it->second->factory;
}

size_t ComponentRegistry::SizeOf(const std::type_info& type) {
    auto it = R().byType.find(std::type_index(type));
    return it == R().byType.end() ? 0 : it->second->size;
}

// The names come out sorted, as byName is an ordered map.
std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [n, e] : R().byName) out.push_back(n);
    return out;
}

bool ComponentRegistry::IsA(const Component* c, std::string_view name) {
    if (!c) return false;
    auto it = R().byName.find(name);
    return it != R().byName.end() && it->second.isA(c);
}

}  // namespace engine
