// Writes every sound the game reads from "assets/audio": short effects, and music and ambience
// beds that loop without a seam. Everything is synthesised here from oscillators, filtered noise
// and envelopes with fixed seeds, so a run always writes the same bytes.
// Usage: gen_audio <output directory>. Exits 1 when a file cannot be written.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "audio/audio_system.h"
#include "core/sfx.h"
#include "core/unit_float.h"

namespace {

// Effects are short and never loop, so a low rate keeps them small. Loops are written at the
// mixer's own 48 kHz: resampling would smear their ends and put a click at the loop point.
constexpr int EFFECT_RATE = 22050;
constexpr int LOOP_RATE = 48000;
// Shared state: every renderer turns seconds into samples with it, and writeWav puts it in the
// header. main sets it before each render, and it must not change between rendering a buffer and
// writing it, or the clip plays at the wrong speed and pitch.
int RATE = EFFECT_RATE;
constexpr double TAU = 2.0 * std::numbers::pi;

using Buffer = std::vector<float>;

// FNV-1a hash over the bytes of the name, relying on unsigned wraparound. The seed depends on the
// file name alone, so each sound gets its own noise stream, adding a sound leaves the others
// unchanged, and renaming a file changes its noise.
std::uint32_t seedFor(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h = (h ^ c) * 16777619u;
    }
    return h;
}

// A seeded random stream. white() stretches a 0 to 1 roll onto -1 to 1 (0.75 becomes 0.5), while
// chance() returns the roll as it is. Both advance the same engine, so an extra or reordered call
// changes every value drawn after it.
struct Noise {
    std::mt19937 engine;
    explicit Noise(std::uint32_t seed) : engine(seed) {}
    float white() { return 2.0f * vn::rollUnitFloat(engine) - 1.0f; }
    float chance() { return vn::rollUnitFloat(engine); }
};

// One-pole low pass; coefficient from the cutoff each sample so sweeps are cheap.
struct LowPass {
    // The last output, carried between calls. One instance must therefore serve one signal only,
    // fed in sample order.
    float state = 0.0f;
    float process(float x, float cutoff) {
        // The clamp keeps the cutoff between 10 Hz and 0.45 of the sample rate, so a recipe asking
        // for 11000 Hz at 22050 gets 9922.5. A 1000 Hz cutoff at that rate gives a of about 0.248,
        // meaning the state moves a quarter of the way to the input each sample.
        const float a = 1.0f - std::exp(static_cast<float>(-TAU) * std::clamp(cutoff, 10.0f, RATE * 0.45f) / RATE);
        state += a * (x - state);
        return state;
    }
};

// Whatever the low pass removes is the high end, so subtracting its output from the input leaves a
// high pass. The state lives in `low`.
struct HighPass {
    LowPass low;
    float process(float x, float cutoff) { return x - low.process(x, cutoff); }
};

enum class Wave { sine, square, saw, triangle };

// Phase counts cycles, not radians, and only its fractional part matters, so callers can let it
// grow without wrapping it. Phase 2.25 gives p = 0.25: sine 1, square 0.8, saw -0.4, triangle 0.
// Square and saw peak at 0.8 rather than 1.
float oscillator(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::sine:
        return static_cast<float>(std::sin(TAU * p));
    case Wave::square:
        return p < 0.5 ? 0.8f : -0.8f;
    case Wave::saw:
        return static_cast<float>(2.0 * p - 1.0) * 0.8f;
    case Wave::triangle:
        return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    }
    return 0.0f;
}

// Scales the buffer so its loudest sample lands on `peak`: with a loudest of 2.0 and a peak of
// 0.89, every sample is multiplied by 0.445. Since renderers finish with this, amplitudes in a
// recipe only set the balance between its parts, not the final loudness.
void normalise(Buffer& x, float peak) {
    float loudest = 0.0f;
    for (float v : x) loudest = std::max(loudest, std::fabs(v));
    // An empty or fully silent buffer is left as it is, which avoids dividing by zero.
    if (loudest <= 0.0f) return;
    for (float& v : x) v *= peak / loudest;
}

// ---------------------------------------------------------------- effects

// One layer of an effect: a swept tone or a swept, filtered noise burst with its own envelope.
struct Layer {
    // Selects the branch in renderEffect. When true, `wave` is ignored; when false, `highPass` and
    // `crackle` are.
    bool noise = false;
    Wave wave = Wave::sine;
    float start = 0.0f;   // seconds
    float length = 0.1f;  // seconds
    // Must be above zero, because the sweep divides by it.
    float from = 440.0f;  // tone: Hz; noise: low-pass cutoff Hz
    float to = 440.0f;    // exponential sweep target
    float amp = 1.0f;
    // Keep it shorter than `length`: the decay runs over what is left after the attack.
    float attack = 0.002f;  // seconds
    // 1 falls in a straight line, higher values drop early and below 1 the level holds. Halfway
    // through the decay, a curve of 3 leaves 0.125 and a curve of 0.2 leaves about 0.87.
    float curve = 2.0f;     // decay exponent after the attack
    float wobbleHz = 0.0f;  // vibrato (tone) or tremolo (noise)
    float wobble = 0.0f;    // depth: fraction of frequency, or of amplitude
    float highPass = 0.0f;  // noise only, Hz
    float crackle = 0.0f;   // noise only: share of 4 ms slices that are muted
};

// Mixes the layers by summing them into one buffer, then fades and normalises it. All noise layers
// draw from one stream in list order, so inserting or moving one changes the noise of those after
// it, while tone layers draw nothing.
Buffer renderEffect(const std::string& name, float seconds, const std::vector<Layer>& layers) {
    Noise rng(seedFor(name));
    // The fraction is dropped: 0.45 s at 22050 Hz gives 9922 samples.
    Buffer out(static_cast<std::size_t>(seconds * RATE), 0.0f);
    for (const Layer& layer : layers) {
        const auto first = static_cast<std::size_t>(layer.start * RATE);
        const auto count = static_cast<std::size_t>(layer.length * RATE);
        // Phase, filters and gate start afresh for each layer, so one layer's state can't leak
        // into the next.
        double phase = 0.0;
        LowPass low1, low2;
        HighPass high;
        float gate = 1.0f;
        // A layer that runs past the end of the clip is cut off there instead of growing the
        // buffer.
        for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
            const float t = static_cast<float>(i) / RATE;
            const float u = t / layer.length;
            // Rises linearly to 1 during the attack, then falls to 0 along the curve. With attack
            // 0.002, length 0.1 and curve 2, t = 0.051 is halfway down the decay and gives 0.25.
            // The max stops rounding from handing pow a negative base, which would yield NaN for a
            // fractional curve.
            const float env = t < layer.attack ? t / layer.attack
                                               : std::pow(std::max(0.0f, 1.0f - (t - layer.attack) / (layer.length - layer.attack)), layer.curve);
            // Equal times give equal pitch ratios, as the ear expects: a sweep from 100 to 400
            // passes 200 at its halfway point, not 250.
            const float sweep = layer.from * std::pow(layer.to / layer.from, u);
            const float wob = std::sin(static_cast<float>(TAU) * layer.wobbleHz * t);
            float v;
            if (layer.noise) {
                // At the effect rate a slice is 22050 / 250 = 88 samples, and the gate is drawn
                // once at the start of each. Layers without crackle skip the draw and leave the
                // random stream untouched.
                if (layer.crackle > 0.0f && i % (RATE / 250) == 0) gate = rng.chance() < layer.crackle ? 0.0f : 1.0f;
                // Two one-pole filters in series roll off twice as steeply as one.
                v = low2.process(low1.process(rng.white(), sweep), sweep);
                if (layer.highPass > 0.0f) v = high.process(v, layer.highPass);
                // The gate comes after the filters, so muted slices switch hard on and off instead
                // of being smoothed. A wobble depth of 0.6 swings the level between 0.4 and 1.6.
                v *= gate * (1.0f + layer.wobble * wob);
            } else {
                // Phase is accumulated sample by sample because the frequency keeps changing.
                // Multiplying the current frequency by t instead would bend the sweep to the wrong
                // pitch.
                phase += sweep * (1.0f + layer.wobble * wob) / RATE;
                v = oscillator(layer.wave, phase);
            }
            out[first + i] += v * env * layer.amp;
        }
    }
    // Short fades so no clip starts or ends on a click.
    const std::size_t fadeIn = std::min<std::size_t>(RATE / 1000, out.size());
    // About 5 ms, or 110 samples, against roughly 1 ms at the front so that attacks stay sharp.
    // Both lengths are capped at the buffer size, so a tiny clip is not indexed out of range.
    const std::size_t fadeOut = std::min<std::size_t>(RATE / 200, out.size());
    for (std::size_t i = 0; i < fadeIn; ++i) out[i] *= static_cast<float>(i) / fadeIn;
    // Counts back from the end, so the very last sample is multiplied by zero.
    for (std::size_t i = 0; i < fadeOut; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fadeOut;
    // Done after the fades and the mix, so the peak is measured on the finished clip and summed
    // layers can't clip when written.
    normalise(out, 0.89f);
    return out;
}

// Builds a tone layer. Fields it doesn't take keep the Layer defaults, including the 2 ms attack;
// swell and wobbly change those afterwards.
Layer tone(Wave wave, float start, float length, float from, float to, float amp, float curve = 2.0f) {
    Layer l;
    l.wave = wave;
    l.start = start;
    l.length = length;
    l.from = from;
    l.to = to;
    l.amp = amp;
    l.curve = curve;
    return l;
}

// Builds a noise layer, where `from` and `to` sweep the low-pass cutoff instead of a pitch.
// Leaving `highPass` at 0 skips that filter.
Layer noise(float start, float length, float from, float to, float amp, float curve = 2.0f, float highPass = 0.0f) {
    Layer l;
    l.noise = true;
    l.start = start;
    l.length = length;
    l.from = from;
    l.to = to;
    l.amp = amp;
    l.curve = curve;
    l.highPass = highPass;
    return l;
}

// Replaces the default attack with a slower one. Like wobbly and crackly it takes the layer by
// value and returns the altered copy, so the three can be nested in any order.
Layer swell(Layer l, float attack) {
    l.attack = attack;
    return l;
}

// On a tone the depth is a share of the frequency, on noise a share of the level, so the same
// number sounds very different on the two.
Layer wobbly(Layer l, float hz, float depth) {
    l.wobbleHz = hz;
    l.wobble = depth;
    return l;
}

// Has an effect on noise layers only, since the tone branch never reads the gate.
Layer crackly(Layer l, float share) {
    l.crackle = share;
    return l;
}

// A struck metal plate: a thud and a few inharmonic partials.
std::vector<Layer> metalStep(float base) {
    // The partials sit at 1, 2.76 and 5.4 times the base, so 410 Hz also rings near 1132 and 2214
    // Hz. Ratios that aren't whole numbers sound like metal rather than a musical note, and the
    // higher ones die sooner.
    return {noise(0, 0.08f, 900, 200, 0.9f, 3.0f), tone(Wave::sine, 0, 0.18f, base, base * 0.97f, 0.35f, 4.0f),
            tone(Wave::sine, 0, 0.12f, base * 2.76f, base * 2.7f, 0.2f, 4.0f),
            tone(Wave::sine, 0, 0.09f, base * 5.4f, base * 5.3f, 0.12f, 4.0f)};
}

// Returns the noise tick first and the pitched tick second. Some recipes take only element 0 to
// get the noise without the pitch, so this order must stay.
std::vector<Layer> click(float at, float pitch) {
    return {noise(at, 0.015f, 8000, 4000, 0.8f, 3.0f, 1500), tone(Wave::square, at, 0.03f, pitch, pitch * 0.9f, 0.25f, 3.0f)};
}

// Concatenates layer lists so that recipes can mix clicks with single layers. Order is kept, which
// also fixes the order in which noise layers draw random values.
std::vector<Layer> join(std::initializer_list<std::vector<Layer>> parts) {
    std::vector<Layer> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// `seconds` is the length of the whole clip. It should cover the latest layer's start plus length,
// or that layer's tail is cut.
struct EffectRecipe {
    float seconds;
    std::vector<Layer> layers;
};

// Keys must match the names in SFX_FILES exactly, as main looks recipes up by file name. A listed
// file without a recipe counts as a failure, while a recipe that isn't listed is never rendered.
std::map<std::string, EffectRecipe> effectRecipes() {
    using W = Wave;
    // In the calls below the numbers read start, length, from, to, amp, then curve, with high-pass
    // last for noise.
    std::map<std::string, EffectRecipe> r;
    // Three layers share the start: a noise blast whose cutoff closes from 9000 to 600 Hz, a sine
    // thump dropping to 45 Hz, and a 20 ms crack kept above 3000 Hz.
    r["rifle_shot.wav"] = {0.45f, {noise(0, 0.35f, 9000, 600, 1.0f, 3.0f), tone(W::sine, 0, 0.25f, 160, 45, 0.9f, 2.5f),
                                   noise(0, 0.02f, 11000, 9000, 0.6f, 1.0f, 3000)}};
    r["pistol_shot.wav"] = {0.3f, {noise(0, 0.22f, 10000, 900, 1.0f, 3.5f), tone(W::sine, 0, 0.14f, 220, 70, 0.6f, 2.5f),
                                   noise(0, 0.015f, 11000, 9000, 0.6f, 1.0f, 3500)}};
    r["dry_fire.wav"] = {0.12f, click(0, 2200)};
    // Clicks at 0, 0.22 and 0.48 s, with a short scrape just after the second.
    r["reload.wav"] = {0.7f, join({click(0.0f, 900), click(0.22f, 1300), {noise(0.24f, 0.1f, 3000, 800, 0.4f)},
                                   click(0.48f, 1700)})};
    // The four steps differ in base pitch and, because the file name seeds the noise, in their
    // thud as well.
    r["footstep_metal_1.wav"] = {0.22f, metalStep(410)};
    r["footstep_metal_2.wav"] = {0.22f, metalStep(455)};
    r["footstep_metal_3.wav"] = {0.22f, metalStep(380)};
    r["footstep_metal_4.wav"] = {0.22f, metalStep(495)};
    r["bullet_impact_metal.wav"] = {0.35f, {noise(0, 0.06f, 9000, 2000, 1.0f, 2.0f, 800),
                                            tone(W::sine, 0, 0.3f, 2630, 2580, 0.35f, 3.0f),
                                            tone(W::sine, 0, 0.25f, 3910, 3870, 0.25f, 3.0f),
                                            tone(W::sine, 0, 0.2f, 1720, 1700, 0.2f, 3.0f)}};
    r["enemy_hit.wav"] = {0.3f, {noise(0, 0.25f, 2500, 300, 1.0f, 2.0f), tone(W::saw, 0, 0.18f, 240, 120, 0.4f, 2.0f)}};
    // The saw drifts from 78 to 66 Hz with 8% vibrato, while the noise pulses at 13 Hz. The two
    // rates differ, so the growl doesn't throb evenly.
    r["enemy_growl.wav"] = {0.85f, {wobbly(swell(tone(W::saw, 0, 0.8f, 78, 66, 0.8f, 1.0f), 0.12f), 9, 0.08f),
                                    wobbly(swell(noise(0, 0.8f, 700, 400, 0.5f, 1.0f), 0.15f), 13, 0.6f)}};
    r["enemy_alert.wav"] = {0.55f, {wobbly(swell(tone(W::saw, 0, 0.5f, 300, 720, 0.7f, 1.5f), 0.05f), 22, 0.05f),
                                    swell(noise(0, 0.45f, 3000, 5000, 0.35f, 1.5f, 1200), 0.05f)}};
    r["enemy_attack.wav"] = {0.3f, {swell(noise(0, 0.28f, 1500, 6000, 1.0f, 2.0f, 400), 0.06f),
                                    tone(W::saw, 0.02f, 0.2f, 180, 110, 0.4f)}};
    r["enemy_death.wav"] = {0.9f, {wobbly(tone(W::saw, 0, 0.85f, 210, 55, 0.8f, 1.5f), 7, 0.1f),
                                   noise(0, 0.7f, 1800, 200, 0.6f, 2.0f)}};
    r["player_hurt.wav"] = {0.35f, {tone(W::square, 0, 0.28f, 170, 110, 0.6f, 1.5f), noise(0, 0.15f, 2000, 500, 0.5f)}};
    r["pickup_ammo.wav"] = {0.35f, join({click(0, 1400), click(0.09f, 1800), {tone(W::triangle, 0.1f, 0.2f, 880, 1320, 0.5f)}})};
    // The second pair of notes enters at 0.12 s while the first is still sounding, a fifth and an
    // octave above it.
    r["pickup_medkit.wav"] = {0.5f, {tone(W::sine, 0, 0.25f, 880, 880, 0.6f), tone(W::sine, 0.12f, 0.35f, 1318.5f, 1318.5f, 0.6f),
                                     tone(W::sine, 0.12f, 0.35f, 1760, 1760, 0.2f)}};
    r["flashlight_on.wav"] = {0.12f, join({click(0, 2600), {tone(W::sine, 0.01f, 0.08f, 1800, 2600, 0.2f)}})};
    r["flashlight_off.wav"] = {0.12f, join({click(0, 2000), {tone(W::sine, 0.01f, 0.08f, 2200, 1400, 0.2f)}})};
    // Beeps at 0, 0.2 and 0.4 s: the first two last 0.15 s, leaving 50 ms gaps, and the third is
    // held for 0.3 s.
    r["extraction_ready.wav"] = {0.75f, {tone(W::square, 0, 0.15f, 660, 660, 0.4f, 1.0f), tone(W::square, 0.2f, 0.15f, 880, 880, 0.4f, 1.0f),
                                         tone(W::square, 0.4f, 0.3f, 1320, 1320, 0.45f, 1.5f)}};
    // The notes of a C major chord enter 0.1 s apart, and each is shortened by its delay so that
    // they all end together at 0.9 s.
    r["extracted.wav"] = {0.95f, {tone(W::triangle, 0, 0.9f, 523.3f, 523.3f, 0.5f), tone(W::triangle, 0.1f, 0.8f, 659.3f, 659.3f, 0.45f),
                                  tone(W::triangle, 0.2f, 0.7f, 784, 784, 0.45f), tone(W::sine, 0.3f, 0.6f, 1046.5f, 1046.5f, 0.4f),
                                  swell(noise(0, 0.9f, 3000, 6000, 0.12f, 1.0f, 2000), 0.3f)}};
    r["vent_hiss.wav"] = {0.9f, {swell(wobbly(noise(0, 0.88f, 5000, 3000, 1.0f, 1.2f, 900), 6, 0.25f), 0.15f)}};
    r["electric_arc.wav"] = {0.6f, {crackly(noise(0, 0.58f, 9000, 6000, 1.0f, 1.0f, 1500), 0.55f),
                                    wobbly(tone(W::square, 0, 0.58f, 120, 120, 0.35f, 1.0f), 60, 0.02f)}};
    // Three tones an octave apart that sag in pitch together, so they are heard as one body.
    r["reactor_pulse.wav"] = {0.9f, {swell(tone(W::sine, 0, 0.88f, 55, 52, 1.0f, 1.5f), 0.25f),
                                     swell(tone(W::sine, 0, 0.88f, 110, 104, 0.4f, 1.5f), 0.25f),
                                     swell(wobbly(tone(W::saw, 0, 0.88f, 220, 210, 0.12f, 1.5f), 8, 0.01f), 0.3f)}};
    r["door_open.wav"] = {0.85f, {noise(0, 0.25f, 6000, 2500, 0.7f, 2.0f, 600),
                                  swell(tone(W::saw, 0.1f, 0.7f, 95, 140, 0.5f, 1.0f), 0.1f), noise(0.7f, 0.12f, 500, 150, 0.8f, 3.0f)}};
    r["door_locked.wav"] = {0.45f, {tone(W::square, 0, 0.16f, 150, 150, 0.6f, 1.0f), tone(W::square, 0.22f, 0.2f, 120, 120, 0.6f, 1.0f)}};
    r["relay_activate.wav"] = {0.7f, {noise(0, 0.1f, 700, 150, 1.0f, 3.0f), swell(tone(W::saw, 0.05f, 0.6f, 100, 400, 0.45f, 1.0f), 0.2f),
                                      crackly(noise(0.05f, 0.5f, 8000, 8000, 0.2f, 1.0f, 2000), 0.6f)}};
    r["boss_roar.wav"] = {0.95f, {wobbly(swell(tone(W::saw, 0, 0.92f, 62, 48, 0.8f, 1.2f), 0.1f), 11, 0.12f),
                                  wobbly(swell(tone(W::saw, 0, 0.92f, 93, 71, 0.5f, 1.2f), 0.1f), 7, 0.1f),
                                  wobbly(swell(noise(0, 0.92f, 1200, 500, 0.7f, 1.2f), 0.12f), 17, 0.5f)}};
    r["ui_move.wav"] = {0.06f, {tone(W::square, 0, 0.05f, 1200, 1200, 0.5f, 2.0f)}};
    r["ui_confirm.wav"] = {0.16f, {tone(W::square, 0, 0.06f, 880, 880, 0.5f, 1.5f), tone(W::square, 0.07f, 0.08f, 1320, 1320, 0.5f, 2.0f)}};
    r["ui_back.wav"] = {0.16f, {tone(W::square, 0, 0.06f, 900, 900, 0.5f, 1.5f), tone(W::square, 0.07f, 0.08f, 600, 600, 0.5f, 2.0f)}};
    r["grenade_throw.wav"] = {0.35f, {swell(noise(0, 0.32f, 800, 2500, 1.0f, 1.5f, 300), 0.12f), click(0, 1500)[0]}};
    r["grenade_explode.wav"] = {0.95f, {noise(0, 0.9f, 5000, 120, 1.0f, 2.0f), tone(W::sine, 0, 0.6f, 90, 28, 1.0f, 1.5f),
                                        noise(0, 0.05f, 11000, 8000, 0.5f, 1.0f, 2000)}};
    // An attack of 0.5 s in a 0.6 s layer makes the level climb nearly to the end along with the
    // pitch.
    r["pulse_charge.wav"] = {0.65f, {wobbly(swell(tone(W::sine, 0, 0.6f, 200, 1200, 0.7f, 0.3f), 0.5f), 18, 0.04f),
                                     swell(tone(W::square, 0, 0.6f, 100, 600, 0.2f, 0.3f), 0.5f)}};
    r["pulse_blast.wav"] = {0.5f, {noise(0, 0.4f, 7000, 400, 0.9f, 2.5f), tone(W::square, 0, 0.35f, 900, 90, 0.5f, 2.0f),
                                   tone(W::sine, 0, 0.3f, 120, 40, 0.8f)}};
    // Saws at 220 and 223.5 Hz beat against each other 3.5 times a second. The curve of 0.2 keeps
    // the level nearly flat until close to the end.
    r["laser_loop.wav"] = {0.5f, {swell(tone(W::saw, 0, 0.5f, 220, 220, 0.5f, 0.2f), 0.02f),
                                  swell(tone(W::saw, 0, 0.5f, 223.5f, 223.5f, 0.5f, 0.2f), 0.02f),
                                  swell(wobbly(tone(W::sine, 0, 0.5f, 1760, 1760, 0.15f, 0.2f), 30, 0.01f), 0.02f)}};
    r["flamer_loop.wav"] = {0.5f, {swell(wobbly(noise(0, 0.5f, 1400, 1000, 1.0f, 0.2f, 80), 14, 0.3f), 0.03f),
                                   swell(crackly(noise(0, 0.5f, 6000, 6000, 0.2f, 0.2f, 2500), 0.7f), 0.03f)}};
    r["nest_spawn.wav"] = {0.75f, {tone(W::sine, 0, 0.12f, 180, 90, 0.6f), tone(W::sine, 0.15f, 0.12f, 220, 100, 0.5f),
                                   tone(W::sine, 0.32f, 0.14f, 150, 70, 0.6f), tone(W::sine, 0.5f, 0.2f, 120, 60, 0.6f),
                                   wobbly(noise(0, 0.72f, 900, 300, 0.5f, 1.0f), 9, 0.7f)}};
    r["crawler_attack.wav"] = {0.32f, {crackly(noise(0, 0.3f, 6000, 3000, 1.0f, 1.5f, 1200), 0.5f),
                                       wobbly(tone(W::saw, 0, 0.25f, 500, 350, 0.35f), 40, 0.1f)}};
    r["lunar_husk.wav"] = {0.65f, {wobbly(swell(tone(W::saw, 0, 0.6f, 92, 80, 0.7f, 1.0f), 0.1f), 5, 0.06f),
                                   swell(noise(0, 0.6f, 500, 300, 0.4f, 1.0f), 0.1f)}};
    r["lunar_runner.wav"] = {0.32f, {wobbly(tone(W::saw, 0, 0.3f, 620, 940, 0.6f, 1.5f), 28, 0.06f), noise(0, 0.2f, 5000, 2000, 0.3f, 2.0f, 800)}};
    // Three high notes of a C major chord, entering 50 ms apart and all ending at 0.7 s, over
    // noise kept above 3000 Hz.
    r["lunar_cryo.wav"] = {0.75f, {swell(noise(0, 0.72f, 9000, 7000, 0.5f, 1.5f, 3000), 0.05f),
                                   tone(W::sine, 0, 0.7f, 2093, 2093, 0.3f, 1.5f), tone(W::sine, 0.05f, 0.65f, 2637, 2637, 0.25f, 1.5f),
                                   tone(W::sine, 0.1f, 0.6f, 3136, 3136, 0.2f, 1.5f)}};
    r["lunar_stalker.wav"] = {0.55f, {swell(noise(0, 0.4f, 6000, 3500, 0.8f, 1.5f, 1500), 0.1f), click(0.42f, 700)[0],
                                      tone(W::sine, 0.42f, 0.1f, 300, 200, 0.4f)}};
    // The vibrato and the tremolo share 16 Hz and both start at time zero, so pitch and noise
    // shake in step.
    r["lunar_excavator.wav"] = {0.85f, {wobbly(tone(W::square, 0, 0.82f, 60, 55, 0.5f, 0.8f), 16, 0.05f),
                                        wobbly(noise(0, 0.82f, 1200, 800, 0.7f, 0.8f), 16, 0.8f)}};
    // A wobble of 0.5 throws each pitch up and down by half its frequency. The rates 31, 27 and 23
    // Hz keep the three voices from moving together.
    r["lunar_nanite.wav"] = {0.65f, {wobbly(swell(tone(W::square, 0, 0.6f, 880, 900, 0.3f, 1.0f), 0.1f), 31, 0.5f),
                                     wobbly(swell(tone(W::square, 0, 0.6f, 1187, 1170, 0.25f, 1.0f), 0.1f), 27, 0.5f),
                                     wobbly(swell(tone(W::square, 0, 0.6f, 1480, 1500, 0.2f, 1.0f), 0.1f), 23, 0.5f)}};
    r["lunar_hive.wav"] = {0.85f, {wobbly(swell(tone(W::saw, 0, 0.8f, 110, 104, 0.6f, 1.0f), 0.2f), 6, 0.02f),
                                   wobbly(swell(noise(0, 0.8f, 800, 600, 0.6f, 1.0f), 0.2f), 6, 0.9f)}};
    r["lunar_sentinel.wav"] = {0.65f, {tone(W::square, 0, 0.1f, 1046.5f, 1046.5f, 0.4f, 1.0f), tone(W::square, 0.12f, 0.1f, 1568, 1568, 0.4f, 1.0f),
                                       tone(W::square, 0.24f, 0.1f, 1318.5f, 1318.5f, 0.4f, 1.0f),
                                       swell(tone(W::sine, 0.3f, 0.33f, 400, 1600, 0.3f, 1.0f), 0.2f)}};
    // The rising saw lasts until 0.45 s and the crackling discharge begins at 0.4 s, so the two
    // overlap briefly.
    r["lunar_coil.wav"] = {0.65f, {swell(tone(W::saw, 0, 0.45f, 150, 900, 0.5f, 0.2f), 0.4f),
                                   crackly(noise(0.4f, 0.22f, 10000, 4000, 1.0f, 2.0f, 1500), 0.4f)}};
    r["lunar_missile.wav"] = {0.85f, {noise(0, 0.15f, 3000, 600, 0.8f, 2.0f), swell(noise(0.05f, 0.78f, 1500, 4500, 0.6f, 1.0f, 300), 0.2f),
                                      swell(tone(W::sine, 0.05f, 0.78f, 300, 900, 0.3f, 1.0f), 0.3f)}};
    r["lunar_quake.wav"] = {0.95f, {swell(noise(0, 0.93f, 180, 90, 1.0f, 1.2f), 0.2f),
                                    swell(wobbly(tone(W::sine, 0, 0.93f, 42, 36, 0.6f, 1.2f), 7, 0.1f), 0.2f)}};
    // The whistle and rush end at 0.6 s, exactly where the impact noise and low boom begin. Move
    // one pair and the other must follow.
    r["lunar_meteor.wav"] = {0.95f, {swell(tone(W::sine, 0, 0.6f, 2400, 500, 0.4f, 0.5f), 0.3f),
                                     swell(noise(0, 0.6f, 2000, 6000, 0.3f, 0.5f, 500), 0.3f), noise(0.6f, 0.35f, 4000, 120, 1.0f, 2.0f),
                                     tone(W::sine, 0.6f, 0.3f, 80, 30, 0.8f)}};
    r["lunar_airlock.wav"] = {0.9f, {noise(0, 0.1f, 600, 150, 0.9f, 3.0f), swell(noise(0.08f, 0.75f, 7000, 2000, 0.8f, 1.5f, 800), 0.05f),
                                     tone(W::sine, 0.05f, 0.2f, 160, 120, 0.4f)}};
    r["lunar_ascent.wav"] = {0.95f, {swell(noise(0, 0.93f, 150, 900, 0.9f, 0.6f), 0.5f), swell(tone(W::saw, 0, 0.93f, 70, 180, 0.4f, 0.6f), 0.5f),
                                     swell(tone(W::sine, 0.2f, 0.73f, 440, 880, 0.2f, 0.8f), 0.4f)}};
    return r;
}

// ---------------------------------------------------------------- loops

// Adds `note` into the loop starting at `start`, wrapping past the end so tails that ring over
// the loop point come back in at the start and the loop has no seam.
void addWrapped(Buffer& loop, const Buffer& note, std::size_t start) {
    // With a loop of 10 samples, a note of 4 starting at 8 lands on 8, 9, 0 and 1. A note longer
    // than the loop goes round again and stacks up. The loop must not be empty, since the index is
    // taken modulo its size.
    for (std::size_t i = 0; i < note.size(); ++i) loop[(start + i) % loop.size()] += note[i];
}

// Equal temperament around note 69 at 440 Hz; each 12 semitones double the frequency, so 57 gives
// 220 Hz and 81 gives 880 Hz.
double midiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// One note at a fixed pitch: oscillator, two low passes in series, then the same attack and decay
// shape as an effect layer. `seconds` must be longer than `attack`. The result is not normalised,
// so `amp` sets its weight in the mix.
Buffer instrumentNote(Wave wave, double hz, float seconds, float attack, float decayCurve, float cutoff, float detune,
                      float amp) {
    Buffer out(static_cast<std::size_t>(seconds * RATE));
    LowPass f1, f2;
    // The second oscillator starts 0.37 of a cycle ahead, so a detuned pair doesn't begin in
    // phase.
    double p1 = 0.0, p2 = 0.37;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float env = t < attack ? t / attack : std::pow(std::max(0.0f, 1.0f - (t - attack) / (seconds - attack)), decayCurve);
        p1 += hz / RATE;
        p2 += hz * (1.0 + detune) / RATE;
        float v = oscillator(wave, p1);
        // Averaging the pair holds the level of a single oscillator. With a detune of 0.004, a 220
        // Hz note is paired with 220.88 Hz and slowly beats. A detune of exactly 0 skips the
        // second voice.
        if (detune != 0.0f) v = 0.5f * (v + oscillator(wave, p2));
        v = f2.process(f1.process(v, cutoff), cutoff);
        out[i] = v * env * amp;
    }
    return out;
}

// A sine whose pitch and level both fall. It uses no noise, so every hit in a song is identical.
Buffer kick(float amp) {
    Buffer out(static_cast<std::size_t>(0.3f * RATE));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        // The pitch starts at 155 Hz and settles towards 45; after 0.1 s it is already near 50 Hz.
        phase += (45.0 + 110.0 * std::exp(-t * 30.0)) / RATE;
        out[i] = static_cast<float>(std::sin(TAU * phase)) * std::exp(-t * 9.0f) * amp;
    }
    return out;
}

// A 185 Hz body that dies quickly under noise held roughly between 900 and 7000 Hz. The caller's
// noise stream is passed by reference, so successive hits differ slightly.
Buffer snare(Noise& rng, float amp) {
    Buffer out(static_cast<std::size_t>(0.2f * RATE));
    HighPass hp;
    LowPass lp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float body = std::sin(static_cast<float>(TAU) * 185.0f * t) * std::exp(-t * 30.0f);
        const float rattle = hp.process(lp.process(rng.white(), 7000.0f), 900.0f) * std::exp(-t * 16.0f);
        out[i] = (0.5f * body + rattle) * amp;
    }
    return out;
}

// High-passed noise with a very fast decay: at 0.06 s the level is down to about 3%.
Buffer hat(Noise& rng, float amp, float length) {
    Buffer out(static_cast<std::size_t>(length * RATE));
    HighPass hp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        out[i] = hp.process(rng.white(), 6000.0f) * std::exp(-t * 60.0f) * amp;
    }
    return out;
}

// A 2-bar loop: pad chords, a bass line, an arpeggio and a drum pattern of 16 steps per bar.
struct Song {
    double bpm;
    std::array<int, 4> chordRoots;   // MIDI notes, one chord per half bar
    // Picks the third and the seventh in chordTone. One entry per chord, in step with chordRoots.
    std::array<bool, 4> chordMinor;
    // Each pattern must be exactly 16 characters, which renderSong checks, and it is played once
    // in each bar.
    const char* kicks;   // 16 steps, 'x' hits
    const char* snares;
    const char* hats;
    const char* bass;    // 16 steps: digit = chord tone index (0 root, 1 third, 2 fifth, 3 octave), '.' rest
    const char* arp;     // 16 steps, same code, played two octaves up
    // Relative weights only, because the finished loop is normalised. A pad level of 0 skips the
    // pads altogether.
    float padLevel, bassLevel, arpLevel, drumLevel;
    float padCutoff, arpCutoff;
    Wave arpWave;
};

// Turns a pattern character into a MIDI note. For root 57 in minor, '1' is 60, '2' is 64, '3' is
// 69 and '4', the seventh, is 67. Any other character, '0' included, plays the root.
int chordTone(int root, bool minor, char code) {
    switch (code) {
    case '1': return root + (minor ? 3 : 4);
    case '2': return root + 7;
    case '3': return root + 12;
    case '4': return root + (minor ? 10 : 11);
    default: return root;
    }
}

// Renders two bars by adding pads, drums, bass and arpeggio into one buffer through addWrapped,
// then an echo, then normalising. A bad pattern returns an empty buffer, which main counts as a
// failed file.
Buffer renderSong(const std::string& name, const Song& song) {
    for (const char* pattern : {song.kicks, song.snares, song.hats, song.bass, song.arp}) {
        // The step loop indexes every pattern up to 15, so a shorter string would be read past its
        // end.
        if (std::string(pattern).size() != 16) {
            std::fprintf(stderr, "%s: pattern \"%s\" is not 16 steps\n", name.c_str(), pattern);
            return {};
        }
    }
    Noise rng(seedFor(name));
    // A quarter of a beat: at 120 bpm a step lasts 0.125 s, which is 6000 samples at 48 kHz, and
    // the whole loop is 192000 samples or 4 s.
    const double stepSeconds = 60.0 / song.bpm / 4.0;
    // Rounded once, with every position a multiple of the result. Rounding each position on its
    // own would give uneven steps and a loop length that doesn't match them.
    const auto stepSamples = static_cast<std::size_t>(std::lround(stepSeconds * RATE));
    Buffer loop(stepSamples * 32, 0.0f);
    for (int chord = 0; chord < 4; ++chord) {
        const int root = song.chordRoots[chord];
        const bool minor = song.chordMinor[chord];
        // Each chord holds for 8 steps, so the four start at steps 0, 8, 16 and 24.
        const std::size_t chordStart = stepSamples * 8 * chord;
        if (song.padLevel > 0.0f) {
            // Root, third, fifth and seventh, an octave above the chord root, with the seventh at
            // half level.
            for (char code : {'0', '1', '2', '4'}) {
                // Nine steps long in an eight-step slot, so each pad tails off under the next; the
                // last chord's tail wraps to the start of the loop.
                const Buffer pad = instrumentNote(Wave::saw, midiHz(chordTone(root + 12, minor, code)),
                                                  static_cast<float>(stepSeconds * 9), 0.3f, 1.2f, song.padCutoff, 0.004f,
                                                  song.padLevel * (code == '4' ? 0.5f : 1.0f));
                addWrapped(loop, pad, chordStart);
            }
        }
        // Chords 0 and 2 cover steps 0 to 7 of their bar, chords 1 and 3 cover 8 to 15. Together
        // they walk the 16-step pattern once per bar.
        for (int step = (chord % 2) * 8; step < (chord % 2) * 8 + 8; ++step) {
            // The integer division picks the bar. Chord 3 at step 8 gives 16 + 8 = 24 steps into
            // the loop.
            const std::size_t at = stepSamples * 16 * (chord / 2) + stepSamples * step;
            if (song.kicks[step] == 'x') addWrapped(loop, kick(song.drumLevel), at);
            if (song.snares[step] == 'x') addWrapped(loop, snare(rng, song.drumLevel * 0.6f), at);
            if (song.hats[step] == 'x') addWrapped(loop, hat(rng, song.drumLevel * 0.25f, 0.06f), at);
            // The bass sits an octave below the chord root and lasts 1.8 steps, so neighbouring
            // notes overlap a little.
            if (song.bass[step] != '.') {
                const double hz = midiHz(chordTone(root - 12, minor, song.bass[step]));
                addWrapped(loop, instrumentNote(Wave::saw, hz, static_cast<float>(stepSeconds * 1.8), 0.005f, 1.5f, 500.0f, 0.0f,
                                                song.bassLevel),
                           at);
            }
            // Arpeggio notes ring for three steps, so a new one usually starts over the tail of
            // the last.
            if (song.arp[step] != '.') {
                const double hz = midiHz(chordTone(root + 24, minor, song.arp[step]));
                addWrapped(loop, instrumentNote(song.arpWave, hz, static_cast<float>(stepSeconds * 3), 0.003f, 3.0f, song.arpCutoff, 0.0f,
                                                song.arpLevel),
                           at);
            }
        }
    }
    // A short echo of the whole mix, wrapped like everything else.
    const Buffer dry = loop;
    const std::size_t echo = stepSamples * 3;
    // Reads from the untouched copy, so each sound is repeated once. Reading from `loop` itself
    // would pick up samples that already hold echo and feed them round again.
    for (std::size_t i = 0; i < loop.size(); ++i) loop[(i + echo) % loop.size()] += dry[i] * 0.25f;
    normalise(loop, 0.8f);
    return loop;
}

// Ambience: filtered noise beds, a mains-like hum and slow swells. Every periodic part has a whole
// number of cycles in the loop and the filters run twice round it, so the end meets the start.
struct Ambience {
    float seconds;
    float noiseCutoff;    // low-passed noise bed
    float noiseLevel;
    float airCutoff;      // high-passed air
    float airLevel;
    float humHz;          // rounded to whole cycles
    float humLevel;
    // An integer, because a partial swell would leave a jump in level at the loop point.
    int swellCycles;      // slow amplitude swells over the loop
    // 0.35 makes the noise level move between 1 and 0.65.
    float swellDepth;
    int blips;            // distant beeps or creaks
    // Centre pitch; each blip lands up to about 20% above or below it.
    float blipHz;
};

// Builds noise beds first, then applies the swell and adds the hum, then drops blips on top. The
// blips draw from the stream after all the noise, so changing `seconds` also moves and retunes
// them.
Buffer renderAmbience(const std::string& name, const Ambience& a) {
    Noise rng(seedFor(name));
    const auto n = static_cast<std::size_t>(a.seconds * RATE);
    // The noise is stored rather than drawn on the fly because both passes below must filter the
    // same samples.
    Buffer white(n);
    for (float& v : white) v = rng.white();
    Buffer out(n, 0.0f);
    LowPass low1, low2;
    HighPass air;
    LowPass airSmooth;
    // The first pass only settles the filters, and its output is thrown away. In the second,
    // sample 0 is filtered with the state left by the last sample, just as when the loop repeats.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            const float bed = low2.process(low1.process(white[i], a.noiseCutoff), a.noiseCutoff);
            // Steps through the same noise by sevens from an offset, so the hiss doesn't follow
            // the bed sample for sample. The index is periodic in n, so this order meets itself at
            // the loop point too.
            const float hiss = airSmooth.process(air.process(white[(i * 7 + 13) % n], a.airCutoff), 9000.0f);
            // The factor of 6 lifts the bed, since two low passes at a few hundred hertz remove
            // most of the energy of white noise.
            if (pass == 1) out[i] = bed * a.noiseLevel * 6.0f + hiss * a.airLevel;
        }
    }
    // Taken from the real sample count rather than `seconds`, so the cycle count below fits the
    // buffer exactly.
    const double loopSeconds = static_cast<double>(n) / RATE;
    // Moves the hum to the nearest frequency with a whole number of cycles, and at least one. Over
    // 4 s, 55.1 Hz would make 220.4 cycles, is rounded to 220 and becomes 55 Hz.
    const double hum = std::max(1.0, std::round(a.humHz * loopSeconds)) / loopSeconds;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double u = static_cast<double>(i) / n;
        // Starts and ends at full level and dips to 1 - swellDepth in the middle of each cycle.
        const float swell = 1.0f - a.swellDepth * 0.5f * (1.0f - static_cast<float>(std::cos(TAU * a.swellCycles * u)));
        // The overtones are whole multiples of the hum, so they close on the loop point as well.
        const float humValue = static_cast<float>(std::sin(TAU * hum * t) + 0.5 * std::sin(TAU * 2 * hum * t) +
                                                  0.25 * std::sin(TAU * 3 * hum * t));
        // Only the noise follows the swell; the hum stays constant.
        out[i] = out[i] * swell + humValue * a.humLevel;
    }
    for (int b = 0; b < a.blips; ++b) {
        const auto at = static_cast<std::size_t>(rng.chance() * n);
        const float hz = a.blipHz * (0.8f + 0.4f * rng.chance());
        // Wrapped, so a blip that begins near the end finishes at the start of the loop.
        addWrapped(out, instrumentNote(Wave::sine, hz, 0.35f, 0.01f, 3.0f, 6000.0f, 0.0f, 0.25f), at);
    }
    normalise(out, 0.7f);
    return out;
}

// Maps each loop's file name to a function that renders it. Nothing is synthesised here: main
// calls the function later, after setting RATE, and passes the name, which becomes the noise seed.
std::map<std::string, std::function<Buffer(const std::string&)>> loopRecipes() {
    std::map<std::string, std::function<Buffer(const std::string&)>> r;
    // Both helpers capture the settings by value, so the returned function stays valid after this
    // one returns. The pattern pointers inside a Song refer to string literals, which live for the
    // whole run.
    const auto song = [](Song s) { return [s](const std::string& name) { return renderSong(name, s); }; };
    const auto amb = [](Ambience a) { return [a](const std::string& name) { return renderAmbience(name, a); }; };
    // Tense, steady in-run pulse in A minor.
    r["music_warehouse_13.wav"] = song({120, {57, 53, 50, 52}, {true, false, true, false}, "x.......x.......", "....x.......x...",
                                        "..x...x...x...x.", "0.00.00.0.00.020", "0.1.2.1.3.2.1.2.", 0.10f, 0.5f, 0.12f, 0.6f, 1400, 2500,
                                        Wave::square});
    // Four seconds at 48 kHz is 192000 samples, which hold 240 cycles of the 60 Hz hum and three
    // swells. The three blips fall between about 144 and 216 Hz.
    r["ambience_facility.wav"] = amb({4.0f, 300, 0.6f, 3000, 0.05f, 60, 0.25f, 3, 0.35f, 3, 180});
    // Slow, wide title theme in D minor.
    r["music_title_theme.wav"] = song({96, {50, 46, 53, 48}, {true, false, false, false}, "x...............", "................",
                                       "................", "0...............", "0..2..3..2..1...", 0.22f, 0.35f, 0.10f, 0.4f, 1800, 3000,
                                       Wave::triangle});
    r["menu_ambience.wav"] = amb({4.0f, 500, 0.3f, 5000, 0.12f, 55, 0.08f, 2, 0.5f, 2, 1200});
    // Calm safe-room bed in C major.
    r["safe_room_music.wav"] = song({100, {48, 57, 53, 55}, {false, true, false, false}, "x.......x.......", "................",
                                     "....x.......x...", "0.......2.......", "0.2.1.2.3.2.1.2.", 0.14f, 0.35f, 0.10f, 0.3f, 1600, 2200,
                                     Wave::triangle});
    r["safe_room_ambience.wav"] = amb({4.0f, 250, 0.4f, 4000, 0.03f, 50, 0.18f, 2, 0.25f, 1, 440});
    // Sparse, eerie lunar base in E minor.
    r["music_lunar_base.wav"] = song({110, {52, 48, 52, 47}, {true, false, true, false}, "x.........x.....", "........x.......",
                                      "................", "0.........0.....", "3...2...1...2...", 0.16f, 0.45f, 0.12f, 0.45f, 1000, 3500,
                                      Wave::sine});
    // The deepest swell of the ambiences, 0.6, drops the noise to 0.4 of its level three times per
    // loop.
    r["ambience_lunar_outpost.wav"] = amb({4.0f, 700, 0.5f, 2500, 0.08f, 45, 0.10f, 3, 0.6f, 4, 900});
    // Driving boss fight in F minor.
    r["music_boss_fight.wav"] = song({150, {53, 49, 51, 48}, {true, false, false, false}, "x..x..x.x..x..x.", "....x.......x..x",
                                      "xxxxxxxxxxxxxxxx", "0000000000000202", "0.1.2.3.2.1.2.1.", 0.08f, 0.55f, 0.10f, 0.7f, 1500, 3000,
                                      Wave::saw});
    // Aggressive deathmatch in G minor.
    r["music_pvp_deathmatch.wav"] = song({132, {55, 51, 53, 50}, {true, false, false, false}, "x...x...x...x...", "....x.......x...",
                                          "x.x.x.x.x.x.x.x.", "0.0.0.00.0.0.020", "0.2.3.2.0.2.3.2.", 0.08f, 0.5f, 0.11f, 0.65f, 1400, 2800,
                                          Wave::square});
    // Purposeful capture-the-flag in B minor.
    r["music_pvp_ctf.wav"] = song({124, {59, 55, 50, 54}, {true, false, false, false}, "x.....x...x.....", "....x.......x...",
                                   "..x...x...x...x.", "0..0..0.0..0..2.", "0.1.2.1.0.1.2.3.", 0.12f, 0.45f, 0.12f, 0.55f, 1500, 2600,
                                   Wave::triangle});
    return r;
}

// Assembles a 16-bit mono PCM WAV in memory and writes it in one go. The header takes the rate
// from RATE, so it must be called while RATE still holds the value used for rendering.
bool writeWav(const std::filesystem::path& path, const Buffer& samples) {
    std::string bytes = "RIFF";
    // Bytes are pushed lowest first, as RIFF requires, so the result doesn't depend on the byte
    // order of the machine.
    const auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    const auto put16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    // The RIFF size counts all that follows it: 4 bytes of "WAVE", 24 for the format chunk and 8
    // for the data chunk header make 36. A loop of 192000 samples has 384000 data bytes, so 384036
    // goes here.
    put32(36 + dataBytes);
    bytes += "WAVEfmt ";
    // Length of the format chunk body, the six fields up to the bits per sample.
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(static_cast<std::uint32_t>(RATE));
    // Bytes per second: two per sample, with one channel.
    put32(static_cast<std::uint32_t>(RATE * 2));
    // Bytes per sample frame, followed by bits per sample; both must agree with the 16-bit samples
    // written below.
    put16(2);
    put16(16);
    bytes += "data";
    put32(dataBytes);
    for (float v : samples) {
        // The clamp keeps an overshoot from wrapping round to the opposite sign, which would be
        // heard as a loud click. Full scale maps to -32767 and 32767.
        const long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        // Going through a signed 16-bit value keeps the two's complement bits, so -1 is stored as
        // FF FF.
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // False when the file could not be opened or the write failed, since either leaves the stream
    // in a failed state.
    return static_cast<bool>(out);
}

}  // namespace

// Walks the game's own file lists rather than the recipe maps, so a sound the game expects but has
// no recipe is reported. A failure is counted and the run goes on, so one run shows every problem
// and still writes the other files.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 1;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // This overload reports through `ec` instead of throwing. If the directory can't be created,
    // the writes below fail and are counted there.
    std::filesystem::create_directories(dir, ec);
    const auto effects = effectRecipes();
    const auto loops = loopRecipes();
    int failures = 0;
    for (const vn::SfxFile& entry : vn::SFX_FILES) {
        const auto recipe = effects.find(entry.file);
        if (recipe == effects.end()) {
            std::fprintf(stderr, "no recipe for %s\n", entry.file);
            ++failures;
            continue;
        }
        // Must come before renderEffect, which sizes its buffer from it.
        RATE = EFFECT_RATE;
        if (!writeWav(dir / entry.file, renderEffect(entry.file, recipe->second.seconds, recipe->second.layers))) {
            std::fprintf(stderr, "could not write %s\n", entry.file);
            ++failures;
        }
    }
    for (const char* file : vn::AudioSystem::LOOP_FILES) {
        // Drops the first character of each listed name, as the recipe keys and output files are
        // written without it. Each entry therefore needs exactly one leading character.
        const std::string name = std::string(file).substr(1);
        const auto recipe = loops.find(name);
        if (recipe == loops.end()) {
            std::fprintf(stderr, "no recipe for %s\n", name.c_str());
            ++failures;
            continue;
        }
        // Set before the recipe runs, because every length, pitch and filter in a loop depends on
        // it.
        RATE = LOOP_RATE;
        const Buffer samples = recipe->second(name);
        // An empty buffer means renderSong rejected a pattern. It is tested first, so no empty WAV
        // is written in that case.
        if (samples.empty() || !writeWav(dir / name, samples)) {
            std::fprintf(stderr, "could not write %s\n", name.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
