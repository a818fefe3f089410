/*
 * Plays a sequence of pictures as chains of tween callbacks driven by one counter. Awake hides the
 * pictures and takes the first step; after that Update calls Step when the left mouse button is
 * down and canOperate is set. Step clears canOperate at once, and the callback made by ready sets
 * it again after the last animation of that step, so two steps do not overlap. Callbacks that use
 * the component hold it through engine::Ref and test it first, because a fade may end after the
 * object is gone.
 */
#include "Menu/Startup/CGScript.h"

#include "Battle/UI/MenuServices.h"
#include "Common/AnimationHelper.h"
#include "Common/Global.h"
#include "Core/GameObjectAudioHelper.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace {
constexpr float kPageFade = 0.25f;
constexpr float kPartFade = 0.1f;
constexpr float kPartDelay = 0.8f;
constexpr float kRise = 25;
constexpr float kRiseTime = 0.5f;
constexpr float kMusicFrom = 0.3f;
constexpr float kMusicFade = 2;
}  // namespace

void CGScript::Fields(engine::FieldVisitor& v) {
    v("mouse", mouse);
    v("page1", page1);
    v("page2", page2);
    v("page3", page3);
    v("page3_1", page3_1);
    v("page4", page4);
    v("page5", page5);
    v("page6", page6);
    v("page7", page7);
    v("page8", page8);
    v("page9", page9);
    v("page10", page10);
    v("page10_1", page10_1);
    v("page10_2", page10_2);
    v("page10_3", page10_3);
    v("page11", page11);
    v("page12", page12);
    v("page12_1", page12_1);
    v("page12_2", page12_2);
    v("page13", page13);
    v("bgm", bgm);
    v("changePageClip", changePageClip);
    v("clip1", clip1);
    v("clip2", clip2);
    v("imageChangeClip", imageChangeClip);
    v("dropClip", dropClip);
    v("gunClip", gunClip);
}

// page10 and page12 are left out because they are holder objects that Step activates; only their
// parts are images to hide.
std::vector<engine::Image*> CGScript::pictures() const {
    return {page1.get(),    page2.get(),    page3.get(),    page3_1.get(),  page4.get(),    page5.get(),
            page6.get(),    page7.get(),    page8.get(),    page9.get(),    page10_1.get(), page10_2.get(),
            page10_3.get(), page11.get(),   page12_1.get(), page12_2.get(), page13.get()};
}

void CGScript::Awake() {
    for (engine::Image* page : pictures()) AnimationHelper::Hide(page);
    Step();
}

void CGScript::Update() {
    if (canOperate && engine::Input::GetMouseButton(0)) Step();
}

void CGScript::play(engine::AudioClip* clip) { GameObjectAudioHelper::PlayClipOneShot(this, clip); }

CGScript::Then CGScript::ready() {
    engine::Ref<CGScript> self(this);
    return [self] {
        if (!self) return;
        self->canOperate = true;
        AnimationHelper::Show(self->mouse.get());
    };
}

// The callback must run once however many pages there are: it travels with the first page that
// exists, and when the list holds none it is called directly, so the sequence still moves on.
void CGScript::fadeOut(std::vector<engine::Image*> pages, Then then) {
    bool first = true;
    for (engine::Image* page : pages) {
        if (!page) continue;
        // The pages fade together, so one of them carries on.
        AnimationHelper::Hide(page, kPageFade, 0, first ? then : Then{});
        first = false;
    }
    if (first && then) then();
}

// A missing page counts as already shown, so the callback runs at once and the chain does not
// stall.
void CGScript::fadeIn(engine::Image* page, float time, float delay, Then then) {
    if (!page) {
        if (then) then();
        return;
    }
    page->gameObject()->SetActive(true);
    AnimationHelper::Show(page, time, delay, 1, std::move(then));
}

void CGScript::turn(std::vector<engine::Image*> out, engine::AudioClip* sound, engine::Image* in) {
    engine::Ref<CGScript> self(this);
    // The new page is held as a Ref, not as the raw pointer, since it is used only after the old
    // pages have faded for 0.25 s.
    engine::Ref<engine::Image> next(in);
    fadeOut(std::move(out), [self, sound, next] {
        if (!self) return;
        self->play(sound);
        self->fadeIn(next.get(), kPageFade, 0, self->ready());
    });
}

// Calls itself through the fade callback, one part at a time, until from is the last index and
// ready takes over. The value of from must be a valid index into parts, so the list may not be
// empty. With the three parts of step 10 the fades end about 0.1, 1.0 and 1.9 s after the first
// call, as each later part adds 0.8 s of delay and 0.1 s of fade.
void CGScript::partsIn(std::vector<engine::Image*> parts, size_t from) {
    engine::Ref<CGScript> self(this);
    std::vector<engine::Ref<engine::Image>> held(parts.begin(), parts.end());
    auto next = [self, held, from] {
        if (!self) return;
        self->play(self->imageChangeClip);
        if (from + 1 >= held.size()) {
            self->ready()();
            return;
        }
        std::vector<engine::Image*> rest;
        for (const auto& part : held) rest.push_back(part.get());
        self->partsIn(std::move(rest), from + 1);
    };
    fadeIn(parts[from], kPartFade, from == 0 ? 0 : kPartDelay, next);
}

void CGScript::Step() {
    canOperate = false;
    AnimationHelper::Hide(mouse.get());
    // The counter starts at 0, so the call from Awake lands on case 1.
    ++stepIndex;
    play(changePageClip);
    engine::Ref<CGScript> self(this);
    switch (stepIndex) {
        case 1: fadeIn(page1.get(), kPageFade, 0, ready()); break;
        case 2: turn({page1.get()}, nullptr, page2.get()); break;
        case 3:
            fadeOut({page2.get()}, [self] {
                if (!self) return;
                engine::Ref<engine::Image> rising = self->page3_1;
                // Both pictures fade in together, but only the fade of page3 carries the callback.
                // The rise follows it and ready follows the rise, so the next turn is possible
                // about 0.25 + 0.5 = 0.75 s after the fade in begins.
                self->fadeIn(self->page3_1.get(), kPageFade, 0, {});
                self->fadeIn(self->page3.get(), kPageFade, 0, [self, rising] {
                    if (!self || !rising) return;
                    const float y = rising->transform()->localPosition().y;
                    // The target is relative to where the picture stands: from a y of 100 it ends
                    // at 125.
                    engine::Tween::MoveLocalY(rising.get(), y + kRise, kRiseTime).OnComplete(self->ready());
                });
            });
            break;
        case 4: turn({page3.get(), page3_1.get()}, clip1, page4.get()); break;
        case 5: turn({page4.get()}, nullptr, page5.get()); break;
        case 6: turn({page5.get()}, nullptr, page6.get()); break;
        case 7: turn({page6.get()}, clip2, page7.get()); break;
        case 8: turn({page7.get()}, nullptr, page8.get()); break;
        case 9: turn({page8.get()}, nullptr, page9.get()); break;
        case 10:
        case 12: {
            const bool ten = stepIndex == 10;
            fadeOut({ten ? page9.get() : page11.get()}, [self, ten] {
                if (!self) return;
                // fadeIn activates the parts themselves but not their holder, so the holder has to
                // be switched on before partsIn starts.
                if (engine::GameObject* holder = (ten ? self->page10 : self->page12).get()) holder->SetActive(true);
                if (ten) self->partsIn({self->page10_1.get(), self->page10_2.get(), self->page10_3.get()}, 0);
                else self->partsIn({self->page12_1.get(), self->page12_2.get()}, 0);
            });
            break;
        }
        case 11: turn({page10_1.get(), page10_2.get(), page10_3.get()}, dropClip, page11.get()); break;
        case 13: turn({page12_1.get(), page12_2.get()}, gunClip, page13.get()); break;
        case kLastStep: finish(); break;
        default: break;
    }
}

// Nothing here calls ready, so canOperate stays false and no further step can begin during the
// fade. The volume starts from 0.3 whatever the source was set to, and the scene changes only when
// it has reached 0 after 2 s.
void CGScript::finish() {
    engine::Ref<engine::AudioSource> music = bgm;
    engine::Tween::Value(this, kMusicFrom, 0.f, kMusicFade, [music](float v) {
        if (music) music->volume = v;
    }).OnComplete([] { MenuServices::Jump(Global::Scene_Main, true, false); });
}

ENGINE_REGISTER_COMPONENT(CGScript);
