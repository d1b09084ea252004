// Painters for character and creature sheets, item icons, weapon sprites and effect cells.
#pragma once

#include <cmath>

#include "pixel_image.h"

namespace vn::art {

// Paints operatives, creatures, nests and item icons, one cell per call, into an image the caller
// owns. ox and oy are the cell's top left corner; parts go down back to front, and outlineSprite
// runs last because it traces whatever silhouette is there. The animated painters turn frame into
// an angle of 45 degrees a step, so eight frames loop. Nothing is remembered between calls, and
// drawing is clipped to the image rather than the cell, so proportions must keep a figure inside
// its own cell.
inline constexpr Rgba OUTLINE{14, 14, 18, 255};

// Colours of one operative suit.
struct SuitColors {
    Rgba armor;
    Rgba cloth;
    Rgba visor;
    Rgba trim;
};

// Operative seen from above at a slight angle: dir 0 down, 1 left, 2 right, 3 up; frame 0..7.
inline void paintOperative(Image& img, int ox, int oy, int dir, int frame, const SuitColors& s) {
    const float phase = frame * 3.14159265f / 4.0f;
    // Over frames 0 to 7 this gives 0, 2, 3, 2, 0, -2, -3, -2 pixels.
    const int stride = int(std::lround(std::sin(phase) * 3));
    // Set on odd frames: torso, arms, rifle and helmet drop one pixel together, since they are
    // placed from ty and hy, while the feet stay on the ground.
    const int bob = (frame % 4 == 1 || frame % 4 == 3) ? 1 : 0;
    const bool side = dir == 1 || dir == 2;
    const int facing = dir == 1 ? -1 : 1;
    // Legs.
    const Rgba boot = shade(s.cloth, 0.5f);
    if (side) {
        // From the side the legs slide in opposite directions: at frame 2 this one starts at
        // column 16 and the other at 13, at frame 6 at 10 and 19.
        img.fill(ox + 13 + stride, oy + 22, 3, 7, s.cloth);
        img.fill(ox + 16 - stride, oy + 22, 3, 7, shade(s.cloth, 0.8f));
        img.fill(ox + 13 + stride + (facing > 0 ? 0 : -1), oy + 28, 4, 2, boot);
        img.fill(ox + 16 - stride + (facing > 0 ? 0 : -1), oy + 28, 4, 2, boot);
    } else {
        img.fill(ox + 12, oy + 22 - std::max(0, stride), 3, 7 + std::max(0, stride), s.cloth);
        img.fill(ox + 17, oy + 22 - std::max(0, -stride), 3, 7 + std::max(0, -stride), s.cloth);
        img.fill(ox + 12, oy + 28, 3, 2, boot);
        img.fill(ox + 17, oy + 28, 3, 2, boot);
    }
    // Torso with chest armour.
    const int ty = 11 + bob;
    img.fill(ox + 10, oy + ty, 12, 12, s.cloth);
    img.fill(ox + 11, oy + ty + 1, 10, 8, s.armor);
    img.fill(ox + 11, oy + ty + 1, 10, 2, shade(s.armor, 1.2f));
    img.fill(ox + 11, oy + ty + 9, 10, 2, s.trim);
    // Arms and rifle.
    const Rgba gun{44, 46, 50, 255};
    if (side) {
        img.fill(ox + 14, oy + ty + 3, 4, 7, shade(s.armor, 0.8f));
        img.fill(facing > 0 ? ox + 16 : ox + 4, oy + ty + 6, 12, 3, gun);
        img.fill(facing > 0 ? ox + 26 : ox + 4, oy + ty + 6, 2, 2, {90, 90, 94, 255});
    } else {
        img.fill(ox + 7, oy + ty + 1, 3, 9, shade(s.armor, 0.85f));
        img.fill(ox + 22, oy + ty + 1, 3, 9, shade(s.armor, 0.85f));
        // Facing down, the rifle lies over the torso. Facing up it starts four rows above the
        // torso, and the helmet painted afterwards hides its upper part.
        if (dir == 0) img.fill(ox + 18, oy + ty + 5, 3, 11, gun);
        else img.fill(ox + 11, oy + ty - 4, 3, 9, gun);
    }
    // Helmet and visor.
    const int hy = 3 + bob;
    img.fill(ox + 11, oy + hy, 10, 9, s.armor);
    img.fill(ox + 12, oy + hy, 8, 1, shade(s.armor, 1.25f));
    if (dir == 0) img.fill(ox + 12, oy + hy + 4, 8, 3, s.visor);
    else if (dir == 1) img.fill(ox + 11, oy + hy + 4, 4, 3, s.visor);
    else if (dir == 2) img.fill(ox + 17, oy + hy + 4, 4, 3, s.visor);
    else img.fill(ox + 13, oy + hy + 2, 6, 2, shade(s.armor, 0.75f));
    img.outlineSprite(ox, oy, 32, 32, OUTLINE);
}

// Creature body plans for the enemy sheets.
struct CreatureLook {
    Rgba skin;
    Rgba dark;
    Rgba eye;
    float bulk;   // width factor
    float height; // body height factor
    // Values up to 2 select the upright plan; above that, legs / 2 groups of crawler limbs are
    // drawn, so an odd count rounds down.
    int legs;     // 2 upright, 4+ crawling
    bool spikes;
    bool sac;     // glowing sac (spitter, nest)
};

// One frame of a creature in a 32 x 32 (or larger) cell: frames animate a lurching walk.
inline void paintCreature(Image& img, int ox, int oy, int size, int frame, const CreatureLook& c, int seed) {
    // Lengths below are in units of a 32-pixel cell, so size 64 doubles them.
    const float u = size / 32.0f;
    const float phase = frame * 3.14159265f / 4.0f;
    const float sway = std::sin(phase);
    const float cx = ox + size / 2.0f + sway * 0.8f * u;
    if (c.legs <= 2) {
        // Upright: legs, hunched torso, long arms, head.
        const float bodyH = 11 * c.height * u;
        const float bodyW = 7 * c.bulk * u;
        const float ground = oy + 29 * u;
        const float hip = ground - 7 * u;
        for (int side = -1; side <= 1; side += 2) {
            const float step = sway * side * 2.5f * u;
            // The sides get opposite steps, so one leg is shorter than the other: at size 32 and
            // frame 2 the heights 7.75 and 6.25 truncate to 7 and 6.
            img.fill(int(cx + side * 3 * u - 1.5f * u), int(hip), int(3 * u), int(ground - hip + step * 0.3f), c.dark);
        }
        // The centre is half of bodyH above the hip and the radius 0.6 of it, so the torso dips
        // below the hip and covers the tops of the legs.
        img.ellipse(cx, hip - bodyH * 0.5f, bodyW, bodyH * 0.6f, c.skin);
        img.ellipse(cx - bodyW * 0.3f, hip - bodyH * 0.65f, bodyW * 0.5f, bodyH * 0.3f, shade(c.skin, 1.18f));
        for (int side = -1; side <= 1; side += 2) {
            const float ax = cx + side * (bodyW + 1.5f * u);
            // Ranges over 6u to 10u, one arm lengthening as the other shortens. The hand below
            // adds up the same terms as the arm, so it stays on its end.
            const float reach = (8 + 2 * sway * side) * u;
            img.fill(int(ax - 1.2f * u), int(hip - bodyH * 0.9f), int(2.6f * u), int(reach + bodyH * 0.4f), shade(c.skin, 0.82f));
            img.disc(ax, hip - bodyH * 0.9f + reach + bodyH * 0.4f, 1.8f * u, c.dark);
        }
        // The head sits clear of the shoulders, ringed dark so it reads against the body.
        const float headY = hip - bodyH * 1.05f - 3.5f * u;
        // The floor keeps slim creatures from getting a tiny head; bulk takes effect above about
        // 1.13, and bulk 2 gives a factor of 1.5.
        const float headR = 3.8f * u * std::max(0.85f, c.bulk * 0.75f);
        img.disc(cx + sway * 0.6f * u, headY, headR + 0.9f * u, c.dark);
        img.disc(cx + sway * 0.6f * u, headY, headR, shade(c.skin, 1.08f));
        img.disc(cx - 1.6f * u + sway * 0.6f * u, headY + 0.3f * u, 1.1f * u, c.eye);
        img.disc(cx + 1.8f * u + sway * 0.6f * u, headY + 0.3f * u, 1.1f * u, c.eye);
        img.fill(int(cx - 2 * u), int(headY + 2.2f * u), int(4 * u), std::max(1, int(u)), {60, 10, 12, 255});
    } else {
        // Crawler: low flat body with several legs.
        const float bodyW = 9 * c.bulk * u;
        const float bodyH = 5 * c.height * u;
        const float cy = oy + 19 * u;
        for (int k = 0; k < c.legs / 2; ++k) {
            // Limb groups spread evenly over 1.4 bodyW: six legs give offsets of -0.7, 0 and 0.7
            // bodyW. The max avoids dividing by zero when there is a single group.
            const float lx = cx - bodyW * 0.7f + k * (bodyW * 1.4f / std::max(1, c.legs / 2 - 1));
            // The 1.7 radian offset puts neighbouring groups out of step. Positive lift pulls the
            // left limbs in while the right ones stretch.
            const float lift = std::sin(phase + k * 1.7f) * 2 * u;
            img.line(int(lx), int(cy), int(lx - 3 * u), int(cy - 6 * u + lift), c.dark);
            img.line(int(lx), int(cy), int(lx - 3 * u), int(cy + 7 * u - lift), c.dark);
            img.line(int(lx + 1), int(cy), int(lx + 3 * u), int(cy - 6 * u - lift), c.dark);
            img.line(int(lx + 1), int(cy), int(lx + 3 * u), int(cy + 7 * u + lift), c.dark);
        }
        img.ellipse(cx, cy, bodyW, bodyH, c.skin);
        img.ellipse(cx - bodyW * 0.2f, cy - bodyH * 0.35f, bodyW * 0.55f, bodyH * 0.35f, shade(c.skin, 1.2f));
        // Both eyes sit at the right end, so the crawler plan faces right.
        img.disc(cx + bodyW * 0.8f, cy - 0.5f * u, 1.2f * u, c.eye);
        img.disc(cx + bodyW * 0.8f, cy + 1.8f * u, 1.0f * u, c.eye);
    }
    if (c.sac) {
        // Doubling the angle gives two beats per walk cycle; the factor runs from 0.5 to 1, a
        // radius of 1.8u to 3.6u.
        const float pulse = 0.75f + 0.25f * std::sin(phase * 2);
        img.disc(cx, oy + 14 * u, 3.6f * u * pulse, withAlpha(mix(c.eye, {255, 255, 255, 255}, 0.2f), 230));
        img.disc(cx - u, oy + 13 * u, 1.2f * u, {255, 255, 230, 200});
    }
    if (c.spikes) {
        for (int k = -2; k <= 2; ++k) {
            const int sx = int(cx + k * 2.4f * u);
            // Outer spikes start lower and lean k pixels outward, so the five fan out. The lean
            // does not grow with u, though the length does.
            const int sy = int(oy + 10 * u + std::abs(k) * u);
            img.line(sx, sy, sx + k, sy - int(4 * u), shade(c.dark, 1.4f));
        }
    }
    // Mottled skin.
    for (int y = oy; y < oy + size; ++y)
        for (int x = ox; x < ox + size; ++x) {
            // The alpha test leaves the background bare. Noise is sampled at sheet coordinates, so
            // the same creature gets different speckles in another cell. Running before the
            // outline keeps that line a flat colour.
            const Rgba p = img.get(x, y);
            if (p.a > 200 && hashNoise(x, y, seed) > 0.86f) img.set(x, y, shade(p, 0.75f));
        }
    img.outlineSprite(ox, oy, size, size, OUTLINE);
}

// Nest: a pulsing mound of growths with glowing pods.
inline void paintNest(Image& img, int ox, int oy, int frame, Rgba skin, Rgba glow, int seed) {
    // Runs from 0.7 to 1, scaling mound and pods; the dark base below ignores it and stays still.
    const float pulse = 0.85f + 0.15f * std::sin(frame * 3.14159265f / 4.0f);
    img.ellipse(ox + 16, oy + 22, 14, 8, shade(skin, 0.6f));
    img.ellipse(ox + 16, oy + 18, 11 * pulse, 9 * pulse, skin);
    for (int k = 0; k < 5; ++k) {
        // 1.256 is close to a fifth of a full turn, spacing the five pods evenly. seed acts here
        // as a rotation in radians, not as a noise seed.
        const float a = k * 1.256f + seed;
        img.disc(ox + 16 + std::cos(a) * 8, oy + 19 + std::sin(a) * 4, 2.6f * pulse, glow);
        img.disc(ox + 15.5f + std::cos(a) * 8, oy + 18.5f + std::sin(a) * 4, 1.0f, {255, 255, 220, 255});
    }
    img.outlineSprite(ox, oy, 32, 32, OUTLINE);
}

// Item icons of the world-items strip, by icon index 0..23.
inline void paintItemIcon(Image& img, int ox, int oy, int icon) {
    const Rgba brass{212, 170, 76, 255};
    const Rgba steel{150, 156, 164, 255};
    const Rgba gun{58, 62, 68, 255};
    // y is the first full row of the tip: y = 12 with len 9 gives a point at row 11, tip rows 12
    // and 13, casing 14..22. That leaves row 23 free above the box at 24 for the outline.
    auto bullet = [&](int x, int y, int len, Rgba casing) {
        img.fill(ox + x, oy + y + 2, 3, len, casing);
        img.fill(ox + x, oy + y, 3, 2, {190, 120, 70, 255});
        img.set(ox + x + 1, oy + y - 1, {190, 120, 70, 255});
    };
    // The band's columns 7..24 equal the body disc's diameter, so it reaches the rim without
    // sticking out. Icons 15 to 19 share this shape.
    auto grenade = [&](Rgba body, Rgba band) {
        img.disc(ox + 16, oy + 18, 9, body);
        img.disc(ox + 13, oy + 15, 3, withAlpha(shade(body, 1.4f), 160));
        img.fill(ox + 7, oy + 17, 18, 3, band);
        img.fill(ox + 13, oy + 5, 6, 5, steel);
        img.fill(ox + 19, oy + 6, 6, 2, steel);
        img.disc(ox + 24, oy + 9, 2, {0, 0, 0, 0});
    };
    // An index outside 0..23 paints nothing, though the outline pass still runs on what the cell
    // already holds.
    switch (icon) {
        case 0:  // scrap: gear and plates
            img.disc(ox + 14, oy + 16, 9, {140, 120, 96, 255});
            for (int k = 0; k < 8; ++k) {
                const float a = k * 0.785f;
                img.disc(ox + 14 + std::cos(a) * 10, oy + 16 + std::sin(a) * 10, 2.2f, {140, 120, 96, 255});
            }
            img.disc(ox + 14, oy + 16, 3.5f, {0, 0, 0, 0});
            // set replaces alpha as well, so this opens a clear slot at columns 13..15, rows
            // 13..19. The outline pass then rims it from inside, leaving column 14 clear at rows
            // 14..18.
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    if (img.get(ox + x, oy + y).a > 0 && x > 12 && x < 16 && y > 12 && y < 20) img.set(ox + x, oy + y, {0, 0, 0, 0});
            img.fill(ox + 20, oy + 20, 9, 7, {110, 118, 126, 255});
            img.line(ox + 20, oy + 20, ox + 28, oy + 26, {80, 86, 92, 255});
            break;
        case 1:  // medkit
            img.fill(ox + 5, oy + 9, 22, 17, {230, 232, 226, 255});
            img.fill(ox + 5, oy + 9, 22, 3, {200, 204, 200, 255});
            img.fill(ox + 12, oy + 5, 8, 4, {90, 96, 100, 255});
            img.fill(ox + 14, oy + 12, 4, 12, {210, 40, 40, 255});
            img.fill(ox + 10, oy + 16, 12, 4, {210, 40, 40, 255});
            break;
        case 2:  // 9mm: short rounds
            for (int k = 0; k < 4; ++k) bullet(6 + k * 5, 12, 9, brass);
            img.fill(ox + 4, oy + 24, 24, 4, {70, 74, 60, 255});
            break;
        case 3:  // 5.56: long rounds
            for (int k = 0; k < 4; ++k) bullet(6 + k * 5, 5, 18, brass);
            img.fill(ox + 4, oy + 26, 24, 3, {70, 74, 60, 255});
            break;
        case 4:  // 12g shells
            for (int k = 0; k < 3; ++k) {
                img.fill(ox + 6 + k * 7, oy + 8, 5, 14, {196, 40, 36, 255});
                img.fill(ox + 6 + k * 7, oy + 22, 5, 4, brass);
                img.fill(ox + 7 + k * 7, oy + 9, 1, 12, {236, 90, 80, 255});
            }
            break;
        case 5:  // recoil stabilizer: muzzle brake
            img.fill(ox + 4, oy + 13, 24, 7, steel);
            for (int k = 0; k < 4; ++k) img.fill(ox + 8 + k * 5, oy + 14, 2, 5, gun);
            img.fill(ox + 4, oy + 12, 24, 1, shade(steel, 1.3f));
            break;
        case 6:  // extended magazine
            img.fill(ox + 11, oy + 3, 10, 26, gun);
            img.fill(ox + 12, oy + 4, 8, 3, brass);
            img.fill(ox + 12, oy + 10, 8, 1, steel);
            img.fill(ox + 12, oy + 25, 8, 3, {200, 140, 40, 255});
            break;
        case 7:  // AP kit: box with a black-tipped round
            img.fill(ox + 4, oy + 12, 24, 14, {84, 96, 66, 255});
            img.fill(ox + 4, oy + 12, 24, 3, {104, 118, 80, 255});
            img.fill(ox + 8, oy + 18, 16, 3, brass);
            img.fill(ox + 24, oy + 18, 3, 3, {30, 30, 30, 255});
            break;
        case 8:  // reflex optic
            img.fill(ox + 6, oy + 18, 20, 6, gun);
            img.fill(ox + 9, oy + 8, 14, 11, gun);
            // fill replaces rather than blends, so the glass keeps alpha 200 in the icon; that is
            // above the outline's threshold of 40, so the lens still counts as solid.
            img.fill(ox + 11, oy + 10, 10, 7, {120, 200, 220, 200});
            img.disc(ox + 16, oy + 13.5f, 1.4f, {255, 40, 40, 255});
            break;
        case 9:  // tactical armour vest
            img.fill(ox + 7, oy + 6, 18, 22, {74, 86, 70, 255});
            // A fill with alpha 0 erases. It has to follow the vest, whose rows 6..8 it cuts to
            // open the neck.
            img.fill(ox + 12, oy + 4, 8, 5, {0, 0, 0, 0});
            img.fill(ox + 9, oy + 12, 14, 3, {54, 62, 50, 255});
            img.fill(ox + 9, oy + 18, 14, 3, {54, 62, 50, 255});
            img.fill(ox + 10, oy + 23, 4, 4, {96, 108, 90, 255});
            img.fill(ox + 18, oy + 23, 4, 4, {96, 108, 90, 255});
            break;
        case 10:  // helmet
            img.ellipse(ox + 16, oy + 17, 11, 10, {78, 90, 80, 255});
            // Cuts the ellipse down to a dome; the brim must come after, because it covers rows
            // 17..19, two of which this clears.
            img.fill(ox + 4, oy + 18, 24, 10, {0, 0, 0, 0});
            img.fill(ox + 5, oy + 17, 22, 3, {60, 70, 62, 255});
            img.fill(ox + 10, oy + 12, 12, 3, {80, 200, 220, 255});
            break;
        case 11:  // shield module / rig: hex badge
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    // 15.5 lies between pixels 15 and 16, which keeps the badge symmetric. The sum
                    // dx * 0.55 + dy slants the edges: at column 4 dx is 11.5, so dy must stay
                    // below 7.675, giving rows 8..23.
                    const float dx = std::abs(x - 15.5f), dy = std::abs(y - 15.5f);
                    if (dx < 12 && dy < 13 && dx * 0.55f + dy < 14) img.set(ox + x, oy + y, dx * 0.55f + dy > 11 ? Rgba{60, 140, 200, 255} : Rgba{36, 60, 86, 255});
                }
            img.disc(ox + 16, oy + 16, 5, {110, 210, 255, 255});
            img.disc(ox + 15, oy + 15, 2, {230, 250, 255, 255});
            break;
        case 12:  // pistol
            img.fill(ox + 6, oy + 11, 20, 6, gun);
            img.fill(ox + 6, oy + 11, 20, 1, shade(gun, 1.6f));
            img.fill(ox + 8, oy + 17, 6, 10, shade(gun, 0.8f));
            img.fill(ox + 14, oy + 17, 3, 3, gun);
            break;
        case 13:  // rifle
            // Columns 1..30 leave one free on either side for the outline, which is not drawn
            // outside the cell.
            img.fill(ox + 1, oy + 13, 30, 5, gun);
            img.fill(ox + 1, oy + 13, 30, 1, shade(gun, 1.6f));
            img.fill(ox + 12, oy + 18, 4, 8, shade(gun, 0.8f));
            img.fill(ox + 19, oy + 18, 3, 6, gun);
            img.fill(ox + 1, oy + 15, 6, 5, {96, 74, 50, 255});
            img.fill(ox + 14, oy + 10, 8, 3, gun);
            break;
        case 14:  // shotgun
            img.fill(ox + 2, oy + 12, 28, 4, gun);
            img.fill(ox + 12, oy + 16, 14, 3, {110, 80, 52, 255});
            img.fill(ox + 2, oy + 14, 9, 6, {110, 80, 52, 255});
            img.fill(ox + 2, oy + 12, 28, 1, shade(gun, 1.6f));
            break;
        case 15: grenade({74, 100, 58, 255}, {50, 66, 40, 255}); break;
        case 16: grenade({180, 60, 36, 255}, {240, 170, 40, 255}); break;
        case 17:
            grenade({50, 80, 160, 255}, {30, 46, 100, 255});
            // Drawn after the shared shape, or the body disc would cover the zigzag.
            img.line(ox + 14, oy + 12, ox + 18, oy + 18, {240, 240, 120, 255});
            img.line(ox + 18, oy + 18, ox + 15, oy + 24, {240, 240, 120, 255});
            break;
        case 18: grenade({120, 210, 230, 255}, {230, 250, 255, 255}); break;
        case 19:
            grenade({110, 50, 150, 255}, {60, 20, 90, 255});
            img.disc(ox + 16, oy + 18, 3, {20, 0, 30, 255});
            break;
        case 20:  // pulse cannon
            img.fill(ox + 2, oy + 11, 24, 9, {70, 80, 96, 255});
            img.fill(ox + 24, oy + 12, 6, 7, {60, 70, 86, 255});
            img.disc(ox + 12, oy + 15.5f, 3.2f, {120, 220, 255, 255});
            img.fill(ox + 8, oy + 20, 4, 7, {50, 56, 66, 255});
            break;
        case 21:  // laser cannon
            img.fill(ox + 2, oy + 12, 28, 6, {90, 60, 60, 255});
            img.fill(ox + 6, oy + 14, 22, 2, {255, 80, 70, 255});
            img.fill(ox + 10, oy + 18, 4, 8, {60, 44, 44, 255});
            break;
        case 22:  // flamethrower
            img.fill(ox + 2, oy + 13, 26, 5, gun);
            img.fill(ox + 8, oy + 18, 10, 8, {200, 140, 30, 255});
            img.fill(ox + 28, oy + 12, 3, 7, {255, 140, 40, 255});
            break;
        case 23:  // fuel cell
            img.fill(ox + 9, oy + 6, 14, 22, {220, 170, 40, 255});
            img.fill(ox + 9, oy + 6, 3, 22, {246, 206, 90, 255});
            img.fill(ox + 12, oy + 3, 8, 3, steel);
            // Painted after the highlight strip so the band crosses the full width.
            img.fill(ox + 9, oy + 14, 14, 3, {40, 36, 30, 255});
            break;
        default: break;
    }
    img.outlineSprite(ox, oy, 32, 32, OUTLINE);
}

}  // namespace vn::art
