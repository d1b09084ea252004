// The entry's context built over the game: its records and the game's list of the entry's steps.
#include "game/entry/entry_context_game.h"

#include "game/game.h"

namespace vn {
namespace {

// A display's name asks the window's system: only the graphics page words it.
std::string monitorNameShown(const Game& g) {
    return g.frontend.ui == UiScreen::SettingsGraphics ? g.monitorName() : std::string();
}

}  // namespace

EntryContext entryContextOf(Game& g) {
    return EntryContext{
        .desk = serviceDeskOf(g),
        .core = g.core,
        .pvp = g.pvp,
        .combatLoadout = g.combatLoadout,
        .realtime = g.realtime,
        .quitLeave = g.quitLeave,
        .audio = g.audio,
        .settingsWriter = g.settingsWriter,
        .runDiscardsOut = g.runDiscardsOut,
        .nowMs = g.nowMs(),
        .monitorName = monitorNameShown(g),
        .drag = g.drag,
        .safeRoomUi = g.safeRoomUi,
        .playerDowned = g.playerDowned,
        .steps = g.entrySteps,
    };
}

EntryScreensView entryScreensViewOf(const Game& g) {
    return EntryScreensView{g.frontend, g.online, g.onlineClient, g.waits, g.pvp, monitorNameShown(g)};
}

EntryScreensView entryScreensViewOf(const EntryContext& ctx) {
    const ServiceDesk& desk = ctx.desk;
    return EntryScreensView{desk.frontend, desk.online, desk.client, desk.waits, ctx.pvp, ctx.monitorName};
}

}  // namespace vn
