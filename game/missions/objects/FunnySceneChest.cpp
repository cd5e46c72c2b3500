/*
 * Spends a store of coins, one random handful per hit, until none are left. OnHit calls DropCoin
 * first and PlayAnimation second, because the animation is chosen by the totalCoin that DropCoin
 * leaves behind. If DropCoin cannot drop anything it leaves totalCoin alone, so the chest still
 * shows its ordinary hit and can pay out on a later one.
 */
#include "game/missions/objects/FunnySceneChest.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/entities/CommonSlotBind.h"
#include "game/config/G.h"
#include "game/missions/Mission.h"
#include "game/missions/drops/DropItemChunkStreamer.h"
#include "game/missions/drops/DropItemData.h"
#include "game/presentation/Sound.h"
#include "game/ui/battle/UiHurtNumberX.h"

ENGINE_REGISTER_COMPONENT(FunnySceneChest) {
    r.Field("totalCoin", &FunnySceneChest::totalCoin).Field("Effect", &FunnySceneChest::Effect);
}

namespace {
// Gold coins: one coin per record.
constexpr int32_t GoldItemId = 1;
constexpr int32_t MaxCoinsPerHit = 5;
constexpr float CoinYaw = 45.0f;
}  // namespace

void FunnySceneChest::OnCreate() {
    HOTFIX(FunnySceneChest, OnCreate);
    FunnySceneObject::OnCreate();
    if (engine::GameObject* effect = Effect.Get()) effect->SetActive(true);
}

void FunnySceneChest::OnHit(FracturedChunk* hitChunk, const engine::Vector3& pos, int32_t hurt,
                            engine::Transform* attackerTransfom, EBreakForceType forceType, bool banHitEffect) {
    HOTFIX(FunnySceneChest, OnHit, hitChunk, pos, hurt, attackerTransfom, forceType, banHitEffect);
    // An empty chest stops here, so the break animation and its sound cannot be triggered a second
    // time.
    if (totalCoin <= 0) return;
    DropCoin();
    PlayAnimation();
}

void FunnySceneChest::DropCoin() {
    HOTFIX(FunnySceneChest, DropCoin);
    Mission* mission = Mission::ActiveMission();
    CommonSlotBind* slots = GetComponent<CommonSlotBind>();
    engine::Transform* center = slots ? slots->Center.Get() : nullptr;
    if (!mission || !center) {
        // Coins dropped outside a mission or from nowhere would be lost: keep them.
        engine::Log::Errorf("FunnySceneChest {}: {}, no coins dropped", Name(),
                            mission ? "no Center slot" : "no active mission");
        return;
    }
    // The upper bound of the draw is exclusive, hence the + 1. With 3 coins left, a draw of 5 is
    // cut to 3 and empties the chest; a draw of 2 leaves 1.
    const int32_t n = std::min(totalCoin, engine::Random::Range(1, MaxCoinsPerHit + 1));
    const engine::Vector3 at = center->Position() + engine::Vector3::Up * 0.5f;
    for (int32_t i = 0; i < n; ++i) {
        auto data = DropItemData::NewDropData(GoldItemId, at, 1, 1, CoinYaw);
        if (data) mission->DropItemStreamer()->EnterChunk(data);
    }
    // Subtracted only after the early return above, so a failed drop costs no coins.
    totalCoin -= n;
    std::string text = G::R("宝箱掉落金币+{0}");
    // The 3 is the length of the placeholder "{0}"; a text without it is shown unchanged.
    if (const size_t p = text.find("{0}"); p != std::string::npos) text.replace(p, 3, std::to_string(n));
    UiHurtNumberX::CreateBuffTips(GamePlayer::ActiveCharacter(), text, engine::Color::Yellow, 0, 0);
}

void FunnySceneChest::PlayAnimation() {
    HOTFIX(FunnySceneChest, PlayAnimation);
    engine::Animator* anim = animator.Get();
    if (totalCoin > 0) {
        if (anim) anim->Play("hit");
        return;
    }
    Sound::PlayUIAudioOneShot(UISoundId::ChestExplosion);
    if (anim) anim->Play("die");
    if (engine::GameObject* effect = Effect.Get()) effect->SetActive(false);
}
