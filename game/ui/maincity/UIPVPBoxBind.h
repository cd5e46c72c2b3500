#pragma once
// The timed-box row of the Fight page, as far as the versus rewards animate it: the image
// of its last slot, or null (then nothing flies) until the Fight page builds the row.

class XUI_Image;

class UIPVPBoxBind {
public:
    static XUI_Image* GetLastBox() { return LastBox; }
    static inline XUI_Image* LastBox = nullptr;
};
