// A small RGBA image with the drawing helpers the art generator needs: deterministic noise,
// rectangles, discs, lines, blending, and PNG output through SDL3_image. Saving reports
// failure with a message on standard error and a false result.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>

namespace vn::art {

// Holds an RGBA raster in memory and draws on it by integer pixel coordinates. Colours travel as
// int channels, so arithmetic can run past 255 before clampByte brings it back, while Image stores
// bytes, four per pixel, row after row. Shapes end in set, which replaces a pixel along with its
// alpha, or in blend, which composites; both drop coordinates outside the image, so callers need
// no clipping. The noise functions build on hashNoise and keep no state, and savePng hands the
// finished buffer to SDL.
struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 255;
};

inline int clampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

inline Rgba shade(Rgba c, float f) {
    return {clampByte(int(std::lround(c.r * f))), clampByte(int(std::lround(c.g * f))),
            clampByte(int(std::lround(c.b * f))), c.a};
}

inline Rgba mix(Rgba a, Rgba b, float t) {
    auto m = [t](int x, int y) { return clampByte(int(std::lround(x + (y - x) * t))); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

inline Rgba withAlpha(Rgba c, int a) { return {c.r, c.g, c.b, clampByte(a)}; }

// Integer hash noise: the same inputs always give the same value in 0..1.
inline float hashNoise(int x, int y, int seed) {
    // Casting to unsigned first makes negative coordinates and overflowing products wrap modulo
    // 2^32, which is well defined; signed overflow would not be.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Smooth value noise over a lattice of `cell` pixels, wrapping every `period` cells.
inline float valueNoise(float x, float y, int seed, int period) {
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const float fx = x - float(x0);
    const float fy = y - float(y0);
    auto at = [&](int ix, int iy) {
        // % keeps the sign of a negative index, so the period is added before the second %: -1
        // with period 4 becomes 3. The period must be positive.
        const int wx = ((ix % period) + period) % period;
        const int wy = ((iy % period) + period) % period;
        return hashNoise(wx, wy, seed);
    };
    // The smoothstep weight has zero slope at lattice points, which hides creases between cells;
    // 0.25 becomes 0.15625.
    const float sx = fx * fx * (3 - 2 * fx);
    const float sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Fractal noise in 0..1 that tiles over `size` pixels.
inline float fbm(float x, float y, int size, int seed, int octaves = 4, int baseCells = 4) {
    float sum = 0;
    float amp = 0.5f;
    float norm = 0;
    int cells = baseCells;
    for (int o = 0; o < octaves; ++o) {
        // size pixels span cells lattice steps, and cells is also the wrap period, so each octave
        // repeats at the same edge: with size 64 and 4 cells, x = 64 maps to 4 and wraps to 0.
        sum += amp * valueNoise(x * cells / size, y * cells / size, seed + o * 101, cells);
        norm += amp;
        amp *= 0.5f;
        cells *= 2;
    }
    // Four octaves weigh 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375; dividing by that restores the range
    // 0..1. At least one octave is needed, or this is 0 / 0.
    return sum / norm;
}

struct Image {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> px;

    Image(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width) * height * 4, 0) {}

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }

    Rgba get(int x, int y) const {
        if (!inside(x, y)) return {0, 0, 0, 0};
        const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }

    void set(int x, int y, Rgba c) {
        if (!inside(x, y)) return;
        const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
        px[i] = std::uint8_t(clampByte(c.r));
        px[i + 1] = std::uint8_t(clampByte(c.g));
        px[i + 2] = std::uint8_t(clampByte(c.b));
        px[i + 3] = std::uint8_t(clampByte(c.a));
    }

    // Source-over blending of c onto the pixel.
    void blend(int x, int y, Rgba c) {
        if (!inside(x, y) || c.a <= 0) return;
        const Rgba d = get(x, y);
        const float sa = c.a / 255.0f;
        const float da = d.a / 255.0f;
        // Stored colours are not premultiplied, so they are weighted by coverage and divided by
        // the resulting alpha. Over a clear pixel da is 0 and c comes through unchanged; white at
        // alpha 128 over opaque black gives grey 128 at alpha 255.
        const float oa = sa + da * (1 - sa);
        if (oa <= 0) return;
        auto ch = [&](int s, int t) { return int(std::lround((s * sa + t * da * (1 - sa)) / oa)); };
        set(x, y, {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), int(std::lround(oa * 255))});
    }

    void fill(int x0, int y0, int rw, int rh, Rgba c) {
        for (int y = y0; y < y0 + rh; ++y)
            for (int x = x0; x < x0 + rw; ++x) set(x, y, c);
    }

    void fillBlend(int x0, int y0, int rw, int rh, Rgba c) {
        for (int y = y0; y < y0 + rh; ++y)
            for (int x = x0; x < x0 + rw; ++x) blend(x, y, c);
    }

    void outline(int x0, int y0, int rw, int rh, Rgba c) {
        for (int x = x0; x < x0 + rw; ++x) {
            set(x, y0, c);
            set(x, y0 + rh - 1, c);
        }
        for (int y = y0; y < y0 + rh; ++y) {
            set(x0, y, c);
            set(x0 + rw - 1, y, c);
        }
    }

    void disc(float cx, float cy, float r, Rgba c) {
        for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
            for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
                // Distance is measured from the pixel centre, so a disc with an integer cx is
                // symmetric about the border between two columns.
                const float dx = x + 0.5f - cx;
                const float dy = y + 0.5f - cy;
                if (dx * dx + dy * dy <= r * r) blend(x, y, c);
            }
    }

    void ellipse(float cx, float cy, float rx, float ry, Rgba c) {
        for (int y = int(cy - ry - 1); y <= int(cy + ry + 1); ++y)
            for (int x = int(cx - rx - 1); x <= int(cx + rx + 1); ++x) {
                const float dx = (x + 0.5f - cx) / rx;
                const float dy = (y + 0.5f - cy) / ry;
                if (dx * dx + dy * dy <= 1) blend(x, y, c);
            }
    }

    void line(int x0, int y0, int x1, int y1, Rgba c) {
        const int dx = std::abs(x1 - x0);
        const int dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1;
        const int sy = y0 < y1 ? 1 : -1;
        // Bresenham stepping with dy held negative, both ends drawn. From (0,0) to (3,1) err
        // starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1).
        int err = dx + dy;
        while (true) {
            blend(x0, y0, c);
            if (x0 == x1 && y0 == y1) break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }

    // A dark one-pixel outline around every opaque pixel of a region (sprites read better).
    void outlineSprite(int x0, int y0, int rw, int rh, Rgba c) {
        // Solidity is captured before drawing; testing the live image would count fresh outline
        // pixels as solid and let the outline spread as the scan moves on.
        std::vector<std::uint8_t> solid(static_cast<std::size_t>(rw) * rh, 0);
        for (int y = 0; y < rh; ++y)
            for (int x = 0; x < rw; ++x) solid[static_cast<std::size_t>(y) * rw + x] = get(x0 + x, y0 + y).a > 40;
        auto isSolid = [&](int x, int y) {
            // Pixels past the region count as empty, so a neighbouring cell cannot cause an
            // outline here, and a sprite touching the region's edge gets none on that side.
            return x >= 0 && y >= 0 && x < rw && y < rh && solid[static_cast<std::size_t>(y) * rw + x];
        };
        for (int y = 0; y < rh; ++y)
            for (int x = 0; x < rw; ++x) {
                if (isSolid(x, y)) continue;
                if (isSolid(x - 1, y) || isSolid(x + 1, y) || isSolid(x, y - 1) || isSolid(x, y + 1)) {
                    set(x0 + x, y0 + y, c);
                }
            }
    }

    void paste(const Image& src, int dx, int dy) {
        for (int y = 0; y < src.h; ++y)
            for (int x = 0; x < src.w; ++x) set(dx + x, dy + y, src.get(x, y));
    }
};

inline bool savePng(const Image& image, const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // ABGR8888 names a packed 32-bit value, which on little-endian machines lies in memory as R,
    // G, B, A, matching px. The surface borrows the buffer, so image must outlive it, and
    // destroying it leaves the pixels alone.
    SDL_Surface* surface = SDL_CreateSurfaceFrom(image.w, image.h, SDL_PIXELFORMAT_ABGR8888,
                                                 const_cast<std::uint8_t*>(image.px.data()), image.w * 4);
    if (!surface) {
        std::fprintf(stderr, "cannot wrap %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str());
    if (!ok) std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), SDL_GetError());
    SDL_DestroySurface(surface);
    return ok;
}

}  // namespace vn::art
