#pragma once
// One row of the server address table "system/http": an address-service template, a
// log-beacon address and the support upload address (row 1).

#include <cstdint>
#include <string>

#include "game/kernel/Conditionable.h"

class HttpDeploy : public Conditionable {
    ENGINE_TYPE(HttpDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string name;  // the column "name__s": a label for people
    std::string addr;
    std::string logaddr;
    std::string data_upload;
};
