#pragma once
// A buff whose effect object counts the frames and deaths its manager passes on, listed on
// a creature's buff manager while the probe lives (it leaves the list when it goes, so the
// manager never recycles it).
//
//   BuffProbe probe(*hero->BuffMgr());
//   kit.Step(3);
//   EXPECT_EQ(probe.Updates(), 3);

#include <algorithm>
#include <cstdint>

#include "game/buffs/Buff.h"
#include "game/buffs/BuffAttr.h"
#include "game/buffs/BuffMgr.h"

class BuffProbe {
public:
    explicit BuffProbe(BuffMgr& mgr) : _mgr(mgr) {
        _buff.BuffAttr = &_attr;  // no duration: the buff never finishes on its own
        _mgr.BuffList.push_back(&_buff);
    }
    ~BuffProbe() {
        auto found = std::find(_mgr.BuffList.begin(), _mgr.BuffList.end(), &_buff);
        if (found != _mgr.BuffList.end()) _mgr.BuffList.erase(found);
    }
    BuffProbe(const BuffProbe&) = delete;
    BuffProbe& operator=(const BuffProbe&) = delete;

    int32_t Updates() const { return _attr.updates; }
    int32_t Deaths() const { return _attr.deaths; }

private:
    struct CountingAttr : BuffAttr {
        int32_t updates = 0;
        int32_t deaths = 0;
        void OnUpdate() override { ++updates; }
        void OnEnterDie() override { ++deaths; }
    };
    BuffMgr& _mgr;
    CountingAttr _attr;
    Buff _buff;
};
