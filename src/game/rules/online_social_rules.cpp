/*
 * Rules for the friends list, the party screen and the two social overlays. One group turns a
 * keyboard entry into an action, with numbers that shift as the list above the buttons grows;
 * another turns a point into an overlay area. The rest derives party readiness from the member
 * list, where a member counts as ready only while also online. Both overlays share the same frame,
 * row spacing and button band.
 */
#include "game/rules/online_social_rules.h"

#include <algorithm>

namespace vn {

namespace {

// Both ends are inclusive, so where two areas meet or overlap the order of the tests decides.
bool within(float v, float lo, float hi) { return v >= lo && v <= hi; }

constexpr float OVERLAY_LEFT = 420;
constexpr float OVERLAY_RIGHT = 632;
constexpr float OVERLAY_TOP = 42;
constexpr float OVERLAY_BOTTOM = 312;
constexpr float LIST_LEFT = 430;
constexpr float LIST_RIGHT = 622;
constexpr float ROW_TOP = 106;
constexpr float ROW_STEP = 27;
constexpr float ROW_HEIGHT = 24;
constexpr float BUTTON_TOP = 268;
constexpr float BUTTON_BOTTOM = 290;

bool insideOverlay(float x, float y) {
    return within(x, OVERLAY_LEFT, OVERLAY_RIGHT) && within(y, OVERLAY_TOP, OVERLAY_BOTTOM);
}

// The list row under (x, y) among the first `rows`, or -1.
int listRowAt(float x, float y, int rows) {
    if (!within(x, LIST_LEFT, LIST_RIGHT)) return -1;
    for (int i = 0; i < rows; ++i) {
        // Rows are 24 high at a step of 27: row 2 spans 160 to 184 and row 3 starts at 187. A
        // press in the gap between them hits no row.
        const float top = ROW_TOP + ROW_STEP * static_cast<float>(i);
        if (within(y, top, top + ROW_HEIGHT)) return i;
    }
    return -1;
}

// Points into the caller's vector, so the result must not be kept once the members change. Null
// means the id is not in the list.
const OnlinePartyMember* ownMember(const std::vector<OnlinePartyMember>& members, std::int64_t ownId) {
    const auto found = std::find_if(members.begin(), members.end(),
                                    [ownId](const OnlinePartyMember& m) { return m.id == ownId; });
    return found == members.end() ? nullptr : &*found;
}

}  // namespace

int friendsPageCount(int friendCount) {
    // Rounds up, so one friend more than a full page makes two pages. An empty list still has one
    // page.
    return friendCount <= FRIENDS_PER_PAGE ? 1 : (friendCount + FRIENDS_PER_PAGE - 1) / FRIENDS_PER_PAGE;
}

FriendsListChoice friendsListChoice(int friendCount, int page, int entry) {
    // A page past the end clamps to 0 visible friends, which makes entry 0 the access list. With 3
    // visible, 0 to 2 open cards, 3 is the access list, 4 and 5 turn the page, and the rest go
    // back.
    const int visible = std::clamp(friendCount - FRIENDS_PER_PAGE * page, 0, FRIENDS_PER_PAGE);
    if (entry >= 0 && entry < visible) return {FriendsListAction::openCard, FRIENDS_PER_PAGE * page + entry};
    if (entry == visible) return {FriendsListAction::accessList};
    if (entry == visible + 1) return {FriendsListAction::previousPage};
    if (entry == visible + 2) return {FriendsListAction::nextPage};
    return {FriendsListAction::back};
}

PartyScreenChoice partyScreenChoice(int inviteCount, int entry) {
    // Only the invites on screen take entry numbers. With 2 shown, entries 1 and 2 accept invites
    // 0 and 1, 3 joins the leader and 4 leaves.
    const int k = std::min(inviteCount, PARTY_SCREEN_INVITES);
    if (entry == 0) return {PartyScreenAction::toggleReady};
    if (entry >= 1 && entry <= k) return {PartyScreenAction::acceptInvite, entry - 1};
    if (entry == k + 1) return {PartyScreenAction::joinLeader};
    if (entry == k + 2) return {PartyScreenAction::leave};
    return {PartyScreenAction::back};
}

bool friendRequestIncoming(const OnlineFriendInfo& entry) { return entry.status == "pending" && entry.incoming; }

bool isPartyMember(const std::vector<OnlinePartyMember>& members, std::int64_t characterId) {
    return ownMember(members, characterId) != nullptr;
}

bool partyReadyTarget(const std::vector<OnlinePartyMember>& members, std::int64_t ownId) {
    const OnlinePartyMember* own = ownMember(members, ownId);
    // Only an online member's flag is flipped. An offline or unlisted player asks for ready, even
    // if an old flag already says so.
    return own != nullptr && own->online ? !own->ready : true;
}

std::string partyReadyStatus(std::int64_t partyId, const std::vector<OnlinePartyMember>& members,
                             std::int64_t ownId) {
    const OnlinePartyMember* own = ownMember(members, ownId);
    if (own != nullptr) return own->online && own->ready ? "READY FOR DEPLOY" : "NOT READY";
    // The player is not among the members here: with no party there is nobody to wait for, but
    // with a party id the player's own state is unknown and counts as not ready.
    return partyId != 0 ? "NOT READY" : "READY FOR DEPLOY";
}

PartyReadiness partyReadiness(std::int64_t partyId, std::int64_t leaderId, std::int64_t ownId,
                              const std::vector<OnlinePartyMember>& members) {
    PartyReadiness r;
    r.memberCount = static_cast<int>(members.size());
    for (const OnlinePartyMember& m : members) {
        if (m.online && m.ready) ++r.readyCount;
    }
    if (partyId != 0) {
        r.isLeader = leaderId == ownId;
        // The empty check keeps 0 of 0 from passing as all ready. One offline member is enough to
        // block: with 3 members and 2 of them online and ready, the result is false.
        r.allReady = !members.empty() && r.readyCount == r.memberCount;
    }
    return r;
}

SocialOverlayHit socialOverlayHitAt(float x, float y, int rowsFilled) {
    if (!insideOverlay(x, y)) return {};
    if (within(y, 76, 96)) {
        if (within(x, 430, 516)) return {SocialOverlayArea::friendsTab};
        if (within(x, 522, 608)) return {SocialOverlayArea::playersTab};
    }
    // Only filled rows answer; a press on an empty row falls through to the tests below.
    const int row = listRowAt(x, y, std::min(rowsFilled, SOCIAL_OVERLAY_ROWS));
    if (row >= 0) return {SocialOverlayArea::row, row};
    if (within(y, BUTTON_TOP, BUTTON_BOTTOM)) {
        if (within(x, 430, 488)) return {SocialOverlayArea::actionLeft};
        if (within(x, 492, 550)) return {SocialOverlayArea::actionMiddle};
        if (within(x, 554, 622)) return {SocialOverlayArea::actionRight};
    }
    // Overlaps the action buttons from y 286 to 290, and they win there because they are tested
    // first: at x 600, y 288 is the right action and y 291 is close.
    if (within(x, 536, 622) && within(y, 286, 306)) return {SocialOverlayArea::close};
    return {SocialOverlayArea::inside};
}

PartyOverlayHit partyOverlayHitAt(float x, float y, int memberCount, int inviteCount) {
    if (!insideOverlay(x, y)) return {};
    const int member = listRowAt(x, y, std::min(memberCount, PARTY_OVERLAY_MEMBER_ROWS));
    if (member >= 0) return {PartyOverlayArea::memberRow, member};
    if (within(x, OVERLAY_LEFT, LIST_RIGHT)) {
        // At most two invites can be hit, and the second band answers only when a second invite
        // exists.
        if (inviteCount >= 1 && within(y, 228, 241)) return {PartyOverlayArea::inviteRow, 0};
        if (inviteCount >= 2 && within(y, 242, 255)) return {PartyOverlayArea::inviteRow, 1};
    }
    if (within(y, BUTTON_TOP, BUTTON_BOTTOM)) {
        if (within(x, 430, 508)) return {PartyOverlayArea::ready};
        if (within(x, 512, 572)) return {PartyOverlayArea::leave};
        if (within(x, 576, 622)) return {PartyOverlayArea::close};
    }
    return {PartyOverlayArea::inside};
}

}  // namespace vn
