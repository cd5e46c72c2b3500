#pragma once
// The teaching layer over the first mission: it opens the touch tips, pulses its
// background on game time and, every frame, shows a short control hint while its
// conditions hold (drag to aim, hold to shoot: wave 1 of mission 1 until a wave of it
// has been passed, with the finger up; drag and let go in the mirror wave with the
// second gun in hand). It also carries a step machine over ENoviceStep whose entries a
// patch script may register; the game registers none, so it stays at Star.
//
//   UINoviceTeaching::Show();   // the scene flow, when a mission that teaches starts

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/config/LanguageType.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Text;
namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

class UINoviceTeachingBind : public engine::Component {
    ENGINE_COMPONENT(UINoviceTeachingBind, engine::Component)
public:
    // Holds the hint.
    engine::Ref<engine::GameObject> TipsAnimation;
    engine::Ref<engine::CanvasGroup> Bg;
    engine::Ref<XUI_Text> TipsText;
};

class UINoviceTeaching : public XUI_Instance {
    ENGINE_COMPONENT(UINoviceTeaching, XUI_Instance)
public:
    // The steps of the in-mission teaching.
    enum class ENoviceStep : int32_t {
        None = 0,
        Star = 1,
        EnterGrenadeWave = 2,
        ShowGrenadeSoldier = 3,
        RollingTips1 = 4,
        WaitSecondGrenade = 5,
        RollingTips2 = 6,
        End = 7,
    };

    // One registered step: what it does and the test that ends it (none: one run).
    struct NoviceStepEntry {
        ENoviceStep Step = ENoviceStep::None;
        // Run Action DelayShowGuide seconds (unscaled) later instead of at once.
        bool ShowDialog = false;
        std::function<void()> Action;
        // Recorded with the entry; the machine does not act on it.
        int32_t GuideId = 0;
        float DelayShowGuide = 0.0f;
        std::function<bool()> NextStep;
    };

    static constexpr const char* HoldToShootKey = "拖动瞄准 长按射击";
    static constexpr const char* LetGoToShootKey = "拖动瞄准 松手射击";

    static void Show();
    static ENoviceStep GetCurrentStep() { return CurrentStep; }

    // False (logged) when the step already holds an entry.
    bool RegisterAction(ENoviceStep step, bool showDialog, int32_t guideId, float delay, std::function<void()> action,
                        std::function<bool()> nextStep);
    void ShowTips();
    void PlayTipsAnimation();
    void JudgeNextStep(const NoviceStepEntry& entry);

    // Tests for step entries.
    bool Wait(int32_t monsterCount, bool sendFinish, std::function<bool(float)> test, float value);
    bool DelayCloseGuide(float seconds);
    static bool BShowGrenadeSoldier1();
    static bool BRollingTips1();
    static bool BWaitSecondGrenade();
    static bool BRollingTips2();

    // What the hint and the tests read of the running mission (0 without one).
    static int32_t ActiveMissionId();
    static int32_t CurrentWaveId();
    static int32_t CurrentWaveLeftMonsters();
    // Whether the hero holds the gun of its second slot (false without a hero).
    static bool HeroHoldsSecondGun();
    static bool HasHero();
    // The mirror wave's let-go hint is due (GuideMgr::OpenMirrorTips).
    static bool MirrorTips();

    UINoviceTeachingBind* Bind() const { return _bind.Get(); }
    const std::map<ENoviceStep, NoviceStepEntry>& StepEntries() const { return _stepEntries; }

    void Update() override;
    void OnLoadFinish() override;
    void OnDestroyed() override;

    // Shared by every view for the life of the process.
    static inline ENoviceStep CurrentStep = ENoviceStep::Star;
    // Set by the enemy HUD icon while an enemy's skill count-down runs over its head.
    static inline bool showGrenade = false;
    // Read by the roll buttons; nothing sets it.
    static inline bool bBanRollBtn = false;

private:
    std::map<ENoviceStep, NoviceStepEntry> _stepEntries;
    float time = 0.0f;
    bool isSetDelay = false;
    engine::Ref<UINoviceTeachingBind> _bind;
    engine::Tween _t1;
    // The hint's text, key and language it was last set for: the text is looked up again
    // only when one of them changes, not every frame. The text only as an identity.
    const void* _tipsText = nullptr;
    const char* _tipsKey = nullptr;
    LanguageType _tipsLanguage{};
};
