#pragma once
// The hero service: which heroes the player owns, which streets have their hero unlocked,
// the battle hero, the skins not viewed yet (all in the profile's HeroData), and a cache
// of every role row's attributes and combat power after its main-city passives.
//
//   HeroDataMgr::Init();                          // builds the cache (two passes)
//   AttrData a = HeroDataMgr::GetAttrData();      // the battle hero's flat attributes
//   HeroDataMgr::UnlockHero(1002);                // a skin becomes owned
//
// Main thread only. Failures are logged and refused with no change.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/passives/PassivitySkill.h"
#include "game/config/DeployBehaviours.h"
#include "game/progress/HeroData.h"

class RoleDeploy;
class PassivitySkillDeploy;

class HeroDataMgr {
public:
    // One passive skill of a hero with its level.
    class PasivityInfo {
    public:
        int32_t HeroId = 0;
        int32_t level = 0;
        PassivitySkillDeploy* Deploy = nullptr;
    };

    // The computed record of one role row (not saved).
    class HeroInfo {
    public:
        explicit HeroInfo(RoleDeploy* deploy);

        void Refresh();
        void RefreshPassivity();
        void RefreshProps();

        int32_t HeroId = 0;
        RoleDeploy* Deploy = nullptr;
        int64_t Atk = 0;
        int64_t Hp = 0;
        int64_t Reduce = 0;
        float AtkPercent = 0;
        float HpPercent = 0;
        float ReducePercent = 0;
        int64_t FightNumber = 0;
        ::PassivityAttrData PassivityAttrData;
        std::vector<PasivityInfo> PassivityList;
    };

    // The profile's record, created (street list [1]) when missing; null without a profile.
    static HeroData* Data();
    static std::vector<HeroDataInfo>* UnlockHeros();
    static std::vector<int32_t>* StreetsOfUnlockedHeroes();

    static void Init();
    static void RefreshAllCacheHero();
    static HeroInfo* GetHeroInfoById(int32_t heroId);
    static PassivityAttrData GetHeroPassivityAttr(int32_t heroId);
    static AttrData GetAttrData();
    static AttrPercentData GetAttrPercentData();

    static HeroDataInfo* GetHeroDataById(int32_t heroId);
    static bool CheckCanUnlock(int32_t heroId);
    static void UnlockHero(int32_t heroId);
    static void RecordStreetOfUnlockedHero(int32_t heroID);
    static bool CheckHeroUnlocked(int32_t heroID);
    static void TryUnlockHeroByStreetProgress(int32_t streetID);
    static bool SelectCurEquipHero(int32_t heroId);
    static int32_t GetCurEquipHero();
    static void ChangeHero(int32_t streetId, int32_t heroId);
    static void CheckNewSkinAdded();
    static bool HaveUncheckedSkin(int32_t streetID);
    static bool IsUncheckedSkin(int32_t heroID);
    static void SetSkinNeedCheckFalse(int32_t heroID);

    // Hero id -> cached record, in id order.
    static inline std::map<int32_t, std::unique_ptr<HeroInfo>> HeroList;

    // An empty cache, not built (tests).
    static void ResetForTesting();

private:
    static inline bool _inited = false;
};
