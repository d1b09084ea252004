// The chat panel the safe room and a mission draw alike, checked from its recorded calls without
// GL: the draft shown in its field, cut to the tail that fits between whole characters, and every
// part of the longest draft drawn inside the field in both places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chat_panel_layout.h"
#include "core/chat_quick_emoji.h"
#include "render/chat_panel.h"
#include "hud_controls_frames.h"
#include "ui_records.h"

namespace vn {
namespace {

using test::RecordingRenderer;

const std::string THUMBS_UP = CHAT_QUICK_EMOJI[1];  // four bytes
const std::string HEART = CHAT_QUICK_EMOJI[2];      // three bytes
// The longest draft the field takes, in bytes.
constexpr std::size_t LONGEST_DRAFT = 220;

std::string repeated(const std::string& s, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}

// The room inside the 202-wide field, 5 units in on each side.
constexpr float FIELD_ROOM = 192.0f;

// At the bitmap metrics a byte of text is 5.9 x 0.58 = 3.422 wide and an icon 11 x 0.58 / 0.62
// + 2 = 12.29: 56 bytes of text fit 192 (191.6), 55 beside the caret (188.2 + 3.4), 15 icons
// (184.4). Each expected tail is worked from these.
TEST(ChatDraft, ShowsTheTailThatFitsItsFieldCutBetweenCharacters) {
    RecordingRenderer t;
    struct Case {
        const char* name;
        std::string draft;
        bool typing;
        float time;
        std::string shown;
    };
    const std::string letters(LONGEST_DRAFT, 'a');
    const Case cases[] = {
        {"idle, empty", "", false, 0.0f, "TYPE MESSAGE..."},
        {"typing, empty, caret on", "", true, 0.2f, "_"},
        {"typing, empty, caret off", "", true, 0.7f, "TYPE MESSAGE..."},
        {"a short draft whole", "hi", true, 1.1f, "hi_"},
        {"the longest draft, idle", letters, false, 0.0f, std::string(56, 'a')},
        {"the longest draft, caret on", letters, true, 0.2f, std::string(55, 'a') + "_"},
        {"the longest draft keeps its place with the caret off", letters, true, 0.7f, std::string(55, 'a')},
        {"the last letters of the draft", std::string(150, 'a') + std::string(70, 'z'), false, 0.0f,
         std::string(56, 'z')},
        {"the longest draft of emoji: whole icons", repeated(THUMBS_UP, LONGEST_DRAFT / 4), false, 0.0f,
         repeated(THUMBS_UP, 15)},
        // 53 letters take 181.4; the icon before them would need 12.3 more than the 10.6 left.
        {"an icon that does not fit is left out whole", std::string(100, 'a') + THUMBS_UP + std::string(53, 'b'),
         false, 0.0f, std::string(53, 'b')},
        {"a three-byte icon too", std::string(100, 'a') + HEART + std::string(53, 'b'), false, 0.0f,
         std::string(53, 'b')},
        // 52 letters leave 14.1: the icon fits, and the letter before it does not.
        {"an icon that fits is shown whole", std::string(100, 'a') + THUMBS_UP + std::string(52, 'b'), false, 0.0f,
         THUMBS_UP + std::string(52, 'b')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chatDraftShown(t.r, c.draft, c.typing, c.time, FIELD_ROOM), c.shown);
    }
}

// The longest drafts, of letters, of icons and mixed, each typed and idle, in the safe room's
// field and a mission's: every text run and icon of the draft lies inside the field's box, clear
// of the emoji buttons right of it.
TEST(ChatDraft, TheLongestDraftStaysInsideItsFieldInBothPlaces) {
    RecordingRenderer t;
    const std::string drafts[] = {
        std::string(LONGEST_DRAFT, 'W'),
        repeated(THUMBS_UP, LONGEST_DRAFT / 4),
        repeated("ab" + HEART, LONGEST_DRAFT / 5),
        std::string(LONGEST_DRAFT - 4, 'm') + THUMBS_UP,
        "a" + repeated(THUMBS_UP, 54) + "bbb",  // a cut at a byte count would land inside an icon
    };
    for (const bool inMission : {false, true}) {
        const ChatPanelLayout& l = chatPanelLayout(inMission);
        const CanvasRect& field = l.entryField;
        for (const std::string& draft : drafts) {
            for (const bool typing : {false, true}) {
                SCOPED_TRACE(::testing::Message() << (inMission ? "mission, " : "safe room, ") << draft.size()
                                                  << " bytes" << (typing ? ", typing" : ""));
                Scene3DGLFrame f;
                f.shown.chat = true;
                f.shown.chatInMission = inMission;
                f.chatInput = draft;
                f.chatTyping = typing;
                f.sceneTime = 0.2f;  // the caret on
                t.log.records.clear();
                drawChatPanel(t.r, test::withHudControls(f), l);
                // The draft is drawn on the field's line, 5 units in; an icon one unit higher.
                const float line = field.y0 + CHAT_DRAFT_INSET;
                int parts = 0;
                for (const UiDrawRecord& rec : t.log.records) {
                    const bool textPart = rec.kind == UiDrawKind::Text && rec.y == line;
                    const bool iconPart = rec.kind == UiDrawKind::Emoji && rec.y == line - 1.0f;
                    if (!textPart && !iconPart) continue;
                    ++parts;
                    EXPECT_GE(rec.x, field.x0);
                    EXPECT_LE(rec.x + rec.w, field.x1) << "\"" << rec.text << "\" runs past the field";
                    EXPECT_EQ(rec.text.find('?'), std::string::npos) << "a character was cut in two";
                }
                EXPECT_GT(parts, 0);
            }
        }
    }
}

}  // namespace
}  // namespace vn
