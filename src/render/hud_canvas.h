// The 640 x 360 interface canvas: the call records its primitives and widgets can append to,
// and the pure layout rules behind text, widgets and screens (glyph boxes, label fitting,
// hover edges, bar widths, text-field contents, rarity styles, backdrop maths). Nothing here
// fails: out-of-range input is clamped or drawn as a neutral fallback.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui_font_glyphs.h"
#include "core/utf8_decode.h"
#include "render/renderer3d_gl.h"

namespace vn {

inline constexpr float HUD_CANVAS_W = 640.0f;
inline constexpr float HUD_CANVAS_H = 360.0f;
inline constexpr float HUD_MIN_TEXT_SCALE = 0.52f;
inline constexpr float HUD_LINE_HEIGHT = 10.6f;
inline constexpr float HUD_BITMAP_ADVANCE = 5.9f;

// What a recorded call drew.
enum class UiDrawKind : std::uint8_t {
    Rect,
    Sprite,
    Text,
    Emoji,
    Button,
    SettingRow,
    VolumeBar,
    TextField,
    ItemCell,
    ItemDetail,
    FocusMark,
};

// How a button looked; chosen in this order: disabled, selected, pressed, hovered, idle.
// Selected is the keys' focus, with its orange bar; Chosen is the choice a control stands for (the
// shown tab, the picked row), lit but with no bar, so only the focus carries one.
enum class UiButtonLook : std::uint8_t { Idle, Hovered, Pressed, Selected, Disabled, Chosen };
// The lit edge a chosen control carries at its left, where the focus has its orange bar.
inline constexpr std::array<float, 4> CHOSEN_EDGE_BAR{0.46f, 0.86f, 0.62f, 1.0f};

// One primitive or widget call, as it was made. Text records carry the text as passed and its
// measured width in w and its line height (10.6 x clamped scale) in h.
struct UiDrawRecord {
    UiDrawKind kind = UiDrawKind::Rect;
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    float scale = 0.0f;
    std::array<float, 4> color{};
    bool outline = false;
    bool selected = false;
    bool disabled = false;
    bool pressed = false;
    UiButtonLook look = UiButtonLook::Idle;
    int index = 0;  // sprite frame, emoji index, volume, or the masked flag of a text field
    std::uint32_t texture = 0;
    std::string text;   // text, label
    std::string value;  // settings-row value, text-field shown text
};

// The recording hook of the interface: with `Renderer3DGL::uiLog` pointing here, every
// primitive and widget appends its call. With `recordOnly` set no GL call is made, so layouts
// can be checked without a context. With `pointerSet` hover and press read this canvas
// position and button instead of the SDL mouse.
struct UiDrawLog {
    std::vector<UiDrawRecord> records;
    bool recordOnly = true;
    bool pointerSet = false;
    float pointerX = 0.0f;
    float pointerY = 0.0f;
    bool pointerDown = false;
};

// True when the interface primitives should issue GL calls.
inline bool uiDrawsGl(const Renderer3DGL& r) { return r.uiLog == nullptr || !r.uiLog->recordOnly; }

// ---- Text --------------------------------------------------------------------------------

// Glyph index of a character: its place in the font's set (core/ui_font_glyphs.h), else that of "?".
inline int hudGlyphIndex(char32_t c) {
    const int i = uiFontGlyphIndex(c);
    return i >= 0 ? i : UI_FONT_MISSING_GLYPH;
}
// Calls glyph(index) for each character of UTF-8 text in turn; a sequence that is not a
// well-formed character shows as one "?".
template <typename Glyph>
void forEachHudGlyph(std::string_view text, Glyph&& glyph) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char ch = decodeUtf8(text, pos);
        glyph(hudGlyphIndex(ch.valid ? ch.code : U'?'));
        pos += ch.bytes;
    }
}
// The glyphs text shows, one a character.
inline int hudGlyphCount(std::string_view text) {
    int count = 0;
    forEachHudGlyph(text, [&count](int) { ++count; });
    return count;
}
// What the bitmap font, which has ASCII only, shows for a glyph index: its character or "?".
inline char hudBitmapCharacter(int index) {
    const char32_t code = uiFontGlyphCode(index);
    return code < 0x7F ? static_cast<char>(code) : '?';
}

// The font state the text path reads from the renderer.
struct HudFontView {
    bool atlas = false;  // system atlas ready and a character map set
    int texW = 0;
    int texH = 0;
    const float* advance = nullptr;  // UI_FONT_GLYPHS entries
    const float* width = nullptr;    // UI_FONT_GLYPHS entries
    float glyphHeight = 0.0f;
    std::string_view charMap;
};
HudFontView hudFontView(const Renderer3DGL& r);

// Canvas units per atlas texel at clamped scale s.
float hudTexelScale(const HudFontView& font, float s);

// One glyph of a text line: the glyph box, its texture corners, the shadow offset (both axes)
// and the pen advance. `drawn` is false for a character missing from the bitmap map.
struct HudGlyph {
    bool drawn = false;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    float shadow = 0.0f;
    float advance = 0.0f;
};
// Glyph of character c with the pen at (pen, y) and clamped scale s. The bitmap font has ASCII
// only and shows any other character as "?".
HudGlyph hudGlyphAt(const HudFontView& font, char32_t c, float pen, float y, float s);

// ---- Widgets -----------------------------------------------------------------------------

// Inclusive on every edge: the mouse on a right or bottom edge is over the rectangle.
inline bool uiPointInRect(float px, float py, float x, float y, float w, float h) {
    return px >= x && px <= x + w && py >= y && py <= y + h;
}

UiButtonLook uiButtonLookFor(bool selected, bool disabled, bool hovered, bool pressed, bool chosen = false);

// A button label's scale and measured width for a w x h button.
struct UiLabelFit {
    float scale = 0.0f;
    float width = 0.0f;
};
// A button's label is drawn this far inside either end at the least.
inline constexpr float UI_BUTTON_LABEL_INSET = 7.0f;
UiLabelFit uiFitButtonLabel(const Renderer3DGL& r, const std::string& label, float w, float h);

// Level-bar fill of a volume: the value clamped to 0..100, times 92 / 100, rounded.
float uiVolumeFillWidth(int value);

// ---- Screens -----------------------------------------------------------------------------

// Letter and colour of an item rarity (negative as common, above 3 "C" in the prototype colour).
struct RarityStyle {
    char letter = 'C';
    std::array<float, 3> color{};
};
RarityStyle rarityStyle(int rarity);

// Loading bar share (0..1; NaN as 0) and the whole percent printed beside it.
float loadingShare(float progress);
int loadingPercent(float progress);

// Whether a blinking caret shows at this time: on for the first half of every second; off
// for a time that is not a finite number.
bool caretBlinkOn(float seconds);

// The longest tail of `text` that `width` measures within `room`, cut between UTF-8 characters.
// While typing, room for the caret is kept, so the text does not move as the caret blinks, and
// the 1 Hz "_" caret follows the tail while it is on. Every text field shows its text this way.
std::string fittingTail(const std::string& text, float room, bool typing, float time,
                        const std::function<float(std::string_view)>& width);

// What a menu text field shows in `room` at the field's text scale: the tail of its text that
// fits, or of one "*" for each character when masked, the blinking "_" while selected, and "_"
// or " " for an empty result.
std::string textFieldShown(const Renderer3DGL& r, const std::string& value, bool masked, bool selected, float time,
                           float room);

// The heading of the party list beside the room and the run: how many of the members are ready.
std::string partyReadyHeading(int ready, int members);

// The menu backdrop's frustum at the near plane, from the window's pixel size (0 or less as 1).
struct BackdropFrustum {
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
};
inline constexpr float BACKDROP_NEAR = 0.08f;
inline constexpr float BACKDROP_FAR = 80.0f;
BackdropFrustum backdropFrustum(int windowW, int windowH);

// Alphas of the teal and the red light strip at a game time.
std::array<float, 2> backdropStripAlphas(float time);

}  // namespace vn
