/*
 * Plays rows of the sound table by turning an id into a path and a row volume, then into a clip
 * from the cache or from an asset load, then into a play on an audio source. Lookups by id pass
 * through Start, which sets the shared state up on first use. A cached clip plays within the call,
 * while a missing one plays from the load's answer, so the code after a request can't assume that
 * the sound has begun. The two global volumes are read when a sound starts, and a later change of
 * the music volume is also applied to running music and ambience.
 */
#include "game/presentation/Sound.h"

#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/TableMgr.h"
#include "game/storage/XGameSetting.h"

ENGINE_REGISTER(SoundClip) {}

namespace {
// Seconds of game time, counted per sound id and not per source: two guns firing the same id
// within 0.05 s give one sound.
constexpr float OneShotCoolDown = 0.05f;

bool Live(const engine::AudioSource* s) { return engine::IsAlive(s); }

// Stricter than Live: a source on an inactive object is refused too. Live comes first because the
// source is dereferenced to reach its object.
bool ActiveSource(const engine::AudioSource* s) {
    return Live(s) && engine::IsAlive(s->GetGameObject()) && s->GetGameObject()->ActiveInHierarchy();
}

// A cached clip can be unloaded through another reference while its entry stays, so a non-null
// pointer alone does not prove that it can be played.
bool ValidClip(const std::shared_ptr<engine::AudioClip>& clip) { return clip && clip->IsLoaded(); }

void UnloadClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip) engine::Assets::Unload(clip);
}
}  // namespace

// Runs once, from whichever entry point is used first. It empties the cache and sets the volumes
// to 1, so it has to come before any state a caller wants to keep.
void Sound::Start() {
    HOTFIX_STATIC(Sound, Start);
    if (started_) return;
    // Set before the volume setters below, because they call Start themselves: with the flag still
    // false the calls would recurse without end.
    started_ = true;
    _oneShotCd.clear();
    _lastPlayUIFrame.clear();
    CachePool.clear();
    _musicVolume = _environmentVolume = 1.0f;
    GlobalMusicVolume(1.0f);
    GlobalAudioVolume(1.0f);
    _soundTableT = TableMgr::GetTable<SoundDeploy>();
}

// Returns null for an id that has no row, and callers test for it. The row belongs to the table,
// so asynchronous work copies the path and volume out of it instead of holding the pointer.
SoundDeploy* Sound::Row(int32_t id) {
    HOTFIX_STATIC(Sound, Row, id);
    Start();
    // Looked up in the loaded table each time, so a reloaded table is followed.
    return TableMgr::GetDeploy<SoundDeploy>(id);
}

// ---- Volumes ----

void Sound::GlobalMusicVolume(float volume) {
    HOTFIX_STATIC(Sound, GlobalMusicVolume, volume);
    // Start comes before the assignment: on first use it sets the volume to 1, which would
    // otherwise overwrite the value just given.
    Start();
    _globalMusicVolume = volume;
    RefreshMusicVolume();
}

// Only stores the value. Loops already running keep the level computed at their start, and at 0 or
// below new effect and interface sounds are dropped.
void Sound::GlobalAudioVolume(float volume) {
    HOTFIX_STATIC(Sound, GlobalAudioVolume, volume);
    Start();
    _globalAudioVolume = volume;
}

// Recomputes each level from the row volume remembered at the channel's start, not from the
// source's current volume, so repeated changes don't add up: a row volume of 0.8 gives 0.4 at a
// global 0.5 and 0.8 again at 1. Music2 keeps the level set when it started.
void Sound::RefreshMusicVolume() {
    HOTFIX_STATIC(Sound, RefreshMusicVolume);
    if (_music && Live(_music->AudioSource.Get())) _music->AudioSource->volume = _musicVolume * _globalMusicVolume;
    if (_environment && Live(_environment->AudioSource.Get()))
        _environment->AudioSource->volume = _environmentVolume * _globalMusicVolume;
}

// Mutes without stopping: the channels keep their sources and clips, so OpenSound can bring music
// and ambience back by volume alone.
void Sound::CloseSound() {
    HOTFIX_STATIC(Sound, CloseSound);
    GlobalAudioVolume(0.0f);
    GlobalMusicVolume(0.0f);
    engine::Log::Info("CloseSound ad");
}

// Takes the levels from the player's settings, not from the values in force before CloseSound, so
// a temporary volume set in between is not restored.
void Sound::OpenSound() {
    HOTFIX_STATIC(Sound, OpenSound);
    GlobalAudioVolume(XGameSetting::AudioVolume());
    GlobalMusicVolume(XGameSetting::MusicVolume());
    engine::Log::Info(
        fmt::format("OpenSound ad， GlobalAudioVolume：{} globalMusic:{}", _globalAudioVolume, _globalMusicVolume));
}

// ---- Audio sources ----

engine::AudioSource* Sound::Create3DAudioSource(engine::GameObject* parent, float maxDistance, bool useLinear) {
    HOTFIX_STATIC(Sound, Create3DAudioSource, parent, maxDistance, useLinear);
    // An object on its way out (a hero's guns stopping their sounds as it is destroyed) takes
    // no new source: there is nothing left to play on it.
    if (!engine::IsAlive(parent) || parent->IsDestroying()) return nullptr;
    auto* source = parent->AddComponent<engine::AudioSource>();
    if (!source) return nullptr;  // a destroyed object takes no components
    source->playOnAwake = false;
    source->rolloffMode = engine::AudioRolloffMode::Linear;  // always: useLinear is not consulted
    source->minDistance = 10.0f;
    source->maxDistance = maxDistance;
    source->reverbZoneMix = 1.0f;
    source->spatialize = true;
    source->spatialBlend = 1.0f;
    source->spread = 300.0f;
    return source;
}

engine::AudioSource* Sound::Create2DAudioSource(engine::GameObject* parent) {
    HOTFIX_STATIC(Sound, Create2DAudioSource, parent);
    if (!engine::IsAlive(parent) || parent->IsDestroying()) return nullptr;
    auto* source = parent->AddComponent<engine::AudioSource>();
    if (!source) return nullptr;
    source->playOnAwake = false;
    source->reverbZoneMix = 0.0f;
    source->spatialize = false;
    source->spatialBlend = 0.0f;
    source->spread = 0.0f;
    return source;
}

// Makes a new object for each call and hands its source to notify, which is then the one to keep
// or destroy it. An unusable cached clip gives notify a null source; a failed load gives no call
// at all, as LoadSoundResourceImpl stops there.
void Sound::Create2DAudioSource(const std::string& resource, float volume, SourceNotify notify) {
    HOTFIX_STATIC(Sound, Create2DAudioSource, resource, volume, notify);
    LoadSoundResource(resource, [resource, volume, notify](std::shared_ptr<engine::AudioClip> clip) {
        if (ValidClip(clip)) {
            engine::GameObject* go = engine::GameObject::Create("2DAudioSource");
            engine::AudioSource* source = Create2DAudioSource(go);
            source->clip = clip;
            source->volume = volume;
            if (notify) notify(source);
        } else if (notify) {
            engine::Log::Errorf("The AudioSource[resource={0}] is null.", resource);
            notify(nullptr);
        }
    });
}

void Sound::CreateUiAudioSource() {
    HOTFIX_STATIC(Sound, CreateUiAudioSource);
    engine::GameObject* go = engine::GameObject::Create("UI Audio Source");
    // The shared source serves all views, so its object must not go away with the scene that
    // happened to play the first interface sound.
    engine::Scenes::KeepAcrossScenes(go);
    engine::AudioSource* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->reverbZoneMix = 0.0f;
    source->spatialize = false;
    source->spatialBlend = 0.0f;
    source->spread = 0.0f;
    _uiAudio = source;
}

// ---- Loading ----

void Sound::LoadSoundResource(const std::string& soundName, ClipNotify notify) {
    HOTFIX_STATIC(Sound, LoadSoundResource, soundName, notify);
    LoadSoundResourceImpl(soundName, std::move(notify));
}

// On a cache hit notify runs before this method returns; otherwise it runs from the load's answer.
// Callers must be ready for both orders.
void Sound::LoadSoundResourceImpl(const std::string& soundName, ClipNotify notify) {
    HOTFIX_STATIC(Sound, LoadSoundResourceImpl, soundName, notify);
    Start();
    if (auto it = CachePool.find(soundName); it != CachePool.end()) {
        if (notify) notify(it->second);
        return;
    }
    ResourcesDatabase::Load(soundName, [soundName, notify](engine::AssetPtr asset) {
        auto clip = std::dynamic_pointer_cast<engine::AudioClip>(asset);
        // A failed load is logged and notify is not called, so nobody waiting on it hears of the
        // failure. A channel start that fails here leaves the old music playing.
        if (!clip) {
            engine::Log::Error("加载声音失败:" + soundName);
            return;
        }
        // Two requests for one path can both miss the cache and load. The first answer stays in
        // the cache, and the second caller is still given the clip from its own load.
        CachePool.emplace(soundName, clip);  // kept when the path is there by then
        if (notify) notify(clip);
    });
}

// With no row or an empty path it returns without calling notify, so a caller can't count on an
// answer.
void Sound::Load(int32_t id, SoundClipNotify notify) {
    HOTFIX_STATIC(Sound, Load, id, notify);
    SoundDeploy* row = Row(id);
    if (!row || row->resource.empty()) return;
    Load(row->resource, row->volume, std::move(notify));
}

void Sound::Load(const std::string& resource, float volume, SoundClipNotify notify) {
    HOTFIX_STATIC(Sound, Load, resource, volume, notify);
    LoadSoundResource(resource, [resource, volume, notify](std::shared_ptr<engine::AudioClip> clip) {
        if (!ValidClip(clip)) {
            engine::Log::Errorf("The AudioClip[resource={0}] is null.", resource);
            if (notify) notify(nullptr);
            return;
        }
        if (notify) notify(std::make_shared<SoundClip>(clip, volume));
    });
}

// The path to forget comes from the row, the clip to unload from the source. The caller must pass
// the id whose clip the source holds, or the two won't match.
void Sound::UnloadSoundAsset(engine::AudioSource* audioSource, int32_t soundId) {
    HOTFIX_STATIC(Sound, UnloadSoundAsset, audioSource, soundId);
    if (!Live(audioSource)) return;
    SoundDeploy* row = Row(soundId);
    if (!row) return;
    // The entry has to go along with the clip: left in the cache, the next request for this path
    // would be handed an unloaded clip.
    CachePool.erase(row->resource);
    UnloadClip(audioSource->clip.Shared());
}

void Sound::ClearSoundCache() {
    HOTFIX_STATIC(Sound, ClearSoundCache);
    // With this setting on, clips stay loaded across scene changes and the whole call does
    // nothing.
    if (XGameSetting::CacheSound) return;
    for (auto& [path, clip] : CachePool) UnloadClip(clip);
    CachePool.clear();
}

// ---- Channels ----

void Sound::StartChannel(Channel which, const std::string& resource, bool loop, float volume) {
    HOTFIX_STATIC(Sound, StartChannel, which, resource, loop, volume);
    Create2DAudioSource(resource, volume, [which, resource, loop, volume](engine::AudioSource* source) {
        std::unique_ptr<MusicAudioSource>& channel = ChannelOf(which);
        if (!source) {
            // The cached clip was no longer valid: the channel falls silent.
            if (channel && Live(channel->AudioSource.Get())) {
                engine::Object::Destroy(channel->AudioSource->GetGameObject());
                channel->AudioSource = nullptr;
            }
            return;
        }
        // Replaces the plain row volume set by Create2DAudioSource. The global volume is read
        // here, so a change made while the clip was loading counts.
        source->volume = volume * _globalMusicVolume;
        if (!channel) channel = std::make_unique<MusicAudioSource>();
        // Destroys the whole object and not just the source, because each start made an object of
        // its own.
        if (Live(channel->AudioSource.Get())) engine::Object::Destroy(channel->AudioSource->GetGameObject());
        channel->AudioSource = source;
        channel->Resources = resource;
        // Remembered without the global factor, as RefreshMusicVolume multiplies it in again.
        if (which == Channel::Music) _musicVolume = volume;
        if (which == Channel::Environment) _environmentVolume = volume;
        source->loop = loop;
        source->GetGameObject()->SetName(which == Channel::Environment ? "EnvironmentAudio" : "BgmAudio");
        source->Play();
        engine::Scenes::KeepAcrossScenes(source->GetGameObject());
    });
}

void Sound::StopChannel(Channel which) {
    HOTFIX_STATIC(Sound, StopChannel, which);
    std::unique_ptr<MusicAudioSource>& channel = ChannelOf(which);
    if (!channel || !Live(channel->AudioSource.Get())) return;
    // Cache entry and clip go together, so playing the same path again loads it afresh. Both are
    // reached through the channel's record and source, hence before the object is destroyed.
    CachePool.erase(channel->Resources);
    UnloadClip(channel->AudioSource->clip.Shared());
    engine::Object::Destroy(channel->AudioSource->GetGameObject());
}

void Sound::PlayMusic(int32_t id, bool loop, float fade, const std::string& tag) {
    HOTFIX_STATIC(Sound, PlayMusic, id, loop, fade, tag);
    SoundDeploy* row = Row(id);
    if (!row) return;
    // Set on request, before the clip has loaded. An id without a row leaves the former value;
    // stopping the music or playing by path doesn't change it either.
    currentMusicId_ = id;
    PlayMusic(row->resource, tag.c_str(), loop, row->volume, fade);
}

void Sound::PlayMusic(const std::string& resource, const char* name, bool loop, float volume, float fade) {
    HOTFIX_STATIC(Sound, PlayMusic, resource, name, loop, volume, fade);
    StartChannel(Channel::Music, resource, loop, volume);
}

void Sound::PlayMusic2(int32_t id, bool loop, float fade, const std::string& tag) {
    HOTFIX_STATIC(Sound, PlayMusic2, id, loop, fade, tag);
    SoundDeploy* row = Row(id);
    if (!row) return;
    PlayMusic2(row->resource, tag.c_str(), loop, row->volume, fade);
}

void Sound::PlayMusic2(const std::string& resource, const char* name, bool loop, float volume, float fade) {
    HOTFIX_STATIC(Sound, PlayMusic2, resource, name, loop, volume, fade);
    StartChannel(Channel::Music2, resource, loop, volume);
}

void Sound::PlayEnvironmentMusic(int32_t id, bool loop, float fade) {
    HOTFIX_STATIC(Sound, PlayEnvironmentMusic, id, loop, fade);
    SoundDeploy* row = Row(id);
    if (!row) return;
    PlayEnvironmentMusic(row->resource, loop, row->volume, fade);
}

void Sound::PlayEnvironmentMusic(const std::string& resource, bool loop, float volume, float fade) {
    HOTFIX_STATIC(Sound, PlayEnvironmentMusic, resource, loop, volume, fade);
    StartChannel(Channel::Environment, resource, loop, volume);
}

// Keeps the record but empties its source, so Music() still returns a record with the last path.
// StopMusic2 drops the record, and Music2() then returns null.
void Sound::StopMusic() {
    HOTFIX_STATIC(Sound, StopMusic);
    // StopChannel makes this test too, but the line after it dereferences the record, which is
    // null until music has first started.
    if (!_music || !Live(_music->AudioSource.Get())) return;
    StopChannel(Channel::Music);
    _music->AudioSource = nullptr;
}

void Sound::FadeOutMusic(float fade) {
    HOTFIX_STATIC(Sound, FadeOutMusic, fade);
    StopChannel(Channel::Music);
}

void Sound::StopMusic2() {
    HOTFIX_STATIC(Sound, StopMusic2);
    if (!_music2 || !Live(_music2->AudioSource.Get())) return;
    StopChannel(Channel::Music2);
    _music2.reset();
}

void Sound::StopEnvironmentMusic(float fade) {
    HOTFIX_STATIC(Sound, StopEnvironmentMusic, fade);
    StopChannel(Channel::Environment);
}

void Sound::PauseMusic(bool b) {
    HOTFIX_STATIC(Sound, PauseMusic, b);
    if (!_music || !Live(_music->AudioSource.Get())) return;
    if (b) _music->AudioSource->Pause();
    else _music->AudioSource->UnPause();
}

void Sound::PauseMusic2(bool b) {
    HOTFIX_STATIC(Sound, PauseMusic2, b);
    if (!_music2 || !Live(_music2->AudioSource.Get())) return;
    if (b) _music2->AudioSource->Pause();
    else _music2->AudioSource->UnPause();
}

// ---- Sounds on a caller's source ----

void Sound::PlayAudioOneShot(engine::AudioSource* audioSource, int32_t soundId, float volume) {
    HOTFIX_STATIC(Sound, PlayAudioOneShot, audioSource, soundId, volume);
    Start();
    // Recorded before any check, so muted, cooling-down and unknown sounds are in the list as
    // well.
    if (audioSource) Plays.push_back({audioSource, soundId, false, true, volume});
    // Tested before the cool-down is stamped, so a muted request doesn't block the first one after
    // the sound is back.
    if (_globalAudioVolume <= 0.0f) return;
    SoundDeploy* row = Row(soundId);
    if (!row || row->resource.empty()) return;
    const float now = engine::Time::GameTime();
    // A game clock that went back (a new engine) sets no cool-down.
    if (auto it = _oneShotCd.find(soundId);
        it != _oneShotCd.end() && now >= it->second && now - it->second < OneShotCoolDown)
        return;
    // Only accepted requests move the stamp: after a play at 10.00 s, one at 10.03 is refused and
    // one at 10.06 plays, being 0.06 s from the first. It is set before the clip is there, so a
    // burst during a load queues one play.
    _oneShotCd[soundId] = now;
    if (auto it = CachePool.find(row->resource); it != CachePool.end())
        PlayAudioOneShot(audioSource, it->second, volume, row->volume);
    else RLoadPlayAudioOneShot(row->resource, audioSource, volume, row->volume);
}

// Loads within the call, unlike the plays. Row comes before the cache test because it runs Start,
// which empties the cache on first use; clips stored earlier would be lost.
void Sound::Warm(const std::vector<int32_t>& soundIds) {
    HOTFIX_STATIC(Sound, Warm, soundIds);
    for (int32_t id : soundIds) {
        const SoundDeploy* row = Row(id);
        if (!row || row->resource.empty() || CachePool.contains(row->resource)) continue;
        // A clip that does not load is left to the play that asks for it, which logs it.
        if (auto clip = std::dynamic_pointer_cast<engine::AudioClip>(ResourcesDatabase::LoadImmediately(row->resource)))
            CachePool.emplace(row->resource, std::move(clip));
    }
}

// The level is the product of three factors: a global 0.5, a caller's 1 and a row's 0.8 give 0.4.
// This overload neither records the play nor applies the cool-down.
void Sound::PlayAudioOneShot(engine::AudioSource* audioSource, const std::shared_ptr<engine::AudioClip>& clip,
                             float volume, float gvolume) {
    HOTFIX_STATIC(Sound, PlayAudioOneShot, audioSource, clip, volume, gvolume);
    if (!ActiveSource(audioSource) || !clip) return;
    audioSource->PlayOneShot(clip, _globalAudioVolume * volume * gvolume);
}

void Sound::RLoadPlayAudioOneShot(const std::string& soundName, engine::AudioSource* audioSource, float volume,
                                  float gvolume) {
    HOTFIX_STATIC(Sound, RLoadPlayAudioOneShot, soundName, audioSource, volume, gvolume);
    // The source's owner may be destroyed while the clip loads, so the lambda holds a Ref it can
    // ask, where a raw pointer could dangle.
    engine::Ref<engine::AudioSource> source = audioSource;
    ResourcesDatabase::Load(soundName, [soundName, source, volume, gvolume](engine::AssetPtr asset) {
        auto clip = std::dynamic_pointer_cast<engine::AudioClip>(asset);
        if (!clip) {
            engine::Log::Errorf("The AudioClip[resource={0}] is null.", soundName);
            return;
        }
        // Cached even if the source has gone by now, so the next play of this sound needs no load.
        CachePool.emplace(soundName, clip);
        if (engine::AudioSource* s = source.Get()) PlayAudioOneShot(s, clip, volume, gvolume);
    });
}

// Has no cool-down, unlike the one-shots. The callback runs when the sound is started, not when it
// ends, and is not called if the play is dropped on the way.
void Sound::PlayAudio(engine::AudioSource* audioSource, int32_t soundId, bool bLoop, PlayCallBack playCallBack) {
    HOTFIX_STATIC(Sound, PlayAudio, audioSource, soundId, bLoop, playCallBack);
    if (!audioSource) return;
    Plays.push_back({audioSource, soundId, bLoop, false, 1.0f});
    LoadPlayAudio(soundId, audioSource, bLoop, std::move(playCallBack));
}

void Sound::LoadPlayAudio(int32_t id, engine::AudioSource* audioSource, bool bLoop, PlayCallBack playCallBack) {
    HOTFIX_STATIC(Sound, LoadPlayAudio, id, audioSource, bLoop, playCallBack);
    Start();
    // A loop asked for while muted is dropped, not held back: it won't begin when the volume
    // returns unless the caller asks again.
    if (_globalAudioVolume <= 0.0f) return;
    SoundDeploy* row = Row(id);
    if (!row || row->resource.empty()) return;
    LoadPlayAudio(row->resource, audioSource, row->volume, bLoop, std::move(playCallBack));
}

void Sound::LoadPlayAudio(const std::string& soundName, engine::AudioSource* audioSource, float volume, bool loop,
                          PlayCallBack playCallBack) {
    HOTFIX_STATIC(Sound, LoadPlayAudio, soundName, audioSource, volume, loop, playCallBack);
    if (auto it = CachePool.find(soundName); it != CachePool.end())
        DoPlayAudio(audioSource, it->second, volume, loop, std::move(playCallBack));
    else RLoadPlayAudio(soundName, audioSource, volume, loop, std::move(playCallBack));
}

void Sound::RLoadPlayAudio(const std::string& soundName, engine::AudioSource* audioSource, float volume, bool loop,
                           PlayCallBack playCallBack) {
    HOTFIX_STATIC(Sound, RLoadPlayAudio, soundName, audioSource, volume, loop, playCallBack);
    engine::Ref<engine::AudioSource> source = audioSource;
    ResourcesDatabase::Load(soundName, [soundName, source, volume, loop, playCallBack](engine::AssetPtr asset) {
        auto clip = std::dynamic_pointer_cast<engine::AudioClip>(asset);
        if (!clip) {
            engine::Log::Error("加载声音失败:" + soundName);
            return;
        }
        CachePool.emplace(soundName, clip);
        // The source may be null by now; DoPlayAudio tests it before use.
        DoPlayAudio(source.Get(), clip, volume, loop, playCallBack);
    });
}

void Sound::DoPlayAudio(engine::AudioSource* audioSource, const std::shared_ptr<engine::AudioClip>& clip, float volume,
                        bool loop, PlayCallBack playCallBack) {
    HOTFIX_STATIC(Sound, DoPlayAudio, audioSource, clip, volume, loop, playCallBack);
    if (!clip || !ActiveSource(audioSource)) return;
    audioSource->playOnAwake = false;
    audioSource->loop = loop;
    // A loop takes over the source's clip and volume so that Stop can end it. A single play goes
    // through PlayOneShot, and the clip assigned to the source stays as it was.
    if (loop) {
        audioSource->clip = clip;
        audioSource->volume = _globalAudioVolume * volume;
        audioSource->Play();
    } else {
        audioSource->PlayOneShot(clip, _globalAudioVolume * volume);
    }
    if (playCallBack) playCallBack();
}

void Sound::StopAudio(engine::AudioSource* audioSource) {
    HOTFIX_STATIC(Sound, StopAudio, audioSource);
    if (Live(audioSource)) audioSource->Stop();
}

bool Sound::IsPlaying(const engine::AudioSource* source) {
    HOTFIX_STATIC(Sound, IsPlaying, source);
    return Live(source) && source->IsPlaying();
}

// ---- Interface sounds ----

void Sound::PlayUIAudioOneShot(UISoundId id) {
    HOTFIX_STATIC(Sound, PlayUIAudioOneShot, id);
    PlayUiAudioOneShot(static_cast<int32_t>(id));
}

void Sound::PlayUiAudioOneShot(int32_t soundId) {
    HOTFIX_STATIC(Sound, PlayUiAudioOneShot, soundId);
    Start();
    // Counted in frames, not game time: with a limit of 3, a sound played in frame 100 is refused
    // in 101 and 102 and accepted in 103.
    const int64_t frame = engine::Time::FrameCount();
    // No record yet, or a frame count that went back (a new engine), sets no limit.
    if (auto it = _lastPlayUIFrame.find(soundId);
        it != _lastPlayUIFrame.end() && frame >= it->second && frame - it->second < UISoundLimitFrame)
        return;
    Load(soundId, [](std::shared_ptr<SoundClip> clip) { PlayUiAudioOneShot(clip); });
    // Stamped for each request that passes the limit, even if it's muted or has no row, unlike the
    // cool-down of PlayAudioOneShot.
    _lastPlayUIFrame[soundId] = frame;
}

void Sound::PlayUiAudioOneShot(const std::shared_ptr<SoundClip>& soundClip) {
    HOTFIX_STATIC(Sound, PlayUiAudioOneShot, soundClip);
    // The volume is tested when the clip arrives, so a sound requested before a mute and loaded
    // after it stays silent.
    if (_globalAudioVolume <= 0.0f || !soundClip || !soundClip->clip) return;
    // The shared source is made on first need, and made again if its object has been destroyed.
    if (!Live(_uiAudio.Get())) CreateUiAudioSource();
    _uiAudio->PlayOneShot(soundClip->clip, soundClip->volume * _globalAudioVolume);
}

void Sound::ResetForTesting() {
    HOTFIX_STATIC(Sound, ResetForTesting);
    // Uses DestroyNow where the normal stops use Destroy, so the objects don't linger into the
    // next test. It must come before the resets below, which drop the only references to them.
    for (auto* channel : {&_music, &_music2, &_environment})
        if (*channel && Live((*channel)->AudioSource.Get()))
            engine::Object::DestroyNow((*channel)->AudioSource->GetGameObject());
    _music.reset();
    _music2.reset();
    _environment.reset();
    if (Live(_uiAudio.Get())) engine::Object::DestroyNow(_uiAudio->GetGameObject());
    _uiAudio = nullptr;
    // Makes the next call run Start again, which also resets the remembered row volumes of music
    // and ambience that aren't touched here.
    started_ = false;
    _soundTableT = {};
    currentMusicId_ = 0;
    _globalMusicVolume = _globalAudioVolume = 1.0f;
    _oneShotCd.clear();
    _lastPlayUIFrame.clear();
    CachePool.clear();
    Plays.clear();
}
