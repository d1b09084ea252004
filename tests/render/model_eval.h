// Test helper: walks a model's drawing steps with its own matrix stack and reports every box,
// glow, cross and streak in the space of the list's first matrix (world space for the operative
// and the held weapon), so tests can check where parts end up without a GL context.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "render/voxel_model.h"

namespace vn::test {

using Mat4 = std::array<float, 16>;  // column-major, like GL

// How far apart two model coordinates may lie and still be the same point.
inline constexpr float EPS = 1e-4f;

inline Mat4 identity4() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// Column c of the result is a applied to column c of b, so the product works on a point with b
// first and a second. Swapping the arguments changes the result as soon as a rotation and a
// translation are mixed.
inline Mat4 mul4(const Mat4& a, const Mat4& b) {
    Mat4 r{};
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[c * 4 + k];
            r[c * 4 + row] = s;
        }
    }
    return r;
}

// Treats the input as a point, with a fourth coordinate of 1, so the translation in m[12] to m[14]
// counts. The bottom row is not read, which is enough for the moves, turns and scales built here.
inline std::array<float, 3> apply4(const Mat4& m, float x, float y, float z) {
    return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
            m[2] * x + m[6] * y + m[10] * z + m[14]};
}

// glRotatef's matrix (the axis is normalised).
inline Mat4 rotation4(float deg, float x, float y, float z) {
    // The axis must have some length, since all three components are divided by it.
    const float len = std::sqrt(x * x + y * y + z * z);
    x /= len;
    y /= len;
    z /= len;
    const float a = deg * 3.14159265358979323846f / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float t = 1.0f - c;
    // Each source row below is one column of the matrix. With 90 degrees about z, c is 0 and s is
    // 1, so the first column is (0, 1, 0) and the x axis turns onto the y axis.
    return {t * x * x + c,     t * x * y + s * z, t * x * z - s * y, 0,
            t * x * y - s * z, t * y * y + c,     t * y * z + s * x, 0,
            t * x * z + s * y, t * y * z - s * x, t * z * z + c,     0,
            0,                 0,                 0,                 1};
}

// The two corners are bounds along the axes of the outer space, so for a turned box they enclose
// more than the box itself.
struct EvalBox {
    std::array<float, 3> minCorner{};
    std::array<float, 3> maxCorner{};
    std::array<float, 3> centre{};  // of the footprint at its base height, transformed
    std::array<float, 3> colour{};
    std::array<float, 9> raw{};  // the step's own values
};

// Only the position goes through the matrix; sizes, colours or other values stay in raw just as
// the step gave them.
struct EvalPoint {
    ModelStep step = ModelStep::Glow;
    std::array<float, 3> pos{};
    std::array<float, 11> raw{};
};

struct EvalResult {
    std::vector<EvalBox> boxes;
    std::vector<EvalPoint> points;  // glows, crosses and streaks in drawing order
    int pushes = 0;
    int pops = 0;
    // Counts the matrices above the base one, so a list without any push leaves it at 0.
    int maxDepth = 0;
    // Turns false on a pop with nothing pushed, or when pushes are left over at the end, and never
    // turns back.
    bool balanced = true;

    int count(ModelStep step) const {
        int n = 0;
        for (const auto& p : points) n += p.step == step ? 1 : 0;
        return n;
    }
};

// Replays the steps in order, keeping the current matrix at the back of the stack. Boxes and
// points are recorded with the matrix in force when they are drawn, so later steps don't move
// them.
inline EvalResult evaluate(const ModelOps& ops) {
    EvalResult out;
    std::vector<Mat4> stack{identity4()};
    for (int i = 0; i < ops.count; ++i) {
        const ModelOp& op = ops.ops[static_cast<std::size_t>(i)];
        const auto& v = op.v;
        // Push may move the vector's storage and Pop removes this element, so neither case may use
        // top after changing the stack.
        Mat4& top = stack.back();
        switch (op.step) {
            case ModelStep::Push:
                ++out.pushes;
                stack.push_back(stack.back());
                out.maxDepth = std::max(out.maxDepth, static_cast<int>(stack.size()) - 1);
                break;
            case ModelStep::Pop:
                ++out.pops;
                // The base matrix is never removed, so stack.back() stays valid and the rest of
                // the list is still evaluated after a surplus pop.
                if (stack.size() <= 1) {
                    out.balanced = false;
                } else {
                    stack.pop_back();
                }
                break;
            case ModelStep::Translate: {
                Mat4 t = identity4();
                t[12] = v[0];
                t[13] = v[1];
                t[14] = v[2];
                // The new step goes on the right, as in GL, so it reaches the point before the
                // earlier ones. Translate by 1 and then scale by 2 takes x = 1 to 2 and then to 3.
                top = mul4(top, t);
                break;
            }
            case ModelStep::Rotate: top = mul4(top, rotation4(v[0], v[1], v[2], v[3])); break;
            case ModelStep::Scale: {
                Mat4 s = identity4();
                s[0] = s[5] = s[10] = v[0];
                top = mul4(top, s);
                break;
            }
            case ModelStep::Box: {
                EvalBox b;
                // Starts inside out, so the first corner replaces both bounds.
                b.minCorner = {1e9f, 1e9f, 1e9f};
                b.maxCorner = {-1e9f, -1e9f, -1e9f};
                // The bits of corner choose the side in x, y and z. The box is centred on v[0] and
                // v[2] but stands on v[1] and rises by v[5]; corner 5, for instance, is the high
                // x, base y, high z one.
                for (int corner = 0; corner < 8; ++corner) {
                    const float cx = v[0] + ((corner & 1) ? 0.5f : -0.5f) * v[3];
                    const float cy = v[1] + ((corner & 2) ? v[5] : 0.0f);
                    const float cz = v[2] + ((corner & 4) ? 0.5f : -0.5f) * v[4];
                    const auto p = apply4(top, cx, cy, cz);
                    for (int k = 0; k < 3; ++k) {
                        b.minCorner[k] = std::min(b.minCorner[k], p[k]);
                        b.maxCorner[k] = std::max(b.maxCorner[k], p[k]);
                    }
                }
                b.centre = apply4(top, v[0], v[1], v[2]);
                b.colour = {v[6], v[7], v[8]};
                for (int k = 0; k < 9; ++k) b.raw[k] = v[k];
                out.boxes.push_back(b);
                break;
            }
            case ModelStep::Glow:
            case ModelStep::Cross:
            case ModelStep::Streak: {
                EvalPoint p;
                p.step = op.step;
                p.pos = apply4(top, v[0], v[1], v[2]);
                p.raw = v;
                out.points.push_back(p);
                break;
            }
        }
    }
    // A surplus push shows only here, once every step has run.
    if (stack.size() != 1) out.balanced = false;
    return out;
}

}  // namespace vn::test
