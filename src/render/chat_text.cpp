// Chat lines with emoji: the tokenizer, the line drawing that switches between text runs and
// icons, and the six small vector icons.
#include "render/chat_text.h"

#include <SDL3/SDL_opengl.h>

#include <cmath>
#include <numbers>

#include "core/chat_quick_emoji.h"
#include "core/ui_font_glyphs.h"
#include "core/utf8_decode.h"
#include "render/hud_canvas.h"

namespace vn {

namespace {

// Icon k (what hudEmoji receives) is shown emoji k.
static_assert(CHAT_SHOWN_EMOJI.size() == CHAT_TEXT_EMOJI_COUNT, "one icon per shown emoji");

// Draws in the current colour, which the caller sets first. It opens its own glBegin, so it must
// not be called between another glBegin and glEnd.
void triangle(float x0, float y0, float x1, float y1, float x2, float y2) {
    glBegin(GL_TRIANGLES);
    glVertex2f(x0, y0);
    glVertex2f(x1, y1);
    glVertex2f(x2, y2);
    glEnd();
}

}  // namespace

// Tries the emoji bytes first, then ASCII, then a character the font has a glyph for, and falls
// back to Unknown. Each result consumes at least one byte of a non-empty rest, which is what lets
// the callers' loops end.
ChatToken nextChatToken(std::string_view text, std::size_t i) {
    ChatToken t;
    const std::size_t left = text.size() - i;
    // No icon's bytes begin another's, so the first that matches is the only one.
    for (int icon = 0; icon < CHAT_TEXT_EMOJI_COUNT; ++icon) {
        const std::string_view bytes = CHAT_SHOWN_EMOJI[static_cast<std::size_t>(icon)];
        // An emoji cut short by the end of the text does not match here and falls through to the
        // decoding below.
        if (text.substr(i).starts_with(bytes)) {
            t.kind = ChatToken::Kind::Emoji;
            t.emoji = icon;
            t.length = bytes.size();
            return t;
        }
    }
    // Where char is signed, bytes from 128 up would be negative and pass the ASCII test, hence the
    // cast.
    const auto c = static_cast<unsigned char>(text[i]);
    // The token's defaults, Text and one byte, are already right for ASCII.
    if (c < 128) return t;
    const Utf8Char ch = decodeUtf8(text, i);
    if (ch.valid && uiFontGlyphIndex(ch.code) >= 0) {
        t.length = ch.bytes;
        return t;
    }
    // The length of an unknown character is judged by its first byte alone: 0xC3 gives 2, 0xE2
    // gives 3, anything else 4.
    std::size_t length = 4;
    if ((c & 0xE0) == 0xC0) {
        length = 2;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
    }
    t.kind = ChatToken::Kind::Unknown;
    // With 0xE2 and only one byte after it, 3 becomes 2, so the caller's index stops exactly at
    // the end.
    t.length = length < left ? length : left;
    return t;
}

// The view points into the caller's text or at a literal, so a Text result is good only as long as
// that text is; the callers append it at once.
std::string_view chatTokenRunText(std::string_view text, std::size_t i, const ChatToken& token) {
    return token.kind == ChatToken::Kind::Text ? text.substr(i, token.length) : std::string_view("?");
}

float chatEmojiSize(float scale) {
    // A scale of 0.54 gives about 9.58; the floor of 8 takes over below a scale of about 0.45.
    const float size = 11.0f * scale / 0.62f;
    return size > 8.0f ? size : 8.0f;
}

// Gathers characters into a run and draws it only when an icon or the end comes. The pen is the x
// where the next run or icon starts.
void Renderer3DGL::hudChatText(const std::string& text, float x, float y, float scale, float r, float g, float b,
                               float a) const {
    if (text.empty()) return;
    std::string run;
    float pen = x;
    auto flush = [&] {
        if (run.empty()) return;
        hudText(run, pen, y, scale, r, g, b, a);
        // The pen moves only after the run is drawn, and the run is then emptied so the next one
        // starts afresh.
        pen += hudTextWidth(run, scale);
        run.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const ChatToken t = nextChatToken(text, i);
        if (t.kind == ChatToken::Kind::Emoji) {
            // The text before the icon has to go out first, since the icon's place depends on its
            // width.
            flush();
            const float size = chatEmojiSize(scale);
            hudEmoji(t.emoji, pen, y - 1.0f, size, a);
            // chatTextWidth adds the same size and gap of 2; change both together or the measured
            // draft no longer matches the drawn one.
            pen += size + 2.0f;
        } else {
            run += chatTokenRunText(text, i, t);
        }
        i += t.length;
    }
    // Text after the last icon, or a line with no icon at all, is still waiting in the run.
    flush();
}

void Renderer3DGL::hudEmoji(int index, float x, float y, float size, float alpha) const {
    // The icon is logged as one record with its square, whether or not GL drawing follows.
    if (uiLog) {
        UiDrawRecord rec;
        rec.kind = UiDrawKind::Emoji;
        rec.x = x, rec.y = y, rec.w = size, rec.h = size;
        rec.color = {1.0f, 1.0f, 1.0f, alpha};
        rec.index = index;
        uiLog->records.push_back(std::move(rec));
    }
    // Guards the direct GL calls below; the hudRect parts are called either way.
    const bool gl = uiDrawsGl(*this);
    const float s = size;
    const float cx = x + s * 0.5f;
    const float cy = y + s * 0.5f;
    // The shapes below give no texture coordinates. Texturing is not switched back on here.
    if (gl) glDisable(GL_TEXTURE_2D);
    // Icons 0 and 5 share one face. Coordinates in all the icons are fractions of the side, so
    // they scale with it.
    if (index == 0 || index == 5) {
        if (gl) {
            glColor4f(1.0f, 0.78f, 0.12f, alpha);
            glBegin(GL_TRIANGLE_FAN);
            glVertex2f(cx, cy);
            // Twenty slices need 21 rim points: the last, at a full turn, meets the first and
            // closes the disc.
            for (int k = 0; k <= 20; ++k) {
                const float angle = static_cast<float>(k) * 2.0f * std::numbers::pi_v<float> / 20.0f;
                glVertex2f(cx + std::cos(angle) * 0.45f * s, cy + std::sin(angle) * 0.45f * s);
            }
            glEnd();
        }
        // The eyes come after the disc so they lie on it, mirrored about the middle: 0.27 to 0.35
        // and 0.65 to 0.73.
        hudRect(x + 0.27f * s, y + 0.30f * s, 0.08f * s, 0.08f * s, 0.08f, 0.08f, 0.06f, alpha, false);
        hudRect(x + 0.65f * s, y + 0.30f * s, 0.08f * s, 0.08f * s, 0.08f, 0.08f, 0.06f, alpha, false);
        if (gl) {
            glColor4f(0.08f, 0.08f, 0.06f, alpha);
            glBegin(GL_LINE_STRIP);
            for (int k = 0; k <= 8; ++k) {
                const float f = static_cast<float>(k) / 8.0f;
                // Half a sine wave bends the mouth: its ends lie at 0.58 of the height and its
                // middle at 0.70, which is lower on the canvas.
                glVertex2f(x + (0.28f + 0.44f * f) * s, y + (0.58f + 0.12f * std::sin(f * std::numbers::pi_v<float>)) * s);
            }
            glEnd();
        }
    } else if (index == 1) {
        hudRect(x + 0.35f * s, y + 0.43f * s, 0.46f * s, 0.32f * s, 0.93f, 0.72f, 0.42f, alpha, false);
        hudRect(x + 0.22f * s, y + 0.48f * s, 0.18f * s, 0.28f * s, 0.93f, 0.72f, 0.42f, alpha, false);
        hudRect(x + 0.46f * s, y + 0.18f * s, 0.17f * s, 0.34f * s, 0.93f, 0.72f, 0.42f, alpha, false);
    } else if (index == 2) {
        if (gl) {
            glColor4f(0.96f, 0.16f, 0.3f, alpha);
            glBegin(GL_POLYGON);
            glVertex2f(cx, y + 0.82f * s);
            glVertex2f(x + 0.12f * s, y + 0.40f * s);
            glVertex2f(x + 0.18f * s, y + 0.20f * s);
            glVertex2f(x + 0.34f * s, y + 0.14f * s);
            glVertex2f(cx, y + 0.30f * s);
            glVertex2f(x + 0.66f * s, y + 0.14f * s);
            glVertex2f(x + 0.82f * s, y + 0.20f * s);
            glVertex2f(x + 0.88f * s, y + 0.40f * s);
            glEnd();
        }
    } else if (index == 3) {
        if (gl) {
            glColor4f(1.0f, 0.35f, 0.06f, alpha);
            triangle(cx, y + 0.08f * s, x + 0.18f * s, y + 0.82f * s, x + 0.82f * s, y + 0.82f * s);
            glColor4f(1.0f, 0.82f, 0.1f, alpha);
            // The smaller yellow triangle must follow the orange one, or it would be covered.
            triangle(cx, y + 0.36f * s, x + 0.36f * s, y + 0.78f * s, x + 0.67f * s, y + 0.78f * s);
        }
    } else {
        // Icon 4 is drawn here, and so is any index the branches above do not take.
        if (gl) {
            glColor4f(0.45f, 0.86f, 1.0f, alpha);
            triangle(x + 0.18f * s, y + 0.78f * s, x + 0.78f * s, y + 0.20f * s, x + 0.68f * s, y + 0.86f * s);
        }
        hudRect(x + 0.15f * s, y + 0.16f * s, 0.10f * s, 0.10f * s, 1.0f, 0.36f, 0.22f, alpha, false);
        hudRect(x + 0.73f * s, y + 0.08f * s, 0.09f * s, 0.09f * s, 0.95f, 0.78f, 0.12f, alpha, false);
        hudRect(x + 0.82f * s, y + 0.52f * s, 0.09f * s, 0.09f * s, 0.65f, 0.32f, 0.92f, alpha, false);
    }
}

}  // namespace vn
