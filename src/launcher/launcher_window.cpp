/*
 * Turns one job snapshot into a complete frame and holds the rules for what that frame says.
 * drawLauncherFrame clears the window, then paints the notes side and the status side; these ask
 * playButtonOf, shownNotes, notesSourceLine and the progress functions for their wording, so the
 * choices can be used without a renderer. Starting the game is a separate path: startGame checks
 * the file, launches it, and writes to the shared record, under its mutex, only when a failure is
 * to be reported.
 */
#include "launcher/launcher_window.h"

#include "launcher/launcher_text.h"
#include "launcher/process_start.h"
#include "launcher/update/update_names.h"
#include "launcher/update/updater.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

namespace vn {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    unsigned char r, g, b;
};

// Leaves the renderer's draw colour changed, so each drawing helper sets its own colour first.
void fill(SDL_Renderer* renderer, float x, float y, float w, float h, Rgb c) {
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
    const SDL_FRect rect{x, y, w, h};
    SDL_RenderFillRect(renderer, &rect);
}

void label(SDL_Renderer* renderer, float x, float y, const std::string& line, float scale, Rgb c) {
    text(renderer, x, y, line, scale, c.r, c.g, c.b);
}

// Both ends count as inside: a press at x 846 still hits REPAIR, while 850 falls in the gap before
// REFRESH at 854.
bool within(float v, float low, float high) { return v >= low && v <= high; }

void drawNotesSide(SDL_Renderer* renderer, const Snapshot& snap, const std::string& installed,
                   const LocalNotes& localNotes) {
    fill(renderer, 0, 0, 688, 640, {8, 13, 17});
    fill(renderer, 28, 28, 632, 584, {12, 19, 24});
    fill(renderer, 44, 44, 600, 552, {17, 26, 31});
    fill(renderer, 58, 174, 570, 1, {72, 110, 101});
    label(renderer, 58, 64, "VANTREL", 2.45f, {225, 61, 48});
    label(renderer, 60, 104, "EXTRACT OR DIE // ONLINE WORLD", 0.92f, {166, 187, 181});
    label(renderer, 60, 145, "PATCH NOTES // v" + installed, 1.25f, {232, 236, 226});
    // 74 columns of 8 x 0.78 pixels take about 462 pixels and stay inside the panel. The 18th line
    // stands at 193 + 17 x 20 = 533, above the source line at 566, so a higher limit needs a new
    // layout.
    const std::vector<std::string> lines = wrappedLines(shownNotes(snap, localNotes.text), 74, 18);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Rgb colour = isNotesHeading(lines[i]) ? Rgb{221, 196, 118} : Rgb{166, 187, 181};
        label(renderer, 60, 193.0f + 20.0f * static_cast<float>(i), lines[i], 0.78f, colour);
    }
    label(renderer, 60, 566, notesSourceLine(snap, localNotes), 0.72f, {105, 139, 132});
}

void drawStatusSide(SDL_Renderer* renderer, const Snapshot& snap, const std::string& installed) {
    fill(renderer, 688, 0, 352, 640, {7, 11, 14});
    label(renderer, 720, 72, "GAME STATUS", 1.45f, {226, 236, 232});
    // Serves every state except the two tested below. The snapshot holds its state as a number,
    // hence the casts.
    Rgb statusColour{183, 224, 205};
    if (snap.state == static_cast<std::int32_t>(UpdateUiState::Failed)) statusColour = {255, 104, 92};
    if (snap.state == static_cast<std::int32_t>(UpdateUiState::ServiceUnavailable)) statusColour = {242, 190, 110};
    label(renderer, 720, 118, snap.status, 1.02f, statusColour);
    if (!snap.detail.empty()) {
        // Four lines stand at y 154, 171, 188 and 205, so a long detail cannot run into the
        // INSTALLED row at 245.
        const std::vector<std::string> lines = wrappedLines(snap.detail, 38, 4);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            label(renderer, 720, 154.0f + 17.0f * static_cast<float>(i), lines[i], 0.72f, {143, 163, 158});
        }
    }
    label(renderer, 720, 245, "INSTALLED", 0.76f, {113, 144, 137});
    label(renderer, 820, 245, installed, 0.82f, {218, 229, 224});
    label(renderer, 720, 270, "LATEST", 0.76f, {113, 144, 137});
    label(renderer, 820, 270, latestVersionText(snap), 0.82f, {218, 229, 224});
    // A known total takes precedence over a pending update. At 50 of 200 bytes the ratio is 0.25,
    // so 65 of the bar's 260 pixels are filled and the label reads 25%.
    if (snap.totalBytes != 0) {
        const float ratio = progressRatio(snap.doneBytes, snap.totalBytes);
        fill(renderer, 720, 322, 260, 10, {31, 43, 50});
        fill(renderer, 720, 322, 260 * ratio, 10, {192, 53, 43});
        label(renderer, 720, 342, "UPDATE " + std::to_string(progressPercent(snap.doneBytes, snap.totalBytes)) + "%",
              0.82f, {178, 195, 189});
    } else if (snap.updatePending) {
        label(renderer, 720, 342, "UPDATE AVAILABLE", 0.72f, {225, 175, 83});
    } else {
        label(renderer, 720, 342, "SIGNED UPDATE CHANNEL // STABLE", 0.72f, {121, 155, 148});
    }
    // The three button rectangles are repeated as ranges in launcherButtonAt (720 + 126 = 846, 452
    // + 42 = 494), so moving a button means changing both places.
    fill(renderer, 720, 452, 126, 42, {31, 45, 54});
    label(renderer, 736, 466, "REPAIR", 0.95f, {225, 235, 232});
    fill(renderer, 854, 452, 126, 42, {31, 45, 54});
    label(renderer, 870, 466, snap.busy ? "WAIT" : "REFRESH", 0.95f, {225, 235, 232});
    const PlayButton play = playButtonOf(snap);
    // Each look places its label by a fixed x, not by measuring the text, so a changed label needs
    // a new offset. A look without a case here would draw no button.
    switch (play.look) {
        case PlayLook::updateRequired:
            fill(renderer, 720, 515, 260, 62, {111, 35, 31});
            label(renderer, 750, 535, play.label, 1.25f, {255, 230, 216});
            break;
        case PlayLook::wait:
            fill(renderer, 720, 515, 260, 62, {38, 48, 54});
            label(renderer, 790, 535, play.label, 1.25f, {212, 222, 220});
            break;
        case PlayLook::play:
            fill(renderer, 720, 515, 260, 62, {157, 38, 31});
            label(renderer, 818, 533, play.label, 1.65f, {255, 244, 226});
            break;
    }
    label(renderer, 720, 594, std::string("ENTER = PLAY // LAUNCHER v") + "1.2.1", 0.72f, {137, 163, 159});
}

}  // namespace

// Works in the coordinates of the 1040 x 640 layout. It tells only where the press fell; whether
// PLAY accepts it is in PlayButton::takesPress.
LauncherButton launcherButtonAt(float x, float y) {
    if (within(x, 720, 980) && within(y, 515, 577)) return LauncherButton::Play;
    if (within(x, 720, 846) && within(y, 452, 494)) return LauncherButton::Repair;
    if (within(x, 854, 980) && within(y, 452, 494)) return LauncherButton::Refresh;
    return LauncherButton::None;
}

// A required update is tested before a running job, so with both set the button reads UPDATE
// REQUIRED. The empty braces return the struct's defaults, the pressable PLAY button.
PlayButton playButtonOf(const Snapshot& snap) {
    if (snap.updateRequired) return {PlayLook::updateRequired, "UPDATE REQUIRED", false};
    if (snap.busy) return {PlayLook::wait, "PLEASE WAIT", false};
    return {};
}

// The first candidate with text left after trimming wins, so the array order is the order of
// preference. For version 0.16.117 the second name is PATCH_NOTES_v0.16.117.txt.
LocalNotes chooseLocalNotes(const fs::path& installDir, const std::string& version) {
    const fs::path candidates[] = {installDir / "data" / "patch_notes.txt",
                                   installDir / ("PATCH_NOTES_v" + version + ".txt"),
                                   installDir / "PATCH_NOTES.txt"};
    for (const fs::path& candidate : candidates) {
        std::string notes = trim(update::readTextFile(candidate));
        if (!notes.empty()) return {std::move(notes), true};
    }
    // The false flag makes notesSourceLine say that the install has no notes.
    return {"Vantrel " + version + "\n- Current build ready.", false};
}

// Returns a reference to one of the arguments, not a copy, so the result must not outlive them. At
// 79 bytes the local notes are still shown, at 80 the server's.
const std::string& shownNotes(const Snapshot& snap, const std::string& localNotes) {
    return snap.releaseNotes.size() > 79 ? snap.releaseNotes : localNotes;
}

std::string notesSourceLine(const Snapshot& snap, const LocalNotes& local) {
    // Compares addresses, not text, to learn which source shownNotes picked. The length rule thus
    // stays in one place, but shownNotes must go on returning references.
    if (&shownNotes(snap, local.text) == &snap.releaseNotes) return "PATCH NOTES FROM THE UPDATE SERVER";
    if (local.fromFile) return "PATCH NOTES BUNDLED WITH THIS RELEASE";
    return "NO PATCH NOTES IN THIS INSTALL // REFRESH ASKS THE UPDATE SERVER";
}

// The listed words must be the whole line in the same case: "FIXED" is a heading, "FIXED:" is not.
bool isNotesHeading(const std::string& line) {
    static const char* const headings[] = {"LAUNCHER", "WEBSITE", "PACKAGING", "ADDED", "IMPROVED", "FIXED"};
    for (const char* heading : headings) {
        if (line == heading) return true;
    }
    // A search from position 0 backwards can match only at the start, which makes this a prefix
    // test.
    return line.rfind("Vantrel v", 0) == 0;
}

// A zero total returns before the division. The cap keeps the bar inside its frame: 150 of 100
// bytes gives 1.
float progressRatio(std::uint64_t doneBytes, std::uint64_t totalBytes) {
    if (totalBytes == 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(doneBytes) / static_cast<float>(totalBytes));
}

// The cast drops the fraction, so 2 of 3 bytes shows 66.
int progressPercent(std::uint64_t doneBytes, std::uint64_t totalBytes) {
    return static_cast<int>(progressRatio(doneBytes, totalBytes) * 100.0f);
}

void text(SDL_Renderer* renderer, float x, float y, const std::string& line, float scale, unsigned char r,
          unsigned char g, unsigned char b) {
    SDL_SetRenderDrawColor(renderer, r, g, b, 255);
    SDL_SetRenderScale(renderer, scale, scale);
    // The render scale multiplies positions as well as glyphs, so the position is divided first: x
    // 720 at scale 0.72 is passed as 1000 and lands at 720. The scale must not be zero.
    SDL_RenderDebugText(renderer, x / scale, y / scale, line.c_str());
    // Without this reset, rectangles filled afterwards would be scaled too.
    SDL_SetRenderScale(renderer, 1.0f, 1.0f);
}

// The installed version is asked for anew on each frame, while the local notes come in ready-made.
void drawLauncherFrame(SDL_Renderer* renderer, const Snapshot& snap, const fs::path& installDir,
                       const LocalNotes& localNotes) {
    SDL_SetRenderDrawColor(renderer, 4, 7, 9, 255);
    SDL_RenderClear(renderer);
    fill(renderer, 0, 0, 1040, 640, {5, 8, 11});
    drawNotesSide(renderer, snap, localVersion(installDir), localNotes);
    drawStatusSide(renderer, snap, localVersion(installDir));
}

fs::path gameExecutable(const fs::path& installDir) { return installDir / update::gameBinaryName(); }

bool gameExecutablePresent(const fs::path& installDir) {
    // With an error code the query does not throw: a failed one gives the type none, a missing
    // path not_found. Anything else counts as present, even a folder, which then fails at the
    // launch.
    std::error_code ec;
    const fs::file_status status = fs::status(gameExecutable(installDir), ec);
    return status.type() != fs::file_type::none && status.type() != fs::file_type::not_found;
}

// The executable's own folder becomes the working directory, and no arguments are passed.
bool launchProcess(const fs::path& executable) { return startProgram(executable.parent_path(), executable, {}); }

bool startGame(Shared& shared, const fs::path& installDir, bool reportFailure) {
    // The launch is tried only when something stands at the path; a file that is there but cannot
    // be executed ends in the same failure branch.
    if (gameExecutablePresent(installDir) && launchProcess(gameExecutable(installDir))) return true;
    if (reportFailure) {
        // One lock covers all three fields, so a reader holding the mutex cannot see the failed
        // state beside an older status or detail.
        std::lock_guard<std::mutex> lock(shared.mutex);
        shared.state = static_cast<std::int32_t>(UpdateUiState::Failed);
        shared.status = "GAME EXECUTABLE MISSING";
        shared.detail = gameExecutable(installDir).string();
    }
    return false;
}

}  // namespace vn
