/*
 * Runs the requests for signing in and out, entering the world, visiting a room and managing
 * operatives on a worker client, and hands back the outcome, mostly with the client's state. Calls
 * made for a running game first take over its cached state, so they go out with what the game
 * already holds. The result of a character call is merged into the game's client by
 * takeCharacterCallState.
 */
#include "game/service/online_entry_chain.h"

#include "game/service/online_visit_session.h"

namespace vn {

OnlineClientAnswer askSignIn(OnlineClient& worker, const std::string& email, const std::string& password) {
    const bool ok = worker.login(email, password);
    return OnlineClientAnswer{ok, worker};
}

OnlineClientAnswer askWorldEntry(OnlineClient& worker, const OnlineClient& game, const std::string& chatScope) {
    takeCachedState(worker, game);
    const bool ok = readWorldEntry(worker, chatScope);
    return OnlineClientAnswer{ok, worker};
}

OnlineVisitAnswer askRoomVisit(OnlineClient& worker, const OnlineClient& game, std::int64_t ownerCharacterId) {
    takeCachedState(worker, game);
    const SafeRoomVisitReads reads = askSafeRoomVisit(worker, ownerCharacterId);
    return OnlineVisitAnswer{reads, worker};
}

OnlineClientAnswer askCreateOperative(OnlineClient& worker, const OnlineClient& game, const std::string& name) {
    takeCachedState(worker, game);
    const bool ok = worker.ensureCharacter(name);
    return OnlineClientAnswer{ok, worker};
}

OnlineClientAnswer askDeleteOperative(OnlineClient& worker, const OnlineClient& game, std::int64_t id,
                                      const std::string& name) {
    takeCachedState(worker, game);
    const bool ok = worker.deleteCharacter(id, name);
    return OnlineClientAnswer{ok, worker};
}

void takeCharacterCallState(OnlineClient& into, const OnlineClient& from) {
    into.lastError = from.lastError;
    into.lastFailure = from.lastFailure;
    // A refusal stays once set: a later answer that went well does not clear it.
    into.sessionRefused = into.sessionRefused || from.sessionRefused;
    // Has to be copied before selectCharacter below, which needs the new operative in the list.
    into.characters = from.characters;
    into.characterSlotMax = from.characterSlotMax;
    // With the same operative chosen, the name, level and scrap already held are kept.
    if (from.characterId == into.characterId) return;
    if (from.characterId >= 1) {
        // Choosing is the client's own: the new operative's figures come from the list.
        into.selectCharacter(from.characterId);
        return;
    }
    // An id below 1 means no operative is chosen, so there is nothing to select and the fields are
    // copied as the call left them.
    into.characterId = from.characterId;
    into.characterName = from.characterName;
    into.characterLevel = from.characterLevel;
    into.scrap = from.scrap;
    into.safeRoomLevel = from.safeRoomLevel;
}

std::string askSignOut(OnlineClient& worker) {
    worker.logout();
    // A refusal by the service still counts as heard and gives an empty string.
    return worker.lastFailure == OnlineFailure::noAnswer ? worker.lastError : std::string();
}

void sendSignOut(OnlineRequestQueue& queue, const OnlineClient& session) {
    if (session.token.empty()) return;
    sendOnlineRequest(
        queue, session,
        [](OnlineClient& worker) -> OnlineAnswerApply {
            askSignOut(worker);
            return {};
        },
        OnlineRequestKind::write);
}

}  // namespace vn
