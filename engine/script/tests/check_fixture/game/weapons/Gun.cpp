// Fixture for scripts/check-hotfix: each method the check must report carries the
// marker comment on the line of its name; nothing else may be reported.
#include "game/weapons/Gun.h"

#include <string>

#define DECLARE_THING(x) int x##Count = 0;
#define LONG_MACRO(a) \
    int Gun::Fake(int a) { return a; }

namespace {
// Free functions and helpers in anonymous namespaces carry no hook.
int Helper(int a) { return a + 1; }
struct Local {
    int Get() const { return 1; }  // a class body: inline methods are not checked
};
const char* kText = "int Gun::InString() { return 0; }";
auto kLambda = [](int x) { return x * 2; };
}  // namespace

DECLARE_THING(gun)

Gun::Gun(int clip) : clip_{clip}, name_("gun"), extra_{1, 2} { Reload(); }

Gun::Gun() noexcept : Gun(7) {}

Gun::~Gun() { Stop(); }

Gun& Gun::operator=(const Gun& other) {
    clip_ = other.clip_;
    return *this;
}

bool Gun::operator==(const Gun& other) const { return clip_ == other.clip_; }

Gun::operator bool() const { return clip_ > 0; }

int Gun::GetClip(int slot) {
    HOTFIX(Gun, GetClip, slot);
    auto inner = [this](int a) { return a + clip_; };  // lambdas inside carry none
    return inner(slot);
}

int Gun::GetClip(const std::string& name) const {  // expect-missing
    return static_cast<int>(name.size());
}

void Gun::Fire() {  // expect-missing
    int shots = 1;
    HOTFIX(Gun, Fire);
    clip_ -= shots;
}

float Gun::Spread(float a) {
    HOTFIX_STATIC(Gun, Spread, a);
    return a;
}

engine::Routine Gun::Reload() {
    HOTFIX_ROUTINE(Gun, Reload);
    co_await engine::NextFrame();
}

void Gun::Tick() {
    NO_HOTFIX;
    for (int i = 0; i < 1000000; ++i) clip_ += i;
}

void Gun::Empty() {}  // expect-missing

std::vector<std::pair<int, int>> Gun::Pairs(const std::map<int, std::vector<int>>& m) const  // expect-missing
{
    return {};
}

template <class T>
T Holder<T>::Get() const {  // expect-missing
    return value;
}

template <>
int Holder<int>::Get() const {
    HOTFIX(Holder<int>, Get);
    return value;
}

auto Gun::Trailing() -> std::string {  // expect-missing
    return "t";
}

void Gun::Outer::Inner::Deep(int x) {  // expect-missing
    (void)x;
}

Gun::Outer::Outer() = default;

static void FreeFunction() {
    int Gun::*member = nullptr;
    (void)member;
}
