// Safe-room model tables and room rules. The box rows are the models' own data; the functions
// around them are closed-form maths of indices and the scene clock.
#include "render/safe_room_models.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vn {

namespace {

// The number in each DECOR_BOXES_n and DECOR_GLOWS_n name is the model kind, matched by position
// in the two lookup tables further down. This row sets its tenth value to true and has zeros in
// the three before it, where ordinary rows carry fractions. Only the second row of DECOR_BOXES_6
// does the same.
constexpr RoomBox DECOR_BOXES_0[] = {
    {0.0f, 0.02f, 0.0f, 0.58f, 0.58f, 0.64f, 0.0f, 0.0f, 0.0f, true, -1},
};
constexpr RoomBox DECOR_BOXES_1[] = {
    {0.0f, 0.45f, 0.0f, 0.72f, 0.08f, 0.82f, 0.24f, 0.2f, 0.12f, false, -1},
    {0.0f, 0.48f, 0.05f, 0.62f, 0.02f, 0.52f, 0.9f, 0.58f, 0.08f, false, -1},
};
constexpr RoomBox DECOR_BOXES_2[] = {
    {0.0f, 0.02f, 0.0f, 0.7f, 0.48f, 1.28f, 0.1f, 0.16f, 0.15f, false, -1},
    {0.22f, 0.67f, 0.25f, 0.04f, 0.02f, 0.12f, 0.62f, 0.78f, 0.64f, false, -1},
};
constexpr RoomBox DECOR_BOXES_3[] = {
    {0.0f, 0.02f, 0.0f, 0.52f, 0.52f, 0.68f, 0.2f, 0.24f, 0.16f, false, -1},
};
constexpr RoomBox DECOR_BOXES_4[] = {
    {0.0f, 0.02f, 0.0f, 0.44f, 0.44f, 0.09f, 0.12f, 0.14f, 0.13f, false, -1},
    {0.0f, 0.08f, 0.0f, 0.08f, 0.08f, 1.1f, 0.18f, 0.2f, 0.19f, false, -1},
    {0.22f, 1.03f, 0.0f, 0.48f, 0.08f, 0.08f, 0.22f, 0.25f, 0.23f, false, -1},
};
constexpr RoomBox DECOR_BOXES_5[] = {
    {0.0f, 0.02f, 0.0f, 0.54f, 0.54f, 0.18f, 0.18f, 0.2f, 0.18f, false, -1},
    {0.0f, 0.26f, 0.0f, 0.26f, 0.36f, 0.18f, 0.16f, 0.19f, 0.19f, false, -1},
    {-0.28f, 0.28f, 0.0f, 0.34f, 0.08f, 0.08f, 0.29f, 0.31f, 0.29f, false, -1},
    {0.28f, 0.28f, 0.0f, 0.34f, 0.08f, 0.08f, 0.29f, 0.31f, 0.29f, false, -1},
};
constexpr RoomBox DECOR_BOXES_6[] = {
    {0.0f, 0.55f, 0.0f, 0.86f, 0.1f, 0.72f, 0.07f, 0.09f, 0.09f, false, -1},
    {0.0f, 0.55f, 0.06f, 0.72f, 0.018f, 0.22f, 0.0f, 0.0f, 0.0f, true, -1},
};
constexpr RoomBox DECOR_BOXES_7[] = {
    {0.0f, 0.02f, 0.0f, 0.64f, 0.64f, 0.18f, 0.12f, 0.11f, 0.1f, false, -1},
    {0.0f, 0.35f, 0.0f, 0.24f, 0.24f, 0.56f, 0.2f, 0.18f, 0.16f, false, -1},
    {-0.2f, 0.72f, 0.0f, 0.18f, 0.18f, 0.42f, 0.34f, 0.07f, 0.04f, false, -1},
    {0.2f, 0.72f, 0.0f, 0.18f, 0.18f, 0.42f, 0.34f, 0.07f, 0.04f, false, -1},
};
// The last four rows are one box repeated, differing only in the eleventh value: 0, 90, 180, 270.
// Rows that are not part of such a set carry -1 there, so -1 and 0 are not interchangeable. A
// change to the repeated box has to be made in all four rows.
constexpr RoomBox DECOR_BOXES_8[] = {
    {0.0f, 0.02f, 0.0f, 0.62f, 0.62f, 0.22f, 0.09f, 0.11f, 0.12f, false, -1},
    {0.0f, 0.4f, 0.28f, 0.12f, 0.12f, 0.62f, 0.16f, 0.2f, 0.2f, false, 0},
    {0.0f, 0.4f, 0.28f, 0.12f, 0.12f, 0.62f, 0.16f, 0.2f, 0.2f, false, 90},
    {0.0f, 0.4f, 0.28f, 0.12f, 0.12f, 0.62f, 0.16f, 0.2f, 0.2f, false, 180},
    {0.0f, 0.4f, 0.28f, 0.12f, 0.12f, 0.62f, 0.16f, 0.2f, 0.2f, false, 270},
};
// After the base row come three pairs, with first values -0.27, 0 and 0.27. The second row of each
// pair lies 0.08 further along, for example -0.27 + 0.08 = -0.19, so moving one pair means
// changing both of its rows.
constexpr RoomBox DECOR_BOXES_9[] = {
    {0.0f, 0.02f, 0.0f, 0.94f, 0.24f, 1.05f, 0.1f, 0.13f, 0.12f, false, -1},
    {-0.27f, 0.66f, 0.15f, 0.055f, 0.055f, 0.62f, 0.18f, 0.2f, 0.19f, false, -1},
    {-0.19f, 0.78f, 0.18f, 0.22f, 0.045f, 0.06f, 0.4f, 0.42f, 0.38f, false, -1},
    {0.0f, 0.66f, 0.15f, 0.055f, 0.055f, 0.62f, 0.18f, 0.2f, 0.19f, false, -1},
    {0.08f, 0.78f, 0.18f, 0.22f, 0.045f, 0.06f, 0.4f, 0.42f, 0.38f, false, -1},
    {0.27f, 0.66f, 0.15f, 0.055f, 0.055f, 0.62f, 0.18f, 0.2f, 0.19f, false, -1},
    {0.35f, 0.78f, 0.18f, 0.22f, 0.045f, 0.06f, 0.4f, 0.42f, 0.38f, false, -1},
};
// The same box six times in steps of 60 in the eleventh value, 0 to 300, which divides 360 evenly.
// A different number of copies needs a new step, such as 72 for five.
constexpr RoomBox DECOR_BOXES_10[] = {
    {0.0f, 0.02f, 0.0f, 0.42f, 0.42f, 0.35f, 0.24f, 0.18f, 0.1f, false, -1},
    {0.0f, 0.52f, 0.18f, 0.12f, 0.34f, 0.08f, 0.12f, 0.42f, 0.19f, false, 0},
    {0.0f, 0.52f, 0.18f, 0.12f, 0.34f, 0.08f, 0.12f, 0.42f, 0.19f, false, 60},
    {0.0f, 0.52f, 0.18f, 0.12f, 0.34f, 0.08f, 0.12f, 0.42f, 0.19f, false, 120},
    {0.0f, 0.52f, 0.18f, 0.12f, 0.34f, 0.08f, 0.12f, 0.42f, 0.19f, false, 180},
    {0.0f, 0.52f, 0.18f, 0.12f, 0.34f, 0.08f, 0.12f, 0.42f, 0.19f, false, 240},
    {0.0f, 0.52f, 0.18f, 0.12f, 0.34f, 0.08f, 0.12f, 0.42f, 0.19f, false, 300},
};
constexpr RoomBox DECOR_BOXES_11[] = {
    {0.0f, 0.02f, 0.0f, 1.05f, 0.78f, 0.54f, 0.12f, 0.16f, 0.17f, false, -1},
    {0.0f, 0.58f, 0.0f, 0.92f, 0.68f, 0.06f, 0.16f, 0.34f, 0.34f, false, -1},
};
constexpr RoomBox DECOR_BOXES_12[] = {
    {0.0f, 0.44f, 0.0f, 0.92f, 0.1f, 0.88f, 0.08f, 0.06f, 0.09f, false, -1},
    {0.0f, 0.5f, 0.06f, 0.7f, 0.018f, 0.28f, 0.84f, 0.12f, 0.66f, false, -1},
};
constexpr RoomBox DECOR_BOXES_13[] = {
    {0.0f, 0.02f, 0.0f, 0.82f, 0.62f, 0.46f, 0.21f, 0.24f, 0.19f, false, -1},
    {0.0f, 0.4f, 0.0f, 0.78f, 0.58f, 0.06f, 0.31f, 0.34f, 0.25f, false, -1},
    {-0.34f, 0.02f, 0.0f, 0.06f, 0.66f, 0.48f, 0.08f, 0.1f, 0.09f, false, -1},
    {0.34f, 0.02f, 0.0f, 0.06f, 0.66f, 0.48f, 0.08f, 0.1f, 0.09f, false, -1},
};
constexpr RoomBox DECOR_BOXES_14[] = {
    {0.0f, 0.02f, 0.0f, 0.82f, 0.32f, 0.92f, 0.14f, 0.17f, 0.16f, false, -1},
    {0.0f, 0.5f, 0.18f, 0.62f, 0.04f, 0.62f, 0.08f, 0.1f, 0.1f, false, -1},
};
constexpr RoomBox DECOR_BOXES_15[] = {
    {0.0f, 0.02f, 0.0f, 0.38f, 0.38f, 0.06f, 0.24f, 0.26f, 0.24f, false, -1},
    {0.0f, 0.08f, 0.0f, 0.055f, 0.055f, 1.12f, 0.4f, 0.42f, 0.4f, false, -1},
    {0.0f, 1.15f, 0.0f, 0.46f, 0.05f, 0.05f, 0.4f, 0.42f, 0.4f, false, -1},
    {0.18f, 0.9f, 0.0f, 0.14f, 0.08f, 0.34f, 0.72f, 0.88f, 0.9f, false, -1},
};
// The second value plus the sixth gives where a box ends: 0.02 + 0.58 = 0.60, exactly where the
// second row starts. Change the sixth value of the first row alone and the two boxes overlap or
// part.
constexpr RoomBox DECOR_BOXES_16[] = {
    {0.0f, 0.02f, 0.0f, 0.54f, 0.54f, 0.58f, 0.12f, 0.14f, 0.15f, false, -1},
    {0.0f, 0.6f, 0.0f, 0.66f, 0.66f, 0.06f, 0.2f, 0.48f, 0.52f, false, -1},
};
constexpr RoomBox DECOR_BOXES_17[] = {
    {0.0f, 0.02f, 0.0f, 0.82f, 0.52f, 0.42f, 0.26f, 0.29f, 0.3f, false, -1},
    {0.0f, 0.46f, 0.0f, 0.74f, 0.46f, 0.34f, 0.18f, 0.32f, 0.38f, false, -1},
};
// The nine rows after the first form a three by three grid: first values -0.19, 0 and 0.19, second
// values 0.28, 0.55 and 0.82, a step of 0.27. All their other values are equal.
constexpr RoomBox DECOR_BOXES_18[] = {
    {0.0f, 0.02f, 0.0f, 0.74f, 0.38f, 1.02f, 0.12f, 0.15f, 0.14f, false, -1},
    {-0.19f, 0.28f, 0.22f, 0.14f, 0.07f, 0.12f, 0.46f, 0.34f, 0.16f, false, -1},
    {0.0f, 0.28f, 0.22f, 0.14f, 0.07f, 0.12f, 0.46f, 0.34f, 0.16f, false, -1},
    {0.19f, 0.28f, 0.22f, 0.14f, 0.07f, 0.12f, 0.46f, 0.34f, 0.16f, false, -1},
    {-0.19f, 0.55f, 0.22f, 0.14f, 0.07f, 0.12f, 0.46f, 0.34f, 0.16f, false, -1},
    {0.0f, 0.55f, 0.22f, 0.14f, 0.07f, 0.12f, 0.46f, 0.34f, 0.16f, false, -1},
    {0.19f, 0.55f, 0.22f, 0.14f, 0.07f, 0.12f, 0.46f, 0.34f, 0.16f, false, -1},
    {-0.19f, 0.82f, 0.22f, 0.14f, 0.07f, 0.12f, 0.46f, 0.34f, 0.16f, false, -1},
    {0.0f, 0.82f, 0.22f, 0.14f, 0.07f, 0.12f, 0.46f, 0.34f, 0.16f, false, -1},
    {0.19f, 0.82f, 0.22f, 0.14f, 0.07f, 0.12f, 0.46f, 0.34f, 0.16f, false, -1},
};
constexpr RoomBox DECOR_BOXES_19[] = {
    {0.0f, 0.02f, 0.0f, 0.62f, 0.62f, 0.18f, 0.12f, 0.14f, 0.14f, false, -1},
    {0.0f, 0.25f, 0.0f, 0.5f, 0.5f, 0.92f, 0.08f, 0.22f, 0.18f, false, -1},
};
constexpr RoomBox DECOR_BOXES_20[] = {
    {0.0f, 0.02f, 0.0f, 0.52f, 0.52f, 0.18f, 0.1f, 0.1f, 0.12f, false, -1},
    {0.0f, 0.2f, 0.0f, 0.12f, 0.12f, 0.82f, 0.18f, 0.2f, 0.22f, false, -1},
};
constexpr RoomGlow DECOR_GLOWS_3[] = {
    {0.0f, 0.45f, 0.0f, 0.08f, 0.4f, 1.0f, 0.16f, 0.12f, false},
};
constexpr RoomGlow DECOR_GLOWS_4[] = {
    {0.42f, 1.02f, 0.0f, 0.15f, 0.72f, 1.0f, 0.82f, 0.28f, false},
};
// The one glow row whose last value is true, again with zeros in the three places where the other
// glows carry fractions. It belongs to the same kind as the flagged row in DECOR_BOXES_6.
constexpr RoomGlow DECOR_GLOWS_6[] = {
    {0.0f, 0.7f, 0.0f, 0.2f, 0.0f, 0.0f, 0.0f, 0.32f, true},
};
constexpr RoomGlow DECOR_GLOWS_7[] = {
    {0.0f, 0.88f, 0.0f, 0.12f, 1.0f, 0.08f, 0.025f, 0.22f, false},
};
constexpr RoomGlow DECOR_GLOWS_8[] = {
    {0.0f, 0.52f, 0.0f, 0.18f, 0.2f, 0.86f, 1.0f, 0.42f, false},
};
constexpr RoomGlow DECOR_GLOWS_11[] = {
    {0.0f, 0.82f, 0.0f, 0.32f, 0.18f, 0.78f, 1.0f, 0.24f, false},
};
constexpr RoomGlow DECOR_GLOWS_12[] = {
    {0.0f, 0.64f, 0.0f, 0.24f, 0.9f, 0.1f, 0.66f, 0.36f, false},
};
constexpr RoomGlow DECOR_GLOWS_16[] = {
    {0.0f, 0.95f, 0.0f, 0.22f, 0.22f, 0.88f, 1.0f, 0.34f, false},
};
constexpr RoomGlow DECOR_GLOWS_17[] = {
    {0.0f, 0.58f, 0.0f, 0.12f, 0.28f, 0.72f, 1.0f, 0.2f, false},
};
constexpr RoomGlow DECOR_GLOWS_19[] = {
    {0.0f, 0.76f, 0.0f, 0.18f, 0.2f, 1.0f, 0.42f, 0.24f, false},
};
constexpr RoomGlow DECOR_GLOWS_20[] = {
    {0.0f, 0.82f, 0.0f, 0.2f, 0.2f, 0.92f, 1.0f, 0.3f, false},
    {0.0f, 0.98f, 0.0f, 0.1f, 1.0f, 0.18f, 0.72f, 0.24f, false},
};
// Indexed by kind, so the order of the entries is the mapping: a new model goes at the end, and
// DECOR_GLOWS, DECOR_MODEL_KINDS and the limit in decorModelKind have to grow with it. The spans
// own nothing; they view the constant arrays above, which live as long as the program.
const std::array<std::span<const RoomBox>, DECOR_MODEL_KINDS> DECOR_BOXES = {
    std::span<const RoomBox>(DECOR_BOXES_0),
    std::span<const RoomBox>(DECOR_BOXES_1),
    std::span<const RoomBox>(DECOR_BOXES_2),
    std::span<const RoomBox>(DECOR_BOXES_3),
    std::span<const RoomBox>(DECOR_BOXES_4),
    std::span<const RoomBox>(DECOR_BOXES_5),
    std::span<const RoomBox>(DECOR_BOXES_6),
    std::span<const RoomBox>(DECOR_BOXES_7),
    std::span<const RoomBox>(DECOR_BOXES_8),
    std::span<const RoomBox>(DECOR_BOXES_9),
    std::span<const RoomBox>(DECOR_BOXES_10),
    std::span<const RoomBox>(DECOR_BOXES_11),
    std::span<const RoomBox>(DECOR_BOXES_12),
    std::span<const RoomBox>(DECOR_BOXES_13),
    std::span<const RoomBox>(DECOR_BOXES_14),
    std::span<const RoomBox>(DECOR_BOXES_15),
    std::span<const RoomBox>(DECOR_BOXES_16),
    std::span<const RoomBox>(DECOR_BOXES_17),
    std::span<const RoomBox>(DECOR_BOXES_18),
    std::span<const RoomBox>(DECOR_BOXES_19),
    std::span<const RoomBox>(DECOR_BOXES_20),
};
// Parallel to DECOR_BOXES, one entry for each kind. A kind without a glow still needs its empty
// span, because leaving one out would shift every later glow onto the wrong model. Kinds 0, 1, 2,
// 5, 9, 10, 13, 14, 15 and 18 have none.
const std::array<std::span<const RoomGlow>, DECOR_MODEL_KINDS> DECOR_GLOWS = {
    std::span<const RoomGlow>(),
    std::span<const RoomGlow>(),
    std::span<const RoomGlow>(),
    std::span<const RoomGlow>(DECOR_GLOWS_3),
    std::span<const RoomGlow>(DECOR_GLOWS_4),
    std::span<const RoomGlow>(),
    std::span<const RoomGlow>(DECOR_GLOWS_6),
    std::span<const RoomGlow>(DECOR_GLOWS_7),
    std::span<const RoomGlow>(DECOR_GLOWS_8),
    std::span<const RoomGlow>(),
    std::span<const RoomGlow>(),
    std::span<const RoomGlow>(DECOR_GLOWS_11),
    std::span<const RoomGlow>(DECOR_GLOWS_12),
    std::span<const RoomGlow>(),
    std::span<const RoomGlow>(),
    std::span<const RoomGlow>(),
    std::span<const RoomGlow>(DECOR_GLOWS_16),
    std::span<const RoomGlow>(DECOR_GLOWS_17),
    std::span<const RoomGlow>(),
    std::span<const RoomGlow>(DECOR_GLOWS_19),
    std::span<const RoomGlow>(DECOR_GLOWS_20),
};
// Between the first and last rows stand three groups of four, equal except for the first value.
// The groups are centred on -0.43, 0 and 0.43, with their third and fourth rows 0.12 to either
// side: for the first group, -0.31 and -0.55. Moving a group means shifting all four rows by the
// same amount.
constexpr RoomBox LOCKER_BOXES[] = {
    {0.0f, 0.02f, 0.0f, 1.34f, 0.66f, 0.1f, 0.07f, 0.1f, 0.1f, false, -1, false},
    {-0.43f, 0.08f, 0.0f, 0.38f, 0.6f, 1.42f, 0.1f, 0.15f, 0.14f, false, -1, false},
    {-0.43f, 0.18f, 0.305f, 0.31f, 0.035f, 1.12f, 0.13f, 0.18f, 0.17f, false, -1, false},
    {-0.31f, 0.7f, 0.335f, 0.035f, 0.025f, 0.22f, 0.47f, 0.57f, 0.5f, false, -1, false},
    {-0.55f, 1.3f, 0.34f, 0.08f, 0.06f, 0.07f, 0.16f, 0.72f, 0.56f, false, -1, false},
    {0.0f, 0.08f, 0.0f, 0.38f, 0.6f, 1.42f, 0.1f, 0.15f, 0.14f, false, -1, false},
    {0.0f, 0.18f, 0.305f, 0.31f, 0.035f, 1.12f, 0.13f, 0.18f, 0.17f, false, -1, false},
    {0.12f, 0.7f, 0.335f, 0.035f, 0.025f, 0.22f, 0.47f, 0.57f, 0.5f, false, -1, false},
    {-0.12f, 1.3f, 0.34f, 0.08f, 0.06f, 0.07f, 0.16f, 0.72f, 0.56f, false, -1, false},
    {0.43f, 0.08f, 0.0f, 0.38f, 0.6f, 1.42f, 0.1f, 0.15f, 0.14f, false, -1, false},
    {0.43f, 0.18f, 0.305f, 0.31f, 0.035f, 1.12f, 0.13f, 0.18f, 0.17f, false, -1, false},
    {0.55f, 0.7f, 0.335f, 0.035f, 0.025f, 0.22f, 0.47f, 0.57f, 0.5f, false, -1, false},
    {0.31f, 1.3f, 0.34f, 0.08f, 0.06f, 0.07f, 0.16f, 0.72f, 0.56f, false, -1, false},
    {0.0f, 1.45f, 0.0f, 1.36f, 0.66f, 0.07f, 0.13f, 0.2f, 0.18f, false, -1, false},
};
constexpr RoomBox MEDBAY_BOXES[] = {
    {0.0f, 0.16f, 0.0f, 1.56f, 0.72f, 0.18f, 0.26f, 0.29f, 0.26f, false, -1, false},
    {0.0f, 0.36f, 0.0f, 1.4f, 0.6f, 0.1f, 0.5f, 0.56f, 0.48f, false, -1, false},
    {-0.66f, 0.28f, -0.22f, 0.16f, 0.18f, 0.78f, 0.13f, 0.22f, 0.2f, false, -1, false},
    {0.66f, 0.28f, -0.22f, 0.16f, 0.18f, 0.78f, 0.13f, 0.22f, 0.2f, false, -1, false},
    {0.0f, 0.98f, -0.22f, 1.34f, 0.14f, 0.14f, 0.16f, 0.36f, 0.31f, false, -1, false},
    {0.6f, 0.54f, 0.26f, 0.3f, 0.18f, 0.44f, 0.1f, 0.22f, 0.21f, false, -1, false},
    {0.6f, 0.79f, 0.365f, 0.22f, 0.035f, 0.16f, 0.035f, 0.055f, 0.055f, false, -1, false},
    {0.6f, 0.81f, 0.389f, 0.1848f, 0.018f, 0.1216f, 0.2f, 0.62f, 0.5f, false, -1, false},
};
// Rows two to five stand at the four corners, plus or minus 0.82 by plus or minus 0.24. They start
// at 0.02 and measure 0.42, which ends them at 0.44, where the first row begins; changing that
// height means changing all five rows. The seven equal rows further down run from -0.75 to 0.75 in
// steps of 0.25.
constexpr RoomBox WORKBENCH_BOXES[] = {
    {0.0f, 0.44f, 0.0f, 2.1f, 0.72f, 0.11f, 0.24f, 0.27f, 0.23f, false, -1, false},
    {-0.82f, 0.02f, -0.24f, 0.08f, 0.08f, 0.42f, 0.13f, 0.16f, 0.15f, false, -1, false},
    {-0.82f, 0.02f, 0.24f, 0.08f, 0.08f, 0.42f, 0.13f, 0.16f, 0.15f, false, -1, false},
    {0.82f, 0.02f, -0.24f, 0.08f, 0.08f, 0.42f, 0.13f, 0.16f, 0.15f, false, -1, false},
    {0.82f, 0.02f, 0.24f, 0.08f, 0.08f, 0.42f, 0.13f, 0.16f, 0.15f, false, -1, false},
    {-0.88f, 0.84f, -0.3f, 0.07f, 0.07f, 0.62f, 0.15f, 0.19f, 0.18f, false, -1, false},
    {0.88f, 0.84f, -0.3f, 0.07f, 0.07f, 0.62f, 0.15f, 0.19f, 0.18f, false, -1, false},
    {0.0f, 1.38f, -0.3f, 1.82f, 0.07f, 0.07f, 0.18f, 0.23f, 0.21f, false, -1, false},
    {-0.75f, 1.06f, -0.285f, 0.055f, 0.055f, 0.24f, 0.32f, 0.35f, 0.31f, false, -1, false},
    {-0.5f, 1.06f, -0.285f, 0.055f, 0.055f, 0.24f, 0.32f, 0.35f, 0.31f, false, -1, false},
    {-0.25f, 1.06f, -0.285f, 0.055f, 0.055f, 0.24f, 0.32f, 0.35f, 0.31f, false, -1, false},
    {0.0f, 1.06f, -0.285f, 0.055f, 0.055f, 0.24f, 0.32f, 0.35f, 0.31f, false, -1, false},
    {0.25f, 1.06f, -0.285f, 0.055f, 0.055f, 0.24f, 0.32f, 0.35f, 0.31f, false, -1, false},
    {0.5f, 1.06f, -0.285f, 0.055f, 0.055f, 0.24f, 0.32f, 0.35f, 0.31f, false, -1, false},
    {0.75f, 1.06f, -0.285f, 0.055f, 0.055f, 0.24f, 0.32f, 0.35f, 0.31f, false, -1, false},
    {-0.62f, 0.56f, 0.16f, 0.3f, 0.24f, 0.17f, 0.18f, 0.2f, 0.17f, false, -1, false},
    {-0.62f, 0.7f, 0.16f, 0.22f, 0.2f, 0.08f, 0.34f, 0.38f, 0.33f, false, -1, false},
    {0.62f, 0.54f, -0.04f, 0.42f, 0.26f, 0.23f, 0.08f, 0.14f, 0.14f, false, -1, false},
    {0.62f, 0.67f, 0.102f, 0.3f, 0.035f, 0.16f, 0.035f, 0.055f, 0.055f, false, -1, false},
    {0.62f, 0.69f, 0.126f, 0.252f, 0.018f, 0.1216f, 0.14f, 0.58f, 0.5f, false, -1, false},
    {0.18f, 0.56f, 0.22f, 0.72f, 0.08f, 0.045f, 0.52f, 0.4f, 0.15f, false, -1, false},
};
constexpr RoomBox UPGRADE_BOXES[] = {
    {0.0f, 0.02f, 0.0f, 1.42f, 0.78f, 0.7f, 0.1f, 0.16f, 0.15f, false, -1, false},
    {-0.56f, 0.18f, -0.02f, 0.22f, 0.62f, 0.88f, 0.12f, 0.2f, 0.18f, false, -1, false},
    {0.56f, 0.18f, -0.02f, 0.22f, 0.62f, 0.88f, 0.12f, 0.2f, 0.18f, false, -1, false},
    {0.0f, 0.66f, -0.12f, 0.92f, 0.16f, 0.36f, 0.09f, 0.18f, 0.17f, false, -1, false},
    {-0.3f, 0.86f, 0.045f, 0.34f, 0.035f, 0.21f, 0.035f, 0.055f, 0.055f, false, -1, false},
    {-0.3f, 0.88f, 0.069f, 0.2856f, 0.018f, 0.1596f, 0.13f, 0.52f, 0.45f, false, -1, false},
    {0.3f, 0.86f, 0.045f, 0.34f, 0.035f, 0.21f, 0.035f, 0.055f, 0.055f, false, -1, false},
    {0.3f, 0.88f, 0.069f, 0.2856f, 0.018f, 0.1596f, 0.13f, 0.52f, 0.45f, false, -1, false},
    {0.0f, 0.24f, 0.3f, 0.82f, 0.2f, 0.22f, 0.16f, 0.18f, 0.16f, false, -1, false},
};
// The rows at -0.42 and 0.42 mirror each other: one box on each side, then one derived pair on
// each side. An edit to one side needs the same edit on the other to keep the model symmetrical.
constexpr RoomBox RESEARCH_BOXES[] = {
    {0.0f, 0.02f, 0.0f, 1.5f, 0.88f, 0.6f, 0.09f, 0.13f, 0.16f, false, -1, false},
    {0.0f, 0.5f, 0.28f, 1.3f, 0.18f, 0.08f, 0.2f, 0.22f, 0.21f, false, -1, false},
    {-0.42f, 0.58f, -0.24f, 0.08f, 0.08f, 0.56f, 0.15f, 0.21f, 0.23f, false, -1, false},
    {0.42f, 0.58f, -0.24f, 0.08f, 0.08f, 0.56f, 0.15f, 0.21f, 0.23f, false, -1, false},
    {-0.42f, 0.94f, -0.18f, 0.42f, 0.035f, 0.28f, 0.035f, 0.055f, 0.055f, false, -1, false},
    {-0.42f, 0.96f, -0.156f, 0.3528f, 0.018f, 0.2128f, 0.18f, 0.52f, 0.82f, false, -1, false},
    {0.42f, 0.94f, -0.18f, 0.42f, 0.035f, 0.28f, 0.035f, 0.055f, 0.055f, false, -1, false},
    {0.42f, 0.96f, -0.156f, 0.3528f, 0.018f, 0.2128f, 0.18f, 0.52f, 0.82f, false, -1, false},
    {0.0f, 0.58f, 0.18f, 0.38f, 0.34f, 0.12f, 0.17f, 0.2f, 0.21f, false, -1, false},
    {0.0f, 0.72f, 0.18f, 0.22f, 0.22f, 0.1f, 0.28f, 0.63f, 0.68f, false, -1, false},
};
constexpr RoomBox FABRICATOR_BOXES[] = {
    {0.0f, 0.02f, 0.0f, 1.78f, 1.04f, 0.18f, 0.08f, 0.13f, 0.13f, false, -1, false},
    {-0.68f, 0.18f, -0.02f, 0.24f, 0.78f, 1.02f, 0.1f, 0.18f, 0.17f, false, -1, false},
    {0.68f, 0.18f, -0.02f, 0.24f, 0.78f, 1.02f, 0.1f, 0.18f, 0.17f, false, -1, false},
    {0.0f, 1.1f, 0.0f, 1.56f, 0.18f, 0.16f, 0.12f, 0.2f, 0.19f, false, -1, false},
    {0.0f, 0.24f, -0.4f, 1.2f, 0.1f, 0.72f, 0.07f, 0.1f, 0.11f, false, -1, false},
    {0.0f, 0.28f, 0.16f, 0.84f, 0.58f, 0.16f, 0.12f, 0.14f, 0.13f, false, -1, false},
    {0.42f, 0.72f, 0.36f, 0.34f, 0.035f, 0.2f, 0.035f, 0.055f, 0.055f, false, -1, false},
    {0.42f, 0.74f, 0.384f, 0.2856f, 0.018f, 0.152f, 0.14f, 0.56f, 0.46f, false, -1, false},
    {-0.3f, 0.5f, 0.22f, 0.42f, 0.18f, 0.16f, 0.27f, 0.3f, 0.25f, false, -1, false},
};
// Two sets of four rows turn through 0, 90, 180 and 270. The second set is the only place in these
// tables where the last value is true, and its second value is 0, which no other box row has. Keep
// the two sets apart when editing, since they look alike but differ in that flag.
constexpr RoomBox POWER_CORE_BOXES[] = {
    {0.0f, 0.02f, 0.0f, 1.02f, 1.02f, 0.18f, 0.07f, 0.11f, 0.12f, false, -1, false},
    {0.0f, 0.16f, 0.42f, 0.12f, 0.12f, 1.16f, 0.11f, 0.2f, 0.19f, false, 0, false},
    {0.0f, 0.16f, 0.42f, 0.12f, 0.12f, 1.16f, 0.11f, 0.2f, 0.19f, false, 90, false},
    {0.0f, 0.16f, 0.42f, 0.12f, 0.12f, 1.16f, 0.11f, 0.2f, 0.19f, false, 180, false},
    {0.0f, 0.16f, 0.42f, 0.12f, 0.12f, 1.16f, 0.11f, 0.2f, 0.19f, false, 270, false},
    {0.0f, 0.28f, 0.0f, 0.48f, 0.48f, 0.84f, 0.1f, 0.28f, 0.27f, false, -1, false},
    {0.0f, 0.0f, 0.3f, 0.07f, 0.38f, 0.12f, 0.18f, 0.65f, 0.56f, false, 0, true},
    {0.0f, 0.0f, 0.3f, 0.07f, 0.38f, 0.12f, 0.18f, 0.65f, 0.56f, false, 90, true},
    {0.0f, 0.0f, 0.3f, 0.07f, 0.38f, 0.12f, 0.18f, 0.65f, 0.56f, false, 180, true},
    {0.0f, 0.0f, 0.3f, 0.07f, 0.38f, 0.12f, 0.18f, 0.65f, 0.56f, false, 270, true},
    {0.0f, 1.14f, 0.02f, 0.08f, 0.06f, 0.07f, 0.16f, 0.82f, 0.62f, false, -1, false},
};
// The boxes sit to two sides of the origin, with third values of 0.7 and of -0.9 to -0.691, and
// leave the middle free. The rings, points and crosses computed by the deploymentStation functions
// below circle that same origin.
constexpr RoomBox DEPLOYMENT_BOXES[] = {
    {0.0f, 0.04f, 0.7f, 0.18f, 0.18f, 0.18f, 0.08f, 0.14f, 0.15f, false, -1, false},
    {0.0f, 0.2f, 0.7f, 0.11f, 0.13f, 0.52f, 0.11f, 0.24f, 0.24f, false, -1, false},
    {0.0f, 0.7f, 0.7f, 0.08f, 0.06f, 0.07f, 0.12f, 0.68f, 0.64f, false, -1, false},
    {0.0f, 0.05f, -0.9f, 0.52f, 0.34f, 0.34f, 0.08f, 0.16f, 0.17f, false, -1, false},
    {0.0f, 0.43f, -0.715f, 0.36f, 0.035f, 0.18f, 0.035f, 0.055f, 0.055f, false, -1, false},
    {0.0f, 0.45f, -0.691f, 0.3024f, 0.018f, 0.1368f, 0.12f, 0.63f, 0.58f, false, -1, false},
};

}  // namespace

// Turns any integer into a valid index for both decor tables. 0 to 20 pass through, while 21 and
// -1, which becomes a huge unsigned number, both give 0, so an unknown kind shows model 0 instead
// of failing. The limit 20 is the last table index and must follow the table size.
int decorModelKind(int kind) {
    // Compared as unsigned: negative kinds fall out of range with the too-large ones.
    return static_cast<unsigned>(kind) > 20u ? 0 : kind;
}

// Never empty, since each kind has at least one row and the index is brought into range first.
std::span<const RoomBox> decorModelBoxes(int kind) { return DECOR_BOXES[static_cast<std::size_t>(decorModelKind(kind))]; }

// May be empty, which means the kind has no glow; callers need no separate check before looping
// over it. An unknown kind gets the entry of kind 0, which is empty.
std::span<const RoomGlow> decorModelGlows(int kind) { return DECOR_GLOWS[static_cast<std::size_t>(decorModelKind(kind))]; }

// In degrees, unlike the radians used by the ring and pad functions below. Slats sit a quarter
// turn apart, so slat 4 would fall on slat 0. The angle is not wrapped and keeps growing with
// time: slat 1 at time 2 is at 470.
float decorSlatAngleDeg(int slat, float time) { return 190.0f * time + 90.0f * static_cast<float>(slat); }

// Exact, case-sensitive lookup by linear search; a key that is not in the table gives None.
SafeStation stationForKey(const std::string& key) {
    for (std::size_t i = 0; i < SAFE_STATION_KEYS.size(); ++i) {
        // The position in SAFE_STATION_KEYS becomes the enum value, so the keys must stay in the
        // order of the SafeStation values. Reordering either one alone would silently give keys
        // the wrong station.
        if (key == SAFE_STATION_KEYS[i]) return static_cast<SafeStation>(i);
    }
    return SafeStation::None;
}

// Whether the station stands in the room at all. The fabricator appears from level 1 and research
// only when baseLevelHigh is set. The default case means that a station added to the enum is drawn
// at once unless it gets a case of its own.
bool stationDrawn(SafeStation station, int fabricatorLevel, bool baseLevelHigh) {
    switch (station) {
        case SafeStation::None: return false;
        case SafeStation::Fabricator: return fabricatorLevel > 0;
        case SafeStation::Research: return baseLevelHigh;
        default: return true;
    }
}

// Gives the model whether or not the station should be visible: the fabricator's boxes come back
// at level 0 too, so visibility has to be asked of stationDrawn. None, or a value with no case
// here, gives an empty span.
std::span<const RoomBox> stationModelBoxes(SafeStation station) {
    switch (station) {
        case SafeStation::Locker: return LOCKER_BOXES;
        case SafeStation::Workbench: return WORKBENCH_BOXES;
        case SafeStation::Deployment: return DEPLOYMENT_BOXES;
        case SafeStation::Upgrade: return UPGRADE_BOXES;
        case SafeStation::Fabricator: return FABRICATOR_BOXES;
        case SafeStation::Research: return RESEARCH_BOXES;
        case SafeStation::MedBay: return MEDBAY_BOXES;
        case SafeStation::PowerCore: return POWER_CORE_BOXES;
        case SafeStation::None: break;
    }
    return {};
}

// Degrees, not wrapped; a full turn takes 360 / 65, about 5.5 units of time.
float powerCoreRotorDeg(float time) { return 65.0f * time; }

// Each ring outward is 0.12 wider and 0.035 higher than the one before. Ring 0 is {0.36, 0.10,
// 2.4, 0.32, -0.55} and ring 1 is {0.48, 0.135, 1.3, 0.25, 0.8}; odd and even rings spin in
// opposite directions. The fourth value falls by 0.07 a ring and turns negative at k = 5, so k is
// good for 0 to 4.
StationRing deploymentStationRing(int k) {
    const float kf = static_cast<float>(k);
    return {0.36f + 0.12f * kf, 0.1f + 0.035f * kf, k == 0 ? 2.4f : 1.3f, 0.32f - 0.07f * kf,
            (k % 2 != 0) ? 0.8f : -0.55f};
}

// One ring is 36 vertices, 10 degrees apart, and j = 36 lands on j = 0 again, which closes the
// loop. At time 0, ring 1 with j = 9 has turned 90 degrees and gives about (0, 0.135, 0.48). The
// point is relative to the station's centre, so the caller has to place it.
RoomPoint deploymentStationRingVertex(int k, int j, float time) {
    const StationRing ring = deploymentStationRing(k);
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / 36.0f + ring.spin * time;
    return {ring.radius * std::cos(a), ring.y, ring.radius * std::sin(a)};
}

// A point that circles and climbs, worked out from j and the clock with no stored state. It
// expects j and time not to be negative, since % and fmod keep the sign of their left operand and
// would push the radius and height out of range. alpha is written on every call.
RoomPoint deploymentStationPoint(int j, float time, float& alpha) {
    // Seven radii from 0.24 to 0.66, then again from the start at j = 7. The turning speed below
    // has five steps, so a pairing of radius and speed comes back only after 35 points.
    const float rho = 0.24f + 0.42f * static_cast<float>(j % 7) / 6.0f;
    const float phi = (1.15f + 0.07f * static_cast<float>(j % 5)) * time + 0.91f * static_cast<float>(j);
    // Climbs from 0.12 to just under 1.04, then drops back to the bottom. The 0.173 per point
    // staggers the heights: at time 0, point 6 has fmod(1.038, 0.92) = 0.118 and sits at 0.238.
    const float y = 0.12f + std::fmod(0.38f * time + 0.173f * static_cast<float>(j), 0.92f);
    // Swings between 0.08 and 0.76, so a point dims but never vanishes. The pulse depends on j and
    // time, not on the height.
    alpha = 0.42f + 0.34f * std::sin(5.0f * time + static_cast<float>(j));
    return {rho * std::cos(phi), y, rho * std::sin(phi)};
}

// Crosses stand 60 degrees apart, so six of them, j from 0 to 5, fill the circle of radius 0.62.
// The whole circle turns slowly together, while each cross bobs between 0.16 and 0.36 in its own
// phase.
RoomPoint deploymentStationCross(int j, float time) {
    const float theta = std::numbers::pi_v<float> * static_cast<float>(j) / 3.0f + 0.24f * time;
    const float y = 0.26f + 0.1f * std::sin(2.8f * time + static_cast<float>(j));
    return {0.62f * std::cos(theta), y, 0.62f * std::sin(theta)};
}

int safeRoomLevelClamped(int level) { return std::clamp(level, 0, 3); }

// Levels 0 to 3 give 20, 28, 36 and 44. Levels outside that range are clamped first, so -1 gives
// 20 and 9 gives 44.
int safeRoomWidth(int level) { return 20 + 8 * safeRoomLevelClamped(level); }

// The first match wins. The three rectangular zones do not overlap, but they must be tested before
// the scattered patterns, or the patterns would punch holes in them: (1, 3) is 5 although 1 + 2 *
// 3 is a multiple of 7. The third zone has no upper x, so it reaches as far as a widened room
// does.
int safeRoomFloorTile(int x, int z) {
    if (z >= 1 && z <= 3 && x >= 1 && x <= 6) return 5;
    if (z >= 6 && z <= 8 && x >= 6 && x <= 11) return 4;
    if (z >= 5 && z <= 8 && x >= 15) return 6;
    // Tested before the next pattern, so a tile that fits both, such as (0, 0), is 1. The next one
    // can only match where z is a multiple of 3, and then on every third x: (9, 0) gives 2.
    if ((x + 2 * z) % 7 == 0) return 1;
    if ((3 * x + z) % 9 == 0) return 2;
    return 0;
}

// True while the player is less than 2.05 from the panel on the floor plane; height plays no part.
// The squared distance is compared with 2.05 squared, 4.2025, which saves a square root. Offsets
// of 1.2 and 1.6 give 4.0 and true, 1.5 and 1.5 give 4.5 and false.
bool safeRoomPanelSeeThrough(float px, float pz, float playerX, float playerZ) {
    const float dx = playerX - px;
    const float dz = playerZ - pz;
    return dx * dx + dz * dz < 4.2025f;
}

// Tile 9 at x = 1, 7, 13 and so on, tile 8 elsewhere. A negative x has no positive remainder and
// so gives 8.
int safeRoomPosterTile(int x) { return x % 6 == 1 ? 9 : 8; }

// Keeps x in 1 to 19, y in 0.2 to 1.45 and z in 1 to 10 for j and time from 0 up, whatever the
// room's level. Only x and z drift with time; the height is fixed by j. At time 0, mote 7 has
// fmod(19.81, 18) = 1.81 and so x = 2.81.
RoomPoint safeRoomDustMote(int j, float time) {
    const float jf = static_cast<float>(j);
    return {1.0f + std::fmod(2.83f * jf + 0.03f * time, 18.0f), 0.2f + std::fmod(0.37f * jf, 1.25f),
            1.0f + std::fmod(1.91f * jf + 0.018f * time, 9.0f)};
}

// A leaning line from near the pad's floor up to 1.56. The 0.698 radians between beams is about 40
// degrees, so nine of them start evenly around the pad; each turns slightly faster than the one
// before, and they drift apart. The foot's radius cycles through four steps from 0.08 to 0.27.
PadBeam padBeam(int k, float time) {
    const float kf = static_cast<float>(k);
    const float a = (1.8f + 0.07f * kf) * time + 0.698f * kf;
    const float r = 0.08f + 0.19f * static_cast<float>(k % 4) / 3.0f;
    PadBeam beam;
    beam.foot = {PAD_X + r * std::cos(a), 0.22f, PAD_Z + r * std::sin(a)};
    // x is taken afresh from the pad's centre, at 0.45 of the foot's radius and 0.7 radians ahead,
    // but z is an offset from the foot of at most about 0.08. It reads beam.foot.z, so the foot
    // must be set first.
    beam.top = {PAD_X + 0.45f * r * std::cos(a + 0.7f), 1.56f,
                beam.foot.z + 0.12f * (std::sin(a + 0.7f) - std::sin(a))};
    beam.width = k <= 2 ? 3.0f : 1.4f;
    return beam;
}

// One rising spark, computed without stored state. u is its progress from 0 to just under 1 and
// drives height, radius and alpha together. At time 0, mote 1 has u = 0.173, so it is at height
// 0.463 with alpha about 0.397 and size 0.036. size and alpha are written on every call.
RoomPoint padMote(int i, float time, float& size, float& alpha) {
    const float fi = static_cast<float>(i);
    const float u = std::fmod((0.28f + 0.004f * static_cast<float>(i % 11)) * time + 1.173f * fi, 1.0f);
    const float a = (0.72f + 0.05f * static_cast<float>(i % 5)) * time + 1.173f * fi;
    // Only the part that depends on i shrinks, by up to 28 percent as the mote rises; the first
    // 0.08 stays. With i % 9 = 8 the radius goes from 0.72 to about 0.54, and with 0 it holds at
    // 0.08.
    const float radius = 0.08f + 0.08f * static_cast<float>(i % 9) * (1.0f - 0.28f * u);
    size = 0.018f * static_cast<float>(1 + i % 3);
    // Reaches zero just as u wraps, which hides the jump from the top, 1.72, back to 0.2.
    alpha = 0.48f * (1.0f - u);
    return {PAD_X + radius * std::cos(a), 0.2f + 1.52f * u, PAD_Z + radius * std::sin(a)};
}

// Points along a flickering arc from pylon b to the pad's centre, a quarter of the way for each j,
// so j runs from 0 to 4. Height follows a half sine: 0.7 at both ends and 0.9 at j = 2. A larger j
// would run on past the centre.
RoomPoint padArcPoint(int b, int j, float time) {
    // The clamp protects only the table lookup. The flicker below uses b as given, so b = 5 starts
    // at pylon 3 but flickers in a phase of its own.
    const auto& pylon = PAD_PYLONS[static_cast<std::size_t>(std::clamp(b, 0, 3))];
    const float px = pylon[0];
    const float pz = pylon[1];
    // The first point skips the flicker, so the arc stays fixed to its pylon while the rest, the
    // far end included, shifts by up to 0.07 in x and the opposite way in z.
    if (j <= 0) return {px, 0.7f, pz};
    const float jf = static_cast<float>(j);
    const float s = std::sin(21.0f * time + 4.2f * static_cast<float>(b) + 2.6f * jf);
    return {px + 0.25f * jf * (PAD_X - px) + 0.07f * s, 0.7f + 0.2f * std::sin(0.25f * std::numbers::pi_v<float> * jf),
            pz + 0.25f * jf * (PAD_Z - pz) - 0.07f * s};
}

}  // namespace vn
