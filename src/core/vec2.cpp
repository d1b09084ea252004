#include "core/vec2.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vn {

Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
Vec2 operator*(Vec2 v, float s) { return {v.x * s, v.y * s}; }
Vec2& operator+=(Vec2& a, Vec2 b) {
    a.x += b.x;
    a.y += b.y;
    return a;
}

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

Vec2 normalize(Vec2 v) {
    const float len = length(v);
    // Written as "greater than" so that NaN also falls to the zero vector.
    if (len > 0.0001f) return {v.x / len, v.y / len};
    return {0.0f, 0.0f};
}

float segmentCircleHitT(Vec2 a, Vec2 b, Vec2 c, float r) {
    const Vec2 d = b - a;
    const Vec2 f = a - c;
    const float dd = dot(d, d);
    const float ff = dot(f, f);
    if (dd < 0.000001f) return r >= std::sqrt(ff) ? 0.0f : 2.0f;
    const float k = 2.0f * dot(f, d);
    const float disc = k * k - 4.0f * dd * (ff - r * r);
    if (disc < 0.0f) return 2.0f;
    const float s = std::sqrt(disc);
    const float t1 = (-k - s) / (2.0f * dd);
    const float t2 = (s - k) / (2.0f * dd);
    if (t1 >= 0.0f && t1 <= 1.0f) return t1;
    if (t2 >= 0.0f && t2 <= 1.0f) return t2;
    return 2.0f;
}

int truncatedInt(float v) {
    if (std::isnan(v)) return 0;
    // 2^31 is exact in float; every float below it and at or above -2^31 converts.
    if (v >= 2147483648.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

int direction8(Vec2 v) {
    static const int map[8] = {2, 3, 4, 5, 6, 7, 0, 1};
    // Written as "not at least" so that a NaN vector also takes the fallback instead of
    // reaching the integer conversion below.
    if (!(length(v) >= 0.01f)) return 4;
    const int k = static_cast<int>(std::round(std::atan2(v.y, v.x) / 0.7853982f));
    const int i = ((k + 8) % 8 + 8) % 8;
    return map[i];
}

int operativeDirection4(Vec2 v) {
    if (length(v) < 0.01f) return 2;
    if (std::fabs(v.x) > std::fabs(v.y)) return v.x >= 0.0f ? 1 : 3;
    return v.y >= 0.0f ? 2 : 0;
}

Vec2 directionVector8(int dir8) {
    static const Vec2 D[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    return D[std::clamp(dir8, 0, 7)];
}

int operativeDirection4FromDir8(int dir8) { return operativeDirection4(directionVector8(dir8)); }

int originalCardinalDir8(Vec2 v) {
    if (length(v) < 0.01f) return 4;
    if (std::fabs(v.x) > std::fabs(v.y)) return v.x >= 0.0f ? 2 : 6;
    return v.y >= 0.0f ? 4 : 0;
}

int originalCardinalDir8FromDir8(int dir8) { return originalCardinalDir8(directionVector8(dir8)); }

}  // namespace vn
