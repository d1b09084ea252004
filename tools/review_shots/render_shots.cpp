// Review shots of the reference scenes.
#include <filesystem>
#include <string>

#include "shot_fixture.h"
#include "reference_scene.h"

namespace vn {
namespace {

using RenderShots = test::ShotTest;

TEST_F(RenderShots, FacilityRoom) {
    const Scene3DGLFrame f = test::referenceFacilityFrame();
    test::composeReferenceFacility(r, f, w, h);
    saveBack("facility_room.png");

    Scene3DGLFrame zoomed = f;
    zoomed.zoomActive = true;
    zoomed.zoomAmount = 1.0f;
    zoomed.meleeSwinging = true;
    zoomed.meleeProgress = 0.5f;
    zoomed.meleeKind = 11;
    test::composeReferenceFacility(r, zoomed, w, h);
    saveBack("facility_zoom_melee.png");

    // The real frame pass: floor, decals, lights, shadows, shots and laser through the pass table.
    shotScene(f, "facility_render_pass.png");
}

TEST_F(RenderShots, LunarRoom) {
    test::composeReferenceLunar(r, test::referenceLunarFrame(false), w, h);
    saveBack("lunar_room.png");
    test::composeReferenceLunar(r, test::referenceLunarFrame(true), w, h);
    saveBack("lunar_room_fog_flag.png");
}

TEST_F(RenderShots, SafeRoom) {
    test::composeReferenceSafeRoom(r, test::referenceSafeRoomFrame(), w, h);
    saveBack("safe_room.png");
}

}  // namespace
}  // namespace vn
