#pragma once
// Base of lazily created single-instance services (HttpConfig, UIModelUtil).
//
//   class HttpConfig : public Singleton<HttpConfig> { void Init() override; };
//   HttpConfig::Instance()->...

#include <memory>

template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;
    virtual void Init() {}
    virtual void Destroy() {}

    // The instance, created (and initialised) first when there is none.
    static T* Instance() {
        CreateInstance();
        return _instance.get();
    }
    static T* GetInstance() { return Instance(); }
    // Stores the new instance before Init runs, so Init may reach Instance().
    static void CreateInstance() {
        if (_instance) return;
        _instance.reset(new T());
        _instance->Init();
    }
    static void DestroyInstance() {
        if (!_instance) return;
        _instance->Destroy();
        _instance.reset();
    }
    static bool HasInstance() { return _instance != nullptr; }

protected:
    inline static std::unique_ptr<T> _instance;
};
