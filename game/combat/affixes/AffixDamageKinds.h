#pragma once
// The affix kinds that change how the hero's hits deal damage: extra damage, critical
// hits, extra bullets, explosions, instant kills and summoned area objects.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/combat/affixes/BattleWord.h"

// Bonus damage and a changed muzzle flash for the first shots of a full clip.
class Word_AddDamage_ClipTopCount : public BattleWord {
    ENGINE_TYPE(Word_AddDamage_ClipTopCount, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        int32_t TopCount = 0;
        float DamageFactor = 0;
        std::string ChangeMuzzle;
    };
    float GetGunBulletFactor(Gun* gun) override;
    std::string OnCheckChangeMuzzle(Gun* gun) override;
};

// Extra damage on zombies.
class Word_AddDamage_Zombie : public BattleWord {
    ENGINE_TYPE(Word_AddDamage_Zombie, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float AddFactor = 0;
    };
    int64_t OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) override;
};

// A higher head damage factor for the gun (Radius and Effect are read and unused).
class Word_AddHeadDamage : public BattleWord {
    ENGINE_TYPE(Word_AddHeadDamage, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float DamageFactor = 0;
        float Radius = 0;
        std::string Effect;
    };
    float OnCalcGunHeadDamageFactor(Gun* gun) override;
};

// An explosion at every bullet hit, sparing the creature hit.
class Word_BulletHit_Explosion : public BattleWord {
    ENGINE_TYPE(Word_BulletHit_Explosion, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float DamageFactor = 0;
        float Radius = 0;
        std::string Effect;
    };
    void AfterBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature, const BulletHitInfo* hitInfo) override;
};

// The affix critical hit: rate, damage factor and the icon of its number.
class Word_CirtDamage : public BattleWord {
    ENGINE_TYPE(Word_CirtDamage, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float Prob = 0;
        float DamageFactor = 0;
    };
    float OnCalcWordCritRate() override;
    float OnCalcWordCirtDamageFactor() override;
    int32_t OnGetWordCirtItemId() override;
};

// Extra damage on targets carrying a buff.
class Word_EnemyHasBuff_AddDamage : public BattleWord {
    ENGINE_TYPE(Word_EnemyHasBuff_AddDamage, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        int32_t BuffId = 0;
        float DamageFactor = 0;
    };
    int64_t OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) override;
};

// One extra bullet after the first shot of a full clip.
class Word_ExtraBullet_FirstShoot : public BattleWord {
    ENGINE_TYPE(Word_ExtraBullet_FirstShoot, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        int32_t BulletId = 0;
        float DamageFactor = 0;
    };
    void OnShoot(Gun* gun) override;
};

// Sometimes, extra damage by the hero's full hit points.
class Word_ExtraDamage_HpMaxPercent : public BattleWord {
    ENGINE_TYPE(Word_ExtraDamage_HpMaxPercent, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float Prob = 0;
        float DamageFactor = 0;
    };
    void AfterMakeDamage(Creature* beHitter, DamageParam* damageParam) override;
};

// An explosion at every head hit, sparing the creature hit.
class Word_FireDesertEagle_Explosion : public BattleWord {
    ENGINE_TYPE(Word_FireDesertEagle_Explosion, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float DamageFactor = 0;
        float Radius = 0;
        std::string Effect;
    };
    void AfterBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature, const BulletHitInfo* hitInfo) override;
};

// An area object on the ground where a head shot (or the head-shot explosion) kills.
class Word_FireDesertEagle_SummonDoodad : public BattleWord {
    ENGINE_TYPE(Word_FireDesertEagle_SummonDoodad, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float DamageFactor = 0;
        int32_t Doodad = 0;
    };
    void AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) override;
    void SummonDooad(const engine::Vector3& pos);
};

// A head hit of the electric sniper keeps its charge (the three fields are read and unused).
class Word_HitHead_KeepRecharge : public BattleWord {
    ENGINE_TYPE(Word_HitHead_KeepRecharge, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float DamageFactor = 0;
        float Radius = 0;
        std::string Effect;
    };
    void AfterBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature, const BulletHitInfo* hitInfo) override;
};

// A buff on the target of a hit (NeedHitHead 0: any hit, 1: head hits, else never).
class Word_Hit_AddBuffEnemy : public BattleWord {
    ENGINE_TYPE(Word_Hit_AddBuffEnemy, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        int32_t NeedHitHead = 0;
        int32_t BuffId = 0;
        float Prob = 1;
    };
    void AfterMakeDamage(Creature* beHitter, DamageParam* damageParam) override;
};

// Sometimes, extra damage by the target's current hit points, with a hit reaction.
class Word_HpPercent_Damage : public BattleWord {
    ENGINE_TYPE(Word_HpPercent_Damage, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float Prob = 0;
        float DamageFactor = 0;
        int32_t HitId = 0;
    };
    void AfterMakeDamage(Creature* beHitter, DamageParam* damageParam) override;
};

// Sometimes, an instant kill of a weakened enemy that is no boss.
class Word_HpPercent_Kill : public BattleWord {
    ENGINE_TYPE(Word_HpPercent_Kill, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float Prob = 0;
        float LessHpPercent = 0;
        std::string Effect = "effect/explode/baozha_dianji01.prefab";
    };
    void BeforeMakeDamage(Creature* beHitter, DamageParam* damageParam) override;
};

// An explosion at the laser's end when its heat peaks.
class Word_LaserGun_HotExplosion : public BattleWord {
    ENGINE_TYPE(Word_LaserGun_HotExplosion, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float DamageFactor = 0;
        float Radius = 0;
        std::string Effect;
    };
    void OnLaserGunHotClipMax(LaserGun* gun) override;
};
