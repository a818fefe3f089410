// Prints every template of a content root as it loads: each object with its name, tag, layer,
// activity and transform, each component with its declared fields as they stand. Two dumps of the
// same content differ only where a loaded object differs, so moving fields into a family's base
// (or deriving them from the key) is proved neutral by an empty diff of the dumps before and after.
// Usage: TemplateDump [CONTENT_ROOT] > dump.txt
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/services/Paths.h"

namespace {

std::map<const engine::GameObject*, std::string> templateOf;  // loaded root -> its path

std::string Number(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", d);
    return buf;
}

// Where an object stands: "Path/Inside" of the template that holds it, or its name outside any.
std::string PlaceOf(engine::GameObject* go) {
    std::string inside;
    for (engine::GameObject* at = go; at; at = at->transform()->parent() ? at->transform()->parent()->gameObject() : nullptr) {
        if (auto it = templateOf.find(at); it != templateOf.end()) return it->second + (inside.empty() ? "" : "/" + inside);
        if (at->transform()->parent()) inside = at->name + (inside.empty() ? "" : "/" + inside);
    }
    return "(not a template) " + go->name;
}

std::string Reference(engine::Object* obj) {
    if (!obj) return "null";
    if (auto* go = engine::AsGameObject(obj)) return "&" + PlaceOf(go);
    if (auto* c = engine::AsComponent(obj)) return "&" + PlaceOf(c->gameObject()) + ":" + c->ClassName();
    return "&(object)";
}

std::string Show(const engine::FieldValue& v) {
    struct Visit {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return Number(d); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const engine::FieldList& l) const {
            std::string out = "[";
            for (size_t i = 0; i < l.size(); ++i) out += (i ? ", " : "") + Show(l[i]);
            return out + "]";
        }
        std::string operator()(const engine::FieldRecord& r) const {
            std::string out = "{";
            for (size_t i = 0; i < r.size(); ++i) out += (i ? ", " : "") + r[i].first + ": " + Show(r[i].second);
            return out + "}";
        }
        std::string operator()(const engine::FieldObject& o) const { return Reference(o.object); }
    };
    return std::visit(Visit{}, v.v);
}

class DumpVisitor final : public engine::FieldVisitor {
public:
    std::ostream& out;
    std::string indent;
    DumpVisitor(std::ostream& o, std::string i) : out(o), indent(std::move(i)) {}
    void Visit(const char* name, engine::FieldIO& io) override { out << indent << name << " = " << Show(io.Read()) << "\n"; }
};

void DumpObject(engine::GameObject* go, const std::string& indent, std::ostream& out) {
    const engine::Transform* t = go->transform();
    const engine::Vector3 p = t->localPosition(), s = t->localScale();
    out << indent << "object \"" << go->name << "\" tag " << go->tag << " layer " << go->layer
        << (go->activeSelf() ? "" : " inactive") << " at " << Number(p.x) << "," << Number(p.y) << "," << Number(p.z)
        << " scale " << Number(s.x) << "," << Number(s.y) << "," << Number(s.z) << " rotation "
        << Number(t->localRotation()) << "\n";
    for (const auto& c : go->components()) {
        out << indent << "  " << c->ClassName() << (c->enabled() ? "" : " (disabled)") << "\n";
        DumpVisitor v(out, indent + "    ");
        c->Fields(v);
    }
    for (engine::Transform* child : t->children()) DumpObject(child->gameObject(), indent + "  ", out);
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    if (argc > 1) engine::Paths::SetContentRoot(argv[1]);
    engine::Resources::Reset();
    const auto paths = engine::Resources::PathsUnder("");
    for (const std::string& p : paths)
        if (engine::GameObject* go = engine::Resources::LoadObject(p)) templateOf[go] = p;
    for (const std::string& p : paths) {
        std::cout << "== " << p << "\n";
        engine::GameObject* go = engine::Resources::LoadObject(p);
        if (!go) std::cout << "  (does not load)\n";
        else DumpObject(go, "  ", std::cout);
    }
    templateOf.clear();
    engine::App::Reset();  // the objects go before the statics they use
    return 0;
}
