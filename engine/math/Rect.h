#pragma once
// Axis-aligned 2D rectangle: position (x, y) of its minimum corner and its size.

#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }

    // Setters that move one edge and keep the opposite one.
    constexpr void SetXMin(float v) {
        const float max = XMax();
        x = v;
        width = max - v;
    }
    constexpr void SetYMin(float v) {
        const float max = YMax();
        y = v;
        height = max - v;
    }
    constexpr void SetXMax(float v) { width = v - x; }
    constexpr void SetYMax(float v) { height = v - y; }
    constexpr void SetCenter(Vector2 c) {
        x = c.x - width / 2.0f;
        y = c.y - height / 2.0f;
    }

    // Minimum edges inside, maximum edges outside, so tiled rects never share a point.
    constexpr bool Contains(Vector2 p) const { return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax(); }
    // Open overlap: touching edges do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
