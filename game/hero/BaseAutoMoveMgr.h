#pragma once
// The base of every humanoid's path follower: the hero's CharacterAutoMoveMgr and the
// enemies' follower derive from it. IHuman exposes a humanoid's follower through it.
//
//   if (human->BaseAutoMoveMgr()->CanAutoEnterCover()) cover->EnterCover(human, side);

class BaseAutoMoveMgr {
public:
    virtual ~BaseAutoMoveMgr() = default;

    // Whether the cover may take the humanoid by itself now: the base allows it while
    // no path walk is under way.
    virtual bool CanAutoEnterCover();

    // A path walk is under way.
    bool AutoMoving = false;
};
