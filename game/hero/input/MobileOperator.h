#pragma once
// The battle's touch input. Every frame it follows one finger on the battle screen and
// turns its movement into the view delta the camera rig reads (IInputSource); while the
// hero fights and a finger rests on the screen, the hero aims and fires by itself
// whenever the crosshair finds a target. It also tells the guns and bullets whether the
// crosshair is on a head (TargetIsHead) or on a creature (TargetIsCreature), and feeds
// the battle log with touch time.
//
//   root->AddComponent<MobileOperator>();          // by the mission, outside debug missions
//   if (MobileOperator::InTouchScreen()) ...       // a finger rests on the battle screen
//
// A touch is: none -> accepted (a finger rests, waiting for its first movement) ->
// tracked (view deltas from the second frame after that movement) -> none when the last
// finger lifts. Automatic fire runs on its own: it starts with a target and ends on the
// first frame in a fight, finger down, without one; lifting the finger releases the
// trigger but leaves it marked as firing (no new grace for the next touch).

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "game/presentation/IInputSource.h"

class Character;

// Mouse button numbers.
class MouseButton {
public:
    static constexpr int left = 0;
    static constexpr int right = 1;
    static constexpr int middle = 2;
};

class MobileOperator : public engine::Component, public IInputSource {
    ENGINE_COMPONENT(MobileOperator, engine::Component)
public:
    // Screen regions of a touch (pixels from the bottom-left corner; left is x below half
    // the width in whole pixels; h the screen height).
    enum class TouchScreenSide : int32_t {
        None = 0,
        Top_LeftUp = 1,        // left, y >= 0.75 h
        Top_LeftDown = 2,      // left, 0.5 h <= y < 0.75 h
        Top_RightDown = 3,     // right, 0.5 h <= y < 0.75 h
        Top_RightUp = 4,       // right, y >= 0.75 h
        Bottom_LeftUp = 5,     // left, 0.25 h <= y < 0.5 h
        Bottom_LeftDown = 6,   // left, y < 0.25 h
        Bottom_RightDown = 7,  // right, y < 0.25 h
        Bottom_RightUp = 8,    // right, 0.25 h <= y < 0.5 h
    };

    // One frame at 60 frames per second: the view delta's scale.
    static constexpr float FrameTick60Fps = 0.01666f;
    // How many hits one crosshair cast reports at most.
    static constexpr int MaxHits = 20;

    // The live component (set at creation, cleared at destruction), or null.
    static MobileOperator* Instance() { return instance_.Get(); }
    // While set, touches are ignored: no finger tracked, no fire, the view never activated.
    static inline bool BanCameraMove = false;
    // Taken afresh whenever a touch is checked (CanTouch): set when it lies on the
    // eagle-eye button. No automatic fire while set.
    static inline bool BanShoot = false;
    // The crosshair line hits an enemy head this frame.
    static inline bool TargetIsHead = false;
    // Where the current touch was accepted.
    static inline TouchScreenSide CurTouchSide = TouchScreenSide::None;
    // The crosshair line hits anything on the creature layers this frame.
    bool TargetIsCreature = false;

    // The instance exists and a finger rests on the battle screen.
    static bool InTouchScreen();
    // The instance exists and the view has moved during the current touch.
    static bool TouchHasMoved();
    static TouchScreenSide GetTouchScreenSide(engine::Vector2 pos);

    // The hero: the player's active hero, or null.
    Character* Master();
    // Whether the crosshair finds a target (also asked by the mission's auto-attack).
    bool CheckCanShoot();
    // Whether the first hitCount hits of the crosshair buffer hold one on something other
    // than a dying creature.
    bool CheckAimRaycastHit(int32_t hitCount);
    // Lowers the gun and releases the trigger (unless auto-play is on); the firing mark
    // and its start time stay.
    void StopShoot();
    // Whether a touch at pos may drive the view: nothing of the UI under it, or the
    // eagle-eye button on top (which bans automatic fire).
    bool CanTouch(engine::Vector2 pos);
    // Whether the UI lies under pos; isEagleBtn tells whether its topmost hit is the
    // eagle-eye button.
    bool TouchEagleBtn(engine::Vector2 pos, bool& isEagleBtn);
    // Scales a raw pixel delta into the view delta of this frame.
    void SetDeltaPos(float x, float y);
    // The finger moved the view: auto-play ends.
    void OnTouchMove();
    void UpdateDebug();
    void UpdateFingerTouch();
    void UpdateTouch();
    // The mouse's stand-in for a finger (the frame step does not use it).
    void UpdateMouseTouch();

    engine::Vector2 DeltaPos() const { return _deltaPos; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroyed() override;

    // ---- IInputSource ----
    bool IsEnabled() override { return _IsEnabled; }
    void IsEnabled(bool enabled) override { _IsEnabled = enabled; }
    float InputFromCameraAngle() override { return 0; }
    void InputFromCameraAngle(float) override {}
    float InputFromAvatarAngle() override { return 0; }
    void InputFromAvatarAngle(float) override {}
    float MovementX() override { return 0; }
    float MovementY() override { return 0; }
    float MovementSqr() override;
    float ViewX() override { return _IsEnabled ? _deltaPos.x : 0.0f; }
    float ViewY() override { return _IsEnabled ? _deltaPos.y : 0.0f; }
    bool IsViewingActivated() override;
    bool TouchMoved() override { return _IsEnabled && _touchMoved; }
    int32_t ViewActivator() override { return _ViewActivator; }
    void ViewActivator(int32_t value) override { _ViewActivator = value; }
    bool IsJustPressed(engine::KeyCode key) override;
    bool IsJustPressed(int32_t key) override;
    bool IsJustPressed(std::string_view action) override;
    bool IsPressed(engine::KeyCode key) override;
    bool IsPressed(int32_t key) override;
    bool IsPressed(std::string_view action) override;
    bool IsJustReleased(engine::KeyCode key) override;
    bool IsJustReleased(int32_t key) override;
    bool IsJustReleased(std::string_view action) override;
    bool IsReleased(engine::KeyCode key) override;
    bool IsReleased(int32_t key) override;
    bool IsReleased(std::string_view action) override;
    float GetValue(int32_t key) override { return 0; }
    float GetValue(std::string_view action) override;

private:
    // Automatic fire: start (or keep) it, respectively end it.
    void KeepShooting(Character* hero);
    void EndShooting(Character* hero);

    static inline engine::Ref<MobileOperator> instance_;

    engine::Vector2 _deltaPos;
    bool _inTouchScreen = false;
    bool _touchMoved = false;
    // Zero: no previous sample.
    engine::Vector2 _touchPos;
    int32_t _curFingerId = -1;
    int32_t _prevTouchCount = 0;
    bool _bFirstTouch = false;
    engine::Vector3 _mousePrevPos;
    bool _inMouseTouch = false;
    bool _inShoot = false;
    float _inShootTime = 0;
    std::array<engine::RaycastHit, MaxHits> _canShootRaycastHits{};
    bool _IsEnabled = true;
    int32_t _ViewActivator = 2;
};
