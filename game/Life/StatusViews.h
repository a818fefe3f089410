#pragma once
// Stand-in view of lives until the battle widgets exist: the hit-point bar over an enemy or the
// portal. It keeps what it would show, so tests can read it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class ILife;
class BuffBase;

class EnemyStatusScript : public engine::Component {
public:
    engine::Ref<ILife> Parent;
    int ShownHpMax = 0;
    int ShownHp = 0;
    int ShownShield = 0;
    bool Visible = false;   // shown, not faded out
    bool Selected = false;
    int SortingOrder = 0;
    float HpY = 0;
    std::vector<engine::Ref<BuffBase>> ShownBuffs;

    void Init(ILife* parent);
    void InitHp(int hpMax, int hp, int shield);
    void SetHp(int hpMax, int hp, int shield);
    void Show();
    // The portal's bar fades its UI out and back in.
    void FadeOut() { Visible = false; }
    void FadeIn() { Visible = true; }
    void AddBuff(BuffBase* buff);
    void Select(bool isSelect);
    // The shown number: the hit points.
    std::string HpText() const { return std::to_string(ShownHp); }

    // The bar from its template (a bare one when the template is missing), under the life.
    static EnemyStatusScript* Create(ILife* parent);
};
