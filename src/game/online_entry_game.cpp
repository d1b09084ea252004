// Login, the operative bay, character creation, leaving online and the entry screens' frame.
#include "game/game.h"

namespace vn {

// Placeholder: the login and operative screens come with the online flow; they take their
// screens so nothing else acts on them, and do nothing.
bool Game::activateLoginCharacterUi(bool&) {
    return frontend.ui == UiScreen::OnlineAccount ||
           frontend.ui == UiScreen::OperativeBay;
}

// Placeholder: character creation comes with the online flow.
void Game::createOnlineCharacterAndEnter() { setOnlineStatus("CHARACTER CREATION UNAVAILABLE"); }

// Placeholder: leaving online play comes with the online flow; signs out and returns to the title.
void Game::leaveOnline() {
    stopOnlineSafePoller();
    onlineClient.logout();
    setUi(UiScreen::Title);
}

// Placeholder: the remembered e-mail file comes with the login screen.
void Game::saveRememberedOnlineEmail() {}

// Placeholder: the online entry screens come with the online flow; none is claimed yet.
bool Game::fillOnlineEntryUiFrame(Ui3DGLFrame&) { return false; }

// Placeholder: the style locker comes with the online entry screens.
void Game::handleCharacterStylePointer(float, float, unsigned char) {}

}  // namespace vn
