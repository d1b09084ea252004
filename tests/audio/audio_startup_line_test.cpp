/*
 * Pins the exact text of the line that audioStartupLine() builds from an AudioStartupInfo. Each
 * case pairs one set of audio facts with the full expected string, so wording, punctuation, number
 * format and the closing newline are all part of the contract.
 */
#include "audio/audio_report.h"

#include <gtest/gtest.h>

namespace vn {
namespace {

const std::string PREFIX =
    "Vantrel audio stable-core: 48 kHz mixer + menu/safe-room contexts, no forced sample-frame hint; driver ";

TEST(AudioStartupLine, ShowsOnlyTheFormatsThatAreKnown) {
    struct Case {
        const char* name;
        AudioStartupInfo info;
        std::string expected;
    };
    // The device part needs both the obtained flag and a non-zero frequency, since the block time
    // divides by that frequency: 1024 / 44100 * 1000 gives 23.22 ms, 480 / 48000 * 1000 gives 10
    // ms. Times carry six significant digits without trailing zeros.
    const Case cases[] = {
        {"everything known",
         {"pulseaudio", 48000, 2, 44100, 2, true, 44100, 2, 1024, true},
         PREFIX + "pulseaudio; input 48000 Hz/2ch, stream output 44100 Hz/2ch, device 44100 Hz/2ch, block 1024 (~23.22 ms)\n"},
        {"driver unknown, no output, no device",
         {nullptr, 48000, 2, 0, 0, false, 0, 0, 0, true},
         PREFIX + "unknown; input 48000 Hz/2ch\n"},
        {"device format obtained but frequency 0",
         {"alsa", 48000, 2, 48000, 2, true, 0, 2, 512, true},
         PREFIX + "alsa; input 48000 Hz/2ch, stream output 48000 Hz/2ch\n"},
        {"device frequency but format not obtained",
         {"alsa", 48000, 2, 48000, 2, false, 48000, 2, 512, true},
         PREFIX + "alsa; input 48000 Hz/2ch, stream output 48000 Hz/2ch\n"},
        {"whole-number block time and missing clips",
         {"dummy", 48000, 2, 48000, 6, true, 48000, 6, 480, false},
         PREFIX + "dummy; input 48000 Hz/2ch, stream output 48000 Hz/6ch, device 48000 Hz/6ch, block 480 (~10 ms) (some clips missing)\n"},
        {"six significant digits",
         {"alsa", 48000, 2, 48000, 2, true, 48000, 2, 1024, true},
         PREFIX + "alsa; input 48000 Hz/2ch, stream output 48000 Hz/2ch, device 48000 Hz/2ch, block 1024 (~21.3333 ms)\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(audioStartupLine(c.info), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace vn
