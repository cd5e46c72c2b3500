/*
 * Keeps the rules of the box-shooting run in static state: hearts, score, combo and the table row.
 * OnStartMission resets that state and records the play time; hits and misses then change score,
 * combo and hearts, and the last heart lost kills the hero. OnGameOver turns the score into
 * debris, handed out after the end screen. The record in the player's profile holds the best score
 * and the last play time, from which the daily limit is worked out.
 */
#include "game/modes/BoxShootModeMgr.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/script/Hotfix.h"
#include "fmt/format.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/kernel/TimeUtility.h"
#include "game/missions/Mission.h"
#include "game/modes/StreetDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/modes/UIBoxShootEnd.h"
#include "game/ui/shop/UiRewardView.h"

namespace {

constexpr int32_t DebrisItemId = 32;
constexpr int32_t HurtBoxId = 505;
constexpr int32_t DaySeconds = 86400;
// The mission-save slot whose battle count opens the mode.
constexpr int32_t UnlockMissionSlot = 6;
// The time a score-box hit leaves the player to hit the next one before the combo drops to 0.
constexpr float ComboSeconds = 2.0f;

}  // namespace

// The record is created in the profile on first use. Without a profile the callers share a
// detached one, so what they write there does not reach the profile.
ShootBoxData& BoxShootModeMgr::ShootBoxData() {
    HOTFIX_STATIC(BoxShootModeMgr, ShootBoxData);
    PlayerData* profile = PlayerDataMgr::Data();
    if (!profile) return _detached;
    if (!profile->ShootBoxData) profile->ShootBoxData.emplace();
    return *profile->ShootBoxData;
}

const BoxShootDeploy* BoxShootModeMgr::Deploy() {
    HOTFIX_STATIC(BoxShootModeMgr, Deploy);
    // A missing row is not remembered: each later call looks again and logs again, and callers
    // must handle null.
    if (!_boxShootDeploy) {
        _boxShootDeploy = TableMgr::GetDeploy<BoxShootDeploy>(1);
        if (!_boxShootDeploy) Dbg::LogError("boxShoot.tab has no row 1");
    }
    return _boxShootDeploy;
}

void BoxShootModeMgr::OnStartMission() {
    HOTFIX_STATIC(BoxShootModeMgr, OnStartMission);
    HeartNum = 3;
    _score = 0;
    Score = 0;
    Combo = 0;
    ComboCountDown = 0;
    // Drops the cached pointer so that each run fetches the row afresh.
    _boxShootDeploy = nullptr;
    Deploy();
    // The day's run is used up as soon as it starts, whatever its end: saved at once so a
    // crash mid-run does not give it back.
    ShootBoxData().latestPlayTime = TimeUtility::ServerTimeStamp();
    PlayerDataMgr::SavePlayerData();
}

void BoxShootModeMgr::AddScore(float points) {
    HOTFIX_STATIC(BoxShootModeMgr, AddScore, points);
    // The exact sum keeps its fractions and only the shown score is cut: two hits of 0.5 give 1,
    // where cutting each hit first would give 0.
    _score += points;
    Score = static_cast<int32_t>(_score);
}

void BoxShootModeMgr::OnBoxHit(int32_t boxId) {
    HOTFIX_STATIC(BoxShootModeMgr, OnBoxHit, boxId);
    // Raised before scoring, because the score is multiplied by Combo: the first hit counts as 1
    // and not as 0.
    ++Combo;
    if (IsScoreBox(boxId)) {
        StartComboCountDown();
        const BoxShootDeploy* row = Deploy();
        if (!row) return;
        // Score boxes have consecutive ids, so the offset from the first one picks the column:
        // FirstScoreBoxId + 2 takes box3Score. The IsScoreBox test above keeps the index within
        // these four.
        const int32_t base[] = {row->box1Score, row->box2Score, row->box3Score, row->box4Score};
        AddScore(CalculateScore(static_cast<float>(base[boxId - FirstScoreBoxId])));
    } else if (boxId == HurtBoxId) {
        LoseHeart();
    }
}

void BoxShootModeMgr::OnBoxMissed(int32_t boxId) {
    HOTFIX_STATIC(BoxShootModeMgr, OnBoxMissed, boxId);
    // Letting any other box go by costs neither the combo nor a heart.
    if (!IsScoreBox(boxId)) return;
    Combo = 0;
    LoseHeart();
}

void BoxShootModeMgr::LoseHeart() {
    HOTFIX_STATIC(BoxShootModeMgr, LoseHeart);
    GameEventCenter::Send(GameEventName::LocalCharacterHurtInBoxShoot);
    // Stops at 0, so further losses cannot make the count negative.
    if (HeartNum > 0) --HeartNum;
    if (HeartNum > 0) return;
    // The death step itself ignores a hero who is already dying.
    if (Creature* hero = GamePlayer::ActiveCharacter()) hero->HitMgr()->DirectDie(EDamageType::None, false);
}

void BoxShootModeMgr::StartComboCountDown() {
    HOTFIX_STATIC(BoxShootModeMgr, StartComboCountDown);
    // The previous countdown has to go first; left running, its completion would clear the combo
    // in the middle of the new two seconds.
    KillTweener();
    ComboCountDown = ComboSeconds;
    // The linear run from 2 to 0 over 2 seconds makes ComboCountDown the seconds left; reaching
    // the end breaks the combo.
    _countDownTweener = engine::Tweens::To([] { return ComboCountDown; }, [](float v) { ComboCountDown = v; }, 0.0f,
                                           ComboSeconds)
                            .SetEase(engine::Ease::Linear)
                            .OnComplete([] {
                                Combo = 0;
                                _countDownTweener = {};
                            });
}

void BoxShootModeMgr::KillTweener() {
    HOTFIX_STATIC(BoxShootModeMgr, KillTweener);
    _countDownTweener.Kill(false);
    _countDownTweener = {};
}

float BoxShootModeMgr::CalculateScore(float baseScore) {
    HOTFIX_STATIC(BoxShootModeMgr, CalculateScore, baseScore);
    float factor = 1;
    if (const BoxShootDeploy* row = Deploy()) {
        // Thresholds must ascend, since the loop stops at the first one not reached. With combo
        // {5, 10} and comboFactor {1.5, 2}, a Combo of 7 takes 1.5, and a base of 10 scores 1.5 *
        // 7 * 10 = 105. Below the first threshold the factor is 1, and a threshold without a
        // matching factor keeps the previous one.
        for (size_t i = 0; i < row->combo.size() && Combo >= row->combo[i]; ++i)
            if (i < row->comboFactor.size()) factor = row->comboFactor[i];
    }
    const float result = factor * static_cast<float>(Combo) * baseScore;
    Dbg::LogWarning(fmt::format("连击数：{0} | 系数：{1} | 得分：{2}", Combo, factor, result));
    return result;
}

void BoxShootModeMgr::OnRevive() {
    HOTFIX_STATIC(BoxShootModeMgr, OnRevive);
    // Only the hearts come back; score and combo are left as they were.
    HeartNum = 3;
}

void BoxShootModeMgr::OnGameOver() {
    HOTFIX_STATIC(BoxShootModeMgr, OnGameOver);
    const BoxShootDeploy* row = Deploy();
    int64_t debris = 1;
    // Whole-number division plus one, so even a score of 0 pays: at 100 points per debris, 250
    // gives 2 + 1 = 3.
    if (row && row->scoreForDebris > 0) debris = Score / row->scoreForDebris + 1;
    else Dbg::LogError("boxShoot.tab row 1 needs scoreForDebris above 0: the run pays one debris");
    std::vector<ItemIconData> rewards;
    rewards.push_back(ItemIconData{DebrisItemId, debris, nullptr, false});
    ::ShootBoxData& record = ShootBoxData();
    // Written and saved only when beaten; an equal score changes nothing.
    if (Score > record.bestScore) {
        record.bestScore = Score;
        PlayerDataMgr::SavePlayerData();
    }
    // The screen gets its own copy, as the callback still needs the list for the actual payout.
    std::vector<ItemIconData> shown = rewards;
    // Nothing is given yet: the items are added by the inner callback, which is handed to the
    // return to the city, or runs at once when no mission is active.
    UIBoxShootEnd::Show(false, std::move(shown), [rewards]() mutable {
        auto arrived = [rewards]() mutable {
            if (rewards.empty()) return;
            // The reward view opens only when AddItems returns a list, and shows that list instead
            // of the one requested.
            if (std::optional<std::vector<ItemIconData>> given = ItemMgr::AddItems(&rewards, "boxShootGoldenDebris"))
                UiRewardView::Show(*given, true, nullptr);
        };
        if (Mission* mission = Mission::ActiveMission()) mission->BackToCity(std::move(arrived));
        else arrived();
    });
}

void BoxShootModeMgr::OnVictory() {
    HOTFIX_STATIC(BoxShootModeMgr, OnVictory);
    Dbg::LogWarning("胜利！");
}

bool BoxShootModeMgr::CheckCanPlay() {
    HOTFIX_STATIC(BoxShootModeMgr, CheckCanPlay);
    // Over 86399 means a full 86400 seconds must have passed, the same moment at which
    // GetPlayCountDown reaches 0. The subtraction is done in 64 bits so it cannot overflow a
    // 32-bit time.
    return int64_t{TimeUtility::ServerTimeStamp()} - ShootBoxData().latestPlayTime > DaySeconds - 1;
}

int32_t BoxShootModeMgr::GetPlayCountDown() {
    HOTFIX_STATIC(BoxShootModeMgr, GetPlayCountDown);
    // A run started 1000 seconds ago leaves 85400; once the day is over the value turns negative
    // and is reported as 0.
    const int64_t left = int64_t{ShootBoxData().latestPlayTime} + DaySeconds - TimeUtility::ServerTimeStamp();
    return left > 0 ? static_cast<int32_t>(left) : 0;
}

bool BoxShootModeMgr::IsModeUnlocked() {
    HOTFIX_STATIC(BoxShootModeMgr, IsModeUnlocked);
    const BoxShootDeploy* row = Deploy();
    // The debug switch wins even when the table row is missing.
    if (debugUnlock) return true;
    if (!row) return false;
    // Both are required: the street reached and at least one battle counted in the slot.
    return StreetDataMgr::GetCurrentStreetId() >= row->unlockStreetID &&
           PlayerDataMgr::GetBattleCount(UnlockMissionSlot) > 0;
}
