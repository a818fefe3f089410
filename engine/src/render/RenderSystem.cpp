#include "engine/render/RenderSystem.h"

#include "engine/render/Animator.h"
#include "engine/render/FramePlayer.h"
#include "render/LiveList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(RenderSystem, 200);

RenderSystem& RenderSystem::Get() {
    auto* s = App::Instance().Get<RenderSystem>();
    if (!s) std::abort();  // registered above, so every App has one
    return *s;
}

void RenderSystem::AfterRoutines() {
    float dt = Time::deltaTime(), udt = Time::unscaledDeltaTime();
    // Snapshots: an event or a finish callback may create or destroy animated objects.
    for (Animator* a : LiveList<Animator>::Active())
        if (a->IsAlive() && a->isActiveAndEnabled()) a->Step(a->useUnscaledTime ? udt : dt);
    for (FramePlayer* f : LiveList<FramePlayer>::Active())
        if (f->IsAlive() && f->isActiveAndEnabled()) f->Step(f->useUnscaledTime ? udt : dt);
    for (ParticleSystem* p : LiveList<ParticleSystem>::Active()) p->Step(p->useUnscaledTime ? udt : dt);
    for (TrailRenderer* t : LiveList<TrailRenderer>::Active()) t->Step(dt);
}

}  // namespace engine
