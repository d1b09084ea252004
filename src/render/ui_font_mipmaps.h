// Smaller copies of the interface font atlas for text drawn well below its rasterised size:
// sampling the full-size atlas alone skips the one- and two-texel strokes (the bars of E and F,
// the hyphen) once a glyph shrinks four or five times.
#pragma once

#include <vector>

namespace vn {

// Levels kept below the full-size atlas. The 48 x 56 cells halve to 24 x 28, 12 x 14 and 6 x 7
// texels, so every level keeps whole cells and no texel mixes two glyphs; a fourth halving
// would split cells (7 is odd) and blend neighbouring glyphs.
inline constexpr int UI_FONT_MIP_LEVELS = 3;
inline constexpr float UI_FONT_LOD_BIAS = -0.5f;

// Half-size copy of an RGBA picture (both sides even): each texel averages a 2 x 2 block. Alpha
// is the plain mean; the colour is weighted by alpha so a glyph's edge stays white instead of
// darkening toward the zero colour of the empty cell around it.
std::vector<unsigned char> halveRgbaByCoverage(const std::vector<unsigned char>& pixels, int width, int height);

}  // namespace vn
