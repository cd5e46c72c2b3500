#pragma once
// A gun that may start a song when the trigger is pressed: a looping sound for SongTime
// seconds, then a cool-down of Cd seconds before another may start.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/weapons/guns/LaserGun.h"

namespace engine {
class AudioSource;
}

class SingGun : public Gun {
    ENGINE_COMPONENT(SingGun, Gun)
public:
    // Shares the beam gun's parameter record; the beam fields are not read.
    class Param : public LaserGun::Param {
        ENGINE_TYPE(Param, LaserGun::Param)
    public:
        std::vector<int32_t> SoundId;
        // Seconds a song plays; chance per press (0 to 1); seconds after a song before
        // another may start.
        float SongTime = 0;
        float Prob = 0;
        float Cd = 0;
    };

    void OnPreDestroy() override;
    void OnInit() override;
    void AlwaysUpdate() override;
    void PressFireBtnOnce() override;
    void ReleaseFireBtnOnce() override;

    engine::AudioSource* AudioSource() { return _audioSource.Get(); }
    bool CanRandom() const { return _canRandom; }

private:
    engine::Ref<engine::AudioSource> _audioSource;
    float _playedTime = 0;
    bool _canRandom = true;
};
