#pragma once
// The component every battle content base derives from: the battle it belongs to (its services and
// events, Model/Battle/BattleServices.h), and event subscriptions that end with it. A content
// class subscribes with Listen and never writes its own unsubscribe: the base drops every
// subscription when the object goes (OnDestroy), and a pool template drops its own when it leaves
// the pool (before OnTemplateDestroy). It also holds the helpers every family shares: Chance,
// ShowVisual and SpawnEffect.
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "Common/FromTemplate.h"
#include "Common/CodeNames.h"
#include "Model/Battle/BattleServices.h"
#include "engine/core/GameObject.h"

namespace battle_content_detail {
template <class M>
struct MethodClass;
template <class R, class C, class... A>
struct MethodClass<R (C::*)(A...)> {
    using type = C;
};
template <class R, class C, class... A>
struct MethodClass<R (C::*)(A...) const> {
    using type = C;
};
}  // namespace battle_content_detail

class BattleContent : public engine::Component {
public:
    engine::Ref<BattleServices> BATTLE_MANAGER;

    // The subscriptions this object holds now.
    size_t ListenerCount() const { return listeners_.size(); }
    // A class that overrides this calls its base's.
    void OnDestroy() override { DropListeners(); }
    // Reads each table row the class needs once, so that a missing one is logged: the content
    // check calls it on every template. A family base that reads a ContentTable overrides it.
    virtual void ReadRows() const {}

protected:
    // Subscribes the handler of this object to an event of the battle:
    // Listen(&BattleEvents::OnBeforeAttack, &MyBullet::beforeAttack).
    template <class E, class M>
    void Listen(E BattleEvents::*event, M method) {
        Listen(static_cast<BattleEvents*>(BATTLE_MANAGER.get()), event, method);
    }

    // Subscribes to an event of another object (a life's OnLocalBeforeDamage, say); nothing when the
    // object is gone.
    template <class O, class E, class M>
        requires std::is_base_of_v<engine::Object, O>
    void Listen(O* owner, E O::*event, M method) {
        using C = typename battle_content_detail::MethodClass<M>::type;
        static_assert(std::is_base_of_v<BattleContent, C>, "the handler must be a member of this content class");
        if (!owner) return;
        C* receiver = static_cast<C*>(this);
        (owner->*event).Add(receiver, method);
        engine::Ref<O> ownerRef(owner);
        listeners_.emplace_back([ownerRef, event, receiver, method] {
            if (O* o = ownerRef.get()) (o->*event).Remove(receiver, method);
        });
    }

    // A chance of n %: a whole number from 0 to 100 inclusive, from the battle's game stream, that
    // does not exceed n. Never without a battle.
    bool Chance(int percent) { return BATTLE_MANAGER && BATTLE_MANAGER->Streams.Game.Range(0, 101) <= percent; }

    // A picture with no rule of its own at a point (turned by degrees), gone after the seconds;
    // nothing when the template has none.
    static void ShowVisual(const engine::Ref<engine::GameObject>& prefab, engine::Vector3 at, float seconds,
                           float degrees = 0) {
        if (!prefab) return;
        engine::GameObject* shown = engine::Instantiate(prefab.get(), at);
        if (degrees != 0) shown->transform()->setRotation(degrees);
        engine::Destroy(shown, seconds);
    }

    // An effect from its template (a bare one when there is none), set going on the target with this
    // content as its source when it is a bullet, relic or pet; the caller gives it its numbers and
    // runs it. E is an EffectBase.
    template <class E>
    E* SpawnEffect(const engine::Ref<E>& prefab, ILife* target) {
        E* effect = FromTemplateOrBare<E>(prefab ? prefab->gameObject() : nullptr, "Effect");
        effect->Init(this, target);
        return effect;
    }
    // The buff template of a field, or else the shipped buff of a key written in code; a key with no
    // template is logged as an error naming this class, and gives none.
    BuffBase* BuffOr(const engine::Ref<BuffBase>& field, const NamedInCode& key) const;

    // Takes every subscription back; Listen works again afterwards.
    void DropListeners() {
        auto listeners = std::move(listeners_);
        listeners_.clear();
        for (auto& drop : listeners) drop();
    }

private:
    std::vector<std::function<void()>> listeners_;
};
