// The interface screens drawn from a UI frame, checked from the recorded calls without GL:
// where every button is, what it says, which one is selected or disabled, and the screens'
// derived texts (settings values, loading percentage, masked fields, operative bay rules).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "menu_screen_frames.h"
#include "front_screen_frames.h"
#include "ui_records.h"

namespace vn {
namespace {

using test::ExpectedButton;
using test::expectButtons;
using test::RecordingRenderer;

// Draws one frame at a time into a recording renderer and reads the calls back. Unlike
// UiScreenTest it takes the screen as a plain int, which lets a test ask for numbers that have no
// enumerator, and its selection starts at 0 instead of -1, so the first control is the default
// focus.
class UiScreens : public ::testing::Test {
protected:
    // The log is emptied first, so the finders see this draw alone and a test may draw several
    // frames in turn. Renderer state, such as textures set by a test, stays as it is between
    // draws. The size is in pixels, while the recorded places are in canvas units of 640 x 360,
    // half of it each way.
    void draw(const Ui3DGLFrame& f) {
        t.log.records.clear();
        t.r.drawUiOverlay(f, 1280, 720);
    }
    // The frame stores the screen in one byte, so the argument must lie in 0..255; 256 would wrap
    // to 0 and draw the title screen. The controls stay empty, and a test that expects buttons,
    // rows or fields has to fill them before draw().
    static Ui3DGLFrame on(int screen, int selection = 0) {
        Ui3DGLFrame f;
        f.screen = static_cast<std::uint8_t>(screen);
        f.selection = selection;
        return f;
    }
    std::vector<UiDrawRecord> buttons() const { return t.of(UiDrawKind::Button); }
    std::vector<UiDrawRecord> rows() const { return t.of(UiDrawKind::SettingRow); }
    bool hasText(const std::string& s) const { return t.text(s) != nullptr; }

    // Its constructor leaves the bitmap font in use, and the widths worked out in these tests, 5.9
    // units a character at scale 1, rest on that. Calling useAtlas() here would change them.
    RecordingRenderer t;
};

// ---- Common frame ----------------------------------------------------------------------------

TEST_F(UiScreens, ScreensAbove30ShowOnlyTheCommonFrame) {
    // 31 is the first number past InWorld, 30, and 255 is the largest the frame's byte can hold.
    for (const int screen : {31, 200, 255}) {
        SCOPED_TRACE(screen);
        draw(on(screen));
        EXPECT_TRUE(buttons().empty());
        EXPECT_TRUE(rows().empty());
        const auto texts = t.texts();
        // Asserted rather than expected, because the lines below index up to texts[3] and must not
        // run on a shorter list. The order of the texts is checked as well as their words.
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[0], "VANTREL");
        EXPECT_EQ(texts[1], "EXTRACT OR DIE");
        EXPECT_EQ(texts[2], "v0.16.117");
        EXPECT_FALSE(texts[3].empty());  // the rights notice
        const auto rects = t.of(UiDrawKind::Rect);
        ASSERT_EQ(rects.size(), 2u);  // dimming and accent bar
        EXPECT_FLOAT_EQ(rects[0].w, 640);
        EXPECT_FLOAT_EQ(rects[0].h, 360);
        // 0.36 is the usual dimming. The title, credits and loading screens use 0.30, as
        // BackgroundArtAndDimmingPerScreen shows, so an unknown screen must not fall in with
        // those.
        EXPECT_FLOAT_EQ(rects[0].color[3], 0.36f);
    }
}

// Only the focus carries the orange bar: a chosen tab beside it is lit, with no bar of its own, so
// one bar shows however many tabs are chosen.
TEST_F(UiScreens, OnlyTheFocusCarriesTheOrangeBar) {
    auto control = [](ControlKind kind, float x, const char* label, bool chosen, bool selected) {
        UiControl c;
        c.kind = kind;
        // The box holds two corners, left, top, right and bottom, not a width and height: x = 100
        // gives a control 90 wide and 22 high. The controls start 100 apart, which leaves 10 units
        // between neighbours, so a bar's x tells whose it is.
        c.box = {x, 100, x + 90, 122};
        c.label = label;
        c.chosen = chosen;
        c.selected = selected;
        return c;
    };
    const ControlList controls = {control(ControlKind::tab, 100, "STANDARD", true, false),
                                  control(ControlKind::tab, 200, "LUNAR", false, false),
                                  control(ControlKind::tab, 300, "PAGE 1", true, false),
                                  control(ControlKind::button, 400, "CRAFT", false, true)};
    t.log.records.clear();
    // Calling drawControls() directly leaves out the header, the dimming and the accent bar of the
    // common frame, so the rectangles counted below come from the four controls alone.
    t.r.drawControls(controls, 0.0f);
    std::vector<UiDrawRecord> bars;
    for (const UiDrawRecord& rec : t.of(UiDrawKind::Rect)) {
        // The colour is compared exactly, which works as long as the drawing code passes these
        // same float values; a changed shade would give no bars and fail the count. Outlines are
        // left out, so a frame in the same orange is not taken for a bar.
        if (!rec.outline && rec.color[0] == 0.92f && rec.color[1] == 0.39f && rec.color[2] == 0.08f) bars.push_back(rec);
    }
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_GE(bars[0].x, 400);  // on CRAFT, which holds the focus
    const auto faces = buttons();
    ASSERT_EQ(faces.size(), 4u);
    // The look tells the states apart without reading colours: STANDARD and PAGE 1 are chosen but
    // have no focus, LUNAR is neither, and CRAFT has the focus without being chosen.
    EXPECT_EQ(faces[0].look, UiButtonLook::Chosen);
    EXPECT_EQ(faces[1].look, UiButtonLook::Idle);
    EXPECT_EQ(faces[2].look, UiButtonLook::Chosen);
    EXPECT_EQ(faces[3].look, UiButtonLook::Selected);
}

// A pending control of each kind the lists draw reads working: its label followed by the dots
// (two of them a third of a second in) and dimmer than the same control with nothing out. One
// refused while another request holds its channel is drawn dim under its own label.
TEST_F(UiScreens, APendingControlOfEveryKindIsDrawnWorkingAndARefusedOneDim) {
    // One time serves all three draws of a kind, so a change in brightness can come from the
    // pending or refused state but not from the clock.
    constexpr float TIME = 0.4f;
    for (const ControlKind kind : {ControlKind::button, ControlKind::marketCard, ControlKind::itemRow,
                                   ControlKind::listingRow}) {
        SCOPED_TRACE(static_cast<int>(kind));
        UiControl c;
        c.kind = kind;
        c.box = {100, 100, 300, 140};
        c.label = "BROWSE AUCTIONS";
        c.enabled = true;
        // How bright the label is drawn: a button by its dim flag, any other by its words' colour.
        const auto drawnBrightness = [&](const std::string& label) {
            // The two scales differ, 0 or 1 for a button and a sum of three colour channels for
            // words, but a comparison is made within one kind, so they are never mixed. Buttons
            // are searched first because a button's label may be recorded as text too.
            for (const UiDrawRecord& b : buttons()) {
                if (b.text == label) return b.disabled ? 0.0f : 1.0f;
            }
            const UiDrawRecord* words = t.text(label);
            // A missing label returns -1, which would pass the "less than lit" checks below, so
            // the absence has to be reported here. EXPECT is used because ASSERT returns without a
            // value and cannot stand in a lambda that returns a float.
            EXPECT_NE(words, nullptr) << label << " is not drawn";
            return words == nullptr ? -1.0f : words->color[0] + words->color[1] + words->color[2];
        };
        t.log.records.clear();
        t.r.drawControls({c}, TIME);
        // The reference brightness: enabled, nothing pending and nothing refused. It is read
        // before either state is set, and both later draws are measured against it.
        const float lit = drawnBrightness("BROWSE AUCTIONS");
        c.pending = true;
        t.log.records.clear();
        t.r.drawControls({c}, TIME);
        // The label is looked up with its dots, so this fails if the control is dimmed but keeps
        // its plain label, as well as if the dots appear at full brightness.
        EXPECT_LT(drawnBrightness("BROWSE AUCTIONS .."), lit);
        // Pending is taken back before the refusal is set, so the dimness seen next is the
        // refusal's own. The control stays enabled throughout, which shows that a refusal alone is
        // enough to dim it.
        c.pending = false;
        c.refusal = "WAIT // BUYING...";
        t.log.records.clear();
        t.r.drawControls({c}, TIME);
        EXPECT_LT(drawnBrightness("BROWSE AUCTIONS"), lit);
    }
}

TEST_F(UiScreens, HeaderVersionAndFooterPlaces) {
    // Any screen with the common frame would do here; the footer is the one part that the test has
    // to supply, as it is empty in a fresh frame.
    Ui3DGLFrame f = on(21);
    f.footer = "BUILD 7";
    draw(f);
    struct Place {
        const char* text;
        float x, y, scale;
    };
    for (const Place p : {Place{"VANTREL", 26, 22, 2.55f}, Place{"EXTRACT OR DIE", 27, 57, 0.78f},
                          Place{"v0.16.117", 558, 24, 0.92f}, Place{"BUILD 7", 438, 349, 0.70f}}) {
        SCOPED_TRACE(p.text);
        const UiDrawRecord* rec = t.text(p.text);
        ASSERT_NE(rec, nullptr);
        EXPECT_FLOAT_EQ(rec->x, p.x);
        EXPECT_FLOAT_EQ(rec->y, p.y);
        EXPECT_FLOAT_EQ(rec->scale, p.scale);
    }
    // Text recorded later lies over what came before, so the footer must come after everything the
    // screen itself writes.
    EXPECT_EQ(t.texts().back(), "BUILD 7");  // the footer is drawn last
}

TEST_F(UiScreens, BackgroundArtAndDimmingPerScreen) {
    // The first number is the texture id that the sprite records carry, followed by width and
    // height. Pictures are given for places 0 and 5 only, so the table can tell a clamped index
    // from a missing picture.
    t.r.titleBackground = {7, 320, 180};
    t.r.loadingArt[5] = {42, 64, 36};
    t.r.loadingArt[0] = {40, 64, 36};
    struct Case {
        int screen;
        int loadingArt;
        std::uint32_t texture;  // 0: no picture
        float dim;
    };
    // A loading picture number out of range is brought to the nearest end: 9 shows place 5
    // (texture 42) and -3 shows place 0 (texture 40). Number 2 is in range but has no texture, so
    // no sprite is drawn. Screens 0 and 26 share the title picture, and the rest have none even
    // though the textures are still loaded.
    const Case cases[] = {
        {0, 0, 7, 0.30f},  {26, 0, 7, 0.30f},  {30, 9, 42, 0.30f}, {30, -3, 40, 0.30f},
        {30, 2, 0, 0.30f},  // a missing picture leaves only the dimmed backdrop
        {21, 0, 0, 0.36f}, {27, 0, 0, 0.36f},  {1, 0, 0, 0.36f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen) + " art " + std::to_string(c.loadingArt));
        Ui3DGLFrame f = on(c.screen);
        f.loadingArt = c.loadingArt;
        draw(f);
        const auto sprites = t.of(UiDrawKind::Sprite);
        if (c.texture == 0) {
            EXPECT_TRUE(sprites.empty());
        } else {
            ASSERT_EQ(sprites.size(), 1u);
            EXPECT_EQ(sprites[0].texture, c.texture);
            EXPECT_FLOAT_EQ(sprites[0].x, 0);
            EXPECT_FLOAT_EQ(sprites[0].y, 0);
            EXPECT_FLOAT_EQ(sprites[0].w, 640);
            EXPECT_FLOAT_EQ(sprites[0].h, 360);
            EXPECT_EQ(sprites[0].index, 0);
            EXPECT_EQ(t.log.records.front().kind, UiDrawKind::Sprite);  // art first, under the dimming
        }
        const auto rects = t.of(UiDrawKind::Rect);
        ASSERT_FALSE(rects.empty());
        // The dimming is the first rectangle on each of these screens, whether or not a picture
        // lies under it, so index 0 is enough to find it.
        EXPECT_FLOAT_EQ(rects[0].color[3], c.dim);
    }
}

TEST_F(UiScreens, ScreenTitleIsCentredAt53) {
    draw(on(21));
    const UiDrawRecord* title = t.text("SETTINGS");
    ASSERT_NE(title, nullptr);
    // The eight letters take 8 x 5.9 x 2 = 94.4 units at scale 2, which puts the start at (640 -
    // 94.4) / 2 = 272.8. A small tolerance covers float rounding in the sum.
    EXPECT_NEAR(title->x, (640 - 8 * 5.9f * 2) / 2, 1e-3f);
    EXPECT_FLOAT_EQ(title->y, 53);
    EXPECT_FLOAT_EQ(title->scale, 2);
    t.log.records.clear();
    // An empty title has no width, so its start is the middle itself, 320. The text call is still
    // made, and the count of one shows it.
    t.r.drawScreenTitle("");
    ASSERT_EQ(t.of(UiDrawKind::Text).size(), 1u);
    EXPECT_FLOAT_EQ(t.of(UiDrawKind::Text)[0].x, 320);
}

// ---- Front-end screens -----------------------------------------------------------------------

TEST_F(UiScreens, TitleScreenButtons) {
    // The selection is given twice: on the frame and to the helper that builds the controls. Keep
    // the two equal, as a frame with two different answers is not what these tests describe. Here
    // 3 is CREDITS, counting from 0.
    Ui3DGLFrame f = on(0, 3);
    f.controls = test::titleControls(3);
    draw(f);
    // The rows step by 28 and are 23 high, which leaves 5 units between them; QUIT ends at 249 +
    // 23 = 272. Flags left out of an expected button are false, so this also checks that no other
    // button is selected or disabled.
    expectButtons(buttons(), {{"PLAY ONLINE", 233, 137, 174, 23},
                              {"PLAY OFFLINE", 233, 165, 174, 23},
                              {"SETTINGS", 233, 193, 174, 23},
                              {"CREDITS", 233, 221, 174, 23, true},
                              {"QUIT", 233, 249, 174, 23}});
    // The tag line stays under the panel, which holds all five.
    const UiDrawRecord* tag = t.text("ONLINE WORLD // PERSISTENT OPERATIVES");
    ASSERT_NE(tag, nullptr);
    EXPECT_FLOAT_EQ(tag->x, 245);
    EXPECT_GT(tag->y, 249 + 23);
}

TEST_F(UiScreens, ContinueRunDisablesContinueWithoutARun) {
    for (const bool run : {false, true}) {
        SCOPED_TRACE(run);
        Ui3DGLFrame f = on(20, 0);
        f.hasActiveGame = run;
        f.controls = test::continueRunControls(run, 0);
        draw(f);
        // CONTINUE keeps the focus in both passes and is disabled when there is no run: selected
        // and disabled are separate flags, and a disabled control may hold the focus.
        expectButtons(buttons(), {{"CONTINUE", 154, 157, 332, 24, true, !run},
                                  {"NEW RUN", 154, 191, 332, 24},
                                  {"BACK", 154, 225, 332, 24}});
        EXPECT_TRUE(hasText(run ? "LOCAL RUN DATA DETECTED" : "NO LOCAL RUN DATA"));
        EXPECT_FALSE(hasText(run ? "NO LOCAL RUN DATA" : "LOCAL RUN DATA DETECTED"));
        EXPECT_TRUE(hasText("CONTINUE RUN"));
        // Nothing else is written there but the common frame: no words meant for its developers.
        const std::set<std::string> shown = {"CONTINUE RUN", run ? "LOCAL RUN DATA DETECTED" : "NO LOCAL RUN DATA",
                                             "CONTINUE", "NEW RUN", "BACK", "VANTREL", "EXTRACT OR DIE",
                                             "v0.16.117", "(C) 2026 THE VANTREL PROJECT - ALL RIGHTS RESERVED"};
        // The set is an allow list, so a new line of text on this screen fails here until it is
        // added. The button labels are in it because a button writes its label as a text record
        // too.
        for (const UiDrawRecord& line : t.of(UiDrawKind::Text)) EXPECT_TRUE(shown.count(line.text)) << line.text;
    }
}

TEST_F(UiScreens, SoundRowsAndBars) {
    Ui3DGLFrame f = on(23, 4);
    // The four volumes are in percent and in row order. Selection 4 is the first place after the
    // four rows, BACK, so no row is lit.
    f.controls = test::soundControls({100, 50, 0, 150}, 4);
    draw(f);
    const auto r = rows();
    ASSERT_EQ(r.size(), 4u);
    const char* labels[4] = {"MASTER", "MUSIC", "AMBIENCE", "SFX"};
    const char* values[4] = {"100%", "50%", "0%", "150%"};
    // A bar is full at 92 units, so 50% fills 46. The bar stops at its full length for 150%, while
    // the row's value still reads the true number.
    const float fills[4] = {92, 46, 0, 92};
    const auto bars = t.of(UiDrawKind::VolumeBar);
    ASSERT_EQ(bars.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r[i].text, labels[i]);
        EXPECT_EQ(r[i].value, values[i]);
        // The rows step by 38, giving tops at 98, 136, 174 and 212. The bars below step by the
        // same 38 from 116, so each stays with its row.
        EXPECT_FLOAT_EQ(r[i].y, 104 + 38.0f * i - 6);
        EXPECT_FALSE(r[i].selected);
        EXPECT_FLOAT_EQ(bars[i].y, 115 + 38.0f * i + 1);
        EXPECT_FLOAT_EQ(bars[i].w, fills[i]);
    }
    expectButtons(buttons(), {{"BACK", 154, 249, 332, 22, true}});
}

// Builds the controls screen with any number of names and keys, so a test can make the two lists
// differ in length. The selection counts through the rows, then RESET DEFAULTS, then BACK: with 13
// rows 13 is RESET DEFAULTS, and with none 1 is BACK. No capture is started, so the frame's
// default holds until a test sets captureAction.
Ui3DGLFrame keyboardFrame(std::size_t actions, std::size_t bindings, int selection) {
    Ui3DGLFrame f;
    f.screen = 24;
    f.selection = selection;
    std::vector<std::string> names, keys;
    for (std::size_t i = 0; i < actions; ++i) names.push_back("ACTION " + std::to_string(i));
    for (std::size_t i = 0; i < bindings; ++i) keys.push_back("KEY " + std::to_string(i));
    f.controls = test::keyboardControls(names, keys, selection);
    return f;
}

TEST_F(UiScreens, KeyboardRowsThenResetAndBack) {
    draw(keyboardFrame(13, 13, 13));
    const auto r = rows();
    ASSERT_EQ(r.size(), 13u);
    for (std::size_t i = 0; i < 13; ++i) {
        EXPECT_EQ(r[i].text, "ACTION " + std::to_string(i));
        EXPECT_EQ(r[i].value, "KEY " + std::to_string(i));
        // The tops step by 19 from 52, so the thirteenth row starts at 280 and the FIRE row
        // follows at 299.
        EXPECT_FLOAT_EQ(r[i].y, 58 + 19.0f * i - 6);
        EXPECT_FALSE(r[i].selected);
        // The row's words sit at its middle, clear of its lower edge.
        const UiDrawRecord* label = t.text("ACTION " + std::to_string(i));
        ASSERT_NE(label, nullptr);
        EXPECT_NEAR(label->y + label->h / 2.0f, r[i].y + r[i].h / 2.0f, 0.5f);
        EXPECT_LE(label->y + label->h, r[i].y + r[i].h - 2.0f);
    }
    // The two buttons stand at 72 + 19 for each row: 72 + 13 x 19 = 319 here, and 129 and 72 for
    // the three rows and no rows drawn further down.
    expectButtons(buttons(), {{"RESET DEFAULTS", 118, 319, 198, 22, true}, {"BACK", 324, 319, 198, 22}});
    // FIRE and its mouse button make the list's last row, above the two buttons, inside the list.
    const UiDrawRecord* fire = t.text("FIRE");
    const UiDrawRecord* mouse = t.text("MOUSE 1");
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(mouse, nullptr);
    // The side limits are those of the button pair, 118 to 324 + 198 = 522. The upper limit, 299,
    // is where a fourteenth row would start, and the lower one, 316, leaves 3 units above the
    // buttons at 319.
    for (const UiDrawRecord* word : {fire, mouse}) {
        EXPECT_GE(word->x, 118.0f) << word->text;
        EXPECT_LE(word->x + word->w, 522.0f) << word->text;
        EXPECT_GE(word->y, 299.0f) << word->text;
        EXPECT_LE(word->y + word->h, 316.0f) << word->text;
    }
    EXPECT_FALSE(hasText("PRESS A KEY"));

    // Unequal lists: only the shorter length is drawn, and the fire row and the buttons follow it.
    draw(keyboardFrame(5, 3, 1));
    // Five names but three keys give three rows, since a row needs both. The focus on 1 lies on a
    // row, so neither button is selected.
    ASSERT_EQ(rows().size(), 3u);
    EXPECT_TRUE(rows()[1].selected);
    expectButtons(buttons(), {{"RESET DEFAULTS", 118, 129, 198, 22}, {"BACK", 324, 129, 198, 22}});
    draw(keyboardFrame(0, 4, 1));
    // With no names at all the four keys draw nothing, and the same selection 1 now means BACK.
    EXPECT_TRUE(rows().empty());
    expectButtons(buttons(), {{"RESET DEFAULTS", 118, 72, 198, 22}, {"BACK", 324, 72, 198, 22, true}});
}

TEST_F(UiScreens, KeyboardCaptureBoxComesLast) {
    Ui3DGLFrame f = keyboardFrame(13, 13, 0);
    // Action 0 is a real row, so the frame's "no capture" value must be something other than 0;
    // the previous test shows that a frame left alone draws no such box.
    f.captureAction = 0;
    draw(f);
    const UiDrawRecord* press = t.text("PRESS A KEY");
    ASSERT_NE(press, nullptr);
    EXPECT_FLOAT_EQ(press->x, 245);
    EXPECT_FLOAT_EQ(press->y, 149);
    EXPECT_TRUE(hasText("ESC CANCEL // DUPLICATES ARE SWAPPED"));
    // The box is drawn after every row and button, opaque, so it covers them.
    std::size_t boxAt = 0, lastButton = 0;
    for (std::size_t i = 0; i < t.log.records.size(); ++i) {
        const UiDrawRecord& rec = t.log.records[i];
        // The first rectangle at this place is kept, because a box may be followed by its border
        // with the same numbers. The border would not cover anything, so the checks below ask that
        // the first one be filled and fully opaque.
        if (rec.kind == UiDrawKind::Rect && rec.x == 124 && rec.y == 126 && rec.w == 392 && rec.h == 86 && boxAt == 0) {
            boxAt = i;
        }
        if (rec.kind == UiDrawKind::Button) lastButton = i;
    }
    EXPECT_GT(boxAt, lastButton);
    EXPECT_FALSE(t.log.records[boxAt].outline);
    EXPECT_FLOAT_EQ(t.log.records[boxAt].color[3], 1.0f);
}

TEST_F(UiScreens, GameplayGoreLabels) {
    struct Case {
        int gore;
        const char* label;
        const char* description;  // the line under the setting says what the shown level does
    };
    // The last two cases lie outside the range 0..3 and are brought to its ends: 9 reads as
    // EXTREME and -2 as OFF.
    for (const Case c : {Case{0, "OFF", "OFF: NO BLOOD / NO GIBS"}, Case{1, "LOW", "LOW: LIGHT BLOOD / NO GIBS"},
                         Case{2, "HIGH", "HIGH: BLOOD / GIBS / NO DRIPPING"},
                         Case{3, "EXTREME", "EXTREME: PERSISTENT BLOOD / GIBS / DRIPPING"},
                         Case{9, "EXTREME", "EXTREME: PERSISTENT BLOOD / GIBS / DRIPPING"},
                         Case{-2, "OFF", "OFF: NO BLOOD / NO GIBS"}}) {
        SCOPED_TRACE(c.gore);
        Ui3DGLFrame f = on(25, 1);
        f.goreLevel = c.gore;
        // The label goes in through the controls and the level goes in on the frame, so the two
        // must be set to agree. The description checked below is where an out-of-range level shows
        // how it was read.
        f.controls = test::gameplayControls(c.label, 1);
        draw(f);
        ASSERT_EQ(rows().size(), 1u);
        EXPECT_EQ(rows()[0].text, "GORE LEVEL");
        EXPECT_EQ(rows()[0].value, c.label);
        EXPECT_FLOAT_EQ(rows()[0].y, 130);
        expectButtons(buttons(), {{"BACK", 154, 171, 332, 22, true}});
        EXPECT_TRUE(hasText(c.description));
        // When a lower level is shown, the strongest description must be gone rather than drawn
        // beside the right one. Levels 3 and 9 are left out because they do show it.
        if (c.gore < 3) EXPECT_FALSE(hasText("EXTREME: PERSISTENT BLOOD / GIBS / DRIPPING"));
    }
}

TEST_F(UiScreens, CreditsPauseAndWarnings) {
    Ui3DGLFrame credits = on(26);
    credits.controls = test::creditsControls(0);
    draw(credits);
    expectButtons(buttons(), {{"BACK", 154, 293, 332, 22, true}});
    for (const char* line : {"CREDITS", "ONLINE CO-OP EXTRACTION SHOOTER", "SURVIVE // LOOT // EXTRACT",
                             "THANK YOU FOR PLAYING"}) {
        EXPECT_TRUE(hasText(line)) << line;
    }

    Ui3DGLFrame pause = on(27, 3);
    // The third label is an argument, so the words for leaving are chosen by whoever builds the
    // controls and not by the screen. The focus, 3, is QUIT.
    pause.controls = test::pauseControls("RETURN TO TITLE", 3);
    draw(pause);
    expectButtons(buttons(), {{"RESUME", 154, 135, 332, 22},
                              {"SETTINGS", 154, 169, 332, 22},
                              {"RETURN TO TITLE", 154, 203, 332, 22},
                              {"QUIT", 154, 237, 332, 22, true}});
    EXPECT_TRUE(hasText("PAUSED"));

    // The frame's two lines, each centred on the panel (106..534), however long: the longest
    // question too stays clear of the panel's edges.
    struct Warning {
        int screen;
        const char* first;
        const char* second;
    };
    // Both warning screens take their words from the frame, and screen 29 serves three different
    // questions, so nothing here depends on text fixed to a screen number.
    for (const Warning w : {Warning{28, "START A NEW RUN?", "NOTHING IS REPLACED // OFFLINE RUNS ARE NOT SAVED"},
                            Warning{29, "ABANDON CURRENT RUN?", "UNEXTRACTED LOOT WILL BE LOST"},
                            Warning{29, "ABANDON THE RUN AND QUIT?", "UNEXTRACTED LOOT WILL BE LOST"},
                            Warning{29, "LEAVE THE MISSION AND QUIT?", "LOOT FOUND IN THIS MISSION WILL BE LOST"}}) {
        SCOPED_TRACE(w.first);
        Ui3DGLFrame warning = on(w.screen, 1);
        warning.warningQuestion = w.first;
        warning.warningLine = w.second;
        // Selection 1 is NO, the answer that changes nothing.
        warning.controls = test::warningControls(1);
        draw(warning);
        EXPECT_TRUE(hasText("WARNING"));
        const UiDrawRecord* first = t.text(w.first);
        const UiDrawRecord* second = t.text(w.second);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        for (const UiDrawRecord* line : {first, second}) {
            // 320 is the middle of the panel, (106 + 534) / 2. The two checks that follow keep 8
            // units free at each side, which a centred line can still break by being too long.
            EXPECT_NEAR(line->x + line->w / 2.0f, 320.0f, 0.5f) << line->text;
            EXPECT_GE(line->x, 106.0f + 8.0f) << line->text;
            EXPECT_LE(line->x + line->w, 534.0f - 8.0f) << line->text;
        }
        EXPECT_FLOAT_EQ(first->y, 154);
        EXPECT_FLOAT_EQ(second->y, 184);
        // YES lies clear of the line over it: a gap of more than 8 units, as between the two lines.
        expectButtons(buttons(), {{"YES", 154, 204, 332, 22}, {"NO", 154, 242, 332, 22, true}});
        // YES starts at 204 and the line over it at 184, so the line's recorded height must stay
        // under 12 units.
        EXPECT_GT(buttons()[0].y - (second->y + second->h), 8.0f);
    }
}

TEST_F(UiScreens, LoadingBarAndPercentage) {
    struct Case {
        float progress;
        float fill;
        const char* percent;
    };
    // Progress is held to 0..1 before use, and a value that is not a number counts as 0. The
    // percentage is rounded to the nearest whole: 45.6 reads 46, a half goes up so 0.005 reads 1%,
    // and 0.0049, or 0.49%, reads 0%. The bar keeps the unrounded share of its 552 units, about
    // 251.7 for 0.456.
    const Case cases[] = {
        {1.5f, 552, "100%"},          {-0.2f, 0, "0%"},       {0.456f, 552 * 0.456f, "46%"},
        {0.005f, 552 * 0.005f, "1%"}, {0.0049f, 552 * 0.0049f, "0%"},
        {std::numeric_limits<float>::quiet_NaN(), 0, "0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        Ui3DGLFrame f = on(30);
        f.loadingProgress = c.progress;
        f.loadingStep = "BUILDING ROOMS";
        draw(f);
        EXPECT_TRUE(buttons().empty());
        const UiDrawRecord* pct = t.text(c.percent);
        ASSERT_NE(pct, nullptr);
        EXPECT_FLOAT_EQ(pct->x, 558);
        EXPECT_FLOAT_EQ(pct->y, 302);
        EXPECT_TRUE(hasText("LOADING"));  // empty title
        EXPECT_TRUE(hasText("BUILDING ROOMS"));
        // The bar: the track then its fill, both from (44, 320), 8 high.
        std::vector<UiDrawRecord> bar;
        for (const auto& rec : t.of(UiDrawKind::Rect)) {
            if (rec.x == 44 && rec.y == 320 && rec.h == 8) bar.push_back(rec);
        }
        // The fill is recorded even at width 0, so an empty bar has two records as well. The order
        // tells them apart, since both share their left edge, top and height.
        ASSERT_EQ(bar.size(), 2u);
        EXPECT_FLOAT_EQ(bar[0].w, 552);
        EXPECT_NEAR(bar[1].w, c.fill, 1e-3f);
    }
    Ui3DGLFrame named = on(30);
    named.loadingTitle = "WAREHOUSE 13";
    draw(named);
    EXPECT_TRUE(hasText("WAREHOUSE 13"));
    // A given title takes the place of the default word, which must not be drawn with it.
    EXPECT_FALSE(hasText("LOADING"));
}

// ---- Text fields, account screen -------------------------------------------------------------

// A menu field's room is its 332 width less 12 on each side: 308. At the bitmap metrics every
// character is 5.9 wide at the field's scale 1, so 52 fit (306.8), and 51 beside the caret's
// 5.9 (300.9 of 302.1). Each expected text is worked from these.
TEST(TextField, ShowsTheTailThatFitsItsRoomMaskedAndBlinking) {
    RecordingRenderer t;
    constexpr float ROOM = 308.0f;
    // The two bytes are the UTF-8 form of one accented letter. Cutting between them would leave a
    // broken character, which is why the expected texts below keep or drop the pair as a whole.
    const std::string e = "\xC3\xA9";  // two bytes, one character
    struct Case {
        const char* name;
        std::string value;
        bool masked, selected;
        float time;
        std::string want;
    };
    // The cursor is on at 0.0 and 1.2 seconds and off at 0.75 and 1.6. An empty focused field
    // keeps its "_" even when the blink is off, so it never looks idle. In a long text the
    // cursor's place stays reserved when off, which gives 51 characters in both phases; using 52
    // would make the text jump with each blink.
    const Case cases[] = {
        {"empty selected, cursor on", "", false, true, 0.0f, "_"},
        {"empty selected, cursor off", "", false, true, 0.75f, "_"},
        {"empty idle", "", false, false, 0.0f, " "},
        {"plain idle", "pilot@example.org", false, false, 0.0f, "pilot@example.org"},
        {"plain selected, cursor on", "ab", false, true, 1.2f, "ab_"},
        {"plain selected, cursor off", "ab", false, true, 1.6f, "ab"},
        {"masked", "hunter2", true, false, 0.0f, "*******"},
        {"masked counts characters", "p" + e, true, false, 0.0f, "**"},
        {"long plain keeps the end", std::string(30, 'a') + std::string(60, 'b'), false, false, 0.0f,
         std::string(52, 'b')},
        {"a two-byte character that fits is shown whole", std::string(10, 'a') + e + std::string(51, 'b'), false,
         false, 0.0f, e + std::string(51, 'b')},
        {"a two-byte character that does not fit is left out whole", std::string(10, 'a') + e + std::string(52, 'b'),
         false, false, 0.0f, std::string(52, 'b')},
        {"long masked selected", std::string(100, 'x'), true, true, 0.0f, std::string(51, '*') + "_"},
        {"long selected keeps its place with the cursor off", std::string(100, 'x'), false, true, 0.75f,
         std::string(51, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The renderer is passed for its font widths; the result is a plain string, so nothing has
        // to be drawn or looked up in the log.
        EXPECT_EQ(textFieldShown(t.r, c.value, c.masked, c.selected, c.time, ROOM), c.want);
    }
}

// A caret inside the focused field's text is a bar between the characters it stands between,
// blinking as the "_" at the end does, and the "_" is not drawn after the text then.
TEST_F(UiScreens, ACaretInsideTheTextIsABarBetweenItsCharacters) {
    const float inset = 12.0f;  // the text's left inset in its field
    const struct {
        const char* name;
        // The caret is counted in characters back from the end: 0 is the end, 4 stands before
        // ".org", and 17, the whole length of the address, is the start.
        int caretBack;
        float time;  // the blink on at 1.2 s, off at 1.6 s
        const char* shown;
        const char* beforeBar;  // the text left of the bar; none drawn when null
    } cases[] = {
        {"before \".org\", blink on", 4, 1.2f, "pilot@example.org", "pilot@example"},
        {"at the start, blink on", 17, 1.2f, "pilot@example.org", ""},
        {"before \".org\", blink off", 4, 1.6f, "pilot@example.org", nullptr},
        {"at the end: the \"_\"", 0, 1.2f, "pilot@example.org_", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ui3DGLFrame f = on(1, 0);
        f.time = c.time;
        f.controls = test::accountControls("pilot@example.org", "", true, 0);
        // Control 0 is the email field, which also has the focus here. The caret is set after the
        // helper has built the controls, so it must come before draw().
        f.controls[0].caretBack = c.caretBack;
        draw(f);
        const auto fields = t.of(UiDrawKind::TextField);
        ASSERT_FALSE(fields.empty());
        EXPECT_EQ(fields[0].value, c.shown);
        std::vector<UiDrawRecord> bars;
        for (const UiDrawRecord& rec : t.of(UiDrawKind::Rect)) {
            // The comparisons are strict, which leaves out the field's own background and border,
            // as these start on its edges. Together with a width of exactly 1 and no outline, this
            // picks out the caret bar.
            const bool inField = rec.x > fields[0].x && rec.x < fields[0].x + fields[0].w && rec.y > fields[0].y &&
                                 rec.y < fields[0].y + fields[0].h;
            if (inField && rec.w == 1.0f && !rec.outline) bars.push_back(rec);
        }
        // Two cases expect no bar: the blink is off, or the caret is at the end and "_" stands for
        // it. They leave the loop here, before the check that asks for exactly one.
        if (c.beforeBar == nullptr) {
            EXPECT_TRUE(bars.empty());
            continue;
        }
        ASSERT_EQ(bars.size(), 1u);
        // The bar stands where the text before it ends. For "pilot@example", 13 characters, that
        // is 12 + 13 x 5.9 = 88.7 units from the field's left edge; at the start of the text it is
        // the inset alone.
        EXPECT_FLOAT_EQ(bars[0].x, fields[0].x + inset + t.r.hudTextWidth(c.beforeBar, 1.0f));
    }
}

TEST_F(UiScreens, AccountScreenFieldsRowAndButtons) {
    Ui3DGLFrame f = on(1, 1);
    // Selection 1 is the password field. The frame's time is left at its default, and the cursor
    // is on then, so the masked value below ends in "_".
    f.controls = test::accountControls("pilot@example.org", "hunter2", true, 1);
    f.onlineStatus = "LOGIN FAILED // invalid_credentials";
    draw(f);
    EXPECT_TRUE(hasText("ONLINE / ACCOUNT"));
    const auto fields = t.of(UiDrawKind::TextField);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].text, "EMAIL");
    EXPECT_EQ(fields[0].value, "pilot@example.org");
    EXPECT_FLOAT_EQ(fields[0].y, 118);
    EXPECT_FALSE(fields[0].selected);
    EXPECT_EQ(fields[1].text, "PASSWORD");
    EXPECT_EQ(fields[1].value, "*******_");
    EXPECT_FLOAT_EQ(fields[1].y, 156);
    EXPECT_TRUE(fields[1].selected);
    // The password itself never reaches the canvas.
    for (const auto& rec : t.log.records) EXPECT_EQ(rec.text.find("hunter2"), std::string::npos);

    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].text, "REMEMBER EMAIL");
    EXPECT_EQ(rows()[0].value, "YES");
    EXPECT_FLOAT_EQ(rows()[0].y, 192);
    expectButtons(buttons(), {{"LOGIN", 154, 222, 332, 22}, {"CREATE ACCOUNT", 154, 250, 332, 22},
                              {"BACK", 154, 278, 332, 22}});
    // Under BACK the note, then the status line on a line of its own, both inside the panel.
    const UiDrawRecord* note = t.text("PASSWORD IS NEVER SAVED");
    ASSERT_NE(note, nullptr);
    // The note is aligned to the right, ending at 486, the same right edge as the buttons: 154 +
    // 332. Its start depends on its length, so the end is what is checked.
    EXPECT_FLOAT_EQ(note->x + note->w, 486);
    EXPECT_FLOAT_EQ(note->y, 305);
    const UiDrawRecord* status = t.text(f.onlineStatus);
    ASSERT_NE(status, nullptr);
    EXPECT_FLOAT_EQ(status->x, 154);
    EXPECT_FLOAT_EQ(status->y, 318);
    EXPECT_LE(status->y + status->h, 336);  // the panel's foot

    // The second draw moves the focus to an empty email field. The cursor has to move with it, so
    // the password is now seven stars with no "_" after them.
    f.controls = test::accountControls("", "hunter2", false, 0);
    draw(f);
    EXPECT_EQ(t.of(UiDrawKind::TextField)[0].value, "_");
    EXPECT_EQ(t.of(UiDrawKind::TextField)[1].value, "*******");
    EXPECT_EQ(rows()[0].value, "NO");
    // The field's text sits inside its box.
    const UiDrawRecord* cursor = t.text("_");
    ASSERT_NE(cursor, nullptr);
    // The field starts at 154 and its text 12 units in, which gives 166. With no text before it,
    // the cursor's place is the place of the first character.
    EXPECT_FLOAT_EQ(cursor->x, 166);
    EXPECT_FLOAT_EQ(cursor->y, 127);
}

// ---- Operative bay -----------------------------------------------------------------------------

Ui3DGLFrame bay(int count, int used, int max, int selection = 0) {
    Ui3DGLFrame f;
    f.screen = 2;
    f.selection = selection;
    f.operativeCount = count;
    f.operativeSlotsUsed = used;
    f.operativeSlotsMax = max;
    f.operativeName = "KESTREL";
    f.operativeLevel = 12;
    f.operativeBaseLevel = 3;
    f.operativeScrap = 4250;
    f.operativeExtracts = 9;
    f.operativeDeaths = 4;
    f.onlineStatus = "3 OPERATIVES LOADED";
    return f;
}

TEST_F(UiScreens, OperativeBaySlotButtonsAsDeclared) {
    struct Case {
        const char* name;
        int selection;
        bool prevNextOff, newOff;
    };
    const Case cases[] = {
        {"one operative", 0, true, false},
        {"slots full", 3, false, true},
        {"room to spare", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ui3DGLFrame f = bay(2, 2, 3, c.selection);
        // All three cases draw the same two operatives with one free slot, so the dim buttons can
        // come only from the flags on the controls. This shows that the screen draws them as
        // declared and does not work them out from the counts. The helper takes "enabled", so the
        // table's "off" flags are turned round.
        f.controls = test::operativeBayControls(!c.prevNextOff, !c.newOff, c.selection);
        draw(f);
        EXPECT_TRUE(hasText("ONLINE / OPERATIVE BAY"));
        expectButtons(buttons(), {{"ENTER SAFE ROOM", 306, 228, 258, 32, c.selection == 0},
                                  {"PREV", 306, 270, 47, 25, c.selection == 1, c.prevNextOff},
                                  {"NEXT", 358, 270, 47, 25, c.selection == 2, c.prevNextOff},
                                  {"NEW", 410, 270, 47, 25, c.selection == 3, c.newOff},
                                  {"DELETE", 462, 270, 47, 25, c.selection == 4},
                                  {"SLOT +", 514, 270, 47, 25, c.selection == 5}});
    }
}

TEST_F(UiScreens, OperativeBayStatBlockAndBadges) {
    Ui3DGLFrame f = bay(3, 3, 5);
    // The selected operative counts from 0 and is shown from 1, so 1 reads as SLOT 2 of the 3 that
    // exist. The other line, 3 / 5, gives the slots used out of those allowed.
    f.selectedOperative = 1;
    draw(f);
    struct Line {
        std::string text;
        float y;
    };
    // The title line reads NONE because bay() leaves the operative's title empty; the badge cases
    // below give one a name.
    for (const Line& l : {Line{"KESTREL", 108}, Line{"LEVEL  12", 145}, Line{"SAFE ROOM  LV 3", 166},
                          Line{"SCRAP  4250", 187}, Line{"EXTRACTS 9   DEATHS 4", 208}, Line{"TITLE  NONE", 218}}) {
        SCOPED_TRACE(l.text);
        const UiDrawRecord* rec = t.text(l.text);
        ASSERT_NE(rec, nullptr);
        EXPECT_FLOAT_EQ(rec->x, 322);
        EXPECT_FLOAT_EQ(rec->y, l.y);
    }
    EXPECT_TRUE(hasText("OPERATIVE SLOTS  3 / 5"));
    EXPECT_TRUE(hasText("SLOT 2 / 3"));
    EXPECT_TRUE(hasText("ESC = LOG OUT"));
    EXPECT_TRUE(hasText("LIVE 3D OPERATIVE // AUTO ROTATE"));
    const UiDrawRecord* status = t.text("3 OPERATIVES LOADED");
    ASSERT_NE(status, nullptr);
    EXPECT_FLOAT_EQ(status->x, 88);
    EXPECT_FLOAT_EQ(status->y, 326);
    // The preview window frames the model's rectangle (76, 128, 212, 142).
    bool window = false;
    for (const auto& rec : t.of(UiDrawKind::Rect)) {
        // The frame reaches 4 units beyond the model's rectangle on the left and right, 20 above
        // it and 22 below it. If either rectangle moves, the other has to follow.
        window = window || (rec.x == 72 && rec.y == 108 && rec.w == 220 && rec.h == 184 && rec.outline);
    }
    EXPECT_TRUE(window);

    struct Badge {
        int skin;
        const char* text;  // null: no badge
        std::string title;
        std::string titleLine;
    };
    // The badge depends on the skin number: 901 has a text of its own, 205 gets the premium one,
    // and 0 or a negative number gets none. The title is set on its own, so a skin never decides
    // the title line.
    for (const Badge& b : {Badge{901, "ALPHA TESTER EXCLUSIVE", "", "TITLE  NONE"},
                           Badge{205, "PREMIUM SKIN EQUIPPED", "WARDEN SLAYER", "TITLE  WARDEN SLAYER"},
                           Badge{0, nullptr, "", "TITLE  NONE"}, Badge{-3, nullptr, "", "TITLE  NONE"}}) {
        SCOPED_TRACE(b.skin);
        f.previewSkinId = b.skin;
        f.operativeTitle = b.title;
        draw(f);
        // The null test must come first, as building a std::string from a null pointer is not
        // allowed. Both badges are asked for in each case, so drawing the two together also fails.
        EXPECT_EQ(hasText("ALPHA TESTER EXCLUSIVE"), b.text && std::string(b.text) == "ALPHA TESTER EXCLUSIVE");
        EXPECT_EQ(hasText("PREMIUM SKIN EQUIPPED"), b.text && std::string(b.text) == "PREMIUM SKIN EQUIPPED");
        if (b.text) {
            EXPECT_FLOAT_EQ(t.text(b.text)->x, 88);
            EXPECT_FLOAT_EQ(t.text(b.text)->y, 278);
        }
        EXPECT_TRUE(hasText(b.titleLine));
    }
}

TEST_F(UiScreens, OperativeBayCreateAndEmptyVariants) {
    // Zero operatives and two give the same form but a different way out: with none there is no
    // bay to go back to, so the second button leads to the login.
    for (const int count : {0, 2}) {
        SCOPED_TRACE(count);
        Ui3DGLFrame f = bay(count, count, 3, 2);
        // The bay is filled as usual and only this flag turns it into the form, so the last check
        // of the loop can show that the stat block is replaced and not drawn underneath.
        f.createMode = true;
        f.controls = test::createFormControls("RAVEN", count != 0, 2);
        draw(f);
        EXPECT_TRUE(hasText("ONLINE / CREATE OPERATIVE"));
        EXPECT_TRUE(hasText("CREATE A NEW VANTREL OPERATIVE"));
        EXPECT_TRUE(hasText("UNIQUE CALLSIGN // 3-28 CHARACTERS"));
        const auto fields = t.of(UiDrawKind::TextField);
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_EQ(fields[0].text, "CALLSIGN");
        EXPECT_EQ(fields[0].value, "RAVEN");
        EXPECT_FLOAT_EQ(fields[0].y, 128);
        // Selection 2 is the last of the form's three places, after the field and the create
        // button. The field is therefore idle, and its value above has no cursor.
        expectButtons(buttons(), {{"CREATE OPERATIVE + ENTER SAFE ROOM", 154, 195, 332, 22},
                                  {count ? "CANCEL" : "BACK TO LOGIN", 154, 237, 332, 22, true}});
        EXPECT_FALSE(hasText("KESTREL"));
    }

    // Without createMode an empty bay shows a hint in place of the operative. The name and figures
    // are still set on the frame, so their absence below is due to the count of 0; the status line
    // is drawn either way.
    Ui3DGLFrame empty = bay(0, 0, 3);
    draw(empty);
    EXPECT_TRUE(buttons().empty());
    EXPECT_TRUE(t.of(UiDrawKind::TextField).empty());
    const UiDrawRecord* none = t.text("NO OPERATIVES");
    ASSERT_NE(none, nullptr);
    EXPECT_FLOAT_EQ(none->x, 254);
    EXPECT_FLOAT_EQ(none->y, 140);
    EXPECT_TRUE(hasText("CREATE YOUR FIRST OPERATIVE"));
    EXPECT_TRUE(hasText("3 OPERATIVES LOADED"));
    EXPECT_FALSE(hasText("KESTREL"));
    EXPECT_FALSE(hasText("LIVE 3D OPERATIVE // AUTO ROTATE"));
}

// ---- Item cells and details --------------------------------------------------------------------

TEST(RarityStyle, LettersAndColours) {
    struct Case {
        int rarity;
        char letter;
        std::array<float, 3> color;
    };
    // Numbers below 0 are read as 0. Above 3 the letter and the colour part ways: 4 gets the
    // letter C again but keeps the colour of 3, so neither can be worked out from the other.
    const Case cases[] = {
        {-2, 'C', {0.80f, 0.84f, 0.81f}}, {0, 'C', {0.80f, 0.84f, 0.81f}}, {1, 'U', {0.40f, 0.87f, 0.59f}},
        {2, 'R', {0.35f, 0.69f, 1.0f}},   {3, 'P', {0.92f, 0.46f, 1.0f}},  {4, 'C', {0.92f, 0.46f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rarity);
        const RarityStyle s = rarityStyle(c.rarity);
        EXPECT_EQ(s.letter, c.letter);
        EXPECT_EQ(s.color, c.color);
    }
}

TEST(ItemCell, EmptyCountedAndClampedIcons) {
    RecordingRenderer t;
    t.r.worldItems = {3, 768, 32};  // 24 frames

    t.r.drawItemCell(nullptr, 10, 20, 40, false);
    // A null item means an empty cell, which still draws its frame so that a grid keeps its shape.
    EXPECT_EQ(t.of(UiDrawKind::Rect).size(), 2u);  // background and border only
    EXPECT_TRUE(t.of(UiDrawKind::Text).empty());
    EXPECT_TRUE(t.of(UiDrawKind::Sprite).empty());

    struct Case {
        int count, icon, rarity;
        bool number;
        int frame;
        std::string letter;
    };
    // The atlas is 768 wide with square frames of 32, so its frames are 0..23: icon 30 is held to
    // 23 and -4 to 0. The number is written for counts above 1, so 7 and 2 show it while 1 and 0
    // do not. The rarities -1 and 9 also check the letter outside its range.
    for (const Case& c : {Case{1, 5, 2, false, 5, "R"}, Case{7, 30, 3, true, 23, "P"}, Case{0, -4, -1, false, 0, "C"},
                         Case{2, 23, 9, true, 23, "C"}}) {
        SCOPED_TRACE(c.count);
        t.log.records.clear();
        UiItem3DGL item;
        item.count = c.count;
        item.icon = c.icon;
        item.rarity = c.rarity;
        t.r.drawItemCell(&item, 10, 20, 40, true);
        const auto sprites = t.of(UiDrawKind::Sprite);
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0].index, c.frame);
        // The sprite sits 4 units inside the cell on each side: 10 + 4 = 14, and 40 - 8 = 32 wide.
        EXPECT_FLOAT_EQ(sprites[0].x, 14);
        EXPECT_FLOAT_EQ(sprites[0].w, 32);
        const UiDrawRecord* letter = t.text(c.letter);
        ASSERT_NE(letter, nullptr);
        EXPECT_FLOAT_EQ(letter->x, 12);
        EXPECT_FLOAT_EQ(letter->y, 52);
        const UiDrawRecord* number = t.text(std::to_string(c.count));
        EXPECT_EQ(number != nullptr, c.number);
        if (number) {
            EXPECT_FLOAT_EQ(number->x, 40);
            EXPECT_FLOAT_EQ(number->y, 52);
        }
    }
    // Without the icon atlas no sprite is drawn.
    t.r.worldItems = {};
    t.log.records.clear();
    UiItem3DGL item;
    t.r.drawItemCell(&item, 0, 0, 40, false);
    EXPECT_TRUE(t.of(UiDrawKind::Sprite).empty());
}

// A melee item shares its atlas frame with a pistol, so its cell shows the drawn knife instead:
// grip and blade around the cell's centre, no sprite.
TEST(ItemCell, MeleeItemsShowTheKnifeNotTheSprite) {
    RecordingRenderer t;
    t.r.worldItems = {3, 768, 32};
    struct Case {
        int meleeIcon;
        float bladeY, bladeH;  // in units of size / 32 from the centre
    };
    for (const Case& c : {Case{0, -11, 16}, Case{4, -12, 18}, Case{11, -8, 15}}) {
        SCOPED_TRACE(c.meleeIcon);
        t.log.records.clear();
        UiItem3DGL item;
        // A normal icon is set as well, and the atlas is present, so the missing sprite below is
        // due to the melee icon alone.
        item.icon = 12;
        item.meleeIcon = c.meleeIcon;
        // At size 64 one unit of the drawing is 2 canvas units. The grip is then 4 units wide and
        // 11 high, starting 2 left of the centre and 3 below it: 32 - 4 = 28 and 32 + 6 = 38. For
        // melee icon 0 the blade starts at 32 - 22 = 10 and is 32 high, so it ends at 42 and
        // overlaps the grip.
        t.r.drawItemCell(&item, 0, 0, 64, false);  // u = 2, centre (32, 32)
        EXPECT_TRUE(t.of(UiDrawKind::Sprite).empty());
        const auto rects = t.of(UiDrawKind::Rect);
        const auto has = [&](float x, float y, float w, float h) {
            for (const auto& r : rects) {
                if (!r.outline && r.x == x && r.y == y && r.w == w && r.h == h) return true;
            }
            return false;
        };
        EXPECT_TRUE(has(28, 38, 8, 22));  // grip
        // Two shapes are accepted: a blade as narrow as the grip with the height from the table,
        // or a head 32 wide and 12 high that starts at the same top. The second does not use
        // bladeH.
        EXPECT_TRUE(has(28, 32 + 2 * c.bladeY, 8, 2 * c.bladeH) || has(16, 32 + 2 * c.bladeY, 32, 12));
    }
}

TEST(ItemDetail, PlaceholderEquippedAndServerSide) {
    RecordingRenderer t;
    t.r.drawItemDetail(nullptr, 100, 200, 180);
    EXPECT_EQ(t.texts(), std::vector<std::string>{"SELECT AN ITEM"});
    // The words stand 10 units right of and 20 below the corner given, (100, 200).
    EXPECT_FLOAT_EQ(t.text("SELECT AN ITEM")->x, 110);
    EXPECT_FLOAT_EQ(t.text("SELECT AN ITEM")->y, 220);

    UiItem3DGL item;
    item.title = "VANTA RIFLE";
    item.line = "DMG 14  RPM 600";
    for (const bool equipped : {true, false}) {
        t.log.records.clear();
        item.equipped = equipped;
        t.r.drawItemDetail(&item, 100, 200, 180);
        // The whole list is compared, so the order is fixed and the placeholder must not appear
        // with an item. The last line says one of two things and is never left out.
        EXPECT_EQ(t.texts(), (std::vector<std::string>{"VANTA RIFLE", "DMG 14  RPM 600",
                                                       equipped ? "EQUIPPED" : "SERVER-SIDE ITEM"}));
        EXPECT_FLOAT_EQ(t.text("DMG 14  RPM 600")->y, 225);
    }
}

// ---- Backdrop maths ----------------------------------------------------------------------------

TEST(MenuBackdrop, FrustumKeepsTheVerticalViewAndStripsPulse) {
    // The two sizes share a height and differ in width. The upper edge must not change with the
    // width, while the right edge is the upper one times width / height: about 0.0604 for 1280 x
    // 720 and 0.0302 for 640 x 720.
    const BackdropFrustum wide = backdropFrustum(1280, 720);
    const BackdropFrustum narrow = backdropFrustum(640, 720);
    EXPECT_NEAR(wide.top, 0.033958f, 1e-6f);
    EXPECT_FLOAT_EQ(wide.top, narrow.top);
    EXPECT_FLOAT_EQ(wide.bottom, -wide.top);
    EXPECT_NEAR(wide.right, 0.033958f * 1280.0f / 720.0f, 1e-6f);
    EXPECT_NEAR(narrow.right, 0.033958f * 640.0f / 720.0f, 1e-6f);
    EXPECT_FLOAT_EQ(narrow.left, -narrow.right);

    // A window may have no height for a moment, for example while minimised. The height is then
    // taken as 1, so the right edge is 800 times the upper one, and not infinite.
    const BackdropFrustum zero = backdropFrustum(800, 0);
    EXPECT_TRUE(std::isfinite(zero.right));
    EXPECT_NEAR(zero.right, 0.033958f * 800.0f, 1e-4f);
    // With both sides negative each is raised to 1, which gives a square view where the right and
    // upper edges are equal.
    const BackdropFrustum none = backdropFrustum(-5, -5);
    EXPECT_FLOAT_EQ(none.right, none.top);

    const auto at0 = backdropStripAlphas(0.0f);
    // At time 0 the sine is 0 and both strips stand at 0.85 of their peak: 0.15 x 0.85 = 0.1275
    // and 0.18 x 0.85 = 0.153. The two share one pulse, so their ratio stays the same.
    EXPECT_NEAR(at0[0], 0.1275f, 1e-6f);
    EXPECT_NEAR(at0[1], 0.153f, 1e-6f);
    // At the pulse's peak, sin = 1: p = 1.
    const auto peak = backdropStripAlphas(3.14159265f / 4.4f);
    EXPECT_NEAR(peak[0], 0.15f, 1e-5f);
    EXPECT_NEAR(peak[1], 0.18f, 1e-5f);
}

}  // namespace
}  // namespace vn
