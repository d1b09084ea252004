// The characters the interface font draws: printable ASCII, then the letters and signs of
// Latin-1 and Latin Extended-A (U+00A1..U+017F without the invisible soft hyphen), enough for the
// names and words of most European languages. The font atlas holds them in this order, so a
// character's place in these ranges is its glyph index; the text fields take what is drawn here.
#pragma once

#include <array>

namespace vn {

struct GlyphRange {
    char32_t first, last;  // both drawn
};
inline constexpr std::array<GlyphRange, 3> UI_FONT_RANGES{{{0x20, 0x7E}, {0xA1, 0xAC}, {0xAE, 0x17F}}};

constexpr int uiFontGlyphCount() {
    int count = 0;
    for (const GlyphRange& r : UI_FONT_RANGES) count += static_cast<int>(r.last - r.first + 1);
    return count;
}
inline constexpr int UI_FONT_GLYPH_COUNT = uiFontGlyphCount();

// The glyph index of a character, or -1 when the font does not draw it.
constexpr int uiFontGlyphIndex(char32_t code) {
    int base = 0;
    for (const GlyphRange& r : UI_FONT_RANGES) {
        if (code >= r.first && code <= r.last) return base + static_cast<int>(code - r.first);
        base += static_cast<int>(r.last - r.first + 1);
    }
    return -1;
}

// The character at a glyph index (0 .. UI_FONT_GLYPH_COUNT - 1); "?" for any other index.
constexpr char32_t uiFontGlyphCode(int index) {
    for (const GlyphRange& r : UI_FONT_RANGES) {
        const int size = static_cast<int>(r.last - r.first + 1);
        if (index >= 0 && index < size) return r.first + static_cast<char32_t>(index);
        index -= size;
    }
    return U'?';
}

// Drawn for any character the font lacks.
inline constexpr int UI_FONT_MISSING_GLYPH = uiFontGlyphIndex(U'?');

static_assert(uiFontGlyphIndex(U' ') == 0 && uiFontGlyphIndex(U'~') == 94, "ASCII keeps its old places");
static_assert(uiFontGlyphCode(uiFontGlyphIndex(U'\u017F')) == U'\u017F' && uiFontGlyphIndex(U'\u00AD') == -1);

}  // namespace vn
