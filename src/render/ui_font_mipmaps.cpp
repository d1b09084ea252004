/*
 * Builds one mipmap level from the level above it. The atlas builder feeds each result back in
 * with the halved size; no pitch is passed, so rows must be tightly packed.
 */
#include "render/ui_font_mipmaps.h"

#include <cstddef>

namespace vn {

std::vector<unsigned char> halveRgbaByCoverage(const std::vector<unsigned char>& pixels, int width, int height) {
    const int w = width / 2;
    const int h = height / 2;
    std::vector<unsigned char> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 0);
    auto at = [&](int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4u]; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char* block[4] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1),
                                             at(2 * x + 1, 2 * y + 1)};
            unsigned alphaSum = 0;
            unsigned weighted[3] = {0, 0, 0};
            for (const unsigned char* p : block) {
                alphaSum += p[3];
                for (int c = 0; c < 3; ++c) weighted[c] += static_cast<unsigned>(p[c]) * p[3];
            }
            unsigned char* dst = &out[(static_cast<std::size_t>(y) * w + x) * 4u];
            // Adding 2 rounds to nearest: alphas 255, 0, 0, 0 give 257 / 4 = 64.
            dst[3] = static_cast<unsigned char>((alphaSum + 2) / 4);
            // A fully transparent block keeps the zeros from the fill, and the division below
            // never gets a zero divisor.
            if (alphaSum == 0) continue;
            // With one opaque white texel in four, (65025 + 127) / 255 gives 255: full colour at
            // alpha 64.
            for (int c = 0; c < 3; ++c) dst[c] = static_cast<unsigned char>((weighted[c] + alphaSum / 2) / alphaSum);
        }
    }
    return out;
}

}  // namespace vn
