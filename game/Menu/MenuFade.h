#pragma once
// Fades a whole screen or panel through one group alpha on its root, so the see-through parts of
// its template (a dim mask, a click area) keep their own alpha when it has faded in. The fade is
// detached: done runs even when the object is gone, so it holds a Ref, never a raw pointer. A fade
// on real time runs also while a panel beneath holds the game still.
#include <functional>

namespace engine {
class GameObject;
}

namespace MenuFade {
void To(engine::GameObject* obj, float from, float to, float seconds, std::function<void()> done = {},
        bool realTime = false);
inline void In(engine::GameObject* obj, float seconds, std::function<void()> done = {}, bool realTime = false) {
    To(obj, 0, 1, seconds, std::move(done), realTime);
}
inline void Out(engine::GameObject* obj, float seconds, std::function<void()> done = {}, bool realTime = false) {
    To(obj, 1, 0, seconds, std::move(done), realTime);
}
}  // namespace MenuFade
