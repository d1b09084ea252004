// Art of the 2D texture set that the OpenGL renderer does not use: the emissive layer of the
// facility tiles, exotic weapons, grenade effects, the contact shadow and object occlusion
// blobs, bullet streaks, shield modules, the interface font strip and requisition icons.
// Pure drawing into images; nothing here fails.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "font5x7.h"
#include "pixel_image.h"
#include "tiles.h"

namespace vn::art {

// Keeps only the lit parts (screens, lamps, terminal lights) of the given cells of a tile
// atlas of 16 cells a row, for additive use.
inline Image emissiveLayer(const Image& atlas, std::initializer_list<int> litCells) {
    Image img(atlas.w, atlas.h);
    for (int cell : litCells)
        for (int y = (cell / 16) * CELL; y < (cell / 16 + 1) * CELL; ++y)
            for (int x = (cell % 16) * CELL; x < (cell % 16 + 1) * CELL; ++x) {
                const Rgba c = atlas.get(x, y);
                const int hi = std::max({c.r, c.g, c.b});
                const int lo = std::min({c.r, c.g, c.b});
                if (c.a == 0 || hi < 150 || hi - lo < 60) continue;
                img.set(x, y, {c.r, c.g, c.b, clampByte((hi - 110) * 2)});
            }
    return img;
}

// Six exotic weapons in 64 x 32 frames: pulse cannon, laser, flamer, arc caster, railgun, void lance.
inline Image exoticWeaponSheet() {
    Image img(6 * 64, 32);
    const Rgba body{60, 66, 78, 255};
    const Rgba glows[6] = {{120, 200, 255, 255}, {255, 70, 90, 255}, {255, 150, 40, 255},
                           {170, 140, 255, 255}, {120, 255, 200, 255}, {200, 90, 255, 255}};
    for (int i = 0; i < 6; ++i) {
        const int ox = i * 64;
        const int len = 40 + (i % 3) * 4;
        img.fill(ox + 8, 11, len, 9, body);
        img.fill(ox + 8, 11, len, 1, shade(body, 1.8f));
        img.fill(ox + 14, 20, 6, 9, shade(body, 0.7f));
        img.fill(ox + 4, 12, 6, 7, {88, 70, 52, 255});
        if (i == 0) img.disc(ox + 30, 15.5f, 5, glows[i]);
        if (i == 1) img.fill(ox + 12, 14, len - 2, 2, glows[i]);
        if (i == 2) {
            img.fill(ox + 22, 20, 10, 8, {180, 60, 30, 255});
            img.disc(ox + 8 + len, 15.5f, 2.5f, glows[i]);
        }
        if (i == 3)
            for (int k = 0; k < 5; ++k) img.fill(ox + 18 + k * 6, 9, 2, 13, glows[i]);
        if (i == 4) img.fill(ox + 8, 13, len + 8, 3, glows[i]);
        if (i == 5) img.line(ox + 10, 15, ox + 8 + len, 15, glows[i]);
        img.outlineSprite(ox, 0, 64, 32, {16, 18, 22, 255});
    }
    return img;
}

// Five rows (frag, incendiary, EMP, cryo, implosion) of eight 32 x 32 expanding blast frames.
inline Image grenadeEffectSheet() {
    Image img(8 * 32, 5 * 32);
    const Rgba core[5] = {{255, 230, 160, 255}, {255, 140, 40, 255}, {140, 200, 255, 255},
                          {200, 240, 255, 255}, {180, 110, 255, 255}};
    for (int kind = 0; kind < 5; ++kind)
        for (int frame = 0; frame < 8; ++frame) {
            const float cx = frame * 32 + 16.0f;
            const float cy = kind * 32 + 16.0f;
            const float t = (frame + 1) / 8.0f;
            const float radius = 3.0f + 12.0f * t;
            const int fade = static_cast<int>(255 * (1.0f - t * 0.8f));
            for (int y = -16; y < 16; ++y)
                for (int x = -16; x < 16; ++x) {
                    const float d = std::sqrt(float(x * x + y * y));
                    if (d > radius) continue;
                    const float ring = kind == 4 ? 1.0f - d / radius : d / radius;
                    const float n = hashNoise(x + frame * 40, y + kind * 40, 900 + kind);
                    const int a = clampByte(static_cast<int>(fade * (0.35f + 0.65f * ring) * (0.7f + 0.3f * n)));
                    img.blend(int(cx) + x, int(cy) + y, withAlpha(mix(core[kind], {255, 255, 255, 255}, 1.0f - ring), a));
                }
        }
    return img;
}

// A soft dark ellipse laid under actors.
inline Image shadowBlob() {
    Image img(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = (x + 0.5f - 32.0f) / 32.0f;
            const float dy = (y + 0.5f - 16.0f) / 16.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            img.set(x, y, {0, 0, 0, static_cast<int>(a * a * 200)});
        }
    return img;
}

// Ambient occlusion around the foot of a tile-sized object: dark at the edge, clear inside.
inline Image objectOcclusion() {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float ex = std::max(std::abs(x + 0.5f - 32.0f) - 16.0f, 0.0f) / 16.0f;
            const float ey = std::max(std::abs(y + 0.5f - 32.0f) - 16.0f, 0.0f) / 16.0f;
            const float d = std::sqrt(ex * ex + ey * ey);
            const float a = std::abs(x + 0.5f - 32.0f) < 16.0f && std::abs(y + 0.5f - 32.0f) < 16.0f
                                ? 0.85f
                                : std::clamp(1.0f - d, 0.0f, 1.0f) * 0.85f;
            img.set(x, y, {0, 0, 0, static_cast<int>(a * a * 190)});
        }
    return img;
}

// Eight bullet streaks, one per 8-way direction (0 up, clockwise), in 16 x 16 frames.
inline Image bulletSheet() {
    Image img(8 * 16, 16);
    for (int dir = 0; dir < 8; ++dir) {
        const float angle = dir * 0.785398f;
        const float ux = std::sin(angle);
        const float uy = -std::cos(angle);
        for (int k = -6; k <= 6; ++k) {
            const float t = (k + 6) / 12.0f;
            const int x = dir * 16 + 8 + static_cast<int>(std::lround(ux * k * 0.9f));
            const int y = 8 + static_cast<int>(std::lround(uy * k * 0.9f));
            img.blend(x, y, withAlpha(mix({255, 160, 60, 255}, {255, 250, 220, 255}, t), 80 + static_cast<int>(175 * t)));
        }
    }
    return img;
}

// Eight shield module icons in 32 x 32 cells, one colour per shield kind.
inline Image shieldModuleSheet() {
    Image img(8 * 32, 32);
    const Rgba colors[8] = {{90, 200, 255, 255}, {255, 120, 40, 255}, {170, 230, 255, 255}, {200, 150, 255, 255},
                            {140, 230, 80, 255}, {255, 220, 90, 255}, {230, 230, 240, 255}, {170, 80, 220, 255}};
    for (int i = 0; i < 8; ++i) {
        const int ox = i * 32;
        img.fill(ox + 8, 6, 16, 20, {58, 64, 72, 255});
        img.fill(ox + 10, 8, 12, 16, shade(colors[i], 0.55f));
        img.disc(ox + 16, 16, 4.5f, colors[i]);
        img.disc(ox + 15, 15, 1.5f, {255, 255, 255, 220});
        img.fill(ox + 12, 26, 8, 2, {40, 44, 50, 255});
        img.outlineSprite(ox, 0, 32, 32, {16, 18, 22, 255});
    }
    return img;
}

// The interface font: the 95 printable ASCII glyphs, 8 x 8 cells in one strip, white on clear.
inline Image interfaceFontStrip() {
    Image img(95 * 8, 8);
    for (int i = 0; i < 95; ++i)
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (FONT_5X7[static_cast<std::size_t>(i)][static_cast<std::size_t>(row)] & (0x10 >> col))
                    img.set(i * 8 + 1 + col, row, {255, 255, 255, 255});
    return img;
}

// One 64 x 64 requisition icon: a framed card with a symbol varied by index.
inline Image requisitionIcon(int index, Rgba accent) {
    Image img(64, 64);
    img.fill(2, 2, 60, 60, {22, 28, 34, 255});
    img.fill(4, 4, 56, 56, shade(accent, 0.28f));
    for (int y = 4; y < 60; ++y)
        for (int x = 4; x < 60; ++x)
            if (hashNoise(x, y, 300 + index) > 0.93f) img.blend(x, y, withAlpha(accent, 60));
    switch (index % 4) {
        case 0: img.disc(32, 30, 14, accent); img.disc(32, 30, 8, shade(accent, 0.4f)); break;
        case 1:
            for (int k = 0; k < 20; ++k) img.fill(22 + k, 40 - k, 4, 4, accent);
            break;
        case 2: img.fill(18, 18, 28, 24, accent); img.fill(24, 24, 16, 12, shade(accent, 0.4f)); break;
        default:
            img.fill(16, 20, 32, 6, accent);
            img.fill(16, 30, 32, 6, shade(accent, 0.8f));
            img.fill(16, 40, 32, 6, shade(accent, 0.6f));
            break;
    }
    img.outline(2, 2, 60, 60, shade(accent, 1.2f));
    img.fill(8, 52, 8 + (index % 5) * 8, 4, accent);
    return img;
}

}  // namespace vn::art
