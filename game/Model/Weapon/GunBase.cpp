/*
 * Fires bullets from a gun and shows a short muzzle flash for each shot. SingleFire takes a flash
 * from the pool that Init created, places it at the fire point, and then launches the bullet from
 * the same point. The flash brightens and fades through two chained tweens and finally calls back
 * to the gun, which returns it to the pool. The tween and pool callbacks hold references they
 * test, since the gun or the flash may be gone by the time they run.
 */
#include "Model/Weapon/GunBase.h"

#include "Common/GameRandom.h"
#include "Common/Global.h"
#include "Common/TransformHelper.h"
#include "Core/GameObjectAudioHelper.h"
#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletBase.h"
#include "engine/core/Fields.h"
#include "engine/audio/Audio.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"

void OpenFireEffectScript::Fields(engine::FieldVisitor& v) {
    v("_sprites", _sprites);
    v("render", render);
    v("lightrender", lightrender);
}

// Leaves the flash dark, so a new one shows nothing until Show starts its tween.
void OpenFireEffectScript::Init() {
    if (render) render->color.a = 0;
    if (lightrender) lightrender->intensity = 0;
}

// One value from 0 to 1 drives both parts: 0.5 gives the sprite an alpha of 0.5 and the light an
// intensity of 2.5.
void OpenFireEffectScript::shine(engine::Color colour, float value) {
    if (render) render->color = {colour.r, colour.g, colour.b, value};
    if (lightrender) lightrender->intensity = 5 * value;
}

// The flash's sprite is a look: it is drawn from the cosmetic stream.
void OpenFireEffectScript::Show(ElementTypeEnum element, std::function<void(OpenFireEffectScript*)> finish) {
    Element = element;
    finishAction = std::move(finish);
    // Only the red, green and blue matter here, as shine replaces the alpha on every update.
    const engine::Color colour = render ? render->color : engine::Color{};
    if (lightrender) lightrender->color = Global::GetBulletTrailColor(element);
    if (render && !_sprites.empty())
        render->sprite = _sprites[static_cast<size_t>(GameRandom::Cosmetic().Range(0, static_cast<int>(_sprites.size())))];
    engine::Ref<OpenFireEffectScript> self(this);
    // The flash rises in 0.01 s and falls in 0.05 s, so the finish callback comes after about 0.06
    // s. It also comes when there is no sprite or light to draw.
    engine::Tween::Value(this, 0.f, 1.f, 0.01f, [self, colour](float v) {
        if (self) self->shine(colour, v);
    }).OnComplete([self, colour] {
        if (!self) return;
        engine::Tween::Value(self.get(), 1.f, 0.f, 0.05f, [self, colour](float v) {
            if (self) self->shine(colour, v);
        }).OnComplete([self] {
            if (!self) return;
            // The callback is taken out and cleared before it is called, because it may put this
            // flash back in the pool, where another shot can take it and set a new callback.
            // Clearing afterwards could erase that one.
            auto finish = std::move(self->finishAction);
            self->finishAction = nullptr;
            if (finish) finish(self.get());
        });
    });
}
ENGINE_REGISTER_COMPONENT(OpenFireEffectScript);

void GunBase::GunPart::Fields(engine::FieldVisitor& v) {
    v("GunPartKey", GunPartKey);
    v("PartIcon", PartIcon);
    v("UnlockLevel", UnlockLevel);
}

void GunBase::Fields(engine::FieldVisitor& v) {
    v.Required("itemKey", itemKey);
    v("localPos", localPos);
    v("firePos", firePos);
    v("fireClip", fireClip);
    v("disablePool", disablePool);
    v("parts", parts);
}

void GunBase::Init(BattleServices* battleManager) {
    BATTLE_MANAGER = battleManager;
    ItemInstanceKey = battleManager ? battleManager->Streams.Game.NewGuid() : std::string();
    ItemType = ItemTypeEnum::Weapon;
    WeaponType = WeaponTypeEnum::Gun;
    engine::Ref<GunBase> self(this);
    OpenFirePool = std::make_unique<engine::ObjectPool<OpenFireEffectScript>>(
        [self]() -> OpenFireEffectScript* {
            engine::GameObject* prefab = Global::Pre_OpenFireEffect();
            OpenFireEffectScript* flash = nullptr;
            // Without a prefab that carries the component, a bare object stands in, so the pool
            // still gets a flash to hand out.
            if (prefab && prefab->GetComponent<OpenFireEffectScript>()) {
                flash = engine::Instantiate(prefab->GetComponent<OpenFireEffectScript>());
            } else {
                flash = engine::CreateGameObject("OpenFireEffect")->AddComponent<OpenFireEffectScript>();
            }
            flash->transform()->setLocalScale({1, 1, 1});
            flash->Init();
            return flash;
        },
        [](OpenFireEffectScript* f) { f->gameObject()->SetActive(true); },
        [](OpenFireEffectScript* f) { f->gameObject()->SetActive(false); },
        [](OpenFireEffectScript* f) { engine::Destroy(f->gameObject()); }, false, 20, 10000);
    float cd = 0;
    onInitData(cd);
    // AttackCD is set before OnInit, so that hook can already read it.
    AttackCD = cd;
    OnInit();
}

engine::Vector3 GunBase::FirePoint() const {
    // A gun without a fire position uses its own.
    engine::Vector3 muzzle = firePos ? firePos->transform()->position() : transform()->position();
    return TransformHelper::Shift(muzzle, 0.05f, 0.05f);
}

void GunBase::SingleFire(BulletBase* bullet, std::function<void(BulletBase*)> finishAction, EnemyBase*) {
    // Without a bullet there is no animation, flash or sound either.
    if (!bullet) return;
    PlayFireAnim();
    // Worked out once and used for both flash and bullet, so they start at the same place.
    const engine::Vector3 at = FirePoint();
    // Before Init there is no pool; the shot then goes on without a flash.
    if (OpenFirePool) {
        if (OpenFireEffectScript* flash = OpenFirePool->Get()) {
            flash->transform()->setPosition(at);
            engine::Ref<GunBase> self(this);
            flash->Show(bullet->ElementType, [self](OpenFireEffectScript* shown) {
                // The flash ends later than this call, so the gun and its pool are tested again
                // before the release.
                if (self && shown && self->OpenFirePool) self->OpenFirePool->Release(shown);
            });
        }
    }
    if (fireClip) GameObjectAudioHelper::PlayClipOneShot(this, fireClip);
    bullet->FireBullet(at, {2.3f, 0}, std::move(finishAction));
}

// The flag of GetItemLocal selects the text: false for the name, true for the description. Parts
// are looked up the same way by their own key.
std::string GunBase::GetName() { return Local::GetItemLocal(itemKey, false); }
std::string GunBase::GetInfo(bool) { return Local::GetItemLocal(itemKey, true); }
std::string GunBase::GetPartName(const std::string& partkey) { return Local::GetItemLocal(partkey, false); }
std::string GunBase::GetPartInfo(const std::string& partkey) { return Local::GetItemLocal(partkey, true); }

void GunBase::LoadTag(int tag1, int tag2, int tag3) {
    ItemTag1 = tag1;
    ItemTag2 = tag2;
    ItemTag3 = tag3;
}
