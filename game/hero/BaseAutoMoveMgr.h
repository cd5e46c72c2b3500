#pragma once
// The base of every humanoid's path follower: the hero's CharacterAutoMoveMgr and the
// enemies' follower derive from it. IHuman exposes a humanoid's follower through it.
//
//   if (human->BaseAutoMoveMgr()->CanAutoEnterCover()) cover->EnterCover(human, side);

#include <cstdint>

#include "engine/nav/Seeker.h"

class BaseAutoMoveMgr {
public:
    virtual ~BaseAutoMoveMgr() = default;

    // Whether the cover may take the humanoid by itself now: the base allows it while
    // no path walk is under way.
    virtual bool CanAutoEnterCover();

    // A path walk is under way.
    bool AutoMoving = false;
    // A path search was asked for and its answer has not come.
    bool WaitingForPath() const { return _pathRequestId != 0; }

protected:
    // Takes a search's answer only when it is the latest request's (then no answer is
    // awaited any more); any other, or one after a stop, is stale.
    bool TakeLatestAnswer(const engine::NavPathPtr& path);

    // The latest search's id; 0 while none is awaited.
    uint32_t _pathRequestId = 0;
};
