/*
 * Runs a burst of icon copies, each on its own tween sequence: wait, grow and fade in while
 * scattering, stay, then fly to the target. The sequences start together and differ only in their
 * wait and random offset. They share one run record, whose counters tell when the first and last
 * copies are done; the callbacks hold it by shared pointer, so it outlives the call and the
 * animation object.
 */
#include "game/ui/framework/MultiFlyAnimation.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/presentation/Sound.h"

namespace {

// What a run keeps until its last copy arrives.
struct FlyRun {
    // Copied at the start, so callbacks assigned to the animation object later affect only later
    // runs.
    MultiFlyAnimation::Callback onAllStartFly, onOneFlyFinish, onAllFlyFinish, onFirstFlyFinish;
    int64_t n = 0;
    int64_t appeared = 0;
    int64_t arrived = 0;
};

void Call(const MultiFlyAnimation::Callback& callback) {
    // Invoking an empty std::function is an error, and each of the callbacks is optional.
    if (callback) callback();
}

}  // namespace

void MultiFlyAnimation::DoMultiFlyAnimation(engine::GameObject* flyObj, engine::Vector2 targetSize,
                                            engine::RectTransform* parent, engine::Vector3 target, int64_t count,
                                            engine::Vector4 randomRange, float stayTime, float flyTime,
                                            bool isIndependentUpdate) {
    HOTFIX(MultiFlyAnimation, DoMultiFlyAnimation, flyObj, targetSize, parent, target, count, randomRange, stayTime,
           flyTime, isIndependentUpdate);
    // A count of 40 flies 15 copies. Zero, a negative count or a null object ends here, before
    // anything is created.
    const int64_t n = std::min<int64_t>(count, 15);
    if (n < 1 || !flyObj) return;
    auto run = std::make_shared<FlyRun>();
    run->onAllStartFly = OnAllStartFly;
    run->onOneFlyFinish = OnOneFlyFinish;
    run->onAllFlyFinish = OnAllFlyFinish;
    run->onFirstFlyFinish = OnFirstFlyFinish;
    run->n = n;

    std::vector<engine::GameObject*> copies;
    for (int64_t i = 0; i < n; ++i) {
        engine::GameObject* copy = engine::Instantiate(*flyObj, parent, false);
        copy->GetTransform()->SetAsLastSibling();
        copy->SetActive(true);
        auto* rect = copy->GetComponent<engine::RectTransform>();
        rect->SetLocalPosition(engine::Vector3(0, 0, 0));
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetSizeDelta({0, 0});
        copies.push_back(copy);
    }
    run->appeared = 0;
    run->arrived = 0;

    const engine::TweenTime time = isIndependentUpdate ? engine::TweenTime::Unscaled : engine::TweenTime::Game;
    for (int64_t i = 0; i < n; ++i) {
        engine::GameObject* copy = copies[static_cast<size_t>(i)];
        auto* rect = copy->GetComponent<engine::RectTransform>();
        engine::CanvasGroup* group = copy->GetComponent<engine::CanvasGroup>();
        if (!group) group = copy->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(0.0f);
        const engine::Vector3 offset(engine::Random::Range(randomRange.x, randomRange.y),
                                     engine::Random::Range(randomRange.z, randomRange.w), 0.0f);
        // Staggers the copies by 0.04 s: the first waits 0.04 s, the fifteenth 0.6 s. With 10
        // copies, no stay and a flight of 1.5 s, the first lands after 1.74 s and the last after
        // 2.1 s.
        const float wait = 0.04f * static_cast<float>(i + 1);

        engine::Sequence seq = engine::Tweens::NewSequence();
        seq.AppendInterval(wait);
        seq.Append(engine::UiTweens::SizeDelta(rect, targetSize, 0.2f).SetEase(engine::Ease::OutQuad));
        seq.Join(engine::UiTweens::Fade(group, 1.0f, 0.2f).SetEase(engine::Ease::OutQuad));
        seq.Join(engine::Tweens::LocalMove(rect, offset, 0.2f).SetRelative().SetEase(engine::Ease::Linear));
        // Falls halfway through the 0.2 s pop. Copies are closer together than the sound's 0.05 s
        // interval, so some of these calls play nothing.
        seq.InsertCallback(wait + 0.1f, &MultiFlyAnimation::PlayItemSound);
        // Counts finished pops, not departures: with a short stay the early copies are already
        // flying when the last one gets here.
        seq.AppendCallback([run] {
            if (++run->appeared == run->n) Call(run->onAllStartFly);
        });
        seq.AppendInterval(stayTime);
        seq.Append(engine::Tweens::Move(rect, target, flyTime).SetEase(engine::Ease::InExpo));
        seq.SetUpdate(time);
        seq.SetLink(copy);
        // The order matters to listeners: the per-copy callback comes first, then the
        // first-arrival one, and the copy is handed to Destroy before the final callback. A run of
        // one copy goes through all of them here.
        seq.OnComplete([run, copy] {
            Call(run->onOneFlyFinish);
            if (++run->arrived == 1) Call(run->onFirstFlyFinish);
            engine::Object::Destroy(copy);
            if (run->arrived == run->n) Call(run->onAllFlyFinish);
        });
    }
}

void MultiFlyAnimation::PlayItemSound() {
    HOTFIX_STATIC(MultiFlyAnimation, PlayItemSound);
    if (_soundInterval.NextTime()) Sound::PlayUIAudioOneShot(UISoundId::ItemReward);
}
