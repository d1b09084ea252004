// The row of equal boxes every canvas layout is written in: where box k lies, and which box a
// point falls in, for a list, a row and grids filled row by row and column by column.
#include <gtest/gtest.h>

#include <cmath>

#include "core/canvas_rect.h"

namespace vn {
namespace {

bool sameRect(const CanvasRect& a, const CanvasRect& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

TEST(CanvasRow, BoxesLieAStepApartAlongTheirLines) {
    const CanvasRow list{{10, 20, 110, 40}, 0, 27, 4};
    const CanvasRow tabs{{10, 20, 60, 40}, 54, 0, 3};
    const CanvasRow rowFirst{{10, 20, 40, 30}, 35, 31, 12, 4};
    const CanvasRow columnFirst{{10, 20, 80, 42}, 180, 27, 10, 5, true};
    struct Case {
        const char* name;
        const CanvasRow& row;
        int k;
        CanvasRect want;
    };
    const Case cases[] = {
        {"list row 0", list, 0, {10, 20, 110, 40}},
        {"list row 3", list, 3, {10, 101, 110, 121}},
        {"tab 2", tabs, 2, {118, 20, 168, 40}},
        {"grid by rows: 5 is the second line's second", rowFirst, 5, {45, 51, 75, 61}},
        {"grid by rows: 11 ends the third line", rowFirst, 11, {115, 82, 145, 92}},
        {"grid by columns: 4 ends the first column", columnFirst, 4, {10, 128, 80, 150}},
        {"grid by columns: 6 is the second column's second", columnFirst, 6, {190, 47, 260, 69}},
    };
    for (const Case& c : cases) {
        const CanvasRect got = c.row.box(c.k);
        EXPECT_TRUE(sameRect(got, c.want)) << c.name << ": " << got.x0 << "," << got.y0 << " " << got.x1 << ","
                                           << got.y1;
    }
}

// Each box answers on its edges and inside; the gaps between boxes, the space past the last, and
// a point that is not a number answer none.
TEST(CanvasRow, APointFallsInTheBoxDrawnUnderIt) {
    const CanvasRow grid{{10, 20, 40, 30}, 35, 31, 6, 3};  // two lines of three, 5 and 21 apart
    struct Case {
        float x, y;
        int want;
    };
    const Case cases[] = {
        {10, 20, 0}, {40, 30, 0}, {11, 29, 0}, {39, 21, 0},  // the first box's corners
        {45, 20, 1}, {110, 61, 5},                           // the second's corner, the last's far corner
        {42, 25, -1},                                        // between two columns
        {20, 40, -1},                                        // between the lines
        {20, 82, -1},                                        // a third line that is not there
        {111, 61, -1}, {9, 20, -1},                          // past the ends
        {std::nanf(""), 25, -1}, {20, std::nanf(""), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(grid.boxAt(c.x, c.y), c.want) << c.x << "," << c.y;
}

}  // namespace
}  // namespace vn
