#pragma once
// The 3D hero preview of the menu screens, and free-standing swinging gun models.
//
//   UIModelUtil::ShowModel(heroId, slot, 5, -1, true, !unlocked);   // the equipped gun
//   UIModelUtil::CreateGunModel(path, parent, [](engine::GameObject* gun, const std::string& path) {});
//
// One hero model is kept and moved from screen to screen while the hero and the kind of
// model stay the same; anything else clears it at once. A new model stays invisible
// until the third end of frame after it is attached. The routines run on GameWorld's
// starter, so they outlive the screen that asked. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/config/GunDeploy.h"
#include "game/kernel/Singleton.h"

namespace engine {
class Animator;
class AudioSource;
class Transform;
}  // namespace engine

// On the hero model: its animation states, the gun-type parameter and the left-hand grip.
class UiModelScript : public engine::Component {
    ENGINE_COMPONENT(UiModelScript, engine::Component)
public:
    bool _inited = false;
    engine::Ref<engine::Animator> _animator;
    // The held gun's grip, for the left hand; may be null.
    engine::Ref<engine::Transform> _ikSlot;
    ::GunType _gunType = ::GunType::None;
    engine::Ref<engine::AudioSource> _audio;

    // heroId is not used.
    void Init(int32_t heroId, engine::Transform* ikTrans, ::GunType gunType);
    void PlayHero();
    void PlayIdle();
    // Plays UI sound id once (id > 0); for the model's animation events.
    void PlaySound(int32_t id);
    // The model's animation controller, found on first use.
    engine::Animator* Animator();
    // A 2D source on the model, made on first use.
    engine::AudioSource* Audio();

    void OnEnable() override;
    void OnIK(int layerIndex) override;
};

// On a model template's root: the colours of the locked and the unlocked look.
class UiModelSetMaterialColor : public engine::Component {
    ENGINE_COMPONENT(UiModelSetMaterialColor, engine::Component)
public:
    engine::Color darkColor{32.0f / 255.0f, 32.0f / 255.0f, 32.0f / 255.0f, 1.0f};
    engine::Color brightColor{1.0f, 1.0f, 1.0f, 1.0f};

    void Darken();
    void Lighten();

private:
    void SetColor(const engine::Color& color);
};

// On a free-standing gun model: swings ±20° about the vertical at 5° per second of game time.
class UiGunModelScript : public engine::Component {
    ENGINE_COMPONENT(UiGunModelScript, engine::Component)
public:
    int32_t _flag = 1;
    float _curEulurY = -20.0f;
    engine::Vector3 _defaultEuler;

    void OnCreate() override;
    void OnLateUpdate() override;
};

class UIModelUtil : public Singleton<UIModelUtil> {
public:
    using GunCallback = std::function<void(engine::GameObject* gun, const std::string& path)>;

    bool _bLoadingModel = false;
    bool _bLoadingGun = false;
    engine::Ref<engine::GameObject> _curModel;
    engine::Ref<engine::GameObject> _curGun;
    int32_t _curGunId = 0;
    int32_t _curHeroId = 0;
    bool _curIsHeroView = false;

    // gunId -1: the equipped gun; any other value of 0 or less: no gun.
    static void ShowModel(int32_t heroId, engine::Transform* trans, int32_t layer, int32_t gunId, bool isHeroView,
                          bool isLocked);
    // Destroys the model and its gun and clears both loading flags (at a scene leave).
    static void Clear();
    // One gun model under parent, handed to the caller who owns it.
    static void CreateGunModel(const std::string& modelStr, engine::Transform* parent, GunCallback callback);

    void _ShowModel(int32_t heroId, engine::Transform* trans, int32_t layer, int32_t gunId, bool isHeroView,
                    bool isLocked);
    void _Clear();
    // Dropped while a model loads. A model that cannot be made clears the flag (logged).
    void CreateModel(int32_t heroId, bool isHero, std::function<void(engine::GameObject*)> callback);
    engine::Routine AfterLoadModel(engine::Transform* trans, int32_t layer, int32_t gunId, bool isHero, bool isLocked);
    engine::Routine ShowGun(int32_t gunId, int32_t layer, std::function<void(engine::GameObject*)> callback);
    int32_t GetGunId(int32_t gunId);
    void SetModelLockedColor(engine::GameObject* model, bool isLocked);
    void PlayAni(UiModelScript* script, bool isHero);
};
