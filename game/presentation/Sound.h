#pragma once
// The game's one audio service. Creatures, guns, bullets and effects play sounds on 3D
// sources of their own; views play interface sounds on one shared source; the mission and
// the views start music and ambient loops on three channels whose objects outlive scene
// changes. Every sound is a row of "battle/sound/sound" (resource path, row volume); loaded
// clips are cached by path until the scene flow empties the cache.
//
//   Sound::PlayAudioOneShot(source, 10);          // at most once per 0.05 s per id
//   Sound::PlayMusic(1102);                        // cuts what the channel played
//   Sound::PlayUiAudioOneShot(14);                 // at most once per 3 frames per id
//
// Channel starts and stops are immediate: fade arguments are accepted and not used.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/config/SoundDeploy.h"
#include "game/config/TableT.h"
#include "game/kernel/Conditionable.h"

// Interface sound ids (rows of the sound table).
enum class UISoundId : int32_t {
    Empty = 0,
    MainBgm = 1102,
    DialogOpen = 11,
    DialogError = 12,
    YouDead = 13,
    BtnClick = 14,
    ZpStart = 15,
    ZpEnd = 16,
    CompressSuccess = 17,
    EquipLevelUpSuccess = 18,
    EquipLevelUpFail = 19,
    EquipChange_Gun = 20,
    EquipChange_Cloth = 21,
    EquipChange_Helmet = 22,
    EquipChange_Ornamennt = 23,
    RougeLikeBuffPanel_Show = 24,
    RougeLikeBuffPanel_Select = 25,
    UILuckyAngel_Show = 26,
    UILuckyDevil_Show = 27,
    UILuckyZhuanPan_Show = 28,
    UITryWeapon_Show = 29,
    UIBossWaveStart_Show = 38,
    UIMainCityEvent_Show = 39,
    HighReloadSuccess = 41,
    LowReloadSuccess = 42,
    ReloadFail = 43,
    UISeasonTaskFinished = 51,
    HeroLevelUp = 52,
    HeroUnlock = 53,
    ReadDead = 59,
    DeadHurt = 60,
    Voice_1 = 61,
    Voice_2 = 62,
    Voice_3 = 63,
    Voice_4 = 64,
    Voice_5 = 65,
    Voice_6 = 66,
    Voice_7 = 67,
    Voice_8 = 68,
    Voice_9 = 69,
    SkillCdOver = 81,
    HeadDie = 91,
    HeadHit = 92,
    button_click_01 = 94,
    button_on = 95,
    button_off = 96,
    Tips1 = 97,
    Tips2 = 98,
    openView = 99,
    numberChange = 100,
    getRewardsView = 10001,
    BalloonExplosion = 1093,
    BattleWin = 1201,
    FirstGame = 1206,
    ChestExplosion = 2502,
    GoldRewardLoop = 21001,
    PickUpGold = 21002,
    ItemReward = 21005,
    SellItem = 21007,
    BuyItem = 21008,
    ShakeBox = 21009,
    OpenBox = 21010,
    CloseView = 21012,
    ClickButtonCommon = 21014,
};
ENGINE_ENUM(UISoundId, Empty, MainBgm, DialogOpen, DialogError, YouDead, BtnClick, ZpStart, ZpEnd, CompressSuccess,
            EquipLevelUpSuccess, EquipLevelUpFail, EquipChange_Gun, EquipChange_Cloth, EquipChange_Helmet,
            EquipChange_Ornamennt, RougeLikeBuffPanel_Show, RougeLikeBuffPanel_Select, UILuckyAngel_Show,
            UILuckyDevil_Show, UILuckyZhuanPan_Show, UITryWeapon_Show, UIBossWaveStart_Show, UIMainCityEvent_Show,
            HighReloadSuccess, LowReloadSuccess, ReloadFail, UISeasonTaskFinished, HeroLevelUp, HeroUnlock, ReadDead,
            DeadHurt, Voice_1, Voice_2, Voice_3, Voice_4, Voice_5, Voice_6, Voice_7, Voice_8, Voice_9, SkillCdOver,
            HeadDie, HeadHit, button_click_01, button_on, button_off, Tips1, Tips2, openView, numberChange,
            getRewardsView, BalloonExplosion, BattleWin, FirstGame, ChestExplosion, GoldRewardLoop, PickUpGold,
            ItemReward, SellItem, BuyItem, ShakeBox, OpenBox, CloseView, ClickButtonCommon)

// A loaded clip with its row volume.
class SoundClip : public Conditionable {
    ENGINE_TYPE(SoundClip, Conditionable)
public:
    SoundClip() = default;
    SoundClip(std::shared_ptr<engine::AudioClip> c, float v) : clip(std::move(c)), volume(v) {}
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1.0f;
};

class Sound {
public:
    // One channel: its source (the object survives scene loads) and its clip's path.
    class MusicAudioSource {
    public:
        engine::Ref<engine::AudioSource> AudioSource;
        std::string Resources;
    };

    using SourceNotify = std::function<void(engine::AudioSource*)>;
    using ClipNotify = std::function<void(std::shared_ptr<engine::AudioClip>)>;
    using SoundClipNotify = std::function<void(std::shared_ptr<SoundClip>)>;
    using PlayCallBack = std::function<void()>;

    static constexpr int32_t UISoundLimitFrame = 3;

    // Volumes. The music volume rescales the music and environment channels at once; the
    // effect volume applies to sounds started afterwards.
    static float GlobalMusicVolume() { return _globalMusicVolume; }
    static void GlobalMusicVolume(float volume);
    static float GlobalAudioVolume() { return _globalAudioVolume; }
    static void GlobalAudioVolume(float volume);
    static void RefreshMusicVolume();
    static void CloseSound();
    static void OpenSound();

    // Audio sources.
    static engine::AudioSource* Create3DAudioSource(engine::GameObject* parent, float maxDistance = 50.0f,
                                                    bool useLinear = false);
    static engine::AudioSource* Create2DAudioSource(engine::GameObject* parent);
    static void Create2DAudioSource(const std::string& resource, float volume = 1.0f, SourceNotify notify = nullptr);
    static void CreateUiAudioSource();

    // Loading through the clip cache.
    static void Load(int32_t id, SoundClipNotify notify);
    static void Load(const std::string& resource, float volume = 1.0f, SoundClipNotify notify = nullptr);
    static void LoadSoundResource(const std::string& soundName, ClipNotify notify);
    static void LoadSoundResourceImpl(const std::string& soundName, ClipNotify notify);
    static void UnloadSoundAsset(engine::AudioSource* audioSource, int32_t soundId);
    static void ClearSoundCache();

    // Channels.
    static void PlayMusic(int32_t id, bool loop = true, float fade = 1.0f, const std::string& tag = "");
    static void PlayMusic(const std::string& resource, const char* name = nullptr, bool loop = true,
                          float volume = 1.0f, float fade = 1.0f);
    static void PlayMusic2(int32_t id, bool loop = true, float fade = 1.0f, const std::string& tag = "");
    static void PlayMusic2(const std::string& resource, const char* name = nullptr, bool loop = true,
                           float volume = 1.0f, float fade = 1.0f);
    static void PlayEnvironmentMusic(int32_t id, bool loop = true, float fade = 1.0f);
    static void PlayEnvironmentMusic(const std::string& resource, bool loop = true, float volume = 1.0f,
                                     float fade = 1.0f);
    static void StopMusic();
    static void FadeOutMusic(float fade = 1.0f);
    static void StopMusic2();
    static void StopEnvironmentMusic(float fade = 3.0f);
    static void PauseMusic(bool b);
    static void PauseMusic2(bool b);
    static int32_t CurrentMusicId() { return currentMusicId_; }

    // Loads the clips of these sound rows into the clip cache now (a gun's, while its owner is
    // set up), so that their first plays in a fight queue no load. A row without a clip is skipped.
    static void Warm(const std::vector<int32_t>& soundIds);
    // Sounds on a caller's source.
    static void PlayAudioOneShot(engine::AudioSource* audioSource, int32_t soundId, float volume = 1.0f);
    static void PlayAudioOneShot(engine::AudioSource* audioSource, const std::shared_ptr<engine::AudioClip>& clip,
                                 float volume = 1.0f, float gvolume = 1.0f);
    static void RLoadPlayAudioOneShot(const std::string& soundName, engine::AudioSource* audioSource,
                                      float volume = 1.0f, float gvolume = 1.0f);
    static void PlayAudio(engine::AudioSource* audioSource, int32_t soundId, bool bLoop = true,
                          PlayCallBack playCallBack = nullptr);
    static void LoadPlayAudio(int32_t id, engine::AudioSource* audioSource, bool bLoop, PlayCallBack playCallBack);
    static void LoadPlayAudio(const std::string& soundName, engine::AudioSource* audioSource, float volume, bool loop,
                              PlayCallBack playCallBack);
    static void RLoadPlayAudio(const std::string& soundName, engine::AudioSource* audioSource, float volume, bool loop,
                               PlayCallBack playCallBack);
    static void DoPlayAudio(engine::AudioSource* audioSource, const std::shared_ptr<engine::AudioClip>& clip,
                            float volume, bool loop, PlayCallBack playCallBack);
    static void StopAudio(engine::AudioSource* audioSource);
    // The source is alive and its clip runs.
    static bool IsPlaying(const engine::AudioSource* source);

    // Interface sounds on the shared source.
    static void PlayUIAudioOneShot(UISoundId id);
    static void PlayUiAudioOneShot(int32_t soundId);
    static void PlayUiAudioOneShot(const std::shared_ptr<SoundClip>& soundClip);

    // State, read by the mission, the views and tests.
    static const MusicAudioSource* Music() { return _music.get(); }
    static const MusicAudioSource* Music2() { return _music2.get(); }
    static const MusicAudioSource* Environment() { return _environment.get(); }
    static engine::AudioSource* UiAudio() { return _uiAudio.Get(); }
    static const std::map<std::string, std::shared_ptr<engine::AudioClip>>& Cache() { return CachePool; }
    // Game time of the last accepted one-shot of the id, or a negative value.
    static float LastOneShotTime(int32_t soundId) {
        auto it = _oneShotCd.find(soundId);
        return it == _oneShotCd.end() ? -1.0f : it->second;
    }

    // Every request for a sound on a caller's source (the source, the id, loop or one-shot,
    // the caller's volume), in order: what the game asked for, whether a row or clip
    // answered it or not.
    struct PlayRecord {
        const engine::AudioSource* source = nullptr;
        int32_t soundId = 0;
        bool loop = false;
        bool oneShot = false;
        float volume = 1.0f;
    };
    static inline std::vector<PlayRecord> Plays;

    // Back to the state before first use: channels, cache and records dropped (tests).
    static void ResetForTesting();

private:
    static void Start();
    static SoundDeploy* Row(int32_t id);
    enum class Channel : int32_t { Music, Music2, Environment };
    static std::unique_ptr<MusicAudioSource>& ChannelOf(Channel which) {
        return which == Channel::Music ? _music : which == Channel::Music2 ? _music2 : _environment;
    }
    static void StartChannel(Channel which, const std::string& resource, bool loop, float volume);
    static void StopChannel(Channel which);

    static inline bool started_ = false;
    static inline std::unique_ptr<MusicAudioSource> _music;
    static inline std::unique_ptr<MusicAudioSource> _music2;
    static inline std::unique_ptr<MusicAudioSource> _environment;
    static inline float _musicVolume = 1.0f;
    static inline float _environmentVolume = 1.0f;
    static inline float _globalMusicVolume = 1.0f;
    static inline float _globalAudioVolume = 1.0f;
    static inline engine::Ref<engine::AudioSource> _uiAudio;
    static inline TableT<SoundDeploy> _soundTableT;
    static inline int32_t currentMusicId_ = 0;
    static inline std::map<int32_t, float> _oneShotCd;
    static inline std::map<int32_t, int64_t> _lastPlayUIFrame;
    static inline std::map<std::string, std::shared_ptr<engine::AudioClip>> CachePool;
};
