#pragma once
// The affix kinds that keep the hero alive, put buffs on it, change how its guns load and
// reload, and raise the gold of a mission.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/combat/affixes/BattleWord.h"

// A buff on the hero while the item is equipped.
class Word_AddBuff : public BattleWord {
    ENGINE_TYPE(Word_AddBuff, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        int32_t BuffId = 0;
    };
    void OnEquip() override;
    void OnUnEquip() override;
};

// More gold from the mission's drops.
class Word_AddGold : public BattleWord {
    ENGINE_TYPE(Word_AddGold, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float AddFactor = 0;
    };
    float OnCalcMissionGoldDrop() override;
};

// Higher maximum hit points while the item is equipped.
class Word_AddHpMax : public BattleWord {
    ENGINE_TYPE(Word_AddHpMax, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float HpMaxFactor = 0;
    };
    void OnEquip() override;
    void OnUnEquip() override;
    void AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) override;
    void AddMaxHp();
    void ResetMaxHp();
};

// A buff on the hero after a heavy hit, at most once per Cd seconds.
class Word_BigHurt_AddBuff : public BattleWord {
    ENGINE_TYPE(Word_BigHurt_AddBuff, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float HurtHpPercent = 0;
        float Cd = 0;
        int32_t BuffId = 0;
    };
    void OnHurt(int64_t hurtValue) override;

private:
    float _nextValidTime = 0;
};

// A heal on bullet hits (NeedHitHead 0: any hit, 1: head hits, else never).
class Word_CureHp : public BattleWord {
    ENGINE_TYPE(Word_CureHp, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float CurePercent = 0;
        float NeedHitHead = 0;
    };
    void AfterBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature, const BulletHitInfo* hitInfo) override;
};

// The first-person two-gun display while the item is equipped.
class Word_DoubleGun : public BattleWord {
    ENGINE_TYPE(Word_DoubleGun, BattleWord)
public:
    void OnEquip() override;
    void OnUnEquip() override;
};

// A buff on the hero after a head-shot kill.
class Word_HeadKill_AddBuff : public BattleWord {
    ENGINE_TYPE(Word_HeadKill_AddBuff, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        int32_t BuffId = 0;
    };
    void AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) override;
};

// Bullets back into the held gun's clip after a head-shot kill.
class Word_HeadKill_AddBullet : public BattleWord {
    ENGINE_TYPE(Word_HeadKill_AddBullet, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        int32_t Min = 0;
        int32_t Max = 0;
    };
    void AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) override;
};

// Layers of a buff on the hero when it hits (NeedHitHead 0: any hit, 1: head hits, else never).
class Word_Hit_AddBuffSelf : public BattleWord {
    ENGINE_TYPE(Word_Hit_AddBuffSelf, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        int32_t NeedHitHead = 0;
        int32_t BuffId = 0;
        float Prob = 1;
        int32_t AddLayerCount = 1;
    };
    void AfterMakeDamage(Creature* beHitter, DamageParam* damageParam) override;
};

// Maximum hit points growing with each kill up to a limit, undone at unequip.
class Word_Kill_AddHpMax : public BattleWord {
    ENGINE_TYPE(Word_Kill_AddHpMax, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float LimitFactor = 0;
        float KillFactor = 0;
    };
    void AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) override;
    void OnUnEquip() override;
    void ResetMaxHp();

private:
    float _currAddFactor = 0;
};

// A buff on the hero while its hit points are low.
class Word_LessHpPercent_AddBuff : public BattleWord {
    ENGINE_TYPE(Word_LessHpPercent_AddBuff, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float HpPercent = 0;
        int32_t BuffId = 0;
    };
    void OnHpChange(Creature* master, float currHp, float fullHp) override;

private:
    bool _inLowHp = false;
};

// Faster manual reloads.
class Word_ManualReloadSpeed : public BattleWord {
    ENGINE_TYPE(Word_ManualReloadSpeed, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float AddFactor = 0;
    };
    float OnCalcReloadSpeedFactor(GunType gunType, bool manual) override;
};

// Sometimes a shot costs no bullets (never beyond a full clip).
class Word_NoBulletCost : public BattleWord {
    ENGINE_TYPE(Word_NoBulletCost, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float Prob = 0;
    };
    void OnBeforeShoot(Gun* gun) override;
};

// A heal every Interval seconds while the hero is hurt and not aiming.
class Word_NotAiming_CureHp : public BattleWord {
    ENGINE_TYPE(Word_NotAiming_CureHp, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float CureHpPercent = 0;
        float Interval = 0;
    };
    void OnUpdate() override;

private:
    float _nextCureTime = 0;
};

// A reload throws the gun, which explodes.
class Word_Reload_ThrowGun : public BattleWord {
    ENGINE_TYPE(Word_Reload_ThrowGun, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float DamageFactor = 0;
        float Radius = 0;
    };
    bool OnCheckReloadThorwGun(float& outDamageFactor, float& radius) override;
};

// Sometimes one free shot per reload (even beyond a full clip).
class Word_ShotGunExtraShoot : public BattleWord {
    ENGINE_TYPE(Word_ShotGunExtraShoot, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float Prob = 0;
    };
    void OnBeforeShoot(Gun* gun) override;
    void OnReloadFinish(Gun* gun) override;

private:
    bool _canAddBullet = true;
};

// Sometimes a bullet hit heals the hero by a share of its damage.
class Word_SuckBlood : public BattleWord {
    ENGINE_TYPE(Word_SuckBlood, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float Prob = 0;
        float Percent = 0;
    };
    void AfterMakeDamage(Creature* beHitter, DamageParam* damageParam) override;
};

// A rescue from death once per Cd seconds, invulnerable for InvincibleSec after it.
class Word_Undead_AddBuff : public BattleWord {
    ENGINE_TYPE(Word_Undead_AddBuff, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        float InvincibleSec = 0;
        std::vector<int32_t> BuffId;
        float Cd = 0;
        int32_t SoundId = 0;
    };
    bool OnCheckUnDead() override;
    bool BeforeHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                     EDamageType damageType) override;
    void OnUpdate() override;
    void DoUnDead();

private:
    bool _canUndead = true;
    float _prevUnDeadTime = 0;
};

// A buff on the hero at the start of each wave.
class Word_WaveStart_AddBuff : public BattleWord {
    ENGINE_TYPE(Word_WaveStart_AddBuff, BattleWord)
public:
    class Param : public BattleWord::Param {
        ENGINE_TYPE(Param, BattleWord::Param)
    public:
        int32_t BuffId = 0;
    };
    void OnWaveStart(int32_t waveId) override;
};
