/*
 * Draws a value as stacked layers with two main bars and two drag bars, reused in turn as layers
 * run out. InitBar must run first, since it sets the layer size, colours, indexes and widths.
 * ReduceBarValue cuts the main bar at once and queues white pieces that fade over the lost part;
 * when the first piece ends, OnUpdate starts shrinking the drag bar to catch up. Both pass a
 * finished bar to Recycle, which puts it behind the others. _scaleOffset holds the lag between
 * them, counted in layers.
 */
#include "game/ui/framework/XUI_MutilBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/ui/framework/XUI_ColorTemplate.h"
#include "game/ui/framework/XUI_GameObject.h"
#include "game/ui/framework/XUI_NumberImage.h"

// Only the object references are registered here. The indexes, the current value and the bar roles
// are running state that InitBar builds.
ENGINE_REGISTER_COMPONENT(XUI_MutilBar) {
    r.Field("barList", &XUI_MutilBar::barList);
    r.Field("barAnimation", &XUI_MutilBar::barAnimation);
    r.Field("barCount", &XUI_MutilBar::barCount);
    r.Field("frontBar", &XUI_MutilBar::frontBar);
    r.Field("frontDragBar", &XUI_MutilBar::frontDragBar);
    r.Field("backBar", &XUI_MutilBar::backBar);
    r.Field("backDragBar", &XUI_MutilBar::backDragBar);
}

namespace {

float ScaleX(XUI_Image* image) { return image ? image->GetTransform()->LocalScale().x : 0.0f; }

void SetScaleX(XUI_Image* image, float x) {
    if (!image) return;
    engine::Vector3 s = image->GetTransform()->LocalScale();
    s.x = x;
    image->GetTransform()->SetLocalScale(s);
}

}  // namespace

// Rounds up, so a partly used layer still counts. With 100 per layer, 250 gives 3, 200 gives 2 and
// 0 gives 0.
int32_t XUI_MutilBar::GetBarLeftCount() const {
    HOTFIX(XUI_MutilBar, GetBarLeftCount);
    if (_eachBarValue <= 0) return 0;
    return static_cast<int32_t>(std::ceil(_curValue / _eachBarValue));
}

int32_t XUI_MutilBar::BarIndex(XUI_Image* image) const {
    HOTFIX(XUI_MutilBar, BarIndex, image);
    auto it = barIndexDic.find(image);
    return it == barIndexDic.end() ? -1 : it->second;
}

// Indexes past _maxBarIndex lie below the last layer and get the background colour. Otherwise
// colours are counted from the last layer upwards, and the xor swaps each pair so that even
// indexes (main bars) take an hpColor and odd ones (drag bars) a flashColor. With 3 layers the
// maximum is 5: index 4 gives d = 1 and entry 0, index 5 gives d = 0 and entry 1. The list has an
// even length, so wrapping keeps the pairs intact.
engine::Color XUI_MutilBar::GetBarColor(int32_t index) const {
    HOTFIX(XUI_MutilBar, GetBarColor, index);
    if (index > _maxBarIndex) {
        XUI_ColorTemplate* colors = XUI_FrameTemplate::GetColorTemplate();
        return colors ? colors->BossHpBarBGColor() : engine::Color::White;
    }
    if (colorList.empty()) return engine::Color::White;
    const int32_t d = _maxBarIndex - index;
    return colorList[static_cast<size_t>((d ^ 1) % static_cast<int32_t>(colorList.size()))];
}

void XUI_MutilBar::SetBarColor(XUI_Image* image) {
    HOTFIX(XUI_MutilBar, SetBarColor, image);
    if (image) image->SetColor(GetBarColor(BarIndex(image)));
}

void XUI_MutilBar::SortBars() {
    HOTFIX(XUI_MutilBar, SortBars);
    std::vector<XUI_Image*> bars;
    std::vector<int> slots;
    for (auto& [image, index] : barIndexDic) {
        if (!engine::IsAlive(image)) continue;
        bars.push_back(image);
        slots.push_back(image->GetTransform()->GetSiblingIndex());
    }
    // The highest index is drawn first, so a lower index lies on top; the bars keep
    // the sibling places they hold among the other children.
    std::sort(bars.begin(), bars.end(), [this](XUI_Image* a, XUI_Image* b) { return BarIndex(a) > BarIndex(b); });
    std::sort(slots.begin(), slots.end());
    for (size_t i = 0; i < bars.size(); ++i) bars[i]->GetTransform()->SetSiblingIndex(slots[i]);
}

void XUI_MutilBar::Recycle(XUI_Image* image) {
    HOTFIX(XUI_MutilBar, Recycle, image);
    if (!image) return;
    // Four bars share consecutive indexes, so adding 4 moves this one behind the rest and keeps
    // its parity, and with it its kind of colour. After 0, 1, 2, 3 the front bar becomes 4.
    const int32_t index = BarIndex(image) + 4;
    barIndexDic[image] = index;
    SortBars();
    // A bar with no layer left to show is collapsed to zero width; otherwise it waits at full
    // width beneath the others.
    SetScaleX(image, index > _maxBarIndex ? 0.0f : 1.0f);
    SetBarColor(image);
}

// The part of the top layer still filled. A remainder of about zero means that layer is full: with
// 100 per layer, 250 gives 50 but 200 gives 100. Zero also gives a full layer, so ReduceBarValue
// rules out an empty value before calling this.
float XUI_MutilBar::CurrentLayerValue() const {
    HOTFIX(XUI_MutilBar, CurrentLayerValue);
    if (_eachBarValue <= 0) return 0;
    const float r = std::fmod(_curValue, _eachBarValue);
    return r <= FLOAT_ZERO ? _eachBarValue : r;
}

void XUI_MutilBar::ShowBarCount() {
    HOTFIX(XUI_MutilBar, ShowBarCount);
    if (XUI_NumberImage* count = barCount.Get()) count->SetText("x" + std::to_string(GetBarLeftCount()));
}

void XUI_MutilBar::InitBar(float maxValue, float curValue, int32_t totalBarCount) {
    HOTFIX(XUI_MutilBar, InitBar, maxValue, curValue, totalBarCount);
    // Done before the fields are reset, so a scaling start fired by the kill is cleared below. It
    // also happens when the arguments are then rejected.
    if (_hasSequence) mySequence.Kill(true);
    if (totalBarCount < 1 || maxValue <= 0) {
        Dbg::LogError("XUI_MutilBar.InitBar: needs a positive maximum and at least one layer");
        return;
    }
    _maxValue = maxValue;
    _curValue = curValue;
    _totalBarCount = totalBarCount;
    _scaleOffset = 0;
    _scaleSpeed = 0;
    _startScaling = false;
    _maxBarIndex = 2 * totalBarCount - 1;
    _eachBarValue = maxValue / static_cast<float>(totalBarCount);
    auto* frontRect = frontBar.Get() ? dynamic_cast<engine::RectTransform*>(frontBar->GetTransform()) : nullptr;
    _barWidth = frontRect ? frontRect->GetRect().width : 0.0f;
    ShowBarCount();

    colorList.clear();
    if (XUI_ColorTemplate* colors = XUI_FrameTemplate::GetColorTemplate()) {
        for (const BossHpColor& style : colors->bossHpColorSetting.bossHpColor) {
            colorList.push_back(style.hpColor);
            colorList.push_back(style.flashColor);
        }
    }

    curOperaBar = frontBar;
    curOperaDragBar = frontDragBar;
    idleBar = backBar;
    idleDragBar = backDragBar;
    // Each layer takes two indexes, main and drag, so used layers are skipped in steps of two.
    // With 3 layers and 2 left, the front bar starts at 2.
    const int32_t b = 2 * (totalBarCount - GetBarLeftCount());
    barIndexDic.clear();
    barIndexDic[frontBar.Get()] = b;
    barIndexDic[frontDragBar.Get()] = b + 1;
    barIndexDic[backBar.Get()] = b + 2;
    barIndexDic[backDragBar.Get()] = b + 3;
    // Images that are not set all share the null key, which must not take part in sorting.
    barIndexDic.erase(nullptr);
    SortBars();

    const float r = CurrentLayerValue();
    SetScaleX(curOperaBar.Get(), r / _eachBarValue);
    SetScaleX(curOperaDragBar.Get(), r / _eachBarValue);
    SetScaleX(idleBar.Get(), 1);
    SetScaleX(idleDragBar.Get(), 1);
    for (XUI_Image* image : {frontBar.Get(), frontDragBar.Get(), backBar.Get(), backDragBar.Get()}) SetBarColor(image);
}

// Offset is a distance in the bar's width units, scale a share of one layer. Only the first piece
// of a hit starts the drag bar; if no piece can be made, it starts at once so that the bar still
// catches up.
void XUI_MutilBar::AddFlashPiece(float offset, float scale, bool first) {
    HOTFIX(XUI_MutilBar, AddFlashPiece, offset, scale, first);
    XUI_Image* source = barAnimation.Get();
    engine::GameObject* list = barList.Get();
    if (!source || !list) {
        if (first) StartScaling();
        return;
    }
    engine::GameObject* go = GameObjectTools::InstantiateGO(source->GetGameObject());
    XUI_Image* piece = go ? go->GetComponent<XUI_Image>() : nullptr;
    if (!piece) {
        if (first) StartScaling();
        return;
    }
    go->GetTransform()->SetParent(list->GetTransform(), false);
    go->SetActive(true);
    SetScaleX(piece, scale);
    engine::Vector3 p = go->GetTransform()->LocalPosition();
    p.x += offset;
    go->GetTransform()->SetLocalPosition(p);
    piece->SetColor(engine::Color::White);
    engine::Tween fade = engine::Tweens::To([piece] { return piece->GetColor().a; },
                                            [piece](float a) {
                                                engine::Color c = piece->GetColor();
                                                c.a = a;
                                                piece->SetColor(c);
                                            },
                                            0.0f, _flashTime, piece);
    fade.OnComplete([this, go, first] {
        engine::Object::Destroy(go);
        if (first) StartScaling();
    });
    // Appended fades play one after another, so a hit across several layers flashes them in turn.
    mySequence.Append(fade);
}

void XUI_MutilBar::StartScaling() {
    HOTFIX(XUI_MutilBar, StartScaling);
    _startScaling = true;
    // The speed is set so that the whole remaining lag closes in _scaleTime, however large it is.
    // A later call recomputes it from what is left.
    _scaleSpeed = _scaleOffset / _scaleTime;
}

// Takes a hit layer by layer. With 100 per layer, a value of 250 and damage 180, r is 50: the top
// half layer goes, then a full one, and the last 30 cuts the next bar to 0.7, leaving 70. The lag
// grows by 1.8.
void XUI_MutilBar::ReduceBarValue(float damage) {
    HOTFIX(XUI_MutilBar, ReduceBarValue, damage);
    if (damage <= 0 || _curValue <= 0 || _eachBarValue <= 0) return;
    // A sequence that already ended takes no more fades: the next one starts anew.
    if (!_hasSequence || !mySequence.IsActive()) {
        mySequence = engine::Tweens::NewSequence();
        _hasSequence = true;
    }
    const float r = CurrentLayerValue();
    damage = std::min(damage, _curValue);
    const float e = _eachBarValue;
    const float w = _barWidth;
    // Damage equal to r goes to the other branch, because the layer is then empty and its bar has
    // to be recycled.
    if (damage < r) {
        SetScaleX(curOperaBar.Get(), std::max(ScaleX(curOperaBar.Get()) - damage / e, 0.0f));
        _scaleOffset += damage / e;
        AddFlashPiece((r - damage) / e * w, damage / e, true);
    } else {
        _scaleOffset += damage / e;
        Recycle(curOperaBar.Get());
        // The waiting main bar already lies next in the stack, so swapping the roles makes it the
        // one to cut.
        std::swap(curOperaBar, idleBar);
        AddFlashPiece(0, r / e, true);
        float f = damage - r;
        while (f > 0) {
            if (f >= e) {
                Recycle(curOperaBar.Get());
                std::swap(curOperaBar, idleBar);
                AddFlashPiece(0, 1, false);
                f -= e;
            } else {
                SetScaleX(curOperaBar.Get(), std::max(ScaleX(curOperaBar.Get()) - f / e, 0.0f));
                AddFlashPiece(w * (e - f) / e, f / e, false);
                break;
            }
        }
    }
    _curValue -= damage;
    mySequence.SetAutoKill(true);
}

void XUI_MutilBar::OnUpdate() {
    HOTFIX(XUI_MutilBar, OnUpdate);
    if (!_startScaling || _scaleOffset <= FLOAT_ZERO) {
        _startScaling = false;
        return;
    }
    const float step = engine::Time::DeltaTime() * _scaleSpeed;
    const float x = ScaleX(curOperaDragBar.Get());
    // Limited by the remaining lag, this frame's step and the width of the current drag bar, so
    // neither the lag nor the width falls below zero.
    const float b = std::min({_scaleOffset, step, x});
    _scaleOffset -= b;
    SetScaleX(curOperaDragBar.Get(), x - b);
    // At most one layer is passed per frame; the rest of the lag stays in _scaleOffset for later
    // frames. The count changes here rather than at the hit, and it is read from the already
    // reduced value, so a hit across two layers can take it from x3 straight to x1.
    if (step >= x) {
        Recycle(curOperaDragBar.Get());
        std::swap(curOperaDragBar, idleDragBar);
        ShowBarCount();
    }
}
