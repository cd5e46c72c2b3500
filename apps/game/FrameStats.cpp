/*
 * Measures one frame between Begin and End and prints it as one tab-separated line. Begin notes
 * the wall clock, the thread's CPU clock and the allocation count; events raised by the game in
 * between count spawns or mark the fight as ended; End takes the differences and compares the
 * scene and fight with those kept from the previous End. The open file and the two listeners
 * belong together: Open sets up both, Close undoes both.
 */
#include "apps/game/FrameStats.h"

#include <ctime>

#include "apps/game/AllocCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/boot/GameScene.h"
#include "game/kernel/GameEventName.h"
#include "game/missions/Mission.h"

namespace {
// The calling thread's CPU time in microseconds.
int64_t ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Widened to 64 bits before the multiplication: 2 s and 5,000,000 ns give 2,005,000.
    return int64_t{t.tv_sec} * 1000000 + t.tv_nsec / 1000;
}
}  // namespace

FrameStats::~FrameStats() { Close(); }

bool FrameStats::Open(const std::string& path) {
    Close();
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        engine::Log::Errorf("game: cannot write the frame stats {}", path);
        return false;
    }
    std::fputs("frame\tus\tcpu_us\tallocs\tload\tspawn\tfight\n", file_);
    GameEventCenter::AddListener(GameEventName::MonsterCreate,
                                 GameEventCenter::EventListener(this, &FrameStats::OnMonsterCreate));
    GameEventCenter::AddListener(GameEventName::ShowMissionEndUI,
                                 GameEventCenter::EventListener(this, &FrameStats::OnMissionEnd));
    return true;
}

void FrameStats::Close() {
    // A second Close, such as the destructor's after an explicit one, stops here, so the file is
    // closed once.
    if (!file_) return;
    GameEventCenter::RemoveListener(GameEventName::MonsterCreate,
                                    GameEventCenter::EventListener(this, &FrameStats::OnMonsterCreate));
    GameEventCenter::RemoveListener(GameEventName::ShowMissionEndUI,
                                    GameEventCenter::EventListener(this, &FrameStats::OnMissionEnd));
    std::fclose(file_);
    file_ = nullptr;
}

void FrameStats::Begin() {
    if (!file_) return;
    spawns_ = 0;
    allocsAtStart_ = AllocCounter::Count();
    cpuAtStart_ = ThreadCpuMicros();
    start_ = std::chrono::steady_clock::now();
}

void FrameStats::End(long frame) {
    if (!file_) return;
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
    const int64_t cpu = ThreadCpuMicros() - cpuAtStart_;
    const uint64_t allocs = AllocCounter::Count() - allocsAtStart_;
    engine::Scene* scene = engine::Scenes::Active();
    GameScene* gameScene = GameScene::ActiveScene();
    const bool sceneChanged = scene != scene_ || gameScene != gameScene_;
    // Cleared before InFight reads it, or a new scene would inherit the old one's end screen.
    if (sceneChanged) ended_ = false;
    const bool fight = InFight();
    // In one scene, fight values of 0, 0, 1, 1 make only the third frame a load.
    const bool load = sceneChanged || (fight && !fight_);
    scene_ = scene;
    gameScene_ = gameScene;
    fight_ = fight;
    std::fprintf(file_, "%ld\t%lld\t%lld\t%llu\t%d\t%d\t%d\n", frame, static_cast<long long>(micros),
                 static_cast<long long>(cpu), static_cast<unsigned long long>(allocs), load ? 1 : 0, spawns_,
                 fight ? 1 : 0);
}

void FrameStats::OnMonsterCreate(const EventArg&) { ++spawns_; }

// Holds until End sees another scene.
void FrameStats::OnMissionEnd(const EventArg&) { ended_ = true; }

bool FrameStats::InFight() const {
    const Mission* mission = Mission::ActiveMission();
    // A mission reads unfinished until its scene is left: its win ends the fight.
    return Mission::InitFinish && mission && !mission->MissionFinished() && !Mission::IsMainCity() &&
           mission->SucceededAt.empty() && !ended_;
}
