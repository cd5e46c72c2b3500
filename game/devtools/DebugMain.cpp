#include "game/devtools/DebugMain.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(DebugMain) {}

void DebugMain::B() {
    HOTFIX(DebugMain, B);
    Calls += 'B';
}

void DebugMain::F() {
    HOTFIX(DebugMain, F);
    Calls += 'F';
}

void DebugMain::Z() {
    HOTFIX(DebugMain, Z);
    Calls += 'Z';
}

void DebugMain::R() {
    HOTFIX(DebugMain, R);
    Calls += 'R';
}

void DebugMain::V() {
    HOTFIX(DebugMain, V);
    Calls += 'V';
}

void DebugMain::G() {
    HOTFIX(DebugMain, G);
    Calls += 'G';
}

void DebugMain::L() {
    HOTFIX(DebugMain, L);
    Calls += 'L';
}

void DebugMain::K() {
    HOTFIX(DebugMain, K);
    Calls += 'K';
}

void DebugMain::Y() {
    HOTFIX(DebugMain, Y);
    Calls += 'Y';
}

void DebugMain::X() {
    HOTFIX(DebugMain, X);
    Calls += 'X';
}

void DebugMain::C() {
    HOTFIX(DebugMain, C);
    Calls += 'C';
}
