#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;
struct RoutineTask;

// Shared by an object and every handle to it, so a handle can tell when the object is gone.
struct ObjectLife {
    bool alive = true;
    // The scheduler's lists of the routines this object owns, and of those whose owner sits on
    // it (for a game object): kept here, as a routine holds its owner's life longer than the
    // object lives, so stopping them costs what they are.
    RoutineTask* ownedRoutines = nullptr;
    RoutineTask* objectRoutines = nullptr;
};

// What an object is, known without a dynamic_cast: the engine's hot paths ask it of every object
// they are handed.
enum class ObjectKind : uint8_t { Other, GameObject, Component };

class Object {
public:
    Object() : Object(ObjectKind::Other) {}
    explicit Object(ObjectKind kind);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return id_; }
    // False once the object has been destroyed (handles see null from then on).
    bool IsAlive() const { return life_->alive; }
    // True from the call to Destroy until the object is gone.
    bool IsDestroyPending() const { return destroyPending_; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }
    ObjectKind objectKind() const { return kind_; }

private:
    friend class World;
    uint64_t id_;
    std::shared_ptr<ObjectLife> life_;
    bool destroyPending_ = false;
    ObjectKind kind_;
};

// A weak handle: turns null once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? static_cast<const Object*>(p)->Life() : nullptr) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : ptr_(o.get()), life_(ptr_ ? o.life() : nullptr) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    void reset() { ptr_ = nullptr; life_.reset(); }

    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    const std::shared_ptr<ObjectLife>& life() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

template <class T>
Ref<T> MakeRef(T* p) { return Ref<T>(p); }

}  // namespace engine
