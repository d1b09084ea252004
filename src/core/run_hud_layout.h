// The in-run HUD's shared edges on the 640 x 360 canvas: the party list at the top right, the
// arena's score box at the top centre, the lunar location box at the top left and the info bar
// along the bottom. The banner, the boss bar, the lunar warnings and the status strip keep clear
// of them, so their places are worked out from these edges instead of being stated again.
// Boxes are corner pairs, as in hud_layout.h.
#pragma once

#include <cstddef>

#include "core/chat_panel_layout.h"
#include "core/hud_layout.h"

namespace vn {

// ---- Party list (top right) ----
inline constexpr float RUN_PARTY_LIST_X = 458;  // its left edge
inline constexpr float RUN_PARTY_LIST_Y = 10, RUN_PARTY_LIST_W = 172;
// The banner keeps this far from the canvas's left edge and from a box on its right; the boss
// bar ends as far short of the party list.
inline constexpr float RUN_BANNER_GAP = 8;
// The step between the small text lines under the top boxes.
inline constexpr float RUN_TOP_LINE_STEP = 14;

// ---- Boss bar (top centre, or ending short of the party list) ----
inline constexpr float RUN_BOSS_BAR_X = 118, RUN_BOSS_BAR_Y = 8, RUN_BOSS_BAR_W = 404, RUN_BOSS_BAR_H = 28;
inline constexpr float RUN_BOSS_BAR_BESIDE_PARTY_X = RUN_PARTY_LIST_X - RUN_BANNER_GAP - RUN_BOSS_BAR_W;
// The banner's line at the top, or under the boss bar while one is up.
inline constexpr float RUN_BANNER_Y = 18;
inline constexpr float RUN_BANNER_UNDER_BOSS_BAR_Y = RUN_BOSS_BAR_Y + RUN_BOSS_BAR_H + 6;

// ---- Arena score box (top centre), its flag lines and the kill feed right of it ----
inline constexpr CanvasRect PVP_SCORE_BOX{208, 8, 432, 46};
inline constexpr float PVP_FLAG_LINE_Y = PVP_SCORE_BOX.y1 + 2;
inline constexpr float PVP_CARRIER_LINE_Y = PVP_FLAG_LINE_Y + RUN_TOP_LINE_STEP;
inline constexpr float PVP_FEED_X = 455, PVP_FEED_Y = 52;
inline constexpr float PVP_FEED_RIGHT = 636;  // a feed line ends inside the canvas's right edge
// Under the score box and both flag lines, left of the kill feed.
inline constexpr float PVP_BANNER_Y = PVP_CARRIER_LINE_Y + 10;

// ---- Lunar layer (top left) ----
inline constexpr CanvasRect LUNAR_LOCATION_BOX{8, 8, 324, 45};
// The oxygen and meltdown warnings stand between the location box and the party list.
inline constexpr float LUNAR_WARNING_X0 = LUNAR_LOCATION_BOX.x1 + 10;
inline constexpr float LUNAR_WARNING_X1 = RUN_PARTY_LIST_X - 12;
inline constexpr CanvasRect LUNAR_OXYGEN_WARNING{LUNAR_WARNING_X0, 8, LUNAR_WARNING_X1, 30};
inline constexpr CanvasRect LUNAR_MELTDOWN_WARNING{LUNAR_WARNING_X0, 34, LUNAR_WARNING_X1, 56};
// The lock notice goes under the location box, and the run banner a line below it.
inline constexpr float LUNAR_LOCK_NOTICE_Y = LUNAR_LOCATION_BOX.y1 + 7;
inline constexpr float LUNAR_BANNER_Y = LUNAR_LOCK_NOTICE_Y + RUN_TOP_LINE_STEP;

// ---- The card over the middle: the downed operative's, or the failed trip home's ----
// It lies over the mission chat's box but ends above its folded bar, which stays whole under it.
inline constexpr float RUN_CARD_CHAT_BAR_GAP = 4;
inline constexpr CanvasRect RUN_CARD{126, 116, 514, MISSION_CHAT_PANEL.foldedBar.y0 - RUN_CARD_CHAT_BAR_GAP};
// The card's key line, which a press runs as the key does: the band its words lie in (drawn 4
// below the band's top), from where the downed card starts them, or across the card for the failed
// trip home's, which is centred.
inline constexpr float RUN_CARD_PAD = 12;
inline constexpr float RUN_CARD_KEY_TEXT_DY = 4;
inline constexpr CanvasRect RUN_CARD_KEY_LINE{RUN_CARD.x0 + RUN_CARD_PAD, 198, RUN_CARD.x1 - RUN_CARD_PAD, 216};
inline constexpr CanvasRect DOWNED_KEY_LINE{202, RUN_CARD_KEY_LINE.y0, RUN_CARD_KEY_LINE.x1, RUN_CARD_KEY_LINE.y1};
static_assert(RUN_CARD_KEY_LINE.y1 < RUN_CARD.y1, "the key line lies on the card");

// ---- Bottom: the info bar, and the status strip right of the chat box ----
inline constexpr CanvasRect RUN_INFO_BAR{8, 288, 632, 303};
// A status strip is one line on a box of its own this tall; the run HUD's sits just above the
// info bar and ends where the bar ends; the safe room's strip starts at the same x.
inline constexpr float STATUS_STRIP_H = 10;
inline constexpr float STATUS_STRIP_X = 292;
inline constexpr float RUN_STATUS_STRIP_Y = RUN_INFO_BAR.y0 - 4 - STATUS_STRIP_H;
inline constexpr float RUN_STATUS_STRIP_RIGHT = RUN_INFO_BAR.x1;
// The safe room's strips, the station result on the left and the online status right of the chat
// and the builder, run along the canvas's foot, under a full panel's bottom edge rather than on it.
inline constexpr float SAFE_ROOM_STATUS_STRIP_Y = 350;
static_assert(FULL_PANEL.y1 + 2 <= SAFE_ROOM_STATUS_STRIP_Y && SAFE_ROOM_STATUS_STRIP_Y + STATUS_STRIP_H <= 360,
              "the safe room's strips lie below a full panel and on the canvas");

// ---- Arena scoreboard (held open over the middle) ----
// Under the flag lines and above the status strip, so it covers neither them nor the info bar.
inline constexpr CanvasRect PVP_SCOREBOARD{142, PVP_CARRIER_LINE_Y + 10, 498, RUN_STATUS_STRIP_Y - 4};
inline constexpr std::size_t PVP_SCOREBOARD_ROWS = 10;
inline constexpr float PVP_SCOREBOARD_FIRST_ROW_Y = PVP_SCOREBOARD.y0 + 26;
inline constexpr float PVP_SCOREBOARD_ROW_STEP = 16;
// The columns' left edges: name, kills and deaths, team.
inline constexpr float PVP_SCOREBOARD_NAME_X = 164, PVP_SCOREBOARD_VALUE_X = 334, PVP_SCOREBOARD_DETAIL_X = 432;
// The foot naming the key that lets the board go, and which a press lets it go by too: its words
// are drawn 2 below its top.
inline constexpr float PVP_SCOREBOARD_FOOT_TEXT_DY = 2;
inline constexpr CanvasRect PVP_SCOREBOARD_FOOT{418, PVP_SCOREBOARD.y1 - 14, PVP_SCOREBOARD.x1 - 8, PVP_SCOREBOARD.y1 - 3};

}  // namespace vn
