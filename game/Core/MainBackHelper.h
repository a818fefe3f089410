#pragma once
// The way every caller reaches the back object.
class MainBackManager;
namespace engine { class Component; }

class MainBackHelper {
public:
    // The object tagged "MainBack", else a new one made from its template (bars hidden, at the
    // origin, kept across scene loads). Null only when the template is missing. The argument is
    // not used.
    static MainBackManager* GetMainBack(const engine::Component* component = nullptr);
    // The back object when one exists, never a new one: a headless battle without it stays silent.
    static MainBackManager* FindMainBack();
};
