/*
 * Simulates simple particles that fly out from the object's position. Step ages, moves and removes
 * the existing ones, then emits new ones for as long as playing_ is set. That flag governs
 * emission only, so after a Stop without clear the remaining particles live out their time.
 * StartCycle begins each run of duration with a fresh clock and a burst.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "render/LiveList.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ParticleSystem::ParticleSystem() { LiveList<ParticleSystem>::Add(this); }
ParticleSystem::~ParticleSystem() { LiveList<ParticleSystem>::Remove(this); }

void ParticleSystem::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("sprite", sprite);
    v("duration", duration);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("startLifetime", startLifetime);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("startColor", startColor);
    v("rateOverTime", rateOverTime);
    v("burstCount", burstCount);
    v("maxParticles", maxParticles);
    v("simulationSpeed", simulationSpeed);
    v("useUnscaledTime", useUnscaledTime);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake && !playedOnAwake_) {
        playedOnAwake_ = true;
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    playedOnAwake_ = false;  // a pooled effect plays again when it is switched back on
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        // Passing false makes each system handle only itself, so nested ones are not walked again
        // by their parents.
        for (auto* ps : gameObject()->GetComponentsInChildren<ParticleSystem>()) ps->Play(false);
        return;
    }
    // Playing an already running system does not repeat its burst; after a Stop it starts a new
    // cycle.
    if (playing_) return;
    playing_ = true;
    StartCycle();
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (withChildren) {
        for (auto* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) ps->Stop(false, clear);
        return;
    }
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) {
        for (auto* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) ps->Clear(false);
        return;
    }
    particles_.clear();
}

void ParticleSystem::StartCycle() {
    time_ = 0;
    // The fraction of a particle still owed is dropped here, so each cycle emits alike.
    emitDebt_ = 0;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Emit(int n) {
    Random& rnd = RenderSystem::Get().particleRandom;
    Vector3 origin = transform()->position();
    // Particles beyond maxParticles are skipped, not queued for later.
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // The direction is random over the full circle in the XY plane, while the speed is the
        // same for each particle.
        float a = rnd.Range(0.f, 2 * Mathf::PI);
        Particle p;
        p.position = origin;
        p.velocity = Vector3(std::cos(a), std::sin(a)) * startSpeed;
        p.lifetime = startLifetime;
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Step(float dt) {
    dt *= simulationSpeed;
    if (dt <= 0) return;
    // Moving comes before emission, so new particles stay at the origin until the next step.
    for (auto& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go first, which makes room under maxParticles for this step's emission.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    float remaining = dt;
    // Walk cycle ends inside this step so a looping emitter restarts its burst on time.
    while (playing_ && remaining > 0) {
        // With duration 1, time_ at 0.9 and a step of 0.25, the first part is 0.1 and ends the
        // cycle; a looping system restarts and spends the other 0.15 in the new one. Without a
        // positive duration there is no cycle end, and emission runs until stopped.
        float part = duration > 0 ? std::min(remaining, duration - time_) : remaining;
        emitDebt_ += rateOverTime * part;
        // Only whole particles are emitted and the fraction carries over: at 10 per second and
        // steps of 0.05, every second step emits one.
        int n = static_cast<int>(std::floor(emitDebt_));
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        time_ += part;
        remaining -= part;
        if (duration > 0 && time_ >= duration) {
            if (loop) StartCycle();
            else playing_ = false;
        }
        if (duration <= 0) break;
    }
}
ENGINE_REGISTER_COMPONENT(ParticleSystem);

}  // namespace engine
