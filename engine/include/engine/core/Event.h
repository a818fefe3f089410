#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
// Identity of a (receiver, method) entry so that removal finds the equal entry.
struct EventKey {
    const void* receiver = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    size_t methodSize = 0;
    uint64_t token = 0;  // for entries added as plain functions
    bool operator==(const EventKey& o) const {
        return receiver == o.receiver && methodSize == o.methodSize && token == o.token &&
               std::memcmp(method, o.method, methodSize) == 0;
    }
};
uint64_t NextEventToken();

template <class M>
EventKey MakeKey(const void* receiver, M method) {
    static_assert(sizeof(M) <= sizeof(EventKey::method));
    EventKey k;
    k.receiver = receiver;
    std::memcpy(k.method, &method, sizeof(M));
    k.methodSize = sizeof(M);
    return k;
}

template <class Fn>
struct EventEntry {
    EventKey key;
    std::shared_ptr<ObjectLife> life;  // null when the receiver is not an engine object
    bool hasLife = false;
    Fn fn;
    bool Alive() const { return !hasLife || (life && life->alive); }
};
}  // namespace detail

// Handle for entries added as plain functions; pass it to Remove.
struct EventToken {
    uint64_t id = 0;
};

namespace detail {
// The list shared by both event kinds; copy on write keeps a running raise's snapshot intact.
template <class Fn>
class EventList {
public:
    EventToken Add(Fn fn, const Object* owner = nullptr) {
        Entry e;
        e.key.token = NextEventToken();
        if (owner) { e.life = owner->Life(); e.hasLife = true; }
        e.fn = std::move(fn);
        EventToken t{e.key.token};
        Push(std::move(e));
        return t;
    }
    void Remove(EventToken t) {
        EventKey k;
        k.token = t.id;
        RemoveKey(k);
    }
    template <class T, class M>
    void Remove(T* receiver, M method) { RemoveKey(MakeKey(receiver, method)); }

    size_t Count() const { return entries_ ? entries_->size() : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() { entries_.reset(); }

protected:
    using Entry = EventEntry<Fn>;
    using List = std::vector<Entry>;

    template <class T>
    void AddBound(T* receiver, EventKey key, Fn fn) {
        Entry e;
        e.key = key;
        if constexpr (std::is_base_of_v<Object, T>) {
            e.life = receiver ? static_cast<const Object*>(receiver)->Life() : nullptr;
            e.hasLife = true;
        }
        e.fn = std::move(fn);
        Push(std::move(e));
    }
    void Push(Entry e) {
        auto next = entries_ ? std::make_shared<List>(*entries_) : std::make_shared<List>();
        next->push_back(std::move(e));
        entries_ = std::move(next);
    }
    // An entry added twice runs twice; removal takes the last equal one.
    void RemoveKey(const EventKey& k) {
        if (!entries_) return;
        for (size_t i = entries_->size(); i-- > 0;) {
            if ((*entries_)[i].key == k) {
                auto next = std::make_shared<List>(*entries_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                entries_ = std::move(next);
                return;
            }
        }
    }
    std::shared_ptr<const List> entries_;
};
}  // namespace detail

// A multicast list of (receiver, method) entries. A raise walks the list as it stood when it began;
// entries whose receiver was destroyed are skipped; by-reference arguments are shared along the chain.
template <class... Args>
class Event : public detail::EventList<std::function<void(Args...)>> {
    using Base = detail::EventList<std::function<void(Args...)>>;

public:
    using Fn = std::function<void(Args...)>;
    using Base::Add;
    using Base::Remove;

    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    void Add(T* receiver, M method) {
        this->AddBound(receiver, detail::MakeKey(receiver, method),
                       [receiver, method](Args... args) { (receiver->*method)(std::forward<Args>(args)...); });
    }

    void Raise(Args... args) const {
        auto snapshot = this->entries_;
        if (!snapshot) return;
        for (const auto& e : *snapshot)
            if (e.Alive()) e.fn(args...);
    }
    void operator()(Args... args) const { Raise(args...); }
};

// The variant whose raise returns the last handler's result (the given fallback when none ran).
template <class R, class... Args>
class ResultEvent : public detail::EventList<std::function<R(Args...)>> {
    using Base = detail::EventList<std::function<R(Args...)>>;

public:
    using Fn = std::function<R(Args...)>;
    using Base::Add;
    using Base::Remove;

    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    void Add(T* receiver, M method) {
        this->AddBound(receiver, detail::MakeKey(receiver, method), [receiver, method](Args... args) -> R {
            return (receiver->*method)(std::forward<Args>(args)...);
        });
    }

    R Raise(R fallback, Args... args) const {
        auto snapshot = this->entries_;
        R result = std::move(fallback);
        if (!snapshot) return result;
        for (const auto& e : *snapshot)
            if (e.Alive()) result = e.fn(args...);
        return result;
    }
};

}  // namespace engine
