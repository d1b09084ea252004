// Tiny WAV files for the mixer tests: 32-bit float or 16-bit PCM, written byte by byte.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vn::test {

// Appends the lowest byte first, as WAV requires, whatever the byte order of the machine.
inline void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void putU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// Builds a header of 44 bytes followed by the samples. The data must already be encoded to match
// the tag, channel count and bit depth, since nothing here converts or checks it.
inline std::string wavBytes(std::uint16_t formatTag, int channels, int rate, int bitsPerSample, const std::string& data) {
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8 leading bytes, so it is 44 - 8 = 36 plus the data.
    putU32(out, static_cast<std::uint32_t>(36 + data.size()));
    out += "WAVEfmt ";
    putU32(out, 16);
    putU16(out, formatTag);
    putU16(out, static_cast<std::uint16_t>(channels));
    putU32(out, static_cast<std::uint32_t>(rate));
    // Bytes per frame across all channels: 2 channels of 32 bits give 8, and 48000 Hz then gives
    // 384000 bytes per second.
    const int blockAlign = channels * bitsPerSample / 8;
    putU32(out, static_cast<std::uint32_t>(rate * blockAlign));
    putU16(out, static_cast<std::uint16_t>(blockAlign));
    putU16(out, static_cast<std::uint16_t>(bitsPerSample));
    out += "data";
    putU32(out, static_cast<std::uint32_t>(data.size()));
    out += data;
    return out;
}

// Interleaved stereo floats at 48 kHz: the mixer's own format, so loading is exact.
inline void writeFloatStereoWav(const std::filesystem::path& path, const std::vector<float>& interleaved) {
    std::string data(interleaved.size() * sizeof(float), '\0');
    for (std::size_t i = 0; i < interleaved.size(); ++i) {
        std::memcpy(&data[i * sizeof(float)], &interleaved[i], sizeof(float));
    }
    // Tag 3 means IEEE float. The temporary stream closes at the end of the statement, so the file
    // is complete on return.
    std::ofstream(path, std::ios::binary) << wavBytes(3, 2, 48000, 32, data);
}

inline void writePcm16MonoWav(const std::filesystem::path& path, int rate, const std::vector<std::int16_t>& samples) {
    std::string data;
    for (std::int16_t s : samples) putU16(data, static_cast<std::uint16_t>(s));
    // Tag 1 means integer PCM.
    std::ofstream(path, std::ios::binary) << wavBytes(1, 1, rate, 16, data);
}

}  // namespace vn::test
