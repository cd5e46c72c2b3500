#pragma once
// The rating prompt: a five-star rating window that records the player's rating, and the
// profile's counters of finished missions and ratings (commentData). It lives on the
// scene object "CommentMgr", kept across scenes. On Android the store offers no in-game
// review request, so a rating is only recorded.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "game/progress/CommentData.h"

class CommentMgr : public engine::Component {
    ENGINE_COMPONENT(CommentMgr, engine::Component)
public:
    // The single instance, created with its object on first use.
    static CommentMgr* Instance();
    // The profile's record, created when missing; null without a profile.
    static CommentData* GetCommentData();
    // Counts a finished mission for today (bPassedAll: all its waves were passed).
    static void OnFinishMission(bool bPassedAll);
    // Opens the rating window when the prompt is enabled; onClose runs after a rating.
    static void ShowComment(std::function<void()> onClose);
    // The review-request check after entering the main city; waits while the reward
    // queue is pending, asking again every second of real time.
    void GoToComment();
    static bool CheckReal();
    static void ToRealComment();

    static bool IsOpen() { return _isOpen; }
    static bool PassLast() { return _bPassLast; }

private:
    static inline engine::Ref<CommentMgr> _instance;
    static inline bool _isOpen = false;
    static inline bool _bPassLast = false;
};

// One star of the rating window.
class CommentStarBind : public engine::Component {
    ENGINE_COMPONENT(CommentStarBind, engine::Component)
public:
    engine::Ref<engine::Image> ImgLight;
    engine::Ref<engine::Image> ImgGray;

    // Lit when IsPoint, grey otherwise.
    void SetLight(bool IsPoint);
};

// The pointer trigger on each star; the star objects are named by their star number.
class CommentTrigger : public engine::EventTrigger {
    ENGINE_COMPONENT(CommentTrigger, engine::EventTrigger)
public:
    std::function<void(engine::PointerEventData&)> OnPointerEnterCallBack;

    // The object's trigger, added when missing.
    static CommentTrigger* Get(engine::GameObject* go);

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
};
