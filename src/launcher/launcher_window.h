// The launcher window: patch notes on the left, update status and the REPAIR, REFRESH and PLAY
// buttons on the right, drawn with the SDL 2D renderer and its debug text from one job
// snapshot per frame. Also the pieces `main` needs: the local notes, hit-testing, and starting
// the game as a new process. Drawing never fails; a game that cannot start is reported in the
// shared record (on PLAY) or ignored (on Return).
#pragma once

#include "launcher/update_job.h"

#include <SDL3/SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace vn {

enum class LauncherButton { None, Play, Repair, Refresh };

// The button under a window position (ranges closed at both ends).
LauncherButton launcherButtonAt(float x, float y);

// The PLAY button as a snapshot shows it: what it says and whether Enter or a press on it starts
// the game. A required update or a job at work holds it, and it says so.
enum class PlayLook { play, updateRequired, wait };
struct PlayButton {
    PlayLook look = PlayLook::play;
    const char* label = "PLAY";
    bool takesPress = true;
};
PlayButton playButtonOf(const Snapshot& snap);

// The install's own patch notes: a notes file's text, or two plain lines when it has none.
struct LocalNotes {
    std::string text;
    bool fromFile = false;
};
// Patch notes chosen once at start-up from the install directory's notes files.
LocalNotes chooseLocalNotes(const std::filesystem::path& installDir, const std::string& version);
// The server's release notes when longer than 79 bytes, else the local notes.
const std::string& shownNotes(const Snapshot& snap, const std::string& localNotes);
// The line under the notes: where the shown notes come from, or that the install has none.
std::string notesSourceLine(const Snapshot& snap, const LocalNotes& local);
// Lines drawn in the heading colour.
bool isNotesHeading(const std::string& line);
// Download progress in [0, 1] and the whole percent shown beside it.
float progressRatio(std::uint64_t doneBytes, std::uint64_t totalBytes);
int progressPercent(std::uint64_t doneBytes, std::uint64_t totalBytes);

// One line of debug text at window position (x, y), glyphs 8 x scale pixels.
void text(SDL_Renderer* renderer, float x, float y, const std::string& line, float scale, unsigned char r,
          unsigned char g, unsigned char b);
void drawLauncherFrame(SDL_Renderer* renderer, const Snapshot& snap, const std::filesystem::path& installDir,
                       const LocalNotes& localNotes);

// The game executable, and whether anything stands at its path.
std::filesystem::path gameExecutable(const std::filesystem::path& installDir);
bool gameExecutablePresent(const std::filesystem::path& installDir);
// Starts `executable` as a new process in its own folder without waiting; true when it runs
// (false when it could not be executed, e.g. no execute permission or a folder of that name).
bool launchProcess(const std::filesystem::path& executable);
// PLAY: starts the game; on failure (and only when `reportFailure`) marks the record failed
// with "GAME EXECUTABLE MISSING". True when the game was started.
bool startGame(Shared& shared, const std::filesystem::path& installDir, bool reportFailure);

}  // namespace vn
