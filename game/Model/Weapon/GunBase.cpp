#include "Model/Weapon/GunBase.h"

#include "Common/Global.h"
#include "Common/TransformHelper.h"
#include "Core/GameObjectAudioHelper.h"
#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletBase.h"
#include "engine/core/Fields.h"
#include "engine/audio/Audio.h"
#include "engine/core/Registry.h"
#include "engine/time/Routine.h"

namespace {
engine::Routine flashOver(float time, std::function<void()> over) {
    co_await engine::Seconds(time);
    if (over) over();
}
}  // namespace

void MuzzleFlash::Init() { gameObject()->SetActive(false); }

void MuzzleFlash::Show(ElementTypeEnum element, std::function<void()> over) {
    Element = element;
    engine::StartRoutine(this, flashOver(FlashTime, std::move(over)));
}
ENGINE_REGISTER_COMPONENT(MuzzleFlash);

void GunBase::GunPart::Fields(engine::FieldVisitor& v) {
    v("GunPartKey", GunPartKey);
    v("PartIcon", PartIcon);
    v("UnlockLevel", UnlockLevel);
}

void GunBase::Fields(engine::FieldVisitor& v) {
    v("itemKey", itemKey);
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
    OpenFirePool = std::make_unique<engine::ObjectPool<MuzzleFlash>>(
        [self]() -> MuzzleFlash* {
            engine::GameObject* prefab = Global::Pre_OpenFireEffect();
            MuzzleFlash* flash = nullptr;
            if (prefab && prefab->GetComponent<MuzzleFlash>()) {
                flash = engine::Instantiate(prefab->GetComponent<MuzzleFlash>());
            } else {
                flash = engine::CreateGameObject("OpenFireEffect")->AddComponent<MuzzleFlash>();
            }
            flash->transform()->setLocalScale({1, 1, 1});
            flash->Init();
            return flash;
        },
        [](MuzzleFlash* f) { f->gameObject()->SetActive(true); },
        [](MuzzleFlash* f) { f->gameObject()->SetActive(false); },
        [](MuzzleFlash* f) { engine::Destroy(f->gameObject()); }, false, 20, 10000);
    float cd = 0;
    onInitData(cd);
    AttackCD = cd;
    OnInit();
}

engine::Vector3 GunBase::FirePoint() const {
    engine::Vector3 muzzle = firePos ? firePos->transform()->position() : transform()->position();
    return TransformHelper::Shift(muzzle, 0.05f, 0.05f);
}

void GunBase::SingleFire(BulletBase* bullet, std::function<void(BulletBase*)> finishAction, EnemyBase*) {
    if (!bullet) return;
    PlayFireAnim();
    const engine::Vector3 at = FirePoint();
    if (OpenFirePool) {
        if (MuzzleFlash* flash = OpenFirePool->Get()) {
            flash->transform()->setPosition(at);
            engine::Ref<GunBase> self(this);
            engine::Ref<MuzzleFlash> shown(flash);
            flash->Show(bullet->ElementType, [self, shown] {
                if (self && shown && self->OpenFirePool) self->OpenFirePool->Release(shown.get());
            });
        }
    }
    if (fireClip) GameObjectAudioHelper::PlayClipOneShot(this, fireClip);
    bullet->FireBullet(at, {2.3f, 0}, std::move(finishAction));
}

std::string GunBase::GetName() { return Local::GetItemLocal(itemKey, false); }
std::string GunBase::GetInfo(bool) { return Local::GetItemLocal(itemKey, true); }
std::string GunBase::GetPartName(const std::string& partkey) { return Local::GetItemLocal(partkey, false); }
std::string GunBase::GetPartInfo(const std::string& partkey) { return Local::GetItemLocal(partkey, true); }

void GunBase::LoadTag(int tag1, int tag2, int tag3) {
    ItemTag1 = tag1;
    ItemTag2 = tag2;
    ItemTag3 = tag3;
}
