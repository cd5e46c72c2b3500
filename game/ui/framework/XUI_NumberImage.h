#pragma once
// The number image widget's stand-in: it keeps the shown string. Drawing the digits
// with sprites comes with the UI framework.

#include <string>

#include "game/ui/framework/XUI_GameObject.h"

class XUI_NumberImage : public XUI_GameObject {
    ENGINE_COMPONENT(XUI_NumberImage, XUI_GameObject)
public:
    const std::string& text() const { return m_text; }
    void text(const std::string& value) { m_text = value; }

private:
    std::string m_text;
};
