// Voxel models written as a list of drawing steps (matrix moves, lit boxes, glows, particle
// crosses and spark streaks), so that poses, colours and layouts can be checked without a GL
// context; the renderer replays a list with its own primitives. A list has a fixed capacity and
// allocates nothing; steps past the capacity are dropped and `overflow` is set (no model here
// comes near it).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace vn {

using Rgb = std::array<float, 3>;

// How a table box follows the moment: weapon kick or reload swing moving it, a pulse scaling
// some of its channels, or a colour taken from the skin tint times `amount`.
enum class BoxMotion : std::uint8_t { None, KickZ, SwingY, PumpZ, PulseGB, PulseRG, Tint };

// One box of a model table: footprint centred on x, z, rising from y by height.
struct ModelBox {
    float x, y, z, width, depth, height, r, g, b;
    BoxMotion motion;
    float amount;
};

// A table box that belongs to one variant of a model (a tier, layout, body kind or accent).
struct KeyedBox {
    int key;
    ModelBox box;
};

enum class ModelStep : std::uint8_t { Push, Pop, Translate, Rotate, Scale, Box, Glow, Cross, Streak };

// One drawing step. Values by step: Translate x y z; Rotate degrees ax ay az; Scale s;
// Box x y z width depth height r g b; Glow and Cross x y z size r g b alpha;
// Streak x y z dirX dirY dirZ length r g b alpha.
struct ModelOp {
    ModelStep step = ModelStep::Push;
    std::array<float, 11> v{};
};

struct ModelOps {
    static constexpr int CAPACITY = 200;
    std::array<ModelOp, CAPACITY> ops{};
    int count = 0;
    bool overflow = false;

    void add(ModelStep step, std::initializer_list<float> values) {
        if (count >= CAPACITY) {
            overflow = true;
            return;
        }
        ModelOp& op = ops[static_cast<std::size_t>(count++)];
        op.step = step;
        op.v = {};
        std::size_t i = 0;
        for (float value : values) op.v[i++] = value;
    }
    void push() { add(ModelStep::Push, {}); }
    void pop() { add(ModelStep::Pop, {}); }
    void translate(float x, float y, float z) { add(ModelStep::Translate, {x, y, z}); }
    void rotate(float deg, float ax, float ay, float az) { add(ModelStep::Rotate, {deg, ax, ay, az}); }
    void scale(float s) { add(ModelStep::Scale, {s}); }
    void box(float x, float y, float z, float w, float d, float h, float r, float g, float b) {
        add(ModelStep::Box, {x, y, z, w, d, h, r, g, b});
    }
    void box(float x, float y, float z, float w, float d, float h, const Rgb& c) { box(x, y, z, w, d, h, c[0], c[1], c[2]); }
    void glow(float x, float y, float z, float size, float r, float g, float b, float a) {
        add(ModelStep::Glow, {x, y, z, size, r, g, b, a});
    }
    void glow(float x, float y, float z, float size, const Rgb& c, float a) { glow(x, y, z, size, c[0], c[1], c[2], a); }
    void cross(float x, float y, float z, float size, float r, float g, float b, float a) {
        add(ModelStep::Cross, {x, y, z, size, r, g, b, a});
    }
    void cross(float x, float y, float z, float size, const Rgb& c, float a) { cross(x, y, z, size, c[0], c[1], c[2], a); }
    void streak(float x, float y, float z, float dx, float dy, float dz, float length, const Rgb& c, float a) {
        add(ModelStep::Streak, {x, y, z, dx, dy, dz, length, c[0], c[1], c[2], a});
    }
};

}  // namespace vn
