// The 2D vector of the game model (world units, 32 per tile, y grows downwards) and the
// direction helpers every simulation uses. All functions are pure and never fail: degenerate
// input (zero or NaN lengths, out-of-range indices) maps to a fixed fallback value.
#pragma once

namespace vn {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

Vec2 operator+(Vec2 a, Vec2 b);
Vec2 operator-(Vec2 a, Vec2 b);
Vec2 operator*(Vec2 v, float s);
Vec2& operator+=(Vec2& a, Vec2 b);

float length(Vec2 v);
float dot(Vec2 a, Vec2 b);
// Unit vector, or (0, 0) when the length is 0.0001 or less (or NaN).
Vec2 normalize(Vec2 v);

// Parameter t in [0, 1] of the first contact of segment a->b with circle (c, r); 2.0 = no contact.
float segmentCircleHitT(Vec2 a, Vec2 b, Vec2 c, float r);

// 8-way index: 0 up, clockwise in 45-degree steps (2 right, 4 down, 6 left). Short vectors give 4.
int direction8(Vec2 v);
// 4-way operative facing: 0 up, 1 right, 2 down, 3 left. Short vectors give 2; ties go vertical.
int operativeDirection4(Vec2 v);
// Table vector of an 8-way index (clamped to 0..7); diagonals are not normalised.
Vec2 directionVector8(int dir8);
int operativeDirection4FromDir8(int dir8);
// Cardinal 8-way index (0, 2, 4 or 6). Short vectors give 4.
int originalCardinalDir8(Vec2 v);
int originalCardinalDir8FromDir8(int dir8);

// Whole part of a coordinate as an int: NaN gives 0, values past the int range its nearer end,
// so a corrupt position never reaches an undefined conversion.
int truncatedInt(float v);

}  // namespace vn
