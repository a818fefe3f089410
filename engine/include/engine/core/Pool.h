#pragma once
#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

// Keeps released objects for reuse. Engine objects stay owned by their scene: the pool holds weak
// handles, skips any that were destroyed meanwhile, and leaves them alone when it goes away.
// Other types are owned by the pool while kept, and dropped when it goes away.
template <class T>
class ObjectPool {
public:
    using Make = std::function<T*()>;
    using Action = std::function<void(T*)>;

    explicit ObjectPool(Make make, Action onTake = {}, Action onGiveBack = {}, Action onDrop = {},
                        bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000)
        : make_(std::move(make)), onTake_(std::move(onTake)), onGiveBack_(std::move(onGiveBack)),
          onDrop_(std::move(onDrop)), check_(collectionCheck), maxSize_(std::max(1, maxSize)) {
        kept_.reserve(static_cast<size_t>(std::max(0, defaultCapacity)));
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool() {
        if constexpr (!kEngineObject) Clear();
    }

    // A kept object when there is one, else a new one; the take callback runs either way.
    T* Get() {
        T* obj = nullptr;
        while (!obj && !kept_.empty()) {
            obj = Unwrap(kept_.back());
            kept_.pop_back();
            if (!obj) --countAll_;  // destroyed while kept
        }
        if (!obj) {
            obj = make_ ? make_() : nullptr;
            if (!obj) return nullptr;
            ++countAll_;
        }
        if (onTake_) onTake_(obj);
        return obj;
    }

    // Gives an object back; beyond the maximum size it is dropped instead of kept.
    void Release(T* obj) {
        if (!obj) return;
        if (check_ && std::any_of(kept_.begin(), kept_.end(), [&](const Slot& s) { return Unwrap(s) == obj; })) {
            Log::Error("ObjectPool: an object was given back twice");
            return;
        }
        if (onGiveBack_) onGiveBack_(obj);
        if (static_cast<int>(kept_.size()) < maxSize_) {
            kept_.push_back(Slot(obj));
        } else {
            --countAll_;
            if (onDrop_) onDrop_(obj);
        }
    }

    // Drops every kept object; objects that are out stay out and are no longer counted.
    void Clear() {
        std::vector<Slot> kept = std::move(kept_);
        kept_.clear();
        for (const Slot& s : kept)
            if (T* obj = Unwrap(s); obj && onDrop_) onDrop_(obj);
        countAll_ = 0;
    }

    int CountAll() const { return countAll_; }
    int CountInactive() const { return static_cast<int>(kept_.size()); }
    int CountActive() const { return countAll_ - CountInactive(); }

private:
    static constexpr bool kEngineObject = std::is_base_of_v<Object, T>;
    using Slot = std::conditional_t<kEngineObject, Ref<T>, T*>;
    static T* Unwrap(const Slot& s) {
        if constexpr (kEngineObject) return s.get();
        else return s;
    }

    Make make_;
    Action onTake_, onGiveBack_, onDrop_;
    bool check_;
    int maxSize_;
    int countAll_ = 0;
    std::vector<Slot> kept_;
};

}  // namespace engine
