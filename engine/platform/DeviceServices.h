#pragma once
// Small phone services: haptics, URL opener, store review, log viewer, package path.

#include <cstdint>
#include <string>

namespace engine {

// The haptics package's pattern numbers.
enum class HapticPattern : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

class IHaptics {
public:
    virtual ~IHaptics() = default;
    // The platform as the haptics package knows it: Android, iOS, or neither (then
    // only its name, for the log).
    virtual bool IsAndroid() const = 0;
    virtual bool IsIOS() const = 0;
    virtual std::string PlatformName() const = 0;
    // The platform's haptics level: API level or OS version; 0 when there is none.
    virtual int32_t PlatformLevel() const = 0;
    virtual std::string PackageVersion() const = 0;
    virtual void Init() = 0;
    virtual void Play(HapticPattern pattern) = 0;
    virtual void Vibrate() = 0;
};

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

class IStoreReview {
public:
    virtual ~IStoreReview() = default;
    virtual void RequestReview() = 0;
};

class ILogViewer {
public:
    virtual ~ILogViewer() = default;
    virtual void Open() = 0;
};

class IPackagePath {
public:
    virtual ~IPackagePath() = default;
    // The installed application package ("sourceDir"): a zip file or, on the
    // desktop, a configured zip or folder.
    virtual std::string SourceDir() const = 0;
};

}  // namespace engine
