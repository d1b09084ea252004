// A control's or a layout's box checked corner by corner.
#pragma once

#include <gtest/gtest.h>

#include "core/canvas_rect.h"

namespace vn::test {

inline void expectBox(const CanvasRect& got, const CanvasRect& want) {
    EXPECT_FLOAT_EQ(got.x0, want.x0);
    EXPECT_FLOAT_EQ(got.y0, want.y0);
    EXPECT_FLOAT_EQ(got.x1, want.x1);
    EXPECT_FLOAT_EQ(got.y1, want.y1);
}

}  // namespace vn::test
