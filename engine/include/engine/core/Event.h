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
void RefuseOwnerlessEntry();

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
    // A function entry belongs to `owner` and is dropped once the owner is destroyed. Without an
    // owner it is refused (logged): what it writes into may be gone by the next raise.
    EventToken Add(Fn fn, const Object* owner) {
        if (!owner) {
            RefuseOwnerlessEntry();
            return {};
        }
        return AddEntry(std::move(fn), owner);
    }
    // For the few entries that outlive every object (tests, tools); nothing ever drops them.
    EventToken AddDetached(Fn fn) { return AddEntry(std::move(fn), nullptr); }
    void Remove(EventToken t) {
        if (t.id == 0) return;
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

    EventToken AddEntry(Fn fn, const Object* owner) {
        Entry e;
        e.key.token = NextEventToken();
        if (owner) { e.life = owner->Life(); e.hasLife = true; }
        e.fn = std::move(fn);
        EventToken t{e.key.token};
        Push(std::move(e));
        return t;
    }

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
    // Every change copies the list (a running raise keeps its snapshot) and leaves out the entries of
    // destroyed receivers, so a list never grows past its live entries and the ones dead since.
    List LiveCopy() const {
        List next;
        if (!entries_) return next;
        next.reserve(entries_->size() + 1);
        for (const Entry& e : *entries_)
            if (e.Alive()) next.push_back(e);
        return next;
    }
    void Push(Entry e) {
        auto next = std::make_shared<List>(LiveCopy());
        next->push_back(std::move(e));
        entries_ = std::move(next);
    }
    // An entry added twice runs twice; removal takes the last equal live one.
    void RemoveKey(const EventKey& k) {
        if (!entries_) return;
        for (size_t i = entries_->size(); i-- > 0;) {
            const Entry& e = (*entries_)[i];
            if (e.Alive() && e.key == k) {
                auto next = std::make_shared<List>(*entries_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                std::erase_if(*next, [](const Entry& x) { return !x.Alive(); });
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
    using Base::AddDetached;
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
    using Base::AddDetached;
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
