/*
 * Counts the live guards that permit bare objects, and words the error logged when one stands in
 * for a template.
 */
#include "Common/FromTemplate.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace {
// A count rather than a flag, so guards may nest: with two alive, ending one leaves 1 and Active()
// stays true.
int& Allowing() {
    static int depth = 0;
    return depth;
}
}  // namespace

AllowBareStandIns::AllowBareStandIns() { ++Allowing(); }
AllowBareStandIns::~AllowBareStandIns() { --Allowing(); }
bool AllowBareStandIns::Active() { return Allowing() > 0; }

void ReportBareStandIn(const std::type_info& type, const char* name, const engine::GameObject* prefab) {
    const std::string* registered = engine::ComponentRegistry::NameOf(type);
    // A class without a registered name is reported by a name made from its type.
    const std::string cls = registered ? *registered : engine::FieldTypeName(type);
    const std::string why = prefab ? "its template " + prefab->name + " holds no " + cls : "its template is missing";
    engine::Log::Error(std::string(name ? name : "object") + ": " + why + "; a bare " + cls + " stands in");
}
