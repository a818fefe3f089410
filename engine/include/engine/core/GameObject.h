#pragma once
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;
class FieldVisitor;
class Collider2D;
struct PointerEventData;
class Scene;
class RectTransform;

// Component look-ups by type id: each class gets a small number once, and whether (and where) a
// class holds a wanted type is learned by one dynamic_cast per pair of classes, then read from a table.
namespace detail {
inline constexpr int32_t kCastUnknown = INT32_MIN, kCastNone = INT32_MIN + 1;
int ClassIndexOf(const std::type_info& type);
void LearnCast(int cls, int target, int32_t offset);
inline std::vector<std::vector<int32_t>>& CastTable() {
    static std::vector<std::vector<int32_t>> table;  // [class of the component][wanted type]: offset
    return table;
}
template <class T>
int TypeId() {
    static const int id = ClassIndexOf(typeid(T));
    return id;
}
}  // namespace detail

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}

    GameObject* gameObject() const { return gameObject_; }
    Transform* parent() const { return parent_; }
    // Keeps the world position unless worldPositionStays is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(i); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Find(std::string_view path) const;  // "a/b/c" below this transform
    Transform* root();
    bool IsChildOf(const Transform* other) const;  // true for itself too

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) {
        if (rect_ && !(p == localPosition_)) {
            localPosition_ = p;
            RectMoved();
        } else {
            localPosition_ = p;
        }
    }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) { localScale_ = s; }
    float localRotation() const { return localRotation_; }  // degrees about z
    void setLocalRotation(float deg) { localRotation_ = deg; }

    Vector3 position() const;
    void setPosition(Vector3 world);
    float rotation() const;  // world degrees about z
    void setRotation(float worldDeg);
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 d) { setPosition(position() + d); }
    Vector3 right() const;  // the local x axis in world space
    Vector3 up() const;

private:
    friend class GameObject;
    friend class World;
    friend class RectTransform;
    void RectMoved();  // tells the rectangle on this object that its position changed
    // The rectangles below parent changed in number, order or activity: its layout looks again.
    static void RectChildrenChanged(Transform* parent);
    static void RectTopologyChanged();  // a parent changed somewhere: cached parent rectangles go
    GameObject* gameObject_;
    RectTransform* rect_ = nullptr;  // the object's rectangle, if it has one
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
    float localRotation_ = 0;
};

class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Parked objects are loaded templates: never active, never updated.
    bool IsParked() const;
    Scene* scene() const;

    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AddComponent(std::string_view className);  // by registered name; null if unknown

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !IsRemoved(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !IsRemoved(c.get())) out.push_back(t);
        return out;
    }
    // The component as a T, or null: the type test every look-up makes.
    template <class T>
    static T* As(Component* c);
    // Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && !IsParked()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    static GameObject* Find(std::string_view name);  // active objects only
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Component;
    friend class Transform;
    friend class Resources;
    friend struct GameObjectAccess;
    void SetRootScene(Scene* s) { scene_ = s; }
    void SetParkedRoot(bool parked) { parkedRoot_ = parked; }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy() && !IsParked()) return;
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (Transform* ch : transform_.children())
            ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
    void AttachComponent(std::unique_ptr<Component> c);
    void OnParentChanged(bool wasActive);
    static bool IsRemoved(const Component* c);

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool parkedRoot_ = false;
    bool lostComponent_ = false;  // a destroyed component waits to be freed
    uint64_t seq_ = 0;  // creation order in the world: the frame calls objects in this order
    Scene* scene_ = nullptr;
};

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& ClassName() const;  // the registered name, "" for unregistered classes

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const { return gameObject_->GetComponent<T>(); }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return gameObject_->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

    // The editor-set fields; copied by Instantiate and read from templates.
    virtual void Fields(FieldVisitor&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class that keeps these as they are is skipped by the frame after its first call, so only
    // components with work pay for a frame; an override never calls them.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerMove(PointerEventData&) {}
    // Animation events call methods by name; a class answers the names it knows.
    virtual bool SendMessage(std::string_view /*method*/, std::string_view /*arg*/) { return false; }

protected:
    // The engine's own classes learn here that they sit on an object (before Awake, templates too).
    virtual void Attached() {}

public:
    // The number of this component's class for type look-ups; -1 until it is attached.
    int classIndex() const { return classIndex_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    const std::string* className_ = nullptr;  // the registry's, which outlives every object
    int classIndex_ = -1;
    uint64_t seq_ = 0;     // attach order: with its object's order, where the frame calls it
    bool startQueued_ = false;
    bool inUpdates_ = false;  // listed for the frame's Update phase
    bool inLateUpdates_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool removed_ = false;        // destroyed as a component, waiting to be freed
    bool noUpdate_ = false;       // the class has no Update of its own
    bool noLateUpdate_ = false;
};

// The object as a component or a game object, or null: read from its kind, no dynamic_cast.
inline Component* AsComponent(Object* o) {
    return o && o->objectKind() == ObjectKind::Component ? static_cast<Component*>(o) : nullptr;
}
inline const Component* AsComponent(const Object* o) {
    return o && o->objectKind() == ObjectKind::Component ? static_cast<const Component*>(o) : nullptr;
}
inline GameObject* AsGameObject(Object* o) {
    return o && o->objectKind() == ObjectKind::GameObject ? static_cast<GameObject*>(o) : nullptr;
}
inline const GameObject* AsGameObject(const Object* o) {
    return o && o->objectKind() == ObjectKind::GameObject ? static_cast<const GameObject*>(o) : nullptr;
}

template <class T>
T* GameObject::As(Component* c) {
    const int cls = c->classIndex();
    if (cls < 0) return dynamic_cast<T*>(c);
    const int target = detail::TypeId<T>();
    auto& table = detail::CastTable();
    if (static_cast<size_t>(cls) < table.size()) {
        const auto& row = table[static_cast<size_t>(cls)];
        if (static_cast<size_t>(target) < row.size() && row[static_cast<size_t>(target)] != detail::kCastUnknown) {
            const int32_t off = row[static_cast<size_t>(target)];
            return off == detail::kCastNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + off);
        }
    }
    T* t = dynamic_cast<T*>(c);
    detail::LearnCast(cls, target,
                      t ? static_cast<int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)) : detail::kCastNone);
    return t;
}

// Destroys an object (a GameObject with its children, or one component) at the end of this frame,
// or once `delaySeconds` of scaled time have passed.
void Destroy(Object* obj, float delaySeconds = 0);
template <class T>
void Destroy(const Ref<T>& r, float delaySeconds = 0) { Destroy(static_cast<Object*>(r.get()), delaySeconds); }
void DestroyImmediate(Object* obj);
// A new empty object in the active scene (under parent when given).
GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
void DontDestroyOnLoad(GameObject* obj);

// Copies an object with its children: declared fields are copied, references inside the copy remapped.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Transform* parent = nullptr);
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Vector3 position, Transform* parent = nullptr) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), position, parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}

template <class T>
T* FindObjectOfType() ;
// Every live, active component in creation order; used by FindObjectOfType.
std::vector<Component*> AllActiveComponents();
template <class T>
T* FindObjectOfType() {
    for (Component* c : AllActiveComponents())
        if (auto* t = GameObject::As<T>(c)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (Component* c : AllActiveComponents())
        if (auto* t = GameObject::As<T>(c)) out.push_back(t);
    return out;
}

}  // namespace engine
