// Review shots of the enemy models: close-up line-ups of both model sets in several poses and the
// full frame pass with enemies around the player.
#include <SDL3/SDL_opengl.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "shot_fixture.h"
#include "reference_scene.h"

namespace vn {
namespace {

using ModelFn = void (Renderer3DGL::*)(const Actor3DGL&, float) const;

// Two ways to a picture share this fixture: closeUp sets up the fixed-function GL state by hand
// and lineUp draws single models into it, while the frame pass test hands a whole scene frame to
// shotScene. lineUp sets no camera or light of its own, so closeUp has to run before it.
class EnemyShots : public test::ShotTest {
protected:
    // A lit close-up camera looking down at a row of figures along x.
    void closeUp(float eyeHeight, float eyeDistance) {
        glViewport(0, 0, w, h);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const double aspect = static_cast<double>(w) / static_cast<double>(h);
        glFrustum(-0.1 * aspect, 0.1 * aspect, -0.1, 0.1, 0.2, 60.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Tilts the view so that its axis meets the row's centre 0.8 above the ground: eye height
        // 3.0 at distance 7.6 gives atan2(2.2, 7.6), about 16 degrees down.
        const float pitch = std::atan2(eyeHeight - 0.8f, eyeDistance) * 180.0f / 3.14159265f;
        glRotatef(pitch, 1.0f, 0.0f, 0.0f);
        glTranslatef(0.0f, -eyeHeight, -eyeDistance);
        glClearColor(0.05f, 0.06f, 0.07f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_FOG);
        glEnable(GL_LIGHTING);
        glEnable(GL_COLOR_MATERIAL);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        // Keeps normals at unit length when a model scales the matrix; otherwise its lighting
        // would change with its size.
        glEnable(GL_NORMALIZE);
        // Lights left on by an earlier pass would add to this one, so all eight that GL guarantees
        // go off first.
        for (int i = 0; i < 8; ++i) glDisable(GL_LIGHT0 + static_cast<GLenum>(i));
        glEnable(GL_LIGHT0);
        const GLfloat dir[4] = {0.4f, 1.0f, 0.8f, 0.0f};
        const GLfloat amb[4] = {0.35f, 0.35f, 0.38f, 1.0f};
        const GLfloat dif[4] = {0.85f, 0.85f, 0.8f, 1.0f};
        // GL transforms the position by the current modelview matrix, so this must follow the
        // camera setup to stay fixed to the scene. The fourth component 0 makes it a direction,
        // which the camera's distance does not affect.
        glLightfv(GL_LIGHT0, GL_POSITION, dir);
        glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
        // The ground under the row.
        r.drawBoxAt(0.0f, -0.05f, 0.0f, 14.0f, 4.0f, 0.05f, 0.16f, 0.17f, 0.18f);
    }
    // Centres the row on x = 0 and gives each model its own copy of proto, so only x differs.
    // Eight models at spacing 1.45 run from -5.075 to 5.075.
    void lineUp(const std::vector<ModelFn>& models, const Actor3DGL& proto, float time, float spacing) {
        const float start = -0.5f * spacing * static_cast<float>(models.size() - 1);
        for (std::size_t i = 0; i < models.size(); ++i) {
            Actor3DGL a = proto;
            a.x = start + spacing * static_cast<float>(i);
            r.drawShadow(a.x, a.z, 0.4f, 0.5f);
            (r.*models[i])(a, time);
        }
    }
};

// Both lists keep the same order of counterparts, so a column shows the same kind of enemy in
// either set's picture.
const std::vector<ModelFn> FACILITY = {&Renderer3DGL::drawInfested3D, &Renderer3DGL::drawRunner3D,
                                       &Renderer3DGL::drawSpitter3D,  &Renderer3DGL::drawStalker3D,
                                       &Renderer3DGL::drawBrute3D,    &Renderer3DGL::drawCrawler3D,
                                       &Renderer3DGL::drawCrawlerNest3D, &Renderer3DGL::drawWarden3D};
const std::vector<ModelFn> LUNAR = {&Renderer3DGL::drawLunarHusk3D,    &Renderer3DGL::drawLunarRunner3D,
                                    &Renderer3DGL::drawLunarSpitter3D, &Renderer3DGL::drawLunarStalker3D,
                                    &Renderer3DGL::drawLunarBrute3D,   &Renderer3DGL::drawLunarCrawler3D,
                                    &Renderer3DGL::drawLunarHive3D,    &Renderer3DGL::drawLunarSentinel3D};

// The close-up eye sits on the +z side, so +z faces it; the small x part turns the figure about 19
// degrees. The direction is not of unit length.
Actor3DGL facingCamera() {
    Actor3DGL a;
    a.dirX = 0.35f;
    a.dirZ = 1.0f;
    a.partIntact = {1, 1, 1};
    a.extra.bossPhase = 1;
    return a;
}

TEST_F(EnemyShots, LineUps) {
    struct Pose {
        const char* name;
        Actor3DGL actor;
        float time;
    };
    std::vector<Pose> poses;
    poses.push_back({"standing", facingCamera(), 0.4f});
    Actor3DGL walking = facingCamera();
    walking.stance = 1;
    poses.push_back({"walking", walking, 0.55f});
    // Copied from walking, so the stride stays under the strike.
    Actor3DGL striking = walking;
    striking.attackKind = 10;
    striking.attackPhase = 0.45f;
    // Replaces the whole of extra, including the bossPhase that facingCamera set.
    striking.extra = {3, 0.0f, 1.0f};
    poses.push_back({"striking_phase3", striking, 0.7f});
    // Starts again from facingCamera, so neither the stride nor the strike carries over.
    Actor3DGL hurt = facingCamera();
    hurt.hitFlash = 0.1f;
    hurt.variant = 0b10110;
    hurt.partIntact = {0, 0, 0};
    hurt.extra = {3, 0.0f, 1.0f};
    hurt.glow = 0.4f;
    poses.push_back({"hit_maimed_broken", hurt, 0.9f});

    // Four poses in two sets give eight pictures. closeUp runs before each row because it also
    // clears the buffer; without it the second set would be drawn over the first.
    for (const Pose& p : poses) {
        closeUp(3.0f, 7.6f);
        lineUp(FACILITY, p.actor, p.time, 1.45f);
        saveBack(std::string("enemies_facility_") + p.name + ".png");
        closeUp(3.0f, 7.6f);
        lineUp(LUNAR, p.actor, p.time, 1.45f);
        saveBack(std::string("enemies_lunar_") + p.name + ".png");
    }
    // The two bosses close up.
    Actor3DGL boss = facingCamera();
    boss.scale = 1.18f;
    boss.extra.bossPhase = 3;
    closeUp(2.6f, 4.2f);
    // Two models at spacing 2.4 stand at x = -1.2 and 1.2, which leaves room for the nearer
    // camera.
    lineUp({&Renderer3DGL::drawWarden3D, &Renderer3DGL::drawLunarSentinel3D}, boss, 1.1f, 2.4f);
    saveBack("enemies_bosses.png");
}

TEST_F(EnemyShots, FramePassWithEnemiesAroundThePlayer) {
    for (bool lunar : {false, true}) {
        Scene3DGLFrame f = lunar ? test::referenceLunarFrame(false) : test::referenceFacilityFrame();
        // Drops the reference scene's own actors, so the picture holds just those placed below.
        f.actors.clear();
        for (int kind = 0; kind < 8; ++kind) {
            Actor3DGL a = facingCamera();
            a.kind = kind;
            // Four columns 1.8 apart in two rows: kind 5 lands in column 1 of the second row, at x
            // - 1.2 and z - 0.6 from the player.
            a.x = f.playerX - 3.0f + 0.9f * static_cast<float>(kind % 4) * 2.0f;
            a.z = f.playerZ - 2.2f + (kind < 4 ? 0.0f : 1.6f);
            a.stance = static_cast<std::uint8_t>(kind % 2);
            // Overrides facingCamera's direction with the offset to the player, for kind 5 (1.2,
            // 0.6); its length varies with the distance.
            a.dirX = f.playerX - a.x;
            a.dirZ = f.playerZ - a.z;
            f.actors.push_back(a);
        }
        Actor3DGL dying = facingCamera();
        dying.x = f.playerX + 2.0f;
        dying.z = f.playerZ + 1.0f;
        dying.variantFlag = 1;
        dying.state.deathProgress = 0.12f;
        f.actors.push_back(dying);
        // Built from a plain Actor3DGL rather than facingCamera, so the part and boss phase fields
        // keep their defaults.
        Actor3DGL visitor;
        visitor.category = 1;
        visitor.x = f.playerX - 1.5f;
        visitor.z = f.playerZ + 0.8f;
        visitor.dirZ = 1.0f;
        visitor.dirX = 0.2f;
        visitor.name = "VISITOR";
        visitor.title = "FIRST CONTACT";
        visitor.level = 9;
        visitor.spriteState.weaponSkinId = 305;
        visitor.spriteState.weaponSlot = 1;
        visitor.spriteState.weaponRarity = 3;
        f.actors.push_back(visitor);
        shotScene(f, lunar ? "enemies_pass_lunar.png" : "enemies_pass_facility.png");
    }
}

}  // namespace
}  // namespace vn
