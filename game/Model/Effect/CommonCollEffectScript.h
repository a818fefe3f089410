#pragma once
// The one area hit of the battle: a circle trigger live for a short window at a point of the
// lane, reporting every life that enters it. It deals no damage itself.
#include <functional>

#include "Model/Effect/RangeEnum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"

class ILife;
namespace engine {
class CircleCollider2D;
}

class CommonCollEffectScript : public engine::Component {
public:
    engine::Ref<engine::CircleCollider2D> coll;
    std::function<void(ILife*)> CollAction;
    float ActionTime = 0.2f;
    float smallRange = 0.4f;
    float middleRange = 1.2f;
    float bigRande = 2.2f;
    float superRande = 3.2f;

    void Awake() override;
    void Init(std::function<void(ILife*)> collAction, engine::Vector3 targetPos, RangeEnum collRange, float actionTime);
    void Init(std::function<void(ILife*)> collAction, engine::Vector3 targetPos, float collRange, float actionTime);
    // The radius of a range class; an unknown class counts as Middle.
    float RadiusOf(RangeEnum range) const;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Fields(engine::FieldVisitor& v) override;

    // The hit area from its template (a bare one when the template is missing), standing on its own
    // or under parent; null when no battle is given.
    static CommonCollEffectScript* Create(engine::Transform* parent = nullptr);
    // The standing hit area every RegisterColl makes: at pos (z 0), live 0.2 s.
    static void Register(std::function<void(ILife*)> triggerAction, engine::Vector2 pos, RangeEnum range);
    // Cells a range class reaches around a cell: Small 3, Middle 6, Big 10, Super 15, others 3.
    static int GridRadiusOf(RangeEnum range);

private:
    engine::Routine live();
};
