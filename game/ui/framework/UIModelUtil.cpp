/*
 * Shows a hero with a gun in a UI slot, and loads single gun models for other screens. ShowModel
 * goes to the one shared instance, which reuses the current model or loads a new one with its
 * animator controller, and then runs AfterLoadModel to place, animate and reveal it and to attach
 * the gun. _curModel, _curGun and their ids record what is shown, while the two loading flags
 * allow one model load and one gun load at a time. Loads answer through callbacks, so whatever
 * they touch later is held by Ref and tested again. The small components drive the animator, the
 * left hand, the tint and the swinging of a lone gun.
 */
#include "game/ui/framework/UIModelUtil.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GameWorld.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/ItemDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/presentation/Sound.h"
#include "game/progress/EquipDataMgr.h"

ENGINE_REGISTER_COMPONENT(UiModelScript) {}
ENGINE_REGISTER_COMPONENT(UiModelSetMaterialColor) {
    r.Field("darkColor", &UiModelSetMaterialColor::darkColor);
    r.Field("brightColor", &UiModelSetMaterialColor::brightColor);
}
ENGINE_REGISTER_COMPONENT(UiGunModelScript) {}

namespace {

// Switches drawing only: the objects stay active, so the animation of a hidden model can already
// run.
void SetRenderersEnabled(engine::GameObject* go, bool enabled) {
    for (engine::Renderer* r : go->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(enabled);
}

// A slot of a model's slot component ("CommonSlotBind" of heroes, "GunSlotBind" of guns),
// found by the component's registered name and the slot's field name: the preview shows
// the models of the combat and weapons rooms without building on them. Null when the
// model has no such component or the slot is empty.
engine::Transform* SlotOf(engine::GameObject* model, std::string_view component, std::string_view slot) {
    const engine::TypeInfo* type = model ? engine::TypeRegistry::Find(component) : nullptr;
    engine::Component* found = type ? model->GetComponentInChildren(*type, true) : nullptr;
    if (!found) return nullptr;
    const engine::TypeInfo& actual = found->GetType();
    ptrdiff_t offset = 0;
    const engine::FieldInfo* field = actual.FindField(slot);
    // The offset is where the Component base lies inside the actual type, and the field lookup
    // needs the start of the whole object. If the base sits 16 bytes in, found points 16 bytes
    // past the start, and subtracting the offset leads back to it.
    if (!field || !actual.OffsetToBase(engine::Component::StaticType(), offset)) return nullptr;
    auto* ref = field->As<engine::Ref<engine::Transform>>(reinterpret_cast<char*>(found) - offset);
    return ref ? ref->Get() : nullptr;
}

}  // namespace

// ---- UiModelScript ----

void UiModelScript::Init(int32_t heroId, engine::Transform* ikTrans, ::GunType gunType) {
    HOTFIX(UiModelScript, Init, heroId, ikTrans, gunType);
    _ikSlot = ikTrans;
    _gunType = gunType;
    // Until this is set, OnEnable and OnIK do nothing, so the animator never gets a gun type that
    // was not given.
    _inited = true;
    if (engine::Animator* animator = Animator()) animator->SetInteger("GunTypeId", static_cast<int>(gunType));
}

// Sends the gun type to the animator again each time the component is enabled, from the value Init
// stored.
void UiModelScript::OnEnable() {
    HOTFIX(UiModelScript, OnEnable);
    if (!_inited) return;
    if (engine::Animator* animator = Animator()) animator->SetInteger("GunTypeId", static_cast<int>(_gunType));
}

void UiModelScript::PlayHero() {
    HOTFIX(UiModelScript, PlayHero);
    if (engine::Animator* animator = Animator()) animator->Play("Hero");
}

void UiModelScript::PlayIdle() {
    HOTFIX(UiModelScript, PlayIdle);
    if (engine::Animator* animator = Animator()) animator->Play("Idle");
}

void UiModelScript::PlaySound(int32_t id) {
    HOTFIX(UiModelScript, PlaySound, id);
    if (id > 0) Sound::PlayUiAudioOneShot(id);
}

engine::Animator* UiModelScript::Animator() {
    HOTFIX(UiModelScript, Animator);
    // Searched once and kept; the search is repeated only while the Ref is empty.
    if (!_animator) _animator = GetGameObject()->GetComponentInChildren<engine::Animator>(true);
    return _animator.Get();
}

engine::AudioSource* UiModelScript::Audio() {
    HOTFIX(UiModelScript, Audio);
    if (!_audio) _audio = Sound::Create2DAudioSource(GetGameObject());
    return _audio.Get();
}

// Pins the left hand to the gun's grip at full weight, reading the slot's world position and
// rotation on each call so that the hand follows the moving gun. A model without a gun has a null
// slot, and its hand is left to the animation.
void UiModelScript::OnIK(int layerIndex) {
    HOTFIX(UiModelScript, OnIK, layerIndex);
    engine::Transform* slot = _ikSlot.Get();
    engine::Animator* animator = Animator();
    if (!_inited || !slot || !animator) return;
    animator->SetIKPositionWeight(engine::AvatarIKGoal::LeftHand, 1.0f);
    animator->SetIKRotationWeight(engine::AvatarIKGoal::LeftHand, 1.0f);
    animator->SetIKPosition(engine::AvatarIKGoal::LeftHand, slot->Position());
    animator->SetIKRotation(engine::AvatarIKGoal::LeftHand, slot->Rotation());
}

// ---- UiModelSetMaterialColor ----

void UiModelSetMaterialColor::Darken() {
    HOTFIX(UiModelSetMaterialColor, Darken);
    SetColor(darkColor);
}

void UiModelSetMaterialColor::Lighten() {
    HOTFIX(UiModelSetMaterialColor, Lighten);
    SetColor(brightColor);
}

void UiModelSetMaterialColor::SetColor(const engine::Color& color) {
    HOTFIX(UiModelSetMaterialColor, SetColor, color);
    // Tints every renderer under the object, and skips those that have no material.
    for (engine::Renderer* r : GetGameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        if (auto material = r->GetMaterial()) material->SetMainColor(color);
    }
}

// ---- UiGunModelScript ----

void UiGunModelScript::OnCreate() {
    HOTFIX(UiGunModelScript, OnCreate);
    // Keeps the resting rotation as the centre of the swing. CreateGunModel adds this component
    // after Bind, so the angles read here already include the parent's.
    _defaultEuler = GetTransform()->EulerAngles();
}

void UiGunModelScript::OnLateUpdate() {
    HOTFIX(UiGunModelScript, OnLateUpdate);
    // Turns 5 degrees per second: a frame of 0.02 s adds 0.1 degree. The direction flips just past
    // 20 and -20, so a sweep from one side to the other takes about 8 s.
    _curEulurY += engine::Time::DeltaTime() * static_cast<float>(_flag) * 5.0f;
    if (_curEulurY > 20.0f) _flag = -1;
    if (_curEulurY < -20.0f) _flag = 1;
    // Computed from the resting angles each frame rather than added to the current rotation, so
    // rounding errors do not build up in the transform.
    GetTransform()->SetEulerAngles(_defaultEuler + engine::Vector3(0.0f, _curEulurY, 0.0f));
}

// ---- UIModelUtil ----

void UIModelUtil::ShowModel(int32_t heroId, engine::Transform* trans, int32_t layer, int32_t gunId, bool isHeroView,
                            bool isLocked) {
    HOTFIX_STATIC(UIModelUtil, ShowModel, heroId, trans, layer, gunId, isHeroView, isLocked);
    Instance()->_ShowModel(heroId, trans, layer, gunId, isHeroView, isLocked);
}

void UIModelUtil::Clear() {
    HOTFIX_STATIC(UIModelUtil, Clear);
    UIModelUtil* self = Instance();
    self->_Clear();
    // _Clear leaves the loading flags alone. Lowering them here lets the next ShowModel start a
    // load at once.
    self->_bLoadingModel = false;
    self->_bLoadingGun = false;
}

void UIModelUtil::_ShowModel(int32_t heroId, engine::Transform* trans, int32_t layer, int32_t gunId, bool isHeroView,
                             bool isLocked) {
    HOTFIX(UIModelUtil, _ShowModel, heroId, trans, layer, gunId, isHeroView, isLocked);
    // A different hero or view discards the model and its gun; the same pair keeps them and only
    // repeats the placing. The assignments below must come after this call, because _Clear sets
    // the hero id to 0.
    if (heroId != _curHeroId || isHeroView != _curIsHeroView) _Clear();
    _curHeroId = heroId;
    _curIsHeroView = isHeroView;
    // The load may answer after the slot is gone. The Ref then yields null, and AfterLoadModel
    // returns at once.
    engine::Ref<engine::Transform> slot(trans);
    if (_curModel) {
        GameWorld::StartRoutine(AfterLoadModel(trans, layer, gunId, isHeroView, isLocked));
        return;
    }
    CreateModel(heroId, isHeroView, [this, slot, layer, gunId, isHeroView, isLocked](engine::GameObject*) {
        GameWorld::StartRoutine(AfterLoadModel(slot.Get(), layer, gunId, isHeroView, isLocked));
    });
}

void UIModelUtil::_Clear() {
    HOTFIX(UIModelUtil, _Clear);
    if (engine::GameObject* gun = _curGun.Get()) engine::Object::DestroyNow(gun);
    if (engine::GameObject* model = _curModel.Get()) engine::Object::DestroyNow(model);
    _curGun = nullptr;
    _curModel = nullptr;
    _curGunId = 0;
    _curHeroId = 0;
}

// Loads the model and then its controller. The callback runs only when a model exists in the end;
// every failure is logged and leaves the callback uncalled.
void UIModelUtil::CreateModel(int32_t heroId, bool isHero, std::function<void(engine::GameObject*)> callback) {
    HOTFIX(UIModelUtil, CreateModel, heroId, isHero, callback);
    // One model load at a time: a request made during another one is dropped, not queued.
    if (_bLoadingModel) return;
    RoleDeploy* row = TableMgr::GetDeploy<RoleDeploy>(heroId);
    if (!row) {
        Dbg::LogError("UIModelUtil: no RoleDeploy row " + std::to_string(heroId));
        return;
    }
    const std::string path = isHero ? row->HeroViewModel : row->FightModel;
    const std::string controllerPath = row->uiAnimator;
    // The loader never answers an empty path.
    if (path.empty()) {
        Dbg::LogError("UIModelUtil: hero " + std::to_string(heroId) + " has no model path");
        return;
    }
    // Stays set across both loads. It is lowered by fail, or by finish once the controller has
    // been dealt with.
    _bLoadingModel = true;
    // A load that answers with nothing ends the request, so later previews are not locked out.
    auto fail = [this](const std::string& what) {
        Dbg::LogError("UIModelUtil: " + what);
        _bLoadingModel = false;
    };
    ResourcesDatabase::Load(path, [this, path, controllerPath, fail, callback](engine::AssetPtr asset) {
        if (!asset || !asset->IsLoaded()) return fail("the model cannot be loaded: " + path);
        engine::GameObject* model = ResourcesDatabase::Instantiate(asset);
        if (!model) return fail("the model cannot be made: " + path);
        // Hidden from the moment it is made, because the controller may still have to load.
        // AfterLoadModel turns the renderers on again.
        SetRenderersEnabled(model, false);
        // The model can be destroyed while its controller loads; finish notices that through this
        // Ref.
        engine::Ref<engine::GameObject> held(model);
        auto finish = [this, held, callback](engine::AssetPtr controller) {
            _bLoadingModel = false;
            engine::GameObject* go = held.Get();
            if (!go) {
                Dbg::LogError("UIModelUtil: the model was destroyed while loading");
                return;
            }
            // A controller that did not load is no failure: the model is shown with whatever
            // animator set-up its prefab has.
            if (controller) {
                if (auto* animator = go->GetComponentInChildren<engine::Animator>(true))
                    animator->SetController(std::dynamic_pointer_cast<engine::RuntimeAnimatorController>(controller));
            }
            _curModel = go;
            if (callback) callback(go);
        };
        // No controller path: no controller (the loader would never answer an empty path).
        if (controllerPath.empty()) {
            finish(nullptr);
            return;
        }
        ResourcesDatabase::Load(controllerPath, finish);
    });
}

engine::Routine UIModelUtil::AfterLoadModel(engine::Transform* trans, int32_t layer, int32_t gunId, bool isHero,
                                            bool isLocked) {
    HOTFIX_ROUTINE(UIModelUtil, AfterLoadModel, trans, layer, gunId, isHero, isLocked);
    // The routine keeps its own Ref to the model it started with, since _curModel may name another
    // one after a wait. The raw trans is not used after the first wait.
    engine::Ref<engine::GameObject> model = _curModel;
    if (!model || !trans) co_return;
    GameObjectTools::SetLayer(model->GetTransform(), layer);
    GameObjectTools::Bind(model->GetTransform(), trans);
    model->GetTransform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    // A reused model already carries the script, so a second one is not added.
    UiModelScript* added = model->GetComponent<UiModelScript>();
    if (!added) added = model->AddComponent<UiModelScript>();
    engine::Ref<UiModelScript> script(added);
    PlayAni(added, isHero);

    // The animation was started above, and a new model stays hidden for three more frame ends
    // before it is drawn. A reused model is already visible, so for it this only delays the tint
    // and the gun.
    for (int i = 0; i < 3; ++i) co_await engine::WaitEndOfFrame();
    if (!model) co_return;
    SetRenderersEnabled(model.Get(), true);
    SetModelLockedColor(model.Get(), isLocked);

    const int32_t g = GetGunId(gunId);
    // Compares resolved ids, so a request with -1 that resolves to the gun already held keeps that
    // gun and loads nothing. The Ref is tested too, because the gun object may have been destroyed
    // while its id remained.
    if (_curGunId == g && _curGun) co_return;
    _curGunId = 0;
    if (engine::GameObject* old = _curGun.Get()) engine::Object::Destroy(old);
    _curGun = nullptr;
    if (g > 0) {
        // ShowGun runs this closure before it finishes, so the test after the wait already sees
        // the new gun and id.
        co_await ShowGun(g, layer, [this, g, isLocked](engine::GameObject* gun) {
            _curGun = gun;
            _curGunId = g;
            SetModelLockedColor(gun, isLocked);
        });
        // The gun may not have come (unknown id, another gun loading, a failed load).
        if (!_curGun || _curGunId != g || !script) co_return;
        GunDeploy* row = TableMgr::GetDeploy<GunDeploy>(_curGunId);
        // Gives the script the gun's grip for the left hand and its type for the animator. A
        // missing Grip slot gives null, which switches off the hand placement.
        script->Init(_curHeroId, SlotOf(_curGun.Get(), "GunSlotBind", "Grip"), row ? row->GunType : ::GunType::None);
    } else {
        _curGun = nullptr;
        _curGunId = 0;
        // Passes None and no grip, so a model that held a gun before goes back to its unarmed
        // set-up.
        if (script) script->Init(_curHeroId, nullptr, ::GunType::None);
    }
}

// Loads a gun, hangs it on the current model and ends only when the load has answered, so callers
// can co_await it. The callback is skipped on any failure.
engine::Routine UIModelUtil::ShowGun(int32_t gunId, int32_t layer, std::function<void(engine::GameObject*)> callback) {
    HOTFIX_ROUTINE(UIModelUtil, ShowGun, gunId, layer, callback);
    // A second gun request during a load ends at once without a gun.
    if (_bLoadingGun) co_return;
    GunDeploy* row = TableMgr::GetDeploy<GunDeploy>(gunId);
    if (!row) {
        Dbg::LogError("GunId 在 GunList表不存在：" + std::to_string(gunId));
        co_return;
    }
    // The loader never answers an empty path: the gun would be waited for without end.
    if (row->Model.empty()) {
        Dbg::LogError("UIModelUtil: gun " + std::to_string(gunId) + " has no model path");
        co_return;
    }
    _bLoadingGun = true;
    const bool pistol = row->GunType == ::GunType::Pistol;
    // Set once the load has answered: the gun, or none when it failed.
    auto state = std::make_shared<std::pair<bool, engine::Ref<engine::GameObject>>>();
    const std::string path = row->Model;
    ResourcesDatabase::Load(path, [this, state, path, layer, pistol](engine::AssetPtr asset) {
        // Lowered before the result is looked at, so a failed load does not block later guns.
        _bLoadingGun = false;
        // Ends the waiting loop below, for a failure as well. The state is shared because the
        // loader's closure and the coroutine each need it and either may finish first.
        state->first = true;
        engine::GameObject* gun = asset && asset->IsLoaded() ? ResourcesDatabase::Instantiate(asset) : nullptr;
        if (!gun) {
            Dbg::LogError("UIModelUtil: the gun cannot be loaded: " + path);
            return;
        }
        GameObjectTools::SetLayer(gun->GetTransform(), layer);
        // Reads the model at the time of the answer, not of the request. Pistols go to the
        // PistolGun slot and other types to MainGun; without a slot the gun is not bound to the
        // model.
        engine::GameObject* model = _curModel.Get();
        engine::Transform* slot = SlotOf(model, "CommonSlotBind", pistol ? "PistolGun" : "MainGun");
        if (slot) GameObjectTools::Bind(gun->GetTransform(), slot);
        gun->GetTransform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        state->second = gun;
    });
    while (!state->first) co_await engine::NextFrame();
    // Empty after a failed load, and also when the gun was destroyed before this routine resumed.
    if (!state->second) co_return;
    if (callback) callback(state->second.Get());
}

// Turns the requested id into the one to show. -1 stands for the player's equipped gun, found
// through its item row's tableId, and then for the default equipment's gun; any other value passes
// unchanged. A result of 0 makes AfterLoadModel show no gun, so 0 asks for bare hands while -1
// asks for the player's own gun.
int32_t UIModelUtil::GetGunId(int32_t gunId) {
    HOTFIX(UIModelUtil, GetGunId, gunId);
    if (gunId != -1) return gunId;
    const int32_t equipped = EquipDataMgr::GetEquipGunId();
    if (equipped > 0) {
        ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(equipped);
        // An equipped item without a row, or with tableId 0, falls through to the default gun.
        if (item && item->tableId != 0) return item->tableId;
    }
    DefaultEquipDeploy* def = DefaultEquipDeploy::Deploy();
    ItemDeploy* item = def ? TableMgr::GetDeploy<ItemDeploy>(def->GunItemId) : nullptr;
    return item ? item->tableId : 0;
}

void UIModelUtil::SetModelLockedColor(engine::GameObject* model, bool isLocked) {
    HOTFIX(UIModelUtil, SetModelLockedColor, model, isLocked);
    if (!model) return;
    // The tint is optional: a model or gun whose root has no colour component keeps its materials
    // as they are.
    auto* colors = model->GetComponent<UiModelSetMaterialColor>();
    if (!colors) return;
    if (isLocked) colors->Darken();
    else colors->Lighten();
}

// Outside the hero view the model just idles. In the hero view it plays the Hero state and one
// random sound from its row, if there are any.
void UIModelUtil::PlayAni(UiModelScript* script, bool isHero) {
    HOTFIX(UIModelUtil, PlayAni, script, isHero);
    if (!script) return;
    if (!isHero) {
        script->PlayIdle();
        return;
    }
    script->PlayHero();
    RoleDeploy* row = TableMgr::GetDeploy<RoleDeploy>(_curHeroId);
    if (!row || row->ShowSound.empty()) return;
    engine::AudioSource* audio = script->Audio();
    // The script keeps a single audio source per model, so a repeated preview cuts off the earlier
    // sound instead of overlapping it.
    Sound::StopAudio(audio);
    // The pick is used directly as an index, and the test for an empty list above makes sure there
    // is at least one entry to choose.
    const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(row->ShowSound.size()));
    Sound::PlayAudio(audio, row->ShowSound[static_cast<size_t>(pick)], false);
}

// Independent of the hero preview: it touches neither the shared instance nor the loading flags,
// so several guns can load at once. The gun is not recorded here, so the callback is the caller's
// way to get hold of it; a failed load is logged and does not call back.
void UIModelUtil::CreateGunModel(const std::string& modelStr, engine::Transform* parent, GunCallback callback) {
    HOTFIX_STATIC(UIModelUtil, CreateGunModel, modelStr, parent, callback);
    engine::Ref<engine::Transform> held(parent);
    ResourcesDatabase::Load(modelStr, [modelStr, held, callback](engine::AssetPtr asset) {
        engine::GameObject* gun = asset && asset->IsLoaded() ? ResourcesDatabase::Instantiate(asset) : nullptr;
        if (!gun) {
            Dbg::LogError("UIModelUtil: the gun model cannot be loaded: " + modelStr);
            return;
        }
        GameObjectTools::SetLayer(gun->GetTransform(), 5);
        // If the parent is gone by now, the gun is left unbound, but the callback still receives
        // it.
        if (engine::Transform* p = held.Get()) GameObjectTools::Bind(gun->GetTransform(), p);
        gun->GetTransform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        gun->AddComponent<UiGunModelScript>();
        if (callback) callback(gun, modelStr);
    });
}
