#pragma once
// How the battle's panels stack and leave: a panel opened over another is drawn, and answers the
// pointer, on top of it; a panel that has shut no longer covers what lies beneath.
namespace engine {
class Component;
class GameObject;
}  // namespace engine

// Raises the sorting order of the panel's own screen canvas above every other panel on screen.
// The back object's cover and tooltips sort above every panel and stay so.
void OverOpenPanels(engine::Component* panel);

// A shut panel is hidden at once and destroyed after delay seconds: another panel may still hold
// the game still, and an invisible panel must not take the pointer from the one beneath meanwhile.
void PutAwayPanel(engine::GameObject* panel, float delay);
