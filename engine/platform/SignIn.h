#pragma once
// Game-services sign-in. The completion runs on the main thread.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// The sign-in SDK's status numbers.
enum class SignInStatus : int32_t {
    Success = 0,
    SignInRequired = 1,
    DeveloperError = 2,
    NetworkError = 3,
    InternalError = 4,
    Canceled = 5,
    AlreadyInProgress = 6,
    Failed = 7,
    NotAuthenticated = 8,
};

struct SignInAccount {
    std::string id;
    std::string name;
    std::string idToken;  // a credential: never logged
};

class ISignIn {
public:
    using Completion = std::function<void(SignInStatus status, const SignInAccount& account)>;

    virtual ~ISignIn() = default;
    // Default client configuration, debug log, active platform.
    virtual void Configure() = 0;
    // Signs in; shows the sign-in screen at most once when mayShowScreen is set.
    virtual void Authenticate(bool mayShowScreen, Completion done) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual SignInAccount Account() const = 0;
    virtual void SignOut() = 0;
    // The cloud-services dependency check; `done` gets the status text (main thread).
    virtual void CheckDependencies(std::function<void(const std::string& status)> done) = 0;
};

}  // namespace engine
