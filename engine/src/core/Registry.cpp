#include "engine/core/Registry.h"

#include <algorithm>
#include <map>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
struct Reg {
    std::map<std::string, ComponentRegistry::Factory, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> names;
};
Reg& R() {
    static Reg r;
    return r;
}
}  // namespace

bool ComponentRegistry::Register(const char* name, const std::type_info& type, Factory factory) {
    R().byName[name] = factory;
    R().names[std::type_index(type)] = name;
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = R().byName.find(name);
    if (it == R().byName.end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::Has(std::string_view name) { return R().byName.count(name) != 0; }

const std::string* ComponentRegistry::NameOf(const std::type_info& type) {
    auto it = R().names.find(std::type_index(type));
    return it == R().names.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [n, f] : R().byName) out.push_back(n);
    return out;
}

}  // namespace engine
