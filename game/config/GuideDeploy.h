#pragma once
// Interface records: avatars, main-city operations, tutorial steps, the starting mails
// and the rating prompt.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/kernel/Conditionable.h"

// An avatar. Table "ui/face/face".
class FaceDeploy : public Conditionable {
    ENGINE_TYPE(FaceDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string name;
    std::string icon;
};

// A main-city operation and its tip. Table "ui/operate/operate".
class OperateDeploy : public Conditionable {
    ENGINE_TYPE(OperateDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string name;
    std::string Tips;
};

// A tutorial step. Table "ui/guide/guide".
class GuideDeploy : public Conditionable {
    ENGINE_TYPE(GuideDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t next_to = 0;
    int32_t restart_to = 0;
    std::string button_name;
    std::string rect_name;
    int32_t not_force = 0;
    std::string tip_text;
    int32_t offset_y = 0;
    int32_t sound = 0;
    ::EImagePath imagePath{};
    std::string headicon;
    int32_t tip_style = 0;
    int32_t down_close = 0;
    int32_t center_holl = 0;
    int32_t cancel_black = 0;
    float head_scale = 0;
};

// A mail every new player gets. Table "ui/mail/initMail".
class InitMailDeploy : public Conditionable {
    ENGINE_TYPE(InitMailDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string title;
    std::string content;
    std::vector<std::vector<int32_t>> attachment;
    int32_t setTop = 0;
    std::string time;
};

// When to ask for a store rating. Table "system/comment".
class CommentDeploy : public Conditionable {
    ENGINE_TYPE(CommentDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t comment_open = 0;
    int32_t real_offset = 0;
    int32_t day_seq = 0;

    bool IsOpen() const { return comment_open == 1; }
};
