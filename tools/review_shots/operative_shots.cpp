// Review shots of the operative and the held weapons: line-ups of figures, skins and weapons and
// both interface previews.
#include <SDL3/SDL_opengl.h>

#include <filesystem>
#include <string>

#include "shot_fixture.h"
#include "reference_scene.h"
#include "render/render_camera.h"

namespace vn {
namespace {

// Draws operatives and held weapons in fixed-function OpenGL line-ups and saves each picture as a
// PNG. The line-up tests call studio() first, since it clears the buffers and sets the camera,
// depth, blend and light state that their draws rely on; saveBack() has to run before the next
// studio() wipes the picture. The preview test sets its own state instead, and the last test hands
// a whole scene frame to shotScene().
class OperativeShots : public test::ShotTest {
protected:
    // A lit studio: perspective camera at eye looking at center, one key light from the front left.
    void studio(V3 eye, V3 center, float fovTop) {
        glViewport(0, 0, w, h);
        glClearColor(0.05f, 0.06f, 0.07f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const float aspect = static_cast<float>(w) / static_cast<float>(h);
        // fovTop is the half height of the view at the near plane, 0.1 away, so 0.05 gives a slope
        // of 0.5, about 53 degrees from top to bottom. Scaling the sides by the aspect keeps
        // figures undistorted at any window shape.
        glFrustum(-fovTop * aspect, fovTop * aspect, -fovTop, fovTop, 0.1, 80.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const auto m = lookAtMatrix(eye, center);
        glMultMatrixf(m.data());
        // Multiplied in last, so it reaches the vertices first: the eye moves to the origin before
        // the look-at matrix acts.
        glTranslatef(-eye.x, -eye.y, -eye.z);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_LIGHTING);
        glEnable(GL_COLOR_MATERIAL);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_NORMALIZE);
        glEnable(GL_LIGHT0);
        const float pos[4] = {-0.4f, 0.8f, 0.6f, 0.0f};
        const float diffuse[4] = {0.85f, 0.85f, 0.82f, 1.0f};
        const float ambient[4] = {0.35f, 0.36f, 0.4f, 1.0f};
        // GL transforms the position by the current modelview matrix, so this must follow the
        // camera setup to keep the light fixed in the world. The zero w makes it a direction,
        // which the translation does not affect.
        glLightfv(GL_LIGHT0, GL_POSITION, pos);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
        glDisable(GL_CULL_FACE);
    }
};

TEST_F(OperativeShots, OperativeSkinsAndPoses) {
    studio({4.2f, 2.6f, 7.5f}, {4.2f, 0.9f, 0.0f}, 0.05f);
    const int skins[8] = {0, 101, 102, 201, 203, 205, 212, 901};
    for (int i = 0; i < 8; ++i) {
        r.drawShadow(1.2f * i, 0.0f, 0.27f, 0.48f);
        r.drawOperator3D(1.2f * i, 0.0f, 0.0f, 1.0f, false, 0, 0.2f + 0.1f * i, 0.4f, 0.8f - 0.08f * i, 0.9f, 0.7f, 0.3f,
                         0.82f, false, 0.0f, skins[i], 11, i % 12, 7, 11, 11, (i + 3) % 12, 11, 7);
    }
    saveBack("operative_skins_front.png");

    // Same row and same skins from the other side of z = 0, so the order is mirrored: skins[0] now
    // stands at the right edge.
    studio({4.2f, 2.6f, -7.5f}, {4.2f, 0.9f, 0.0f}, 0.05f);
    for (int i = 0; i < 8; ++i) {
        r.drawOperator3D(1.2f * i, 0.0f, 0.0f, 1.0f, false, 0, 0.3f, 0.5f, 0.6f, 0.9f, 0.9f, 0.9f, 0.82f, false, 0.0f,
                         skins[i], 2, 3, 7, 5, 6, 7, 8, 9);
    }
    saveBack("operative_skins_back.png");

    studio({6.0f, 2.2f, 0.0f}, {0.0f, 0.8f, 0.0f}, 0.05f);
    for (int i = 0; i < 8; ++i) {
        // The last three figures take the melee pose, with 0.25, 0.5 and 0.75 from 0.25 * (i - 4).
        const bool melee = i >= 5;
        r.drawOperator3D(0.0f, -3.0f + 0.9f * i, 0.0f, 1.0f, !melee, i * 2, 0.5f, 0.5f, 0.5f, 0.8f, 0.8f, 0.2f, 0.82f,
                         melee, 0.25f * (i - 4), 0, 11, 6, 7, 11, 11, 0, 11, 7);
    }
    saveBack("operative_poses_side.png");
}

// The fixed scene time and the aim along +z give each weapon the same moment and heading, so
// pictures compare from run to run.
Scene3DGLFrame weaponFrame(float x, float z) {
    Scene3DGLFrame f;
    f.playerX = x;
    f.playerZ = z;
    f.aimX = 0.0f;
    f.aimZ = 1.0f;
    f.sceneTime = 1.3f;
    return f;
}

TEST_F(OperativeShots, HeldWeapons) {
    studio({4.0f, 3.2f, 5.5f}, {4.0f, 0.8f, 0.5f}, 0.05f);
    for (int slot = 0; slot < 3; ++slot) {
        for (int tier = 0; tier < 4; ++tier) {
            Scene3DGLFrame f = weaponFrame(2.6f * tier + 0.4f, -1.6f + 1.7f * slot);
            f.weaponSlot = slot;
            // Entry 0 is skipped: weaponSlot 2 reads its tier from slotWeapons[3].
            f.slotWeapons[1 + slot] = tier;
            r.drawOperatorWeapon3D(f);
        }
    }
    saveBack("weapons_slots_tiers.png");

    studio({4.0f, 3.2f, 5.5f}, {4.0f, 0.8f, 0.5f}, 0.05f);
    const int skins[16] = {301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 901, 321, 322, 5};
    for (int i = 0; i < 16; ++i) {
        // Five to a row: i = 12 lands in column 2, row 2, at x 3.8 and z 1.2, and the sixteenth
        // skin stands alone in a fourth row.
        Scene3DGLFrame f = weaponFrame(1.9f * (i % 5), -1.8f + 1.5f * (i / 5));
        f.weaponSlot = 1;
        f.weaponSkinId = skins[i];
        r.drawOperatorWeapon3D(f);
    }
    saveBack("weapons_skins.png");

    studio({3.0f, 3.0f, 5.0f}, {3.0f, 0.8f, 0.5f}, 0.05f);
    for (int kind = 0; kind < 3; ++kind) {
        Scene3DGLFrame f = weaponFrame(2.0f * kind + 1.0f, 0.0f);
        f.specialEquipped = true;
        f.specialKind = kind;
        r.drawOperatorWeapon3D(f);
    }
    Scene3DGLFrame shot = weaponFrame(4.2f, 1.8f);
    shot.weaponSlot = 2;
    shot.weaponKick = 0.05f;
    // Muzzle points are world positions, so they repeat the figure's own x and z plus an offset;
    // moving the figure means moving these too.
    shot.muzzleX = 4.2f - 0.23f;
    shot.muzzleY = 0.7f;
    shot.muzzleZ = 1.8f + 1.0f;
    r.drawOperatorWeapon3D(shot);
    Scene3DGLFrame beam = weaponFrame(1.0f, 1.8f);
    beam.specialEquipped = true;
    beam.specialKind = 1;
    beam.beamActive = true;
    beam.muzzleX = 0.77f;
    beam.muzzleY = 0.7f;
    beam.muzzleZ = 2.6f;
    beam.beamTargetX = 0.5f;
    beam.beamTargetZ = 5.0f;
    r.drawWeapon(beam);
    saveBack("weapons_specials_firing.png");
}

TEST_F(OperativeShots, Previews) {
    glViewport(0, 0, w, h);
    glClearColor(0.1f, 0.12f, 0.14f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    r.drawOperatorPreview3D(20, 20, 190, 150, w, h, 0.7f, 0.3f, 0.5f, 0.7f, 0.9f, 0.7f, 0.2f, 212, 11, 6, 7, 11, 11,
                            0, 11, 7, 306);
    r.drawOperatorPreview3D(220, 20, 190, 150, w, h, 5.2f, 0.8f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0, 2, 3, 4, 5, 6, 7, 8,
                            9, 312);
    // studio() is not called in this test, so depth and lighting are switched on here for the
    // weapon previews.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHT0);
    // Clears depth only: the panels already drawn keep their colours, and their depth cannot hide
    // the next preview.
    glClear(GL_DEPTH_BUFFER_BIT);
    r.drawWeaponSkinPreview3D(420, 20, 200, 150, w, h, 1.0f, 305, 1);
    glClear(GL_DEPTH_BUFFER_BIT);
    r.drawWeaponSkinPreview3D(20, 190, 190, 150, w, h, 2.0f, 901, 0);
    glClear(GL_DEPTH_BUFFER_BIT);
    r.drawWeaponSkinPreview3D(220, 190, 190, 150, w, h, 3.0f, 307, 2);
    glClear(GL_DEPTH_BUFFER_BIT);
    r.drawWeaponSkinPreview3D(420, 190, 200, 150, w, h, 4.0f, 312, 1);
    saveBack("previews.png");
}

TEST_F(OperativeShots, PlayerInTheFacility) {
    Scene3DGLFrame f = test::referenceFacilityFrame();
    f.operativeName = "ADA";
    f.operativeTitle = "WARDEN BREAKER OF THE OUTER RINGS";
    f.playerLevel = 7;
    f.playerSkinId = 205;
    f.weaponSkinId = 310;
    // Entry 2 belongs to weaponSlot 1, by the same shift as in the tier line-up.
    f.slotWeapons[2] = 3;
    shotScene(f, "player_facility_pass.png");
}

}  // namespace
}  // namespace vn
