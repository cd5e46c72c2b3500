#pragma once
// The app layer's message receiver: each billing message becomes its facade action,
// which reaches GPGSSDK. Lives on the persistent object "AndroidCallBack".

#include <optional>
#include <string>

#include "engine/core/Component.h"

class AndroidCallBack : public engine::Component {
    ENGINE_COMPONENT(AndroidCallBack, engine::Component)
public:
    // Creates the persistent object once and makes it the activity's message sink.
    static AndroidCallBack* Instance();
    // One message by method name; an unknown name is logged and dropped.
    static void OnMessage(const std::string& method, const std::optional<std::string>& text);

    using Text = std::optional<std::string>;
    void OnPurchaseSuccCallback(const Text& text);
    void OnGetSkusCallback(const Text& text);
    void OnPayServiceFail(const Text& text);
    void OnPayServiceError(const Text& text);
    void OnQueryHistory(const Text& text);
    void OnQueryPurchaseSubs(const Text& text);
    void OnQueryPurchaseInApp(const Text& text);
    void OnPayServiceReady(const Text& text);
    void OnPayServiceLost(const Text& text);
    void OnConsumeSuccess(const Text& text);
    void OnAcknowledgeSuccess(const Text& text);

    void OnDestroyed() override;
};
