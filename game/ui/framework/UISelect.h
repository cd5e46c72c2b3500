#pragma once
// A list of text choices shown as buttons; the choice comes back as (text, value).
//
//   UISelect::Show({"国服", "cn", "外服", "global"}, [](const std::string& text, const std::string& value) {});
//
// Each request opens a list of its own; a choice or cancel closes it. Cancel answers
// with two empty strings.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_FullView.h"

class XUI_Button;
class XUI_Text;

namespace engine {
class RectTransform;
}

// The item template inside the list; its object also carries an XUI_Button.
class UISelectItemBind : public engine::Component {
    ENGINE_COMPONENT(UISelectItemBind, engine::Component)
public:
    engine::Ref<XUI_Text> text;
};

class UISelectBind : public engine::Component {
    ENGINE_COMPONENT(UISelectBind, engine::Component)
public:
    engine::Ref<XUI_Button> Cancel;
    engine::Ref<UISelectItemBind> prefab;
    // Holds the items.
    engine::Ref<engine::RectTransform> grid;
};

class UISelect : public XUI_FullView {
    ENGINE_COMPONENT(UISelect, XUI_FullView)
public:
    using ResultCallback = std::function<void(const std::string& text, const std::string& value)>;

    // items: text, value, text, value, ... A trailing text without value gets "".
    static void Show(const std::vector<std::string>& items, ResultCallback callback);

    UISelectBind* _uiBind = nullptr;
    ResultCallback _callback;

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;
    // Rebuilds the items from the pairs.
    void SetInfo(const std::vector<std::string>& items);
    void OnCancel();

private:
    void Answer(const std::string& text, const std::string& value);
};
