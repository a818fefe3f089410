/*
 * Runs the callback given to Init when the back button is clicked, then destroys its own object.
 */
#include "Menu/ServiceScript.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/Selectable.h"

void ServiceScript::Fields(engine::FieldVisitor& v) { v("btnBack", btnBack); }

void ServiceScript::Init(std::function<void()> finishAction) {
    action = std::move(finishAction);
    if (btnBack) btnBack->onClick.Add([this] { back(); }, this);
}

void ServiceScript::back() {
    // A further click while the object awaits destruction must not run action again.
    if (gameObject()->IsDestroyPending()) return;
    if (action) action();
    engine::Destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(ServiceScript);
