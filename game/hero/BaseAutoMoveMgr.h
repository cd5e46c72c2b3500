#pragma once
// The base of the hero's and the enemies' path followers. A no-op stand-in until the
// path following lands: it records the calls it gets, in order.

#include <string>
#include <vector>

class BaseAutoMoveMgr {
public:
    virtual ~BaseAutoMoveMgr() = default;
    virtual void OnUpdate() { Calls.push_back("OnUpdate"); }
    virtual void OnDestroy() { Calls.push_back("OnDestroy"); }

    std::vector<std::string> Calls;
};
