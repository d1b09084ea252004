// Writes every texture the renderer loads, as our own procedural pixel art, plus the bitmap
// font's character map. Deterministic: the same build writes the same files.
//
//   gen_art <install root> [--contact-sheet <png>]
//
// The install root receives "assets/...", "data/font_gl_chars.txt" and the 2D glyph list
// "data/font_chars.txt". With --contact-sheet every generated picture is also laid out,
// labelled by index, on one review image.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art/font5x7.h"
#include "art/interface_2d.h"
#include "art/pixel_image.h"
#include "art/sprites.h"
#include "art/tiles.h"

using namespace vn::art;

namespace {

// One finished picture and its path relative to the install root.
struct Output {
    std::string path;
    Image image;
};

// Filled by emit() in call order and read twice at the end of main: once to save the files and
// once for the contact sheet. The position in this list is the index printed for each picture.
std::vector<Output> outputs;

// Only queues the picture; nothing reaches the disk here. The image is taken by value, so a
// temporary can be moved in while a named image, such as the base operative sheet, stays usable by
// the caller.
void emit(const std::string& path, Image image) { outputs.push_back({path, std::move(image)}); }

// ---------------------------------------------------------------- tile atlases

Image industrialAtlas() {
    // Sixteen columns by eight rows give the 128 cells of the loop, numbered left to right and
    // then down. Cell 87, for example, sits in column 7 of row 5, at pixel (224, 160).
    Image img(16 * CELL, 8 * CELL);
    const Rgba concrete{118, 120, 114};
    const Rgba steel{104, 112, 118};
    const Rgba olive{92, 104, 78};
    const Rgba rust{128, 84, 58};
    const Rgba wall{86, 98, 100};
    for (int cell = 0; cell < 128; ++cell) {
        const int ox = (cell % 16) * CELL;
        const int oy = (cell / 16) * CELL;
        // The seed depends on the cell number alone, so changing how one cell is painted does not
        // alter the noise in the others.
        const int seed = 1000 + cell * 17;
        // Cells with a fixed role are listed here and the rest fall to the default. main passes
        // 22, 23, 25, 27, 51, 52 and 67 to emissiveLayer. These are screens and machines here, so
        // moving one means changing that list too.
        switch (cell) {
            case 16: case 17: case 49: case 53: case 54: case 57:
                paintWall(img, ox, oy, cell == 49 ? shade(wall, 0.9f) : wall, seed, cell == 17);
                if (cell == 49) paintDoor(img, ox, oy, {70, 80, 84}, {230, 80, 60}, seed);
                break;
            case 18: case 19: paintWall(img, ox, oy, {96, 90, 80}, seed, false); break;
            case 20: paintWoodCrate(img, ox, oy, seed); break;
            case 21: paintMetalCrate(img, ox, oy, olive, seed, {214, 168, 40}); break;
            case 22: paintScreen(img, ox, oy, {80, 200, 120}, seed, false); break;
            case 27: paintScreen(img, ox, oy, {90, 240, 150}, seed, true); break;
            case 23: paintMachineTop(img, ox, oy, steel, seed, {90, 220, 120}); break;
            case 25: paintMachineTop(img, ox, oy, {120, 104, 70}, seed, {240, 170, 60}); break;
            case 24: case 28: paintMetalCrate(img, ox, oy, {74, 84, 96}, seed, {200, 210, 220}); break;
            case 51: paintScreen(img, ox, oy, {240, 70, 50}, seed, true); break;
            case 52: paintScreen(img, ox, oy, {70, 240, 200}, seed, true); break;
            case 55: case 74: paintLockers(img, ox, oy, {70, 92, 100}, seed); break;
            case 67: paintMachineTop(img, ox, oy, {90, 96, 90}, seed, {240, 200, 80}); break;
            case 68: paintConcrete(img, ox, oy, concrete, seed); paintDrainCard(img, ox, oy, seed); break;
            // The cell is set to transparent first because paintArrowCard writes only the arrow's
            // own pixels and skips the worn ones.
            case 69: img.fill(ox, oy, CELL, CELL, {0, 0, 0, 0}); paintArrowCard(img, ox, oy, {220, 190, 70}, seed); break;
            case 70: paintBarrelTop(img, ox, oy, {150, 60, 40}, seed); break;
            case 71: paintMetalCrate(img, ox, oy, rust, seed, {230, 220, 200}); break;
            default: {
                // Floors and general surfaces, varied by index so neighbouring codes differ.
                const int family = cell % 8;
                // The default splits by range: below 16 and from 84 up are floors, the rest below
                // 48 are plates and panels, and what remains is equipment. The family, the cell
                // number modulo 8, then picks the look within a range.
                if (cell < 16 || cell >= 84) {
                    if (family < 4) paintConcrete(img, ox, oy, shade(concrete, 0.9f + 0.05f * family), seed);
                    else if (family == 4) paintPlate(img, ox, oy, steel, seed, true);
                    else if (family == 5) paintGrating(img, ox, oy, steel, seed);
                    else if (family == 6) {
                        // paintHazardStripes leaves the middle alone, so concrete has to be laid
                        // first.
                        paintConcrete(img, ox, oy, concrete, seed);
                        paintHazardStripes(img, ox, oy, seed, 5);
                    } else {
                        paintConcrete(img, ox, oy, shade(concrete, 0.85f), seed);
                        addCrack(img, ox, oy, seed, {50, 50, 48, 200});
                    }
                    // The draw uses the cell number and fixed values, so whether a floor is
                    // stained is settled per cell and does not change between runs.
                    if (hashNoise(cell, 0, 5) > 0.5f) addStains(img, ox, oy, seed, {40, 36, 30, 255});
                } else if (cell < 48) {
                    // Even families become plates, steel for 0 and 2 and rust for 4 and 6, with
                    // tread only on 2. Odd families become wall panels, of which only 5 carries a
                    // lamp strip.
                    if (family % 2 == 0) paintPlate(img, ox, oy, family < 4 ? steel : rust, seed, family == 2);
                    else paintWall(img, ox, oy, family < 4 ? wall : Rgba{98, 92, 84}, seed, family == 5);
                } else {
                    // Families 0 to 2 are crates, 3 and 4 machines, 5 lockers, 6 and 7 plates.
                    // Cell 56, for example, has family 0 and becomes an olive crate.
                    if (family < 3) paintMetalCrate(img, ox, oy, family == 0 ? olive : steel, seed, {214, 168, 40});
                    else if (family < 5) paintMachineTop(img, ox, oy, steel, seed, {90, 200, 230});
                    else if (family == 5) paintLockers(img, ox, oy, {84, 80, 70}, seed);
                    else paintPlate(img, ox, oy, steel, seed, family == 6);
                }
            }
        }
    }
    // Code 87 is the default room floor: keep it a calm, clean concrete.
    paintConcrete(img, (87 % 16) * CELL, (87 / 16) * CELL, {112, 116, 112}, 87);
    // Cell 85 is family 5, so the loop has painted a grating there. paintConcrete sets every pixel
    // and removes all of it, which is why these repaints come after the loop. The striped frame is
    // then only two pixels wide.
    paintConcrete(img, (85 % 16) * CELL, (85 / 16) * CELL, {96, 104, 110}, 85);
    paintHazardStripes(img, (85 % 16) * CELL, (85 / 16) * CELL, 85, 2);
    return img;
}

// Produces either the colour atlas or its glow layer. Both use the same size and cell order, so a
// glow pixel lies at the same coordinates as the surface it belongs to.
Image safeRoomAtlas(bool emissive) {
    Image img(8 * CELL, 2 * CELL);
    for (int cell = 0; cell < 16; ++cell) {
        const int ox = (cell % 8) * CELL;
        const int oy = (cell / 8) * CELL;
        const int seed = 2000 + cell * 13;
        // This branch ends in continue, so none of the normal painters run for the glow layer. The
        // rectangles must match those drawn for cells 6, 8, 9 and 10 in the switch below; moving a
        // strip in one place only would separate the glow from its lamp.
        if (emissive) {
            // Only the glowing parts of the safe room, on transparent ground.
            if (cell == 8 || cell == 9) img.outline(ox + 3, oy + 3, 26, 26, {90, 230, 220, 255});
            if (cell == 10) img.fill(ox + 4, oy + 14, 24, 2, {255, 200, 120, 255});
            if (cell == 6) img.fill(ox + 2, oy + 15, 28, 2, {90, 230, 220, 200});
            continue;
        }
        switch (cell) {
            case 0: paintWoodFloor(img, ox, oy, {132, 96, 64}, seed); break;
            case 1: paintWoodFloor(img, ox, oy, {112, 80, 54}, seed); break;
            case 2: paintWoodFloor(img, ox, oy, {150, 112, 74}, seed); break;
            case 3: paintCheckerTiles(img, ox, oy, {150, 156, 150}, {118, 124, 120}, seed); break;
            case 4: paintCarpet(img, ox, oy, {62, 82, 104}, {176, 150, 90}, seed); break;
            case 5: paintCarpet(img, ox, oy, {110, 54, 50}, {190, 160, 100}, seed); break;
            case 6:
                paintPlate(img, ox, oy, {88, 100, 108}, seed, false);
                // Same rectangle as the emissive branch uses for cell 6, but opaque here and with
                // alpha 200 there.
                img.fill(ox + 2, oy + 15, 28, 2, {90, 230, 220, 255});
                break;
            case 7: paintConcrete(img, ox, oy, {120, 116, 108}, seed); break;
            case 8: case 9: {
                // Posters: a framed mission print.
                const Rgba paper = cell == 8 ? Rgba{36, 52, 64} : Rgba{64, 40, 40};
                img.fill(ox, oy, CELL, CELL, {30, 30, 32, 255});
                img.fill(ox + 3, oy + 3, 26, 26, paper);
                // The 22 x 14 picture starts at (5, 5) and ends at (26, 18), inside the paper and
                // above the two caption lines at rows 21 and 24. Noise above the threshold becomes
                // lighter shapes on the paper.
                for (int y = 0; y < 14; ++y)
                    for (int x = 0; x < 22; ++x)
                        if (fbm(float(x), float(y), 32, seed, 3, 2) > 0.52f) img.set(ox + 5 + x, oy + 5 + y, shade(paper, 1.6f));
                img.disc(ox + 16, oy + 12, 4, cell == 8 ? Rgba{220, 200, 120, 255} : Rgba{240, 110, 70, 255});
                img.fill(ox + 6, oy + 21, 20, 2, {220, 220, 210, 255});
                img.fill(ox + 6, oy + 24, 13, 1, {170, 170, 160, 255});
                // Drawn last, over the edge of the paper, so the lit frame stays complete.
                img.outline(ox + 3, oy + 3, 26, 26, {90, 230, 220, 255});
                break;
            }
            case 10:
                paintWall(img, ox, oy, {92, 84, 74}, seed, false);
                img.fill(ox + 4, oy + 14, 24, 2, {255, 200, 120, 255});
                break;
            case 11: paintLockers(img, ox, oy, {80, 96, 90}, seed); break;
            case 12: paintScreen(img, ox, oy, {90, 220, 240}, seed, true); break;
            case 13: paintWoodCrate(img, ox, oy, seed); break;
            case 14: paintCarpet(img, ox, oy, {54, 90, 70}, {180, 170, 120}, seed); break;
            // Reached only by cell 15, since 0 to 14 all have their own case.
            default: paintPlate(img, ox, oy, {110, 104, 96}, seed, true); break;
        }
    }
    return img;
}

Image lunarAtlas() {
    Image img(8 * CELL, 4 * CELL);
    for (int cell = 0; cell < 32; ++cell) {
        const int ox = (cell % 8) * CELL;
        const int oy = (cell / 8) * CELL;
        const int seed = 3000 + cell * 19;
        // With eight cells per row the family is also the column. The four rows therefore repeat
        // the same eight surfaces, varied only by seed.
        const int family = cell % 8;
        if (family < 4) {
            // Odd families take the warmer grey and even ones the cooler. Craters appear from
            // family 2 on, so columns 0 and 1 stay flat.
            paintRegolith(img, ox, oy, family % 2 ? Rgba{128, 126, 122} : Rgba{112, 112, 116}, seed, family >= 2);
        } else if (family == 4) {
            paintPlate(img, ox, oy, {120, 126, 134}, seed, true);
        } else if (family == 5) {
            paintGrating(img, ox, oy, {130, 136, 140}, seed);
        } else if (family == 6) {
            paintPlate(img, ox, oy, {96, 104, 116}, seed, false);
            paintHazardStripes(img, ox, oy, seed, 3);
        } else {
            // The crack is blended over the finished ground, so it has to follow paintRegolith,
            // which overwrites the whole cell.
            paintRegolith(img, ox, oy, {100, 98, 96}, seed, true);
            addCrack(img, ox, oy, seed, {60, 60, 62, 220});
        }
    }
    return img;
}

Image lunarProps() {
    Image img(8 * CELL, 3 * CELL);
    const Rgba hull{150, 156, 164};
    for (int cell = 0; cell < 24; ++cell) {
        const int ox = (cell % 8) * CELL;
        const int oy = (cell / 8) * CELL;
        const int seed = 4000 + cell * 23;
        switch (cell) {
            // The brightness rises with the cell number, 0.8, 0.88 and 0.96, and only the middle
            // panel has a lamp.
            case 0: case 1: case 2: paintWall(img, ox, oy, shade(hull, 0.8f + 0.08f * cell), seed, cell == 1); break;
            case 10: case 11: paintDoor(img, ox, oy, {120, 128, 136}, cell == 10 ? Rgba{80, 230, 140} : Rgba{240, 80, 60}, seed); break;
            case 16: paintScreen(img, ox, oy, {110, 200, 255}, seed, true); break;
            case 17: paintScreen(img, ox, oy, {255, 180, 80}, seed, true); break;
            case 3: case 4: paintMachineTop(img, ox, oy, hull, seed, {110, 200, 255}); break;
            case 5: case 6: paintLockers(img, ox, oy, {130, 140, 150}, seed); break;
            case 7: case 8: paintMetalCrate(img, ox, oy, {150, 150, 146}, seed, {240, 120, 40}); break;
            case 9:
                img.fill(ox, oy, CELL, CELL, {0, 0, 0, 0});
                // A glass pane: the cell is transparent, the body is faint at alpha 90, and the
                // border and slanting highlight are stronger so the edges still read.
                img.fillBlend(ox + 2, oy + 2, 28, 28, {120, 200, 230, 90});
                img.outline(ox + 2, oy + 2, 28, 28, {200, 230, 240, 220});
                img.line(ox + 6, oy + 24, ox + 14, oy + 8, {230, 250, 255, 140});
                break;
            default: {
                // Console variants for cells 12 to 15 and 18 to 23. The different moduli mix
                // shade, tread, lamp colour and bar lengths. Cell 19 gets shade 0.93, no tread, an
                // amber lamp and bars of 6 and 8 pixels.
                paintPlate(img, ox, oy, shade(hull, 0.85f + 0.02f * (cell % 5)), seed, cell % 2 == 0);
                const Rgba lamp = cell % 3 == 0 ? Rgba{110, 200, 255} : (cell % 3 == 1 ? Rgba{255, 170, 70} : Rgba{120, 240, 150});
                img.fill(ox + 8, oy + 8, 16, 10, {30, 34, 40, 255});
                // At its longest the bar is 12 pixels, ending at x = 21, within the dark panel
                // that spans 8 to 23.
                img.fill(ox + 10, oy + 10, 12 - (cell % 4) * 2, 2, lamp);
                img.fill(ox + 10, oy + 14, 6 + (cell % 3) * 2, 2, shade(lamp, 0.7f));
            }
        }
    }
    return img;
}

// ---------------------------------------------------------------- interface

Image bitmapFont() {
    // One row of 95 cells, each 12 x 18. A 5 x 7 glyph doubled in size takes 10 x 14, which leaves
    // one empty column on either side and two empty rows above and below.
    Image img(95 * 12, 18);
    for (int i = 0; i < 95; ++i) {
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) {
                // Bit 4 is the leftmost column, so the mask 0x10 moves right with col. Cell i
                // stands for byte 32 + i, the order in which main writes the character map: 'A' is
                // byte 65, cell 33, starting at x = 396.
                if (!(FONT_5X7[static_cast<std::size_t>(i)][static_cast<std::size_t>(row)] & (0x10 >> col))) continue;
                img.fill(i * 12 + 1 + col * 2, 2 + row * 2, 2, 2, {255, 255, 255, 255});
            }
    }
    return img;
}

Image hudArt() {
    Image img(216, 54);
    const Rgba line{90, 230, 220, 200};
    img.fillBlend(0, 0, 216, 54, {10, 30, 34, 120});
    for (int x = 0; x < 216; ++x) {
        img.blend(x, 0, line);
        // The bottom edge stops at x = 160, where the slanted line up to the top-right corner
        // starts. The two numbers have to change together.
        if (x < 160) img.blend(x, 53, withAlpha(line, 120));
    }
    for (int y = 0; y < 54; ++y) img.blend(0, y, line);
    img.line(160, 53, 215, 0, withAlpha(line, 120));
    // Twelve ticks whose alpha climbs from 60 to 192, so the row brightens to the right.
    for (int k = 0; k < 12; ++k) img.fill(6 + k * 10, 46, 6, 3, withAlpha(line, 60 + k * 12));
    for (int y = 4; y < 40; y += 4) img.fillBlend(4, y, 2, 2, withAlpha(line, 160));
    return img;
}

Image vignette() {
    Image img(320, 180);
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
            // Both axes are scaled to run from -1 to 1, so the darkening follows the picture's
            // shape instead of a circle. The 0.85 weakens the sides compared with the top and
            // bottom.
            const float dx = (x + 0.5f) / 160.0f - 1.0f;
            const float dy = (y + 0.5f) / 90.0f - 1.0f;
            const float d = std::sqrt(dx * dx * 0.85f + dy * dy);
            // The clamp must come before the squaring: in the centre the value is negative, and
            // its square would darken the middle. Alpha is about 57 halfway up the left edge, 82
            // at the middle of the top and 235 in the corners.
            const float a = std::clamp((d - 0.55f) / 0.75f, 0.0f, 1.0f);
            img.set(x, y, {0, 4, 6, int(a * a * 235)});
        }
    return img;
}

// Skyline scenes for the title and the loading screens.
struct SceneStyle {
    // main fills this struct by position, so a field added or moved here shifts the meaning of
    // each brace list there. The sky runs from skyTop at row 0 towards skyBottom at the full
    // height, but the ground later covers everything below the horizon.
    Rgba skyTop;
    Rgba skyBottom;
    // Colour of the skyline, and of the ground where it meets the horizon.
    Rgba far;
    // Colour the ground reaches towards the bottom edge.
    Rgba nearColor;
    // Tints the sky haze and colours lit windows.
    Rgba accent;
    int kind;  // 0 safe room, 1 warehouse, 2 lunar, 3 ship, 4 vault, 5 infected, 6 title
};

// The title scene's foreground: an open hangar gate with light spilling out, the operative's
// silhouette in it, stacked crates and low mist.
void paintTitleForeground(Image& img, int horizon, float scale) {
    // The title picture is 640 wide, so scale is 2 and k is 1.24. Positions and sizes below are
    // given in units of k unless they follow the picture itself.
    const float k = scale * 0.62f;  // the gate and figure stand back from the viewer
    const int w = img.w, h = img.h;
    const Rgba light{150, 250, 240, 255};
    const Rgba frame{16, 22, 26, 255};
    // For the 640 x 360 title with its horizon at 223 this gives a gate 114 wide and 186 high,
    // from x = 102 and y = 37 down to the ground line.
    const int gx = int(w * 0.16f), gw = int(92 * k), gh = int(150 * k);
    const int gy = horizon - gh;
    // Wall around the gate.
    img.fill(gx - int(40 * k), gy - int(30 * k), gw + int(80 * k), gh + int(30 * k), {18, 26, 30, 255});
    // Thin panel seams. The step is truncated to whole pixels, 9 for the title, and has to be at
    // least 1 for the loop to advance, so this painter is not meant for tiny scales.
    for (int x = gx - int(40 * k); x < gx + gw + int(40 * k); x += int(8 * k))
        img.fill(x, gy - int(30 * k), 1, gh + int(30 * k), {26, 36, 40, 255});
    // Gate opening: bright at the floor, fading up.
    for (int y = gy; y < horizon; ++y) {
        const float t = float(y - gy) / gh;
        for (int x = gx; x < gx + gw; ++x) {
            // Distance to the nearer side of the opening, reaching 1 after 12 * k pixels, about 15
            // in the title. It dims the glow next to the posts, while t brightens it from top to
            // floor.
            const float edge = std::min(x - gx, gx + gw - 1 - x) / (12.0f * k);
            img.set(x, y, mix({40, 90, 96, 255}, light, std::clamp(0.25f + 0.75f * t * std::min(1.0f, edge), 0.0f, 1.0f)));
        }
    }
    img.outline(gx - 1, gy - 1, gw + 2, gh + 1, frame);
    img.fill(gx - int(6 * k), gy - int(8 * k), gw + int(12 * k), int(7 * k), frame);
    // Hazard marks on the lintel: columns are grouped in blocks of int(6 * k), 7 pixels in the
    // title, and every second block is painted. That width is also a divisor, so it must not
    // truncate to zero.
    for (int x = gx - int(6 * k); x < gx + gw + int(6 * k); ++x)
        if (((x / int(6 * k)) % 2) == 0) img.fill(x, gy - int(7 * k), 1, int(5 * k), {214, 168, 40, 255});
    // Light spilling onto the floor as a widening wedge.
    for (int y = horizon; y < h; ++y) {
        // t runs from 0 at the gate to nearly 1 at the bottom edge. The wedge gains 120 * k on
        // each side and its centre drifts right by 40 * k, as if the light fell at an angle.
        const float t = float(y - horizon) / (h - horizon);
        const float half = gw * 0.5f + t * 120 * k;
        const float cx = gx + gw * 0.5f + t * 40 * k;
        for (int x = int(cx - half); x < int(cx + half); ++x) {
            const float d = std::abs(x - cx) / half;
            // Strongest on the centre line at the gate, alpha 120, and fading both sideways and
            // towards the viewer.
            img.blend(x, y, withAlpha(light, int((1 - d) * (1 - t) * 120)));
        }
    }
    // Operative silhouette standing in the gate.
    const Rgba ink{6, 8, 10, 255};
    // All parts of the figure are measured from this centre line and from the feet on the horizon,
    // so moving either value moves the whole silhouette.
    const float sx = gx + gw * 0.5f;
    const float feet = float(horizon);
    img.fill(int(sx - 9 * k), int(feet - 46 * k), int(7 * k), int(46 * k), ink);   // legs
    img.fill(int(sx + 2 * k), int(feet - 46 * k), int(7 * k), int(46 * k), ink);
    img.fill(int(sx - 11 * k), int(feet - 4 * k), int(10 * k), int(4 * k), ink);   // boots
    img.fill(int(sx + 1 * k), int(feet - 4 * k), int(11 * k), int(4 * k), ink);
    // The torso ends at 44 * k above the ground and the legs begin at 46 * k. This small overlap
    // keeps rounding from opening a gap between them.
    img.fill(int(sx - 12 * k), int(feet - 80 * k), int(24 * k), int(36 * k), ink); // torso
    img.fill(int(sx - 16 * k), int(feet - 78 * k), int(32 * k), int(9 * k), ink);  // shoulders
    img.fill(int(sx - 20 * k), int(feet - 76 * k), int(8 * k), int(26 * k), ink);  // pack edge
    img.disc(sx, feet - 88 * k, 8.5f * k, ink);                                    // helmet
    img.fill(int(sx - 10 * k), int(feet - 88 * k), int(20 * k), int(4 * k), ink);
    // The only part not in ink. It must follow the helmet and its band, which would cover it.
    img.fill(int(sx + 3 * k), int(feet - 91 * k), int(6 * k), int(2 * k), {120, 240, 255, 255});  // visor glint
    // One small block per pixel of length, each 0.35 lower than the last, which makes a slanted
    // bar: 54 steps in the title drop it by about 18 pixels.
    for (int i = 0; i < int(44 * k); ++i)                                          // rifle held low
        img.fill(int(sx - 14 * k + i), int(feet - 58 * k + i * 0.35f), int(3 * k), int(4 * k), ink);
    img.fill(int(sx + 14 * k), int(feet - 66 * k), int(5 * k), int(18 * k), ink);  // forearm
    // Stacked crates at the right, catching the rim light.
    for (int i = 0; i < 4; ++i) {
        // i % 3 is the column and i / 3 the layer. Three crates stand on the ground and the fourth
        // rests on top, shifted left by 24 * k so that it overhangs. In the title the lower ones
        // start at x = 396, 455 and 514, the upper one at 367.
        const int cw = int(46 * k), ch = int(34 * k);
        const int cx = int(w * 0.62f) + (i % 3) * (cw + int(2 * k)) - (i / 3) * int(24 * k);
        const int cy = h - int(10 * k) - ch * (1 + i / 3);
        img.fill(cx, cy, cw, ch, {22, 30, 32, 255});
        img.fill(cx, cy, cw, int(3 * k), {40, 60, 62, 255});
        img.outline(cx, cy, cw, ch, {10, 14, 16, 255});
        img.line(cx + 2, cy + 2, cx + cw - 3, cy + ch - 3, {30, 40, 42, 255});
        img.fill(cx + cw / 2 - int(8 * k), cy + ch / 2 - int(2 * k), int(16 * k), int(4 * k), {120, 96, 30, 255});
    }
    // Low mist over the floor.
    for (int y = horizon - int(10 * scale); y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Tripling y squeezes the noise vertically, so the mist forms flat streaks instead of
            // round clouds.
            const float n = fbm(float(x), float(y) * 3, w, 919, 4, 3);
            // Density peaks 20 * scale below the horizon and reaches zero 60 * scale away from
            // there. It uses scale and not k, since the mist belongs to the whole picture and not
            // to the distant gate.
            const float fall = 1 - std::abs(y - (horizon + 20 * scale)) / (60 * scale);
            if (fall > 0 && n > 0.45f) img.blend(x, y, {150, 200, 200, int(std::max(0.0f, n - 0.45f) * fall * 160)});
        }
}

// One-point perspective interiors for the loading pictures: floor, ceiling, side walls and
// a back wall, each patterned by its theme, darkening with depth.
struct InteriorStyle {
    // Also filled by position in main, so the order of the fields matters.
    Rgba floor;
    Rgba wall;
    Rgba ceiling;
    Rgba lamp;
    Rgba back;
    // These numbers differ from SceneStyle::kind: the ship is 2 here and 3 there, the vault 3 here
    // and 4 there.
    int theme;  // 0 safe room, 1 warehouse, 2 ship, 3 vault
};

Image interior(int w, int h, const InteriorStyle& st, int seed) {
    Image img(w, h);
    // The vanishing point, a little above the middle. At 320 x 180 it is (160, 82.8), and the back
    // wall reaches 54.4 to either side and 36 up and down.
    const float vx = w * 0.5f, vy = h * 0.46f;
    const float bw = w * 0.17f, bh = h * 0.2f;  // back wall half size
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = x + 0.5f - vx, v = y + 0.5f - vy;
            // Offsets measured in half sizes of the back wall. If both are at most 1 the pixel is
            // on that wall; otherwise the larger one tells which surface it hits, floor or ceiling
            // for sv and a side wall for su.
            const float su = std::abs(u) / bw, sv = std::abs(v) / bh;
            Rgba c;
            // Despite its name this grows towards the viewer: it is 1 on the back wall and about
            // 2.7 at the bottom edge of a 320 x 180 picture.
            float depth;
            if (su <= 1 && sv <= 1) {
                depth = 1;
                const float bx = u / bw, by = v / bh;  // -1..1 on the back wall
                c = st.back;
                // A roller door: the range of bx from -0.8 to 0.8 is cut into strips 0.1 wide, and
                // every second one is darker. The next line puts a striped lintel on top of it.
                if (st.theme == 1 && std::abs(bx) < 0.8f && by > -0.7f) c = (int((bx + 1) * 10) % 2) ? shade(st.back, 0.8f) : st.back;
                if (st.theme == 1 && by <= -0.7f && by > -0.85f) c = ((int((bx + 1) * 12)) % 2) ? Rgba{214, 168, 40, 255} : Rgba{30, 28, 24, 255};
                // A window left of the centre, whose glass turns from the lamp colour towards blue
                // as by increases downwards.
                if (st.theme == 0 && std::abs(bx + 0.35f) < 0.35f && std::abs(by + 0.2f) < 0.3f) c = mix(st.lamp, {20, 60, 70, 255}, 0.3f + 0.2f * (by + 0.5f));
                if (st.theme == 0 && bx > 0.15f && bx < 0.9f && by > 0.35f && by < 0.7f) c = {120, 80, 56, 255};
                if (st.theme == 3) {
                    // Scaling bx by bw / bh gives both axes the same unit. Without it the round
                    // vault door would come out as an ellipse, because the back wall is wider than
                    // it is high.
                    const float r = std::sqrt(bx * bx * (bw / bh) * (bw / bh) + by * by);
                    if (r < 0.85f) c = r > 0.72f ? Rgba{70, 62, 48, 255} : (r < 0.25f ? Rgba{60, 52, 40, 255} : Rgba{116, 104, 78, 255});
                    // Shades alternate sectors between the hub and the rim, each a quarter radian
                    // wide. Adding 3.2 keeps the angle positive, since atan2 goes down to about
                    // -3.14.
                    if (r < 0.72f && r > 0.25f && int((std::atan2(by, bx) + 3.2f) * 4) % 2 == 0) c = shade(c, 0.85f);
                }
                if (st.theme == 2 && std::abs(bx) < 0.25f) c = shade(st.back, 0.6f);
            } else if (sv > su) {
                const float s2 = sv;
                depth = s2;
                // Dividing by s2 undoes the perspective, so a line of constant lateral runs
                // towards the vanishing point. As sv exceeds su in this branch, the value stays
                // between -1 and 1.
                const float lateral = u / s2 / bw;   // -1..1 across
                // A reciprocal gives even steps along the floor that crowd together towards the
                // back: 8 at the back wall, 4 where s2 is 2.
                const float along = 8.0f / s2;        // grows into the distance
                if (v > 0) {
                    c = st.floor;
                    // The seam width is multiplied by s2, so seams grow thicker near the viewer as
                    // real gaps would. The home theme uses twice as many cross seams as the
                    // others.
                    const bool seamA = std::fmod(along * (st.theme == 0 ? 3.0f : 1.5f), 1.0f) < 0.06f * s2;
                    const bool seamL = std::fmod(std::abs(lateral) * 4 + 8, 1.0f) < 0.04f * s2;
                    if (seamA || seamL) c = shade(c, 0.7f);
                    if (st.theme == 1 && std::abs(std::abs(lateral) - 0.55f) < 0.04f) c = {200, 160, 40, 255};
                    // Deck plates in a checker pattern. The 2 added to lateral keeps it positive:
                    // int() truncates towards zero, so the squares either side of the centre line
                    // would otherwise merge.
                    if (st.theme == 2 && (int(along * 6) + int((lateral + 2) * 12)) % 2 == 0) c = shade(c, 0.8f);
                    c = shade(c, 0.9f + 0.2f * hashNoise(x, y, seed));
                } else {
                    c = st.ceiling;
                    // Lamps along the middle of the ceiling, lit for the first quarter of every
                    // two units of distance.
                    if (std::abs(lateral) < 0.12f && std::fmod(along, 2.0f) < 0.5f) c = st.lamp;
                }
            } else {
                const float s2 = su;
                depth = s2;
                // v grows downwards, so positive values are the lower half of the wall. The stripe
                // of the home theme at 0.5 is therefore low on the wall, and the ship's red lights
                // at -0.6 are high.
                const float vertical = v / s2 / bh;  // -1..1 up the wall
                const float along = 8.0f / s2;
                c = st.wall;
                if (st.theme == 0 && std::fmod(along, 1.0f) < 0.05f * s2) c = shade(c, 0.7f);
                if (st.theme == 0 && std::abs(vertical - 0.5f) < 0.03f) c = shade(st.lamp, 0.8f);
                if (st.theme == 1) {
                    // Shelving racks: uprights and boards with boxes.
                    const bool upright = std::fmod(along, 1.0f) < 0.08f;
                    // Divides the wall's height into four bays of 0.5, with 4 added so that fmod
                    // never sees a negative value. A board is at the top of each bay; boxes start
                    // 0.16 below that and reach down to the next board, so they appear to stand on
                    // it.
                    const float shelf = std::fmod(vertical + 4, 0.5f);
                    if (upright) c = {60, 70, 74, 255};
                    else if (shelf < 0.06f) c = {180, 120, 40, 255};
                    else if (hashNoise(int(along * 3), int((vertical + 2) * 4), seed) > 0.35f && shelf > 0.16f)
                        c = shade(Rgba{150, 116, 72, 255}, 0.7f + 0.5f * hashNoise(int(along * 3), int(vertical * 4), seed + 1));
                }
                // Bright ribs repeat every 1.2 units. The red lights on the next line repeat every
                // 2.4, so they meet every second rib.
                if (st.theme == 2 && std::fmod(along, 1.2f) < 0.18f) c = shade(st.wall, 1.5f);
                if (st.theme == 2 && std::abs(vertical + 0.6f) < 0.05f && std::fmod(along, 2.4f) < 0.3f) c = {255, 60, 40, 255};
                if (st.theme == 3) {
                    // Ten courses cover the wall, as (vertical + 4) * 5 runs from 15 to 25. Odd
                    // courses are shifted by half a brick in the next line, so the upright joints
                    // do not line up.
                    const int row = int((vertical + 4) * 5);
                    const float brick = std::fmod(along * 2 + (row % 2) * 0.5f, 1.0f);
                    if (brick < 0.07f * s2 || std::fmod((vertical + 4) * 5, 1.0f) < 0.1f) c = shade(c, 0.6f);
                    c = shade(c, 0.85f + 0.3f * hashNoise(int(along * 2), row, seed));
                }
            }
            // Light falls off into the depth; the far end is hazy.
            const float fade = std::clamp(std::sqrt(depth) * 0.85f, 0.25f, 1.0f);
            c = shade(c, fade);
            // The haze falls off with nearness: a quarter of the colour is replaced at the back
            // wall, a tenth at depth 2.5.
            c = mix(c, shade(st.back, 0.6f), std::clamp(0.25f / depth, 0.0f, 0.3f));
            img.set(x, y, c);
        }
    // Glow haze from the lamps.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A separate pass over the finished picture, so the haze also lies across edges
            // between walls and floor. Noise of 0.75 adds lamp colour at an alpha of about 18.
            const float n = fbm(float(x), float(y), std::max(w, h), seed + 3, 4, 3);
            img.blend(x, y, withAlpha(st.lamp, int(std::max(0.0f, n - 0.55f) * 90)));
        }
    return img;
}

// Paints from back to front: sky, planet, skyline, ground, then the details of one theme. Later
// layers simply cover earlier ones, so their order is what decides which is in front.
Image scene(int w, int h, const SceneStyle& s, int seed) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        const Rgba row = mix(s.skyTop, s.skyBottom, float(y) / h);
        for (int x = 0; x < w; ++x) {
            Rgba c = row;
            if (s.kind == 2 || s.kind == 6) {
                // Stars appear only in the upper half, and are set before the haze is mixed in, so
                // the haze tints them too.
                if (hashNoise(x, y, seed) > 0.996f && y < h / 2) c = {220, 230, 240, 255};
            }
            const float haze = fbm(float(x), float(y), std::max(w, h), seed + 9, 4, 3);
            // Haze below 0.62 leaves the sky alone; at 0.82 it mixes in 12 percent of the accent
            // colour.
            c = mix(c, s.accent, std::max(0.0f, haze - 0.62f) * 0.6f);
            img.set(x, y, c);
        }
    }
    // Sizes below are written for a picture 320 wide. The 640-wide title therefore doubles them.
    const float k = w / 320.0f;
    if (s.kind == 2 || s.kind == 6) {
        // A big pale planet with craters.
        const float px = w * 0.74f, py = h * 0.3f, pr = h * 0.2f;
        img.disc(px, py, pr, {186, 196, 204, 255});
        for (int i = 0; i < 9; ++i)
            img.disc(px + (hashNoise(i, 1, seed) - 0.5f) * pr * 1.4f, py + (hashNoise(i, 2, seed) - 0.5f) * pr * 1.4f,
                     pr * (0.06f + 0.1f * hashNoise(i, 3, seed)), {150, 160, 170, 255});
        // Shading reads back the disc and its craters and scales them, so it must come after both
        // are drawn. Pixels outside the circle are skipped to keep the sky as it was.
        for (int y = int(py - pr); y <= int(py + pr); ++y)
            for (int x = int(px - pr); x <= int(px + pr); ++x) {
                const float dx = x - px, dy = y - py;
                if (dx * dx + dy * dy >= pr * pr) continue;
                // Lit from the upper left with a soft terminator.
                const float lit = std::clamp(0.5f - (dx + dy * 0.4f) / (pr * 0.9f), 0.0f, 1.0f);
                img.set(x, y, shade(img.get(x, y), 0.42f + 0.58f * lit));
            }
    }
    // Far skyline: blocks of buildings, domes or hull ribs.
    const int horizon = int(h * 0.62f);
    // The loop has no step of its own; x moves at the end by the width just drawn plus a gap. The
    // width must stay at least 1 pixel, or the loop could stop advancing.
    for (int x = 0; x < w;) {
        const int bw = int((10 + hashNoise(x, 7, seed) * 26) * k);
        const int bh = int((12 + hashNoise(x, 8, seed) * 40) * k);
        if (s.kind == 2) {
            // Centred on the horizon, so the ground painted later covers the lower half and leaves
            // a dome.
            img.ellipse(x + bw / 2.0f, float(horizon), bw / 2.0f, bh * 0.5f, s.far);
        } else if (s.kind == 3) {
            img.fill(x, horizon - bh, std::max(2, bw / 4), bh, s.far);
        } else {
            // Two extra rows reach below the horizon, where the ground covers them, so no gap can
            // show under a building.
            img.fill(x, horizon - bh, bw, bh + 2, s.far);
            // The 1 added to the step keeps this loop moving even where 6 * k truncates to zero.
            for (int wy = horizon - bh + 4; wy < horizon - 3; wy += int(6 * k) + 1)
                for (int wx = x + 2; wx < x + bw - 2; wx += int(5 * k) + 1)
                    if (hashNoise(wx, wy, seed) > 0.7f) img.fill(wx, wy, std::max(1, int(2 * k)), std::max(1, int(2 * k)), withAlpha(s.accent, 200));
        }
        x += bw + int(hashNoise(x, 9, seed) * 6 * k);
    }
    // Ground plane with perspective stripes.
    for (int y = horizon; y < h; ++y) {
        const float t = float(y - horizon) / float(h - horizon);
        for (int x = 0; x < w; ++x) {
            Rgba c = mix(s.far, s.nearColor, t);
            // Dividing by t spreads the lanes from the middle of the horizon towards the viewer.
            // The lower limit of 0.05 avoids a division by zero in the first row, where t is 0.
            const float lane = (x - w / 2.0f) / std::max(0.05f, t);
            if (s.kind != 2 && s.kind != 5 && std::fmod(std::abs(lane) + 1000.0f, 90.0f * k) < 3.0f * k) c = shade(c, 1.35f);
            // Rough ground for the moon and the infected world. Doubling y flattens the patches so
            // that they look seen from a low angle.
            if (s.kind == 2 || s.kind == 5) c = shade(c, 0.85f + 0.3f * fbm(float(x), float(y) * 2, std::max(w, h), seed + 4, 3, 4));
            img.set(x, y, c);
        }
    }
    // Foreground details per theme.
    if (s.kind == 1) {
        for (int i = 0; i < 5; ++i) {
            // Crates 34 units wide start at 20, 86, 152, 218 and 284, so the last ends at 318 of
            // 320. Their heights alternate between 18 and 32.
            const int x = int((20 + i * 66) * k), cw = int(34 * k), ch = int((18 + (i % 2) * 14) * k);
            Image crate(cw, ch);
            img.fill(x, h - ch - int(8 * k), cw, ch, shade(s.nearColor, 1.5f));
            img.outline(x, h - ch - int(8 * k), cw, ch, shade(s.nearColor, 0.6f));
            img.line(x, h - ch - int(8 * k), x + cw - 1, h - int(8 * k) - 1, shade(s.nearColor, 0.8f));
        }
    }
    if (s.kind == 2) {
        // Craters flattened by the low view, lit from the left; an outpost dome with lit ports.
        for (int i = 0; i < 16; ++i) {
            const float t = hashNoise(i, 11, seed);
            // Squaring t gathers the craters near the horizon, where distance would crowd them,
            // while the radius below grows with t. At t = 0.5 a crater is only a quarter of the
            // way down.
            const float cy = horizon + 6 * k + t * t * (h - horizon - 6 * k);
            const float cx = hashNoise(i, 12, seed) * w;
            const float r = (4 + 22 * t) * k * (0.6f + 0.6f * hashNoise(i, 13, seed));
            // Three ellipses make one crater: a pale rim shifted right, the dark bowl over it, and
            // a deeper shadow on the left. Each partly hides the one before.
            img.ellipse(cx + r * 0.12f, cy, r * 1.08f, r * 0.3f, {200, 200, 196, 150});
            img.ellipse(cx, cy, r, r * 0.26f, {60, 60, 64, 200});
            img.ellipse(cx - r * 0.2f, cy - r * 0.05f, r * 0.7f, r * 0.15f, {44, 44, 48, 160});
        }
        const float dx = w * 0.2f, dy = float(horizon) + 10 * k;
        // Rows stop at dy, the middle of the ellipse, so only its upper half is drawn and the
        // shape stands flat on the base slab.
        for (int y = int(dy - 26 * k); y < int(dy); ++y)
            for (int x = int(dx - 46 * k); x <= int(dx + 46 * k); ++x) {
                const float ex = (x + 0.5f - dx) / (46 * k), ey = (y + 0.5f - dy) / (26 * k);
                // ex and ey are negative towards the upper left, which brightens that side: 0.95
                // at (-0.5, -0.5), against 0.665 at the far right of the base.
                if (ex * ex + ey * ey <= 1) img.set(x, y, shade({150, 156, 166, 255}, 0.8f + 0.3f * (-ex * 0.5f - ey * 0.5f)));
            }
        img.fill(int(dx - 50 * k), int(dy), int(100 * k), int(6 * k), {90, 96, 106, 255});
        img.ellipse(dx - 10 * k, dy - 12 * k, 20 * k, 8 * k, {190, 196, 204, 120});
        for (int i = 0; i < 5; ++i) img.fill(int(dx - 30 * k + i * 13 * k), int(dy - 8 * k), int(5 * k), int(3 * k), {255, 190, 90, 255});
        img.fill(int(dx + 40 * k), int(dy - 40 * k), int(2 * k), int(40 * k), {120, 126, 134, 255});
        img.disc(dx + 41 * k, dy - 41 * k, 2 * k, {255, 60, 40, 255});
    }
    if (s.kind == 0) {
        img.fill(int(40 * k), int(h * 0.35f), int(70 * k), int(h * 0.3f), {40, 36, 34, 255});
        // The glass is set inside the darker rectangle drawn just before, whose uncovered edge
        // becomes the window frame.
        img.fill(int(44 * k), int(h * 0.37f), int(62 * k), int(h * 0.22f), {30, 80, 90, 255});
        img.fill(int(200 * k), int(h * 0.5f), int(80 * k), int(h * 0.16f), {90, 64, 44, 255});
        img.disc(w * 0.5f, h * 0.22f, 5 * k, {255, 210, 140, 255});
        img.disc(w * 0.5f, h * 0.22f, 14 * k, {255, 200, 120, 40});
    }
    if (s.kind == 3) {
        for (int i = 0; i < 7; ++i) img.fill(0, int(h * 0.12f + i * 10 * k), w, int(2 * k), withAlpha(s.far, 180));
        img.disc(w * 0.3f, h * 0.45f, 24 * k, withAlpha(s.accent, 60));
    }
    if (s.kind == 4) {
        const float cx = w * 0.5f, cy = h * 0.48f;
        img.disc(cx, cy, 46 * k, {60, 56, 48, 255});
        img.disc(cx, cy, 40 * k, {96, 88, 70, 255});
        img.disc(cx, cy, 12 * k, {60, 56, 48, 255});
        for (int i = 0; i < 8; ++i) {
            // 0.785 is about an eighth of a full turn, so the eight bolts are evenly spaced. At
            // radius 32 they lie between the hub at 12 and the door's edge at 40.
            const float a = i * 0.785f;
            img.disc(cx + std::cos(a) * 32 * k, cy + std::sin(a) * 32 * k, 3 * k, {150, 130, 90, 255});
        }
    }
    if (s.kind == 5) {
        for (int i = 0; i < 14; ++i) {
            const float x = hashNoise(i, 4, seed) * w, y = horizon + hashNoise(i, 5, seed) * (h - horizon);
            const float r = (3 + hashNoise(i, 6, seed) * 9) * k;
            img.disc(x, y, r, {120, 30, 36, 255});
            // The highlight moves up and left by 0.3 of the radius and is 0.4 as large, so it
            // stays inside its blister.
            img.disc(x - r * 0.3f, y - r * 0.3f, r * 0.4f, {230, 90, 80, 255});
        }
    }
    // Runs last and gets the same horizon and scale, so the gate and the figure stand on the
    // ground line used for the skyline.
    if (s.kind == 6) paintTitleForeground(img, horizon, k);
    return img;
}

// ---------------------------------------------------------------- characters and creatures

const SuitColors BASE_SUIT{{196, 200, 196, 255}, {70, 76, 82, 255}, {90, 220, 240, 255}, {224, 176, 61, 255}};

Image operativeSheet(const SuitColors& suit) {
    // Rows are the four directions and columns the eight animation frames, each 32 x 32. sheetPart
    // relies on this row height.
    Image img(8 * 32, 4 * 32);
    for (int dir = 0; dir < 4; ++dir)
        for (int frame = 0; frame < 8; ++frame) paintOperative(img, frame * 32, dir * 32, dir, frame, suit);
    return img;
}

// Lower or upper half of the operative sheet, for the layered sprite path.
Image sheetPart(const Image& full, bool legs) {
    // The result keeps the full sheet's size and layout, so one frame rectangle serves for the
    // full, legs and torso pictures.
    Image img(full.w, full.h);
    for (int y = 0; y < full.h; ++y)
        for (int x = 0; x < full.w; ++x) {
            const int local = y % 32;
            // Legs take rows 21 to 31 of each frame and the torso rows 0 to 22. Rows 21 and 22 are
            // in both, so the layers overlap there instead of just touching.
            if ((legs && local >= 21) || (!legs && local < 23)) img.set(x, y, full.get(x, y));
        }
    return img;
}

Image creatureSheet(const CreatureLook& look, int size, int seed) {
    // Eight frames in one row. The size is a parameter because the bosses use 64-pixel frames and
    // the other creatures 32. Look and seed are the same for all frames; only the frame number
    // changes.
    Image img(8 * size, size);
    for (int frame = 0; frame < 8; ++frame) paintCreature(img, frame * size, 0, size, frame, look, seed);
    return img;
}

Image nestSheet(Rgba skin, Rgba glow, int seed) {
    Image img(8 * 32, 32);
    for (int frame = 0; frame < 8; ++frame) paintNest(img, frame * 32, 0, frame, skin, glow, seed);
    return img;
}

// ---------------------------------------------------------------- items, weapons, effects

Image worldItems() {
    // An icon's number fixes its place: icon n starts at x = n * 32.
    Image img(24 * 32, 32);
    for (int icon = 0; icon < 24; ++icon) paintItemIcon(img, icon * 32, 0, icon);
    return img;
}

Image playerWeapons() {
    // Top row: six firearms in 64 x 32 frames; bottom row: twelve melee weapons in 32 x 32.
    Image img(384, 64);
    // The width of 384 holds six 64-pixel frames or twelve 32-pixel ones, so both rows fill it
    // exactly.
    const Rgba gun{56, 60, 66, 255};
    const Rgba grip{92, 70, 48, 255};
    for (int i = 0; i < 6; ++i) {
        const int ox = i * 64;
        // Lengths are 26, 48, 44 and then 50 for the last three. Starting at x = 6, the longest
        // ends at 55 in its 64-pixel frame.
        const int len = i == 0 ? 26 : (i == 1 ? 48 : (i == 2 ? 44 : 50));
        const int thick = i >= 3 ? 9 : 6;
        img.fill(ox + 6, 12, len, thick, i == 3 ? Rgba{70, 80, 96, 255} : (i == 4 ? Rgba{90, 60, 60, 255} : gun));
        img.fill(ox + 6, 12, len, 1, shade(gun, 1.7f));
        img.fill(ox + 12, 12 + thick, 6, 10, i == 2 ? grip : shade(gun, 0.8f));
        if (i == 1) img.fill(ox + 24, 18, 5, 9, gun);
        if (i == 1 || i == 2) img.fill(ox + 2, 13, 8, 6, grip);
        if (i == 3) img.disc(ox + 24, 16, 3, {120, 220, 255, 255});
        if (i == 4) img.fill(ox + 10, 15, len - 6, 2, {255, 80, 70, 255});
        if (i == 5) img.fill(ox + 14, 21, 12, 8, {200, 140, 30, 255});
        // The outline is added after all the parts of a weapon, so it follows their joint
        // silhouette and not each separate block.
        img.outlineSprite(ox, 0, 64, 32, OUTLINE);
    }
    for (int m = 0; m < 12; ++m) {
        const int ox = m * 32;
        const int oy = 32;
        // Colour repeats every three weapons and length every four. Since 3 and 4 share no factor,
        // no two of the twelve have the same pair.
        const Rgba blade = m % 3 == 0 ? Rgba{200, 206, 212, 255} : (m % 3 == 1 ? Rgba{170, 176, 150, 255} : Rgba{220, 120, 60, 255});
        const int bladeLen = 10 + (m % 4) * 4;
        img.fill(ox + 6, oy + 20, 8, 4, grip);
        img.fill(ox + 13, oy + 18, 2, 8, {60, 60, 60, 255});
        // Drawn column by column so the blade can rise by one pixel for every four columns. The
        // second six weapons are two pixels thicker.
        for (int k = 0; k < bladeLen; ++k) img.fill(ox + 15 + k, oy + 20 - k / 4 - (m % 2), 1, 3 + (m >= 6 ? 2 : 0), blade);
        img.outlineSprite(ox, oy, 32, 32, OUTLINE);
    }
    return img;
}

Image goreAtlas() {
    Image img(8 * CELL, 2 * CELL);
    for (int cell = 0; cell < 16; ++cell) {
        const int ox = (cell % 8) * CELL;
        const int oy = (cell / 8) * CELL;
        const int seed = 5000 + cell * 29;
        Rgba base = cell < 8 ? Rgba{120, 10, 14, 255} : (cell < 12 ? Rgba{70, 130, 30, 255} : Rgba{30, 26, 22, 255});
        // Overrides the dark colour chosen above, so the groups are red for 0 to 7, green for 8 to
        // 11, scorch for 12 and 13, and purple for 14 and 15.
        if (cell >= 14) base = {150, 60, 170, 255};
        // Splat: a central blob, droplets and a streak.
        const float r = 6 + (cell % 4) * 1.5f;
        for (int y = 0; y < CELL; ++y)
            for (int x = 0; x < CELL; ++x) {
                const float dx = x - 15.5f, dy = y - 15.5f;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float wobble = fbm(float(x), float(y), CELL, seed, 3, 2) * 8;
                // Noise moves the limit of the blob in and out, which breaks up the circle.
                // Opacity rises from 150 at that edge to 250 three pixels further in.
                if (d < r + wobble - 3) {
                    const float edge = std::clamp((r + wobble - 3 - d) / 3.0f, 0.0f, 1.0f);
                    img.set(ox + x, oy + y, withAlpha(shade(base, 0.8f + 0.35f * hashNoise(x, y, seed)), int(150 + 100 * edge)));
                }
            }
        for (int k = 0; k < 7; ++k) {
            const float a = hashNoise(k, 1, seed) * 6.283f;
            // Droplets start three pixels beyond the blob's base radius, in a random direction;
            // 6.283 is a full turn.
            const float dist = r + 3 + hashNoise(k, 2, seed) * 8;
            img.disc(ox + 16 + std::cos(a) * dist, oy + 16 + std::sin(a) * dist, 0.8f + hashNoise(k, 3, seed) * 1.4f, withAlpha(base, 220));
        }
        // Only odd cells get a streak. Its discs shrink as they move outwards and are held at 0.6,
        // which only the last one needs.
        if (cell % 2 == 1) {
            const float a = hashNoise(9, 9, seed) * 6.283f;
            for (int t = 0; t < 12; ++t)
                img.disc(ox + 16 + std::cos(a) * (r + t), oy + 16 + std::sin(a) * (r + t), std::max(0.6f, 2.2f - t * 0.15f), withAlpha(base, 200));
        }
        // These two cells have already received a splat, so the cell is cleared before the scorch
        // is painted.
        if (cell >= 12 && cell < 14) {
            // Scorch mark instead of liquid.
            img.fill(ox, oy, CELL, CELL, {0, 0, 0, 0});
            for (int y = 0; y < CELL; ++y)
                for (int x = 0; x < CELL; ++x) {
                    const float dx = x - 15.5f, dy = y - 15.5f;
                    // Noise is added to the distance, so the mark fades to nothing along a ragged
                    // line instead of a circle.
                    const float d = std::sqrt(dx * dx + dy * dy) + fbm(float(x), float(y), CELL, seed, 3, 2) * 6;
                    if (d < 15) img.set(ox + x, oy + y, {20, 16, 12, int(220 * (1 - d / 15))});
                }
        }
    }
    return img;
}

Image fxAtlas() {
    Image img(8 * CELL, 2 * CELL);
    for (int cell = 0; cell < 16; ++cell) {
        const int ox = (cell % 8) * CELL;
        const int oy = (cell / 8) * CELL;
        const int seed = 6000 + cell * 31;
        // The second row repeats the eight effects. Smoke and arcs differ there through the seed
        // and debris through its colours; the other effects come out the same in both rows.
        switch (cell % 8) {
            case 0:  // spark star
                for (int k = 0; k < 8; ++k) {
                    const float a = k * 0.785f;
                    // Steps of an eighth of a turn with odd rays half as long, so the star has
                    // four long arms and four short diagonal ones.
                    const int len = k % 2 ? 7 : 14;
                    img.line(ox + 16, oy + 16, ox + 16 + int(std::cos(a) * len), oy + 16 + int(std::sin(a) * len), {255, 220, 140, 230});
                }
                img.disc(ox + 16, oy + 16, 3, {255, 255, 230, 255});
                break;
            case 1: case 2:  // smoke puffs
                for (int y = 0; y < CELL; ++y)
                    for (int x = 0; x < CELL; ++x) {
                        const float dx = x - 15.5f, dy = y - 15.5f;
                        const float d = std::sqrt(dx * dx + dy * dy) / 15.0f;
                        const float n = fbm(float(x), float(y), CELL, seed, 4, 2);
                        // The centre is not weakened until d passes 0.375, where (1 - d) * 1.6
                        // falls below 1. From there the puff thins out to nothing at its rim.
                        const float a = std::clamp((1 - d) * 1.6f, 0.0f, 1.0f) * n;
                        const int v = cell % 8 == 1 ? 170 : 90;
                        img.set(ox + x, oy + y, {v, v, v + 6, int(a * 255)});
                    }
                break;
            case 3:  // muzzle flash
                img.ellipse(ox + 16, oy + 16, 14, 5, {255, 170, 60, 200});
                img.ellipse(ox + 16, oy + 16, 9, 3, {255, 240, 180, 255});
                img.ellipse(ox + 16, oy + 16, 4, 9, {255, 200, 90, 160});
                break;
            case 4:  // shock ring
                for (int y = 0; y < CELL; ++y)
                    for (int x = 0; x < CELL; ++x) {
                        const float d = std::sqrt((x - 15.5f) * (x - 15.5f) + (y - 15.5f) * (y - 15.5f));
                        // A ring of radius 11 that fades over three pixels to either side: a
                        // distance of 12.5 gives half strength, alpha 127.
                        const float a = std::max(0.0f, 1 - std::abs(d - 11) / 3);
                        img.set(ox + x, oy + y, {140, 230, 255, int(a * 255)});
                    }
                break;
            case 5:  // electric arc
                for (int k = 0; k < 3; ++k) {
                    int x = 2, y = 16 + (k - 1) * 4;
                    while (x < 30) {
                        // Each segment starts where the last one ended, so the bolt is unbroken.
                        // The clamp stops the random steps from wandering out at the top or
                        // bottom.
                        const int nx = x + 3, ny = std::clamp(y + int((hashNoise(x, k, seed) - 0.5f) * 10), 3, 28);
                        img.line(ox + x, oy + y, ox + nx, oy + ny, {170, 210, 255, 230});
                        x = nx;
                        y = ny;
                    }
                }
                break;
            case 6:  // ember
                img.disc(ox + 16, oy + 16, 6, {255, 120, 40, 120});
                img.disc(ox + 16, oy + 16, 3, {255, 220, 120, 255});
                break;
            default:  // debris chunk
                img.fill(ox + 10, oy + 12, 12, 9, cell < 8 ? Rgba{110, 112, 108, 255} : Rgba{120, 40, 40, 255});
                img.fill(ox + 10, oy + 12, 12, 2, cell < 8 ? Rgba{150, 152, 146, 255} : Rgba{170, 70, 60, 255});
                img.outlineSprite(ox, oy, CELL, CELL, OUTLINE);
                break;
        }
    }
    return img;
}

Image fireSheet() {
    Image img(8 * 32, 48);
    for (int frame = 0; frame < 8; ++frame)
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 32; ++x) {
                const float t = 1.0f - y / 47.0f;  // 0 at the bottom
                // Both the shifted y and the seed depend on the frame, so each frame has its own
                // flame shape.
                const float n = fbm(float(x), float(y + frame * 6), 48, 7100 + frame, 3, 3);
                const float width = (1 - t) * 12 + 2;
                // The noise pushes the flame sideways in proportion to t, so the foot stays in
                // place while the tip sways.
                const float dx = std::abs(x - 15.5f + (n - 0.5f) * 8 * t);
                // Hot in the middle and low down: with noise 0.5 the centre of the bottom row
                // gives about 0.86, the palest colour, while the same column at the top comes out
                // just below zero and is skipped.
                const float heat = (1 - dx / width) * (1 - t * 0.9f) + n * 0.5f - 0.35f;
                if (heat <= 0) continue;
                Rgba c = heat > 0.7f ? Rgba{255, 240, 170, 255} : (heat > 0.4f ? Rgba{255, 160, 50, 255} : Rgba{200, 60, 20, 255});
                // Opacity is full from a heat of about 0.45 up, so only the thin outer layer is
                // see-through.
                img.set(frame * 32 + x, y, withAlpha(c, int(std::min(1.0f, heat * 2.2f) * 255)));
            }
    return img;
}

Image fogLayer(int seed, float density) {
    Image img(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const float n = fbm(float(x), float(y), 256, seed, 5, 3);
            // Fade at the borders so the cards leave no hard edge.
            const float ex = std::min(x, 255 - x) / 48.0f;
            const float ey = std::min(y, 255 - y) / 48.0f;
            const float edge = std::clamp(std::min(ex, ey), 0.0f, 1.0f);
            // Density decides how soon the fog is full. At 2.2 that happens at a noise of about
            // 0.83, while at 1.6 it takes practically 1.0.
            const float a = std::clamp((n - 0.38f) * density, 0.0f, 1.0f) * edge;
            img.set(x, y, {200, 214, 220, int(a * 200)});
        }
    return img;
}

Image lightRadial() {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float d = std::sqrt((x - 31.5f) * (x - 31.5f) + (y - 31.5f) * (y - 31.5f)) / 31.5f;
            // Outside the circle 1 - d is negative, and squaring it would light the corners again,
            // so it is clamped first. Halfway out the alpha is about 63.
            const float a = std::clamp(1 - d, 0.0f, 1.0f);
            img.set(x, y, {255, 255, 255, int(a * a * 255)});
        }
    return img;
}

// ---------------------------------------------------------------- contact sheet

void writeContactSheet(const std::filesystem::path& path) {
    // Works in two passes: the first places each picture and finds the total height, the second
    // draws. The sheet cannot be created earlier because its height is not known until then.
    const int width = 1600;
    int x = 8, y = 8, rowH = 0;
    std::vector<std::pair<int, int>> at;
    // Small pictures are doubled. Both passes must use this same rule, or the drawing would not
    // match the space reserved for it.
    auto scaleOf = [](const Image& im) { return (im.w <= 256 && im.h <= 128) ? 2 : 1; };
    for (const auto& out : outputs) {
        const int s = scaleOf(out.image);
        const int w = out.image.w * s, h = out.image.h * s;
        // Starts a new row when the picture would pass the right margin. rowH holds the tallest
        // picture of the current row and is reset here.
        if (x + w > width - 8) {
            x = 8;
            y += rowH + 16;
            rowH = 0;
        }
        at.push_back({x, y});
        x += w + 8;
        rowH = std::max(rowH, h);
    }
    Image sheet(width, y + rowH + 8);
    sheet.fill(0, 0, sheet.w, sheet.h, {40, 40, 44, 255});
    // at[i] belongs to outputs[i], so nothing may be added to outputs between the two passes.
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const Image& im = outputs[i].image;
        const int s = scaleOf(im);
        for (int py = 0; py < im.h * s; ++py)
            for (int px = 0; px < im.w * s; ++px) {
                // Checkerboard behind transparency.
                const Rgba bg = ((px / 8 + py / 8) % 2) ? Rgba{70, 70, 76, 255} : Rgba{56, 56, 62, 255};
                sheet.set(at[i].first + px, at[i].second + py, bg);
                // Integer division repeats each source pixel s times, which keeps the enlarged
                // pixel art sharp.
                sheet.blend(at[i].first + px, at[i].second + py, im.get(px / s, py / s));
            }
        // The index and path go to standard output in the order in which the pictures are laid
        // out, row by row.
        std::printf("%3zu %s\n", i, outputs[i].path.c_str());
    }
    savePng(sheet, path);
}

}  // namespace

int main(int argc, char** argv) {
    // A missing install root gives exit code 2, which keeps it apart from the 1 returned for
    // failed writes.
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_art <install root> [--contact-sheet <png>]\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::filesystem::path contact;
    // The option is recognised only directly after the root and with a path behind it. Otherwise
    // contact stays empty and no sheet is made.
    if (argc >= 4 && std::string(argv[2]) == "--contact-sheet") contact = argv[3];

    // From here on pictures are only created and queued, all of them staying in memory until the
    // save loop near the end. The order of the calls sets their index on the contact sheet.
    emit("assets/tiles/industrial_atlas.png", industrialAtlas());
    emit("assets/tiles/safe_room_atlas.png", safeRoomAtlas(false));
    emit("assets/tiles/safe_room_emissive.png", safeRoomAtlas(true));
    emit("assets/tiles/lunar_atlas.png", lunarAtlas());
    emit("assets/tiles/lunar_props.png", lunarProps());

    emit("assets/ui/font_gl.png", bitmapFont());
    emit("assets/ui/hud.png", hudArt());
    emit("assets/ui/title_background.png",
         scene(640, 360, {{4, 8, 14}, {18, 40, 46}, {14, 22, 26}, {24, 32, 34}, {90, 230, 220}, 6}, 71));
    // Entries 2 and 5 are picked by position below, so inserting or reordering rows would give
    // those pictures another theme.
    const std::vector<std::pair<std::string, SceneStyle>> loading = {
        {"safe_room", {{20, 16, 14}, {52, 40, 30}, {36, 30, 26}, {70, 54, 40}, {255, 190, 110}, 0}},
        {"warehouse_13", {{8, 12, 14}, {30, 44, 44}, {20, 26, 28}, {44, 52, 50}, {214, 168, 40}, 1}},
        {"lunar_outpost", {{2, 4, 10}, {20, 24, 36}, {70, 72, 80}, {130, 128, 124}, {110, 200, 255}, 2}},
        {"derelict_ship", {{6, 8, 16}, {26, 30, 48}, {40, 46, 60}, {30, 34, 44}, {120, 150, 255}, 3}},
        {"undercity_vault", {{14, 12, 8}, {44, 36, 22}, {40, 34, 24}, {58, 50, 36}, {230, 170, 70}, 4}},
        {"infected_world", {{20, 4, 6}, {70, 20, 22}, {50, 14, 16}, {60, 26, 22}, {240, 80, 60}, 5}},
    };
    emit("assets/ui/loading/safe_room.png",
         interior(320, 180, {{118, 84, 56}, {92, 84, 74}, {50, 46, 42}, {255, 200, 130}, {70, 64, 58}, 0}, 101));
    emit("assets/ui/loading/warehouse_13.png",
         interior(320, 180, {{96, 100, 96}, {70, 78, 80}, {34, 40, 42}, {200, 240, 230}, {60, 68, 70}, 1}, 102));
    emit("assets/ui/loading/lunar_outpost.png", scene(320, 180, loading[2].second, 103));
    emit("assets/ui/loading/derelict_ship.png",
         interior(320, 180, {{60, 66, 80}, {54, 60, 76}, {30, 34, 44}, {120, 150, 255}, {40, 46, 60}, 2}, 104));
    emit("assets/ui/loading/undercity_vault.png",
         interior(320, 180, {{90, 80, 64}, {100, 88, 70}, {40, 36, 30}, {240, 180, 90}, {80, 70, 56}, 3}, 105));
    emit("assets/ui/loading/infected_world.png", scene(320, 180, loading[5].second, 106));

    emit("assets/weapons/world_items.png", worldItems());
    emit("assets/weapons/player_weapons.png", playerWeapons());
    emit("assets/fx/gore_atlas.png", goreAtlas());
    emit("assets/fx/fx_atlas.png", fxAtlas());
    emit("assets/fx/fog_a.png", fogLayer(8100, 2.2f));
    emit("assets/fx/fog_b.png", fogLayer(8200, 1.6f));
    emit("assets/fx/light_radial.png", lightRadial());
    emit("assets/fx/fire_sheet.png", fireSheet());
    emit("assets/fx/vignette.png", vignette());

    // Kept under a name because it is used several times: as the full sheet, for the legs and
    // torso, and again under a second file name further down.
    const Image base = operativeSheet(BASE_SUIT);
    emit("assets/characters/master/operative_4dir.png", base);
    emit("assets/characters/player_legs.png", sheetPart(base, true));
    emit("assets/characters/player_torso.png", sheetPart(base, false));
    // The name becomes part of the file names. The colours are passed by position, in the same
    // order as in BASE_SUIT.
    const std::vector<std::pair<std::string, SuitColors>> skins = {
        {"cleaner_mk3", {{220, 224, 226, 255}, {60, 120, 150, 255}, {240, 240, 255, 255}, {53, 142, 203, 255}}},
        {"fireteam_elite", {{70, 84, 62, 255}, {46, 52, 40, 255}, {240, 170, 60, 255}, {224, 176, 61, 255}}},
        {"veteran_rig", {{120, 104, 80, 255}, {70, 60, 46, 255}, {120, 240, 160, 255}, {210, 68, 58, 255}}},
        {"first_contact", {{90, 110, 140, 255}, {40, 50, 70, 255}, {120, 220, 255, 255}, {205, 215, 183, 255}}},
        {"purge_veteran", {{150, 60, 48, 255}, {50, 40, 38, 255}, {255, 200, 80, 255}, {225, 104, 48, 255}}},
        {"purge_hunter", {{60, 60, 64, 255}, {30, 30, 34, 255}, {255, 60, 50, 255}, {210, 68, 58, 255}}},
        {"nebula_visor", {{90, 60, 140, 255}, {40, 30, 70, 255}, {230, 120, 255, 255}, {146, 82, 188, 255}}},
        {"neopack", {{40, 170, 160, 255}, {30, 50, 60, 255}, {255, 90, 200, 255}, {62, 196, 193, 255}}},
        {"blood_raven", {{40, 36, 40, 255}, {100, 20, 30, 255}, {255, 40, 60, 255}, {215, 77, 138, 255}}},
        {"warden_breaker", {{170, 150, 60, 255}, {60, 56, 40, 255}, {255, 240, 140, 255}, {224, 176, 61, 255}}},
        {"lunar_outpost", {{200, 204, 210, 255}, {110, 116, 124, 255}, {255, 170, 60, 255}, {128, 139, 145, 255}}},
        {"tessark_expert", {{30, 70, 100, 255}, {20, 30, 40, 255}, {90, 255, 220, 255}, {65, 173, 107, 255}}},
        {"alpha_tester", {{230, 200, 60, 255}, {40, 40, 44, 255}, {60, 255, 120, 255}, {43, 48, 54, 255}}},
    };
    // Each skin yields three files, so the thirteen entries produce 39. The sheet is painted once
    // and both halves are cut from it, which keeps them consistent with the full picture.
    for (const auto& [name, suit] : skins) {
        const Image sheet = operativeSheet(suit);
        emit("assets/characters/skins_full/" + name + ".png", sheet);
        emit("assets/characters/skins/" + name + "_legs.png", sheetPart(sheet, true));
        emit("assets/characters/skins/" + name + "_torso.png", sheetPart(sheet, false));
    }

    // Shared by several creatures; those with eyes of their own colour pass it directly instead.
    const Rgba eyeRed{255, 70, 40, 255};
    emit("assets/enemies/infected.png", creatureSheet({{128, 140, 110, 255}, {70, 60, 52, 255}, eyeRed, 1.0f, 1.0f, 2, false, false}, 32, 1));
    emit("assets/enemies/runner.png", creatureSheet({{160, 120, 100, 255}, {80, 50, 44, 255}, eyeRed, 0.75f, 1.1f, 2, false, false}, 32, 2));
    emit("assets/enemies/spitter.png", creatureSheet({{110, 140, 60, 255}, {60, 80, 30, 255}, {200, 255, 60, 255}, 1.1f, 0.9f, 2, false, true}, 32, 3));
    emit("assets/enemies/stalker.png", creatureSheet({{70, 70, 90, 255}, {30, 30, 44, 255}, {160, 220, 255, 255}, 0.8f, 1.2f, 2, true, false}, 32, 4));
    emit("assets/enemies/brute.png", creatureSheet({{150, 100, 90, 255}, {80, 40, 36, 255}, eyeRed, 1.45f, 1.15f, 2, true, false}, 32, 5));
    emit("assets/enemies/crawler.png", creatureSheet({{120, 110, 80, 255}, {60, 50, 36, 255}, eyeRed, 1.0f, 1.0f, 6, false, false}, 32, 6));
    emit("assets/enemies/crawler_nest.png", nestSheet({120, 70, 60, 255}, {240, 200, 60, 255}, 7));
    const Rgba eyeCyan{120, 240, 255, 255};
    emit("assets/enemies/lunar/husk.png", creatureSheet({{170, 176, 184, 255}, {80, 86, 96, 255}, eyeCyan, 1.0f, 1.0f, 2, false, false}, 32, 11));
    emit("assets/enemies/lunar/runner.png", creatureSheet({{150, 170, 190, 255}, {60, 70, 90, 255}, eyeCyan, 0.75f, 1.1f, 2, false, false}, 32, 12));
    emit("assets/enemies/lunar/spitter.png", creatureSheet({{130, 190, 210, 255}, {50, 90, 110, 255}, {200, 250, 255, 255}, 1.1f, 0.9f, 2, false, true}, 32, 13));
    emit("assets/enemies/lunar/stalker.png", creatureSheet({{90, 96, 120, 255}, {40, 44, 60, 255}, {255, 150, 60, 255}, 0.8f, 1.2f, 2, true, false}, 32, 14));
    emit("assets/enemies/lunar/brute.png", creatureSheet({{180, 170, 150, 255}, {90, 84, 70, 255}, eyeCyan, 1.45f, 1.15f, 2, true, false}, 32, 15));
    emit("assets/enemies/lunar/crawler.png", creatureSheet({{160, 160, 150, 255}, {80, 80, 70, 255}, eyeCyan, 1.0f, 1.0f, 6, false, false}, 32, 16));
    emit("assets/enemies/lunar/nest.png", nestSheet({140, 150, 170, 255}, {110, 220, 255, 255}, 17));
    // Bosses use 64-pixel frames, so their sheets are 512 x 64 instead of 256 x 32.
    emit("assets/enemies/bosses/warden_prime.png", creatureSheet({{110, 80, 80, 255}, {50, 30, 34, 255}, {255, 60, 30, 255}, 1.5f, 1.2f, 2, true, true}, 64, 21));
    emit("assets/enemies/bosses/lunar_sentinel.png", creatureSheet({{180, 190, 200, 255}, {70, 80, 96, 255}, {120, 240, 255, 255}, 1.5f, 1.2f, 2, true, true}, 64, 22));

    // The 2D texture set's own files.
    emit("assets/tiles/industrial_emissive.png", emissiveLayer(industrialAtlas(), {22, 23, 25, 27, 51, 52, 67}));
    emit("assets/weapons/exotic_weapons.png", exoticWeaponSheet());
    emit("assets/fx/grenade_fx.png", grenadeEffectSheet());
    emit("assets/fx/shadow_blob.png", shadowBlob());
    emit("assets/fx/object_ao.png", objectOcclusion());
    emit("assets/weapons/bullets.png", bulletSheet());
    emit("assets/items/shield_modules.png", shieldModuleSheet());
    emit("assets/ui/font.png", interfaceFontStrip());
    emit("assets/characters/master/operative_production_4dir.png", base);
    // The position in this list is passed to requisitionIcon along with the colour, so reordering
    // entries can change more than the order of the files.
    const std::vector<std::pair<std::string, Rgba>> requisitions = {
        {"purge_hunter", {210, 68, 58, 255}},   {"warden_breaker", {224, 176, 61, 255}},
        {"nebula_visor", {146, 82, 188, 255}},  {"lunar_outpost", {128, 139, 145, 255}},
        {"neopack", {62, 196, 193, 255}},       {"blood_raven", {215, 77, 138, 255}},
        {"tessark_expert", {65, 173, 107, 255}}, {"hunter_drone", {225, 104, 48, 255}},
        {"tc_pack_1", {90, 230, 220, 255}},     {"tc_pack_2", {120, 200, 255, 255}},
        {"tc_pack_3", {255, 200, 90, 255}},     {"tc_pack_4", {255, 140, 200, 255}},
        {"tc_pack_5", {255, 240, 160, 255}},
    };
    for (std::size_t i = 0; i < requisitions.size(); ++i) {
        emit("assets/ui/requisition/" + requisitions[i].first + ".png",
             requisitionIcon(static_cast<int>(i), requisitions[i].second));
    }

    bool ok = true;
    // savePng stands before && on purpose: with ok first, one failure would stop all the later
    // files from being written. This way each file is tried and a single failure is still
    // remembered.
    for (const auto& out : outputs) ok = savePng(out.image, root / out.path) && ok;

    // The bitmap font's character map: cell k draws byte k of the first line.
    std::filesystem::create_directories(root / "data");
    // Binary mode stops platforms that translate line ends from turning the final newline into two
    // bytes.
    std::ofstream chars(root / "data" / "font_gl_chars.txt", std::ios::binary);
    // These 95 bytes must stay in step with the 95 cells of bitmapFont, since a character's place
    // in the line is its cell number.
    for (int c = 32; c <= 126; ++c) chars.put(static_cast<char>(c));
    chars.put('\n');
    // The stream tests false if the file could not be opened or a write has failed, and ok can
    // only go from true to false here.
    ok = ok && static_cast<bool>(chars);
    // The 2D glyph list, in the same order as the interface font strip.
    std::ofstream chars2d(root / "data" / "font_chars.txt", std::ios::binary);
    for (int c = 32; c <= 126; ++c) chars2d.put(static_cast<char>(c));
    chars2d.put('\n');
    ok = ok && static_cast<bool>(chars2d);

    if (!contact.empty()) writeContactSheet(contact);
    std::printf("%zu textures written under %s\n", outputs.size(), root.c_str());
    return ok ? 0 : 1;
}
