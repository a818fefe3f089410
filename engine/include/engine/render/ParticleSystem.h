#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A simple emitter: particles leave the object's position in a random direction at startSpeed
// and live startLifetime seconds. The headless build simulates them so counts can be checked.
class ParticleSystem : public Renderer {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    std::string sprite;
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor;
    float rateOverTime = 10;  // particles per second while emitting
    int burstCount = 0;       // particles emitted at once when a cycle starts
    int maxParticles = 1000;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    void Fields(FieldVisitor& v) override;

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };

    // Play and Stop act on particle systems below this object too, as effects are built of several.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_; }
    // Not playing and no particle left.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void Step(float dt);  // called once per frame by the render system

private:
    void Emit(int n);
    void StartCycle();
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool playedOnAwake_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
};

}  // namespace engine
