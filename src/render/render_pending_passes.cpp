// World passes and models whose drawing comes with later work on the 3D world. Each keeps its
// final signature so the frame passes already call it in place; until built they draw nothing
// and change no GL state.
#include "render/renderer3d_gl.h"

namespace vn {

}  // namespace vn
