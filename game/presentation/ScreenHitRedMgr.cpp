/*
 * Shows red screen feedback when the local character is hurt or low on health, driven by game
 * events and table rows. OnMissionInitOver loads the rows and prepares one of two displays, a
 * blood effect on the main camera or a UI image, and sets _bInitFinish when its asset callback
 * succeeds; until then the handlers and OnUpdate do nothing. Health events choose the current row,
 * hurt events shake the screen and call Flash, and OnUpdate pulses the display while the current
 * row loops. Both displays share _loopAmount, _addFlag, _prevInLoop and _startTime.
 */
#include "game/presentation/ScreenHitRedMgr.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterZombie.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/GameUtility.h"
#include "game/presentation/CameraBloodEffect.h"
#include "game/presentation/EffectFactory.h"
#include "game/storage/XGameSetting.h"
#include "game/ui/battle/UIHurtImage.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_RawImage.h"

namespace {
// Time from the last refresh of _startTime until OnUpdate switches the display off.
constexpr float HoldSeconds = 3.0f;
constexpr float UiFadeSeconds = 0.7f;
}  // namespace

ScreenHitRedMgr::ScreenHitRedMgr() {
    // Registration happens at construction, so events can arrive before a mission has prepared the
    // display; each handler checks for that first.
    GameEventCenter::AddListener("LocalCharacterHurt", {this, &ScreenHitRedMgr::OnHurt});
    GameEventCenter::AddListener("LocalCharacterHpChange", {this, &ScreenHitRedMgr::OnHpChange});
    GameEventCenter::AddListener("LocalCharacterResurgence", {this, &ScreenHitRedMgr::OnResurgence});
    GameEventCenter::AddListener("LocalCharacterHurtInBoxShoot", {this, &ScreenHitRedMgr::OnHurtInBoxShoot});
}

ScreenHitRedMgr::~ScreenHitRedMgr() {
    *_alive = false;
    // Listeners are removed by owner pointer, so this one call covers the four registrations
    // above.
    GameEventCenter::RemoveListener(static_cast<const void*>(this));
}

ScreenHitRedDeploy* ScreenHitRedMgr::FindDeploy(int32_t id) const {
    HOTFIX(ScreenHitRedMgr, FindDeploy, id);
    for (ScreenHitRedDeploy* d : _deployList)
        if (d->id == id) return d;
    // A missing id gives null, which callers have to expect: the hurt handlers and OnUpdate test
    // _curDeploy, and Flash tests its argument.
    return nullptr;
}

void ScreenHitRedMgr::OnMissionInitOver() {
    HOTFIX(ScreenHitRedMgr, OnMissionInitOver);
    _table = TableMgr::GetTable<ScreenHitRedDeploy>();
    // The list is emptied first so that a second mission does not add the same rows again. Null
    // rows are left out, which lets the sort and the searches dereference entries without a check.
    _deployList.clear();
    for (ScreenHitRedDeploy* d : _table)
        if (d) _deployList.push_back(d);
    // OnHpChange takes the first row whose threshold is not below the health value, so it relies
    // on this ascending order.
    std::sort(_deployList.begin(), _deployList.end(),
              [](const ScreenHitRedDeploy* a, const ScreenHitRedDeploy* b) { return a->hpPercent < b->hpPercent; });
    _curDeploy = FindDeploy(1);
    // The asset callbacks may run after this manager is gone. They capture this weak pointer and
    // test it before touching a member.
    std::weak_ptr<bool> alive = _alive;
    if (XGameSetting::QualityLimit(XGameSetting::EQuality::High)) {
        _bUseCameraEffect = true;
        ResourcesDatabase::Load(CameraHitRed, [this, alive](engine::AssetPtr asset) {
            if (alive.expired()) return;
            engine::GameObject* instance = ResourcesDatabase::Instantiate(asset);
            if (!instance) return;
            CameraBloodEffect* model = instance->GetComponent<CameraBloodEffect>();
            engine::Camera* camera = CameraMain::MainCamera();
            // Without both the template component and a main camera, _bInitFinish stays false and
            // the feedback remains off.
            if (model && camera) {
                engine::GameObject* go = camera->GetGameObject();
                CameraBloodEffect* blood = go->GetComponent<CameraBloodEffect>();
                // A component already on the camera is reused, so repeated missions do not stack
                // effects on it.
                if (!blood) blood = go->AddComponent<CameraBloodEffect>();
                blood->_bloodTexture = model->_bloodTexture;
                blood->_bloodNormalMap = model->_bloodNormalMap;
                blood->_shader = model->_shader;
                blood->_autoFade = false;
                blood->_bloodAmount = blood->_minBloodAmount = blood->_distortion = 0;
                blood->_fadeSpeed = blood->_light = 0;
                // The effect starts at zero and disabled; Flash or a looping row enables it when
                // there is something to show.
                blood->SetEnabled(false);
                _cameraBlood = blood;
                _bInitFinish = true;
            }
            // The template only carried the model's values.
            engine::Object::DestroyNow(instance);
        });
        return;
    }
    _bUseCameraEffect = false;
    EffectFactory::CreateEffect(UiHitRead, [this, alive](Effect* effect) {
        if (alive.expired() || !engine::IsAlive(effect)) return;
        _uiBloodEffect = effect;
        effect->GetTransform()->SetLocalPosition(engine::Vector3::Zero);
        XUI_Manager::ShowEffect(effect, XUI_Layer::Tips);
        XUI_RawImage* image = effect->GetGameObject()->GetComponentInChildren<XUI_RawImage>(true);
        // Returning here leaves _bInitFinish false, so no flash is attempted without an image.
        if (!image) return;
        _bloodImage = image;
        image->SetActiveByCanvasGroup(false);
        _bInitFinish = true;
    });
}

void ScreenHitRedMgr::OnHpChange(const EventArg& arg) {
    HOTFIX(ScreenHitRedMgr, OnHpChange, arg);
    if (!_bInitFinish) return;
    // The pointer form of any_cast gives null for another payload type instead of throwing, so
    // such an event is ignored.
    const float* f = std::any_cast<float>(&arg);
    if (!f) return;
    for (ScreenHitRedDeploy* d : _deployList) {
        // With thresholds 0.3, 0.6 and 1, a value of 0.5 picks the 0.6 row and 0.2 the 0.3 row. A
        // value above every threshold leaves the current row as it was.
        if (*f <= d->hpPercent) {
            _curDeploy = d;
            return;
        }
    }
}

void ScreenHitRedMgr::OnResurgence(const EventArg& arg) {
    HOTFIX(ScreenHitRedMgr, OnResurgence, arg);
    if (!_bInitFinish) return;
    // Revival returns to the starting row without waiting for a health event, which also ends a
    // low-health loop on the next update.
    _curDeploy = FindDeploy(1);
}

void ScreenHitRedMgr::OnHurt(const EventArg& arg) {
    HOTFIX(ScreenHitRedMgr, OnHurt, arg);
    if (!_bInitFinish || !_curDeploy) return;
    GameUtility::ShakeScreenRandomCircle(_curDeploy->ShakeSec, _curDeploy->ShakeRedius);
    // The cast succeeds only if the event holds exactly a Creature*, not a pointer to a derived
    // type. Without a living attacker only the splash is skipped; the shake and flash still
    // happen.
    Creature* const* attacker = std::any_cast<Creature*>(&arg);
    if (attacker && engine::IsAlive(*attacker)) {
        auto* zombie = dynamic_cast<MonsterZombie*>(*attacker);
        if (zombie && zombie->Params() && zombie->Params()->ShowHitEffect) {
            // The pool gives null when it cannot make a splash (logged there).
            if (UIHurtImage* splash = UIHurtImage::Create()) splash->ShowAndFadeOutAnim();
        }
    }
    Flash(_curDeploy);
}

void ScreenHitRedMgr::OnHurtInBoxShoot(const EventArg& arg) {
    HOTFIX(ScreenHitRedMgr, OnHurtInBoxShoot, arg);
    if (!_bInitFinish || !_curDeploy) return;
    GameUtility::ShakeScreenRandomCircle(_curDeploy->ShakeSec, _curDeploy->ShakeRedius);
    // The shake uses the current row but the flash uses row 2, whatever the health. If that row
    // does not exist, Flash returns at once.
    Flash(FindDeploy(2));
}

void ScreenHitRedMgr::Flash(ScreenHitRedDeploy* deploy) {
    HOTFIX(ScreenHitRedMgr, Flash, deploy);
    // A looping row pulses by itself: no flash over it.
    if (!deploy || deploy->bLoop) return;
    if (_bUseCameraEffect) {
        CameraBloodEffect* blood = _cameraBlood.Get();
        // Only a stronger hit replaces what is showing. With 0.5 on screen, a row with amount 0.3
        // changes nothing and does not renew the hold time either.
        if (!blood || deploy->amount <= blood->_bloodAmount) return;
        if (!blood->Enabled()) blood->SetEnabled(true);
        blood->_bloodAmount = deploy->amount;
        blood->_minBloodAmount = deploy->minAmount;
        blood->_distortion = deploy->distorition;
        blood->_autoFade = deploy->autoFade;
        blood->_fadeSpeed = deploy->fadeSpeed;
        blood->_light = deploy->light;
        _startTime = engine::Time::GameTime();
        return;
    }
    // The previous fade is stopped first; otherwise two tweens would write the alpha of the same
    // image.
    _uiImgTween.Kill();
    XUI_RawImage* image = _bloodImage.Get();
    if (!image || deploy->amount <= 0) return;
    image->SetActiveByCanvasGroup(true);
    image->SetAlpha(1);
    // The tween callbacks run in later frames, so they hold a Ref and test it each time rather
    // than keep a raw pointer to an image that may have been destroyed.
    engine::Ref<XUI_RawImage> ref = image;
    _uiImgTween = engine::Tweens::To([ref] { return ref.Get() ? ref.Get()->Alpha() : 0.0f; },
                                     [ref](float a) {
                                         if (XUI_RawImage* i = ref.Get()) i->SetAlpha(a);
                                     },
                                     0.0f, UiFadeSeconds)
                      .SetLink(image)
                      .OnComplete([ref] {
                          if (XUI_RawImage* i = ref.Get()) i->SetActiveByCanvasGroup(false);
                      });
}

void ScreenHitRedMgr::OnUpdate() {
    HOTFIX(ScreenHitRedMgr, OnUpdate);
    if (!_bInitFinish || !_curDeploy) return;
    const float now = engine::Time::GameTime();
    const float dt = engine::Time::DeltaTime();
    if (_bUseCameraEffect) {
        CameraBloodEffect* blood = _cameraBlood.Get();
        if (!blood) return;
        if (_curDeploy->bLoop) {
            if (!blood->Enabled()) blood->SetEnabled(true);
            // The amount climbs or falls by 0.3 per second and turns at the row's limits; between
            // them _addFlag keeps its last direction. From 0.2 to 0.8 takes about 2 seconds each
            // way. The turn comes after a limit is reached, so the value can overshoot by one
            // frame's step.
            if (_loopAmount <= _curDeploy->loopMinAmount) _addFlag = 1;
            if (_loopAmount > _curDeploy->amount) _addFlag = -1;
            _loopAmount += dt * _addFlag * 0.3f;
            blood->_bloodAmount = _loopAmount;
            blood->_minBloodAmount = _curDeploy->minAmount;
            blood->_distortion = _curDeploy->distorition;
            blood->_light = _curDeploy->light;
            blood->_autoFade = false;
            blood->_fadeSpeed = 0;
            // Renewing the time in every looping frame makes the hold count from the end of the
            // loop.
            _startTime = now;
        } else if (_prevInLoop) {
            // Runs once, on the first update after a loop, to clear the pulse. The component
            // itself stays enabled until the hold time has passed.
            blood->_bloodAmount = blood->_minBloodAmount = blood->_distortion = 0;
            blood->_fadeSpeed = blood->_light = 0;
            blood->_autoFade = false;
        }
        _prevInLoop = _curDeploy->bLoop;
        // A _startTime of 0 means no hold is running, so the switch-off happens once per hold.
        if (_startTime > 0 && now - _startTime > HoldSeconds) {
            _startTime = 0;
            blood->SetEnabled(false);
        }
        return;
    }
    XUI_RawImage* image = _bloodImage.Get();
    if (!image) return;
    if (_curDeploy->bLoop) {
        image->SetActiveByCanvasGroup(true);
        // The image pulses between fixed alphas of 0.4 and 0.8 rather than the row's limits. At
        // 1.4 per second one way takes about 0.29 seconds.
        if (_loopAmount <= 0.4f) _addFlag = 1;
        if (_loopAmount >= 0.8f) _addFlag = -1;
        _loopAmount += dt * _addFlag * 1.4f;
        image->SetAlpha(_loopAmount);
        _startTime = now;
    } else if (_prevInLoop) {
        // Unlike the camera effect, the image is hidden as soon as the loop ends.
        image->SetActiveByCanvasGroup(false);
    }
    _prevInLoop = _curDeploy->bLoop;
    if (_startTime > 0 && now - _startTime > HoldSeconds) {
        _startTime = 0;
        image->SetActiveByCanvasGroup(false);
    }
}

void ScreenHitRedMgr::OnDestroy() {
    HOTFIX(ScreenHitRedMgr, OnDestroy);
    // The tween stops before the effect that carries its image is destroyed.
    _uiImgTween.Kill();
    if (Effect* effect = _uiBloodEffect.Get()) EffectFactory::DestroyEffect(effect, 0);
    _uiBloodEffect = nullptr;
    _bloodImage = nullptr;
    // Only the blood component is destroyed; the camera object it sits on remains.
    if (CameraBloodEffect* blood = _cameraBlood.Get()) engine::Object::DestroyNow(blood);
    _cameraBlood = nullptr;
    // Clearing the flag makes OnUpdate and the handlers return early from here on. Listeners are
    // added only in the constructor, so this instance receives no further events after the removal
    // below.
    _bInitFinish = false;
    GameEventCenter::RemoveListener(static_cast<const void*>(this));
}
