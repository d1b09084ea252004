// Painters for 32 x 32 tile cells: concrete, plate, grating, walls, crates, machines, screens,
// floor markings and the lunar and safe-room surfaces. Each paints one cell at (ox, oy).
#pragma once

#include "pixel_image.h"

namespace vn::art {

// Several painters also use literal positions such as 28, 29 and 30 that only fit a 32-pixel cell,
// so changing CELL alone would misplace rivets, cracks and frames.
inline constexpr int CELL = 32;

// Grainy floor of a base colour with soft blotches and a faint seam on two edges.
inline void paintConcrete(Image& img, int ox, int oy, Rgba base, int seed, bool seams = true) {
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            const float blot = fbm(float(x), float(y), CELL, seed, 3, 2);
            const float grain = hashNoise(x, y, seed + 7);
            float f = 0.82f + 0.3f * blot + (grain > 0.93f ? 0.1f : 0.0f) - (grain < 0.06f ? 0.1f : 0.0f);
            // The seam lies only on the left and top edges. The next cell supplies the line on the
            // other two sides, so adjoining floors show one dark line instead of a double one.
            if (seams && (x == 0 || y == 0)) f *= 0.72f;
            if (seams && (x == 1 || y == 1)) f *= 1.06f;
            img.set(ox + x, oy + y, shade(base, f));
        }
}

// Walks from row 2 to row 29, blending one pixel per row and then moving at most one column, so
// the crack stays connected. The clamp keeps it off the outermost columns.
inline void addCrack(Image& img, int ox, int oy, int seed, Rgba dark) {
    int x = 4 + int(hashNoise(seed, 1, 3) * 24);
    int y = 2;
    while (y < 30) {
        img.blend(ox + x, oy + y, dark);
        y += 1;
        const float r = hashNoise(x, y, seed);
        if (r < 0.3f) x -= 1;
        if (r > 0.7f) x += 1;
        x = std::clamp(x, 1, 30);
    }
}

inline void addStains(Image& img, int ox, int oy, int seed, Rgba stain) {
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            // The seed offset matters: paintConcrete calls fbm with the same other arguments, so
            // without the 33 the stains would sit exactly on its bright blotches.
            const float n = fbm(float(x), float(y), CELL, seed + 33, 3, 2);
            // Opacity starts from zero at the threshold, which gives soft edges: noise 0.72 yields
            // alpha 38 and noise 1.0 yields 144.
            if (n > 0.62f) img.blend(ox + x, oy + y, withAlpha(stain, int((n - 0.62f) * 380)));
        }
}

// Steel plate with a bevel, corner rivets and an optional diamond tread.
inline void paintPlate(Image& img, int ox, int oy, Rgba base, int seed, bool tread) {
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            float f = 0.9f + 0.12f * fbm(float(x), float(y), CELL, seed, 2, 2);
            // Two families of slanted lines cross to form the tread. In row 0 they meet at x = 0,
            // 8, 16 and 24; in row 1 they have parted to 2, 6, 10, 14 and so on.
            if (tread && ((x + y * 2) % 8 == 0 || (x - y * 2 + 64) % 8 == 0) && x % 4 != 3) f += 0.16f;
            // The bevel assigns f instead of scaling it, so noise and tread never show on the rim.
            // The dark test runs second and therefore wins the top-right and bottom-left corners.
            if (x == 0 || y == 0) f = 1.25f;
            if (x == CELL - 1 || y == CELL - 1) f = 0.55f;
            img.set(ox + x, oy + y, shade(base, f));
        }
    const int r[4][2] = {{3, 3}, {28, 3}, {3, 28}, {28, 28}};
    for (auto& p : r) {
        img.set(ox + p[0], oy + p[1], shade(base, 1.45f));
        // The shadow pixel sits one step down and right of the bright one, matching the bevel's
        // light from the upper left. The farthest lands at (29, 29), inside the rim.
        img.set(ox + p[0] + 1, oy + p[1] + 1, shade(base, 0.5f));
    }
}

inline void paintGrating(Image& img, int ox, int oy, Rgba base, int seed) {
    img.fill(ox, oy, CELL, CELL, shade(base, 0.25f));
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            // Bars fall on multiples of 6, the last at 30. The extra test for CELL - 1 closes the
            // right and bottom edges.
            const bool bar = (x % 6 == 0) || (y % 6 == 0) || x == CELL - 1 || y == CELL - 1;
            if (bar) img.set(ox + x, oy + y, shade(base, 0.85f + 0.25f * hashNoise(x, y, seed)));
            else if ((x + y) % 5 == 0 && hashNoise(x, y, seed + 1) > 0.7f) img.set(ox + x, oy + y, shade(base, 0.4f));
        }
}

inline void paintHazardStripes(Image& img, int ox, int oy, int seed, int band) {
    const Rgba yellow{214, 168, 40};
    const Rgba black{34, 32, 28};
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            // Only a frame of the given width is painted. The middle keeps its old pixels, so the
            // caller must paint a floor or plate first.
            const bool edge = x < band || y < band || x >= CELL - band || y >= CELL - band;
            if (!edge) continue;
            // Stripes are four pixels wide on the diagonal. Their period of 8 divides 32, so the
            // pattern runs on unbroken into a neighbouring cell.
            const bool stripe = ((x + y) / 4) % 2 == 0;
            Rgba c = stripe ? yellow : black;
            c = shade(c, 0.85f + 0.2f * hashNoise(x, y, seed));
            if (hashNoise(x, y, seed + 5) > 0.88f) c = shade(c, 0.6f);  // worn paint
            img.set(ox + x, oy + y, c);
        }
}

// Corrugated wall panel with a darker skirting band and grime.
inline void paintWall(Image& img, int ox, int oy, Rgba base, int seed, bool lights) {
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            float f = 0.85f + 0.1f * fbm(float(x), float(y), CELL, seed, 2, 2);
            const int rib = x % 8;
            if (rib == 0) f *= 0.62f;
            else if (rib == 1) f *= 1.22f;
            else if (rib == 4) f *= 1.05f;
            // The skirting multiplies the rib factor instead of replacing it, so ribs continue
            // through it: a groove there ends at 0.62 * 0.7, about 0.43 of the panel shade.
            if (y > 25) f *= 0.7f;
            if (y == 25) f *= 1.3f;
            if (y < 2) f *= 0.75f;
            img.set(ox + x, oy + y, shade(base, f));
        }
    // Stains go on before the lamp strip, so grime never dulls the light.
    addStains(img, ox, oy, seed, {20, 24, 20, 255});
    if (lights) {
        img.fill(ox + 12, oy + 6, 8, 3, {120, 230, 210, 255});
        img.fill(ox + 13, oy + 7, 6, 1, {220, 255, 250, 255});
    }
}

inline void paintWoodCrate(Image& img, int ox, int oy, int seed) {
    const Rgba wood{146, 102, 58};
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            const int plank = y / 8;
            // Noise changes quickly along x and hardly at all down a plank. The plank term makes
            // the grain jump at each joint: from row 7 to row 8 the second coordinate goes from
            // 0.35 to 3.4.
            float f = 0.86f + 0.22f * valueNoise(x * 0.25f, plank * 3.0f + y * 0.05f, seed, 16);
            if (y % 8 == 0) f = 0.5f;
            img.set(ox + x, oy + y, shade(wood, f));
        }
    const Rgba frame = shade(wood, 0.7f);
    for (int i = 0; i < CELL; ++i) {
        for (int t = 0; t < 3; ++t) {
            img.set(ox + i, oy + t, frame);
            img.set(ox + i, oy + CELL - 1 - t, frame);
            img.set(ox + t, oy + i, frame);
            img.set(ox + CELL - 1 - t, oy + i, frame);
        }
        // Limits the diagonal brace to 3..28, the area inside the three-pixel frame.
        if (i > 2 && i < CELL - 3) {
            img.set(ox + i, oy + i, shade(wood, 0.62f));
            img.set(ox + i + 1, oy + i, shade(wood, 1.1f));
        }
    }
    img.outline(ox, oy, CELL, CELL, {40, 26, 14, 255});
    for (int k : {4, 27}) {
        img.set(ox + k, oy + 4, {190, 190, 180, 255});
        img.set(ox + k, oy + 27, {190, 190, 180, 255});
    }
}

inline void paintMetalCrate(Image& img, int ox, int oy, Rgba base, int seed, Rgba stencil) {
    // paintPlate sets every pixel of the cell, so it has to come first. The checks, inner border,
    // stencil and dark outline are then layered over it.
    paintPlate(img, ox, oy, base, seed, false);
    for (int y = 6; y < 26; ++y)
        for (int x = 6; x < 26; ++x)
            if ((x / 2 + y / 2) % 2 == 0 && x > 6 && y > 6) img.set(ox + x, oy + y, shade(base, 0.8f));
    img.outline(ox + 5, oy + 5, 22, 22, shade(base, 0.55f));
    // A stencilled stripe and chevron.
    img.fill(ox + 9, oy + 14, 14, 4, stencil);
    // The two arms start at x = 12 and x = 20 and close in by one pixel per step, dropping a row
    // every second step, until they meet at (16, 11) as a shallow V.
    for (int i = 0; i < 5; ++i) {
        img.set(ox + 12 + i, oy + 9 + i / 2, stencil);
        img.set(ox + 20 - i, oy + 9 + i / 2, stencil);
    }
    img.outline(ox, oy, CELL, CELL, shade(base, 0.35f));
}

inline void paintMachineTop(Image& img, int ox, int oy, Rgba base, int seed, Rgba lamp) {
    paintPlate(img, ox, oy, base, seed, false);
    // Vent slats.
    for (int y = 6; y < 18; y += 3) img.fill(ox + 5, oy + y, 14, 2, shade(base, 0.35f));
    // Gauge and lamp.
    img.disc(ox + 24.5f, oy + 10.5f, 4.2f, shade(base, 0.4f));
    // The pale disc is one pixel smaller in radius than the dark one beneath it, which leaves the
    // rim of the gauge. Swapping the two would hide the dial.
    img.disc(ox + 24.5f, oy + 10.5f, 3.2f, {220, 220, 200, 255});
    img.line(ox + 24, oy + 10, ox + 26, oy + 8, {180, 40, 30, 255});
    img.fill(ox + 6, oy + 22, 4, 4, lamp);
    img.fill(ox + 12, oy + 22, 4, 4, shade(lamp, 0.45f));
    img.fill(ox + 18, oy + 22, 8, 4, shade(base, 0.5f));
    img.fill(ox + 19, oy + 23, 3, 2, {200, 200, 190, 255});
}

inline void paintScreen(Image& img, int ox, int oy, Rgba glow, int seed, bool lit) {
    img.fill(ox, oy, CELL, CELL, {40, 46, 48, 255});
    img.outline(ox, oy, CELL, CELL, {22, 24, 26, 255});
    img.fill(ox + 4, oy + 4, 24, 18, {8, 14, 14, 255});
    if (lit) {
        for (int row = 0; row < 5; ++row) {
            // With noise from 0 to 1 a text row is 6 to 21 pixels long. Starting at x = 6 it ends
            // by x = 26, inside the glass that spans 4 to 27.
            const int len = 6 + int(hashNoise(row, 3, seed) * 15);
            img.fill(ox + 6, oy + 6 + row * 3, len, 1, glow);
        }
        img.outline(ox + 4, oy + 4, 24, 18, shade(glow, 0.5f));
    }
    // The condition reads as (k == 0 && lit), so only the first of the four buttons glows, and
    // only on a lit screen.
    for (int k = 0; k < 4; ++k) img.fill(ox + 6 + k * 6, oy + 25, 4, 3, k == 0 && lit ? glow : Rgba{70, 74, 76, 255});
}

inline void paintDoor(Image& img, int ox, int oy, Rgba base, Rgba light, int seed) {
    paintPlate(img, ox, oy, base, seed, false);
    img.fill(ox + 15, oy + 2, 2, 28, shade(base, 0.4f));
    for (int y = 2; y < 30; ++y) {
        if ((y / 3) % 2 == 0) {
            img.set(ox + 3, oy + y, {214, 168, 40, 255});
            img.set(ox + 28, oy + y, {214, 168, 40, 255});
        }
    }
    // The light crosses the centre seam at x = 15 and 16, so it is drawn after it.
    img.fill(ox + 12, oy + 4, 8, 2, light);
}

inline void paintLockers(Image& img, int ox, int oy, Rgba base, int seed) {
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            const int col = x / 8;
            // The noise takes the door number and a four-row band, not the pixel, so each of the
            // four doors gets flat patches of shade instead of grain.
            float f = 0.9f + 0.1f * hashNoise(col, y / 4, seed);
            if (x % 8 == 0) f = 0.45f;
            if (x % 8 >= 2 && x % 8 <= 5 && (y == 5 || y == 7 || y == 9)) f = 0.55f;  // vents
            if (x % 8 == 6 && y >= 15 && y <= 18) f = 1.4f;                                // handle
            img.set(ox + x, oy + y, shade(base, f));
        }
    img.outline(ox, oy, CELL, CELL, shade(base, 0.35f));
}

inline void paintBarrelTop(Image& img, int ox, int oy, Rgba base, int seed) {
    paintConcrete(img, ox, oy, {70, 72, 70}, seed);
    img.disc(ox + 16, oy + 16, 14, shade(base, 0.55f));
    // Discs go from large to small, each hiding the middle of the last. What stays visible is a
    // dark rim, then a thin groove between radius 9 and 8.
    img.disc(ox + 16, oy + 16, 12.5f, base);
    img.disc(ox + 16, oy + 16, 9, shade(base, 0.8f));
    img.disc(ox + 16, oy + 16, 8, base);
    img.disc(ox + 21, oy + 11, 2, {60, 60, 60, 255});
    img.disc(ox + 13, oy + 13, 3, withAlpha(shade(base, 1.35f), 140));
}

inline void paintDrainCard(Image& img, int ox, int oy, int seed) {
    img.fill(ox, oy, CELL, CELL, {0, 0, 0, 0});
    img.disc(ox + 16, oy + 16, 13, {52, 56, 54, 255});
    img.disc(ox + 16, oy + 16, 11, {26, 28, 28, 255});
    for (int y = 6; y < 27; y += 3)
        for (int x = 6; x < 27; ++x) {
            // Half a pixel is added to measure from pixel centres. Bars stop at radius 10, one
            // short of the dark disc, so a dark gap remains inside the rim.
            const float dx = x - 16 + 0.5f, dy = y - 16 + 0.5f;
            if (dx * dx + dy * dy < 100) img.set(ox + x, oy + y, {84, 90, 86, 255});
        }
    addStains(img, ox, oy, seed, {30, 40, 20, 255});
}

inline void paintArrowCard(Image& img, int ox, int oy, Rgba paint, int seed) {
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            const bool shaft = x >= 13 && x <= 18 && y >= 12 && y <= 28;
            // The head widens by one pixel per side and row, from a single pixel at y = 3 to 19
            // pixels at y = 12, where the shaft begins.
            const bool head = y >= 3 && y < 13 && std::abs(x - 16) <= (y - 3);
            // Pixels that fail the noise test are left alone, which makes the paint look worn. The
            // caller must therefore have prepared the cell beneath.
            if ((shaft || head) && hashNoise(x, y, seed) > 0.15f) img.set(ox + x, oy + y, withAlpha(paint, 210));
        }
}

inline void paintRegolith(Image& img, int ox, int oy, Rgba base, int seed, bool craters) {
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            const float n = fbm(float(x), float(y), CELL, seed, 4, 2);
            const float g = hashNoise(x, y, seed + 3);
            float f = 0.78f + 0.4f * n + (g > 0.95f ? 0.15f : 0.0f);
            img.set(ox + x, oy + y, shade(base, f));
        }
    // A second pass that reads back the ground and scales it, so grain survives inside the crater.
    // It must follow the base pass, and its loop bounds cut off a rim that would leave the cell.
    if (craters) {
        const float cx = 8 + hashNoise(seed, 1, 9) * 16;
        const float cy = 8 + hashNoise(seed, 2, 9) * 16;
        const float r = 3 + hashNoise(seed, 3, 9) * 4;
        for (int y = 0; y < CELL; ++y)
            for (int x = 0; x < CELL; ++x) {
                const float dx = x - cx, dy = y - cy;
                const float d = std::sqrt(dx * dx + dy * dy);
                // dx + dy is negative towards the upper left, so that side of the bowl is darker
                // and the lower right lighter. The rim below follows the same rule, with 0.85
                // against 1.2.
                if (d < r) img.set(ox + x, oy + y, shade(img.get(ox + x, oy + y), 0.72f + 0.1f * (dx + dy) / r));
                else if (d < r + 1.3f) img.set(ox + x, oy + y, shade(img.get(ox + x, oy + y), dx + dy < 0 ? 0.85f : 1.2f));
            }
    }
}

inline void paintWoodFloor(Image& img, int ox, int oy, Rgba base, int seed) {
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            const int board = y / 8;
            // Odd boards shift by 13, half the 26-pixel board length, so end joints are staggered:
            // x = 0 and 26 on even boards, x = 13 on odd ones.
            const int offset = (board % 2) * 13;
            float f = 0.86f + 0.2f * valueNoise((x + offset) * 0.15f, board * 4.0f + y * 0.3f, seed, 64);
            if (y % 8 == 7) f = 0.55f;
            if ((x + offset) % 26 == 0) f = 0.6f;
            img.set(ox + x, oy + y, shade(base, f));
        }
}

inline void paintCheckerTiles(Image& img, int ox, int oy, Rgba a, Rgba b, int seed) {
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            Rgba c = ((x / 16 + y / 16) % 2 == 0) ? a : b;
            float f = 0.92f + 0.12f * hashNoise(x, y, seed);
            if (x % 16 == 0 || y % 16 == 0) f = 0.6f;
            img.set(ox + x, oy + y, shade(c, f));
        }
}

inline void paintCarpet(Image& img, int ox, int oy, Rgba base, Rgba accent, int seed) {
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            float f = 0.88f + 0.2f * hashNoise(x, y, seed);
            Rgba c = base;
            if (x < 3 || y < 3 || x > 28 || y > 28) c = accent;
            // Columns 6 and 25 mirror each other (6 + 25 = 31) and stop short of the border,
            // giving two inset stripes.
            if ((x == 6 || x == 25) && y > 5 && y < 26) c = accent;
            img.set(ox + x, oy + y, shade(c, f));
        }
}

}  // namespace vn::art
