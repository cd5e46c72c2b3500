#pragma once
// A trail behaviour: the scene component a bullet row names in its ballisticClass cell,
// found on or added to the bullet's trail effect when the trail arrives.
//
//   class SmokeTrail : public engine::Component, public IRunnable {
//       ENGINE_COMPONENT(SmokeTrail, engine::Component)
//   public:
//       void Run(BaseBullet* bullet, Effect* effect) override;
//   };
//   ENGINE_REGISTER_COMPONENT(SmokeTrail) { r.Family(IRunnable::Family); }
//
// Only the classes registered in the family are resolved from the cell (the tables are
// downloadable): any other name adds nothing.

class BaseBullet;
class Effect;

class IRunnable {
public:
    static constexpr const char* Family = "IRunnable";

    virtual ~IRunnable() = default;
    // Starts the behaviour for this bullet on this trail effect.
    virtual void Run(BaseBullet* bullet, Effect* effect) = 0;
};
