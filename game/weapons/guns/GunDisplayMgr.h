#pragma once
// The shot's tracer and the reload effect of one gun.

#include <string>

class BaseBullet;
class Gun;

class GunDisplayMgr {
public:
    explicit GunDisplayMgr(Gun* gun) : _gun(gun) {}

    // The tracer effect named ballistic, with the trail behaviour named ballisticClass
    // found on or added to it and run for the bullet. Only trail behaviours are resolved
    // from the name (the tables are downloadable); any other name adds nothing.
    void PlayBallistic(BaseBullet* bullet, const std::string& ballistic, const std::string& ballisticClass);
    // The row's reload effect at the human's position.
    void PlayReloadEffect();
    void OnCreate() {}
    void OnRelease() {}

private:
    Gun* _gun;
};
