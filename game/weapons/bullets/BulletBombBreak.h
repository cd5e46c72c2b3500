#pragma once
// The destructible-chunk step of the sticking and physics bullets' explosions: every
// destructible object within the row's bombRange of the bullet takes a hit at the bullet's
// position, with (1 + f) * BreakForce (f: the master's break-force hooks when the
// bullet's damage type may set them off), and the master's cover hooks hear it.

class BaseBullet;

class BulletBombBreak {
public:
    // Nothing without a master creature (the chunks name the attacker).
    static void BreakChunks(BaseBullet* bullet);
};
