// The enemy models and the actor pass under a real context: every model and the pass leave the
// GL state as they found it, and pictures that must not change (ignored fields, zero facing,
// the world's model set) or must change (destroyed sentinel parts, the dying fall) do so.
#include <SDL3/SDL_opengl.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "gl_state_check.h"
#include "render/renderer3d_gl.h"
#include "renderer_gl_fixture.h"

namespace vn {
namespace {

using ModelFn = void (Renderer3DGL::*)(const Actor3DGL&, float) const;

// Couples a member function pointer with a label for failure messages, so one loop can run the
// same check on many models. The lunar flag lets a test pick out the models that must ignore
// missing parts.
struct NamedModel {
    const char* name;
    ModelFn draw;
    bool lunar;
};

// The state, zero-facing and lunar missing-part tests loop over this table, so a model left out of
// it escapes them without a failure.
const std::vector<NamedModel> MODELS = {
    {"drawInfested3D", &Renderer3DGL::drawInfested3D, false},
    {"drawRunner3D", &Renderer3DGL::drawRunner3D, false},
    {"drawSpitter3D", &Renderer3DGL::drawSpitter3D, false},
    {"drawStalker3D", &Renderer3DGL::drawStalker3D, false},
    {"drawBrute3D", &Renderer3DGL::drawBrute3D, false},
    {"drawCrawler3D", &Renderer3DGL::drawCrawler3D, false},
    {"drawCrawlerNest3D", &Renderer3DGL::drawCrawlerNest3D, false},
    {"drawWarden3D", &Renderer3DGL::drawWarden3D, false},
    {"drawLunarHusk3D", &Renderer3DGL::drawLunarHusk3D, true},
    {"drawLunarRunner3D", &Renderer3DGL::drawLunarRunner3D, true},
    {"drawLunarSpitter3D", &Renderer3DGL::drawLunarSpitter3D, true},
    {"drawLunarStalker3D", &Renderer3DGL::drawLunarStalker3D, true},
    {"drawLunarBrute3D", &Renderer3DGL::drawLunarBrute3D, true},
    {"drawLunarCrawler3D", &Renderer3DGL::drawLunarCrawler3D, true},
    {"drawLunarHive3D", &Renderer3DGL::drawLunarHive3D, true},
    {"drawLunarSentinel3D", &Renderer3DGL::drawLunarSentinel3D, true},
};

// A standing enemy that still lights one glow on every model.
Actor3DGL idleActor() {
    Actor3DGL a;
    a.dirX = 0.0f;
    a.dirZ = 1.0f;
    a.extra.stateC = 1.0f;
    a.partIntact = {1, 1, 1};
    return a;
}

// A walking, striking, hit, maimed boss-phase enemy: every optional branch at once.
Actor3DGL busyActor() {
    // Starting from the idle actor keeps its glow setting; the lines below then replace the
    // facing, the intact parts and the rest.
    Actor3DGL a = idleActor();
    a.x = 0.3f;
    a.z = -0.2f;
    a.dirX = 0.6f;
    a.dirZ = -0.8f;
    a.stance = 1;
    a.attackKind = 9;
    // On the phased attack curve 0.43 gives 0.9, in the middle of the strike, so the attack
    // visibly bends the model.
    a.attackPhase = 0.43f;
    a.attackTimer = 0.2f;
    a.hitFlash = 0.1f;
    // 31 sets all five low bits; the missing-part tests below use the same value for a maimed
    // figure.
    a.variant = 31;
    // At or above 1.15 the warden is in its highest size tier.
    a.scale = 1.16f;
    a.glow = 0.5f;
    a.extra = {3, 0.5f, 1.0f};
    a.partIntact = {0, 0, 0};
    return a;
}

// Turns a draw call into a pixel buffer that tests compare byte for byte. Each picture runs
// view(), then the draw, then grab(), so two pictures can differ only through what was drawn,
// provided view() resets whatever state an earlier draw may have changed. The renderer and the
// picture size come from the base fixture.
class EnemyModels : public test::RendererGlTest {
protected:
    // A tilted orthographic view of the ground square around the origin, unlit, cleared black.
    void view() {
        glViewport(0, 0, pw, ph);
        glMatrixMode(GL_PROJECTION);
        // glOrtho and glRotatef multiply the current matrix, so without the two identity loads
        // each new picture would stack its view on the last one.
        glLoadIdentity();
        glOrtho(-2.0, 2.0, -0.6, 2.9, -10.0, 10.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(25.0f, 1.0f, 0.0f, 0.0f);
        glDisable(GL_LIGHTING);
        glDisable(GL_FOG);
        glEnable(GL_DEPTH_TEST);
        // glClear obeys the depth mask. If an earlier draw had left it off, the old depth values
        // would survive the clear and hide parts of the next picture.
        glDepthMask(GL_TRUE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    std::vector<unsigned char> picture(const std::function<void()>& draw) {
        view();
        draw();
        return grab();
    }
    // The time is fixed by default, so animation cannot make two pictures differ; only the actor
    // and the model can.
    std::vector<unsigned char> modelPicture(ModelFn model, const Actor3DGL& actor, float time = 1.3f) {
        return picture([&] { (r.*model)(actor, time); });
    }
    static int litPixels(const std::vector<unsigned char>& px) {
        int n = 0;
        // Pixels are four bytes wide and the alpha byte is skipped, because the clear colour has
        // alpha 1 and would make the empty background count as lit.
        for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
            // The sum must pass 12, so near-black such as (4, 4, 4) is still background while (5,
            // 4, 4) counts.
            if (px[i] + px[i + 1] + px[i + 2] > 12) ++n;
        }
        return n;
    }
};

// The idle and the busy actor take different optional branches, so a state change that is undone
// on just one of those paths is still caught.
TEST_F(EnemyModels, EveryModelLeavesTheGlStateAsFound) {
    const std::pair<const char*, Actor3DGL> actors[] = {{"idle", idleActor()}, {"busy", busyActor()}};
    for (const NamedModel& m : MODELS) {
        for (const auto& [label, named] : actors) {
            const Actor3DGL& actor = named;  // clang 14 lambdas cannot capture a structured binding
            // A model ends with boxes, which leave texturing off, and blends normally.
            test::expectGlStateFromEveryEntry(r, {.name = std::string(m.name) + " " + label,
                                                  .draw = [&](Renderer3DGL& g) { (g.*m.draw)(actor, 2.7f); },
                                                  .texture = test::Leaves::Off,
                                                  .blend = test::Blend::Normal});
        }
    }
}

// Builds one frame that mixes enemies, a dying one, one without a facing, and operatives, so state
// leaked by one actor can also disturb those drawn after it.
Scene3DGLFrame crowdedFrame(std::uint8_t worldKind) {
    Scene3DGLFrame f;
    f.worldKind = worldKind;
    f.sceneTime = 3.25f;
    // Kinds 8 and 9 have no model, as a later test shows, and are included because skipping an
    // actor must leave the GL state alone too.
    for (int kind = 0; kind <= 9; ++kind) {
        Actor3DGL a = busyActor();
        a.kind = kind;
        a.x = static_cast<float>(kind) * 0.4f - 1.6f;
        a.attackKind = kind + 1;  // every attack style once
        a.pose = {0.1f, 1.0f, 0.0f};
        // Cycles through 0, 1 and 2, so the stagger is present in some actors and absent in
        // others.
        a.state.missingLegs = kind % 3;
        a.state.stateB = 1.0f;
        f.actors.push_back(a);
    }
    Actor3DGL dying = busyActor();
    dying.kind = 7;
    dying.variantFlag = 1;
    // At 0.2 the body has shrunk to 1 - 0.2 / 0.34, about 0.41, so it is still drawn while it
    // falls.
    dying.state.deathProgress = 0.2f;
    dying.state.stateA = 1;
    f.actors.push_back(dying);
    // A zero facing combined with an attack in progress: the pose needs axes that the direction
    // alone cannot supply.
    Actor3DGL faceless = idleActor();
    faceless.kind = 2;
    faceless.dirX = 0.0f;
    faceless.dirZ = 0.0f;
    faceless.attackKind = 4;
    faceless.attackPhase = 0.4f;
    f.actors.push_back(faceless);
    // The three operatives cover a blank name without a weapon skin, a muzzle flash, and a title,
    // with the stance alternating 0, 1, 0.
    for (int i = 0; i < 3; ++i) {
        Actor3DGL op;
        op.category = 1;
        op.x = 0.5f * static_cast<float>(i);
        op.z = 1.0f;
        op.stance = static_cast<std::uint8_t>(i % 2);
        op.name = i == 0 ? "" : "VISITOR";
        op.title = i == 2 ? "WARDEN BREAKER" : "";
        op.level = 12;
        op.spriteState.weaponSkinId = i == 0 ? 0 : 305;
        op.spriteState.weaponSlot = i;
        op.spriteState.weaponRarity = i + 1;
        op.spriteState.muzzleFlash = i == 1 ? 0.5f : 0.0f;
        f.actors.push_back(op);
    }
    return f;
}

TEST_F(EnemyModels, ActorPassLeavesTheGlStateAsFoundInEveryWorld) {
    for (std::uint8_t world : {WORLD_KIND_FACILITY, WORLD_KIND_SAFE_ROOM, WORLD_KIND_LUNAR}) {
        // The frame lives outside the lambda, which holds it by reference, so it must outlast the
        // whole state check.
        const Scene3DGLFrame f = crowdedFrame(world);
        // The pass puts back what it found.
        test::expectGlStateFromEveryEntry(
            r, {"drawActors world " + std::to_string(world), [&](Renderer3DGL& g) { g.drawActors(f); }});
    }
}

TEST_F(EnemyModels, KindsAboveSevenDrawNothingNotEvenAShadow) {
    // The reference is the view with nothing drawn. Comparing whole pictures also catches a faint
    // shadow that a lit-pixel count would miss.
    const auto empty = picture([] {});
    for (std::uint8_t world : {WORLD_KIND_FACILITY, WORLD_KIND_LUNAR}) {
        Scene3DGLFrame f;
        f.worldKind = world;
        for (int kind : {8, 9, 40, -1}) {
            Actor3DGL a = busyActor();
            a.kind = kind;
            f.actors.push_back(a);
        }
        // The cast makes the message show a number, since a std::uint8_t would be streamed as a
        // character.
        EXPECT_EQ(picture([&] { r.drawActors(f); }), empty) << "world " << int(world);
    }
}

TEST_F(EnemyModels, StaticModelsIgnoreFacingAndAttack) {
    for (ModelFn model : {&Renderer3DGL::drawCrawlerNest3D, &Renderer3DGL::drawLunarHive3D}) {
        Actor3DGL calm = idleActor();
        Actor3DGL turned = calm;
        turned.dirX = -0.7f;
        turned.dirZ = 0.3f;
        turned.attackKind = 6;
        turned.attackPhase = 0.45f;
        turned.attackTimer = 0.2f;
        turned.variant = 31;
        turned.stance = 1;
        const auto base = modelPicture(model, calm);
        // Two blank pictures would also be equal, so the model must first prove that it draws
        // something.
        EXPECT_GT(litPixels(base), 100);
        EXPECT_EQ(modelPicture(model, turned), base);
    }
}

TEST_F(EnemyModels, AZeroFacingDrawsTheModelFacingPlusZ) {
    for (const NamedModel& m : MODELS) {
        Actor3DGL forward = busyActor();
        // Clears the maiming that busyActor() sets, so the comparison covers the whole figure,
        // limbs included.
        forward.variant = 0;
        forward.dirX = 0.0f;
        forward.dirZ = 1.0f;
        // Copied from the forward actor, so the direction is the sole difference. The fallback
        // must reproduce (0, 1) exactly, because the pictures are compared without tolerance.
        Actor3DGL none = forward;
        none.dirX = 0.0f;
        none.dirZ = 0.0f;
        const auto base = modelPicture(m.draw, forward);
        EXPECT_GT(litPixels(base), 100) << m.name;
        EXPECT_EQ(modelPicture(m.draw, none), base) << m.name;
    }
}

TEST_F(EnemyModels, LunarModelsShowNoMissingParts) {
    for (const NamedModel& m : MODELS) {
        if (!m.lunar) continue;
        Actor3DGL whole = busyActor();
        whole.variant = 0;
        Actor3DGL maimed = whole;
        maimed.variant = 31;
        EXPECT_EQ(modelPicture(m.draw, maimed), modelPicture(m.draw, whole)) << m.name;
    }
}

TEST_F(EnemyModels, MissingPartsChangeTheFacilityFigures) {
    for (ModelFn model : {&Renderer3DGL::drawInfested3D, &Renderer3DGL::drawRunner3D, &Renderer3DGL::drawSpitter3D,
                          &Renderer3DGL::drawStalker3D, &Renderer3DGL::drawBrute3D}) {
        // Uses the idle actor because the busy one is already maimed, which would make both
        // pictures the same.
        Actor3DGL whole = idleActor();
        Actor3DGL maimed = whole;
        maimed.variant = 31;
        EXPECT_NE(modelPicture(model, maimed), modelPicture(model, whole));
    }
    // The crawler has no parts to lose.
    Actor3DGL crawler = idleActor();
    Actor3DGL maimedCrawler = crawler;
    maimedCrawler.variant = 31;
    EXPECT_EQ(modelPicture(&Renderer3DGL::drawCrawler3D, maimedCrawler),
              modelPicture(&Renderer3DGL::drawCrawler3D, crawler));
}

TEST_F(EnemyModels, OnlyFlashingModelsChangeWhenHit) {
    struct Case {
        const char* name;
        ModelFn model;
        bool flashes;
    };
    // The models marked false are as much a part of the check as the others: one that starts to
    // react to hitFlash fails just like one that stops.
    const Case cases[] = {
        {"infested", &Renderer3DGL::drawInfested3D, true},
        {"brute", &Renderer3DGL::drawBrute3D, true},
        {"warden", &Renderer3DGL::drawWarden3D, true},
        {"husk", &Renderer3DGL::drawLunarHusk3D, true},
        {"crawler", &Renderer3DGL::drawCrawler3D, false},
        {"lunar runner", &Renderer3DGL::drawLunarRunner3D, false},
        {"lunar spitter", &Renderer3DGL::drawLunarSpitter3D, false},
        {"lunar stalker", &Renderer3DGL::drawLunarStalker3D, false},
        {"lunar brute", &Renderer3DGL::drawLunarBrute3D, false},
        {"lunar crawler", &Renderer3DGL::drawLunarCrawler3D, false},
        {"hive", &Renderer3DGL::drawLunarHive3D, false},
        {"sentinel", &Renderer3DGL::drawLunarSentinel3D, false},
    };
    for (const Case& c : cases) {
        Actor3DGL calm = idleActor();
        Actor3DGL hit = calm;
        // Large enough to saturate the flash: with gains such as the 5.5 to 7 in the pose tests,
        // the weight is clamped to 1.
        hit.hitFlash = 1.0f;
        const bool same = modelPicture(c.model, hit) == modelPicture(c.model, calm);
        EXPECT_EQ(same, !c.flashes) << c.name;
    }
}

TEST_F(EnemyModels, SentinelShowsItsPhaseAndBrokenParts) {
    // Phase and part flags are the only inputs that vary, so any difference between two sentinel
    // pictures comes from them.
    auto sentinel = [](int phase, std::array<std::uint8_t, 3> parts) {
        Actor3DGL a = idleActor();
        a.extra.bossPhase = phase;
        a.partIntact = parts;
        return a;
    };
    const ModelFn draw = &Renderer3DGL::drawLunarSentinel3D;
    const auto phase1 = modelPicture(draw, sentinel(1, {1, 1, 1}));
    const auto phase2 = modelPicture(draw, sentinel(2, {1, 1, 1}));
    const auto phase3 = modelPicture(draw, sentinel(3, {1, 1, 1}));
    // Phases outside 1 to 3 are clamped to the nearest end, so 0 and -4 look like phase 1 and 5
    // looks like phase 3.
    EXPECT_EQ(modelPicture(draw, sentinel(0, {1, 1, 1})), phase1);
    EXPECT_EQ(modelPicture(draw, sentinel(-4, {1, 1, 1})), phase1);
    EXPECT_EQ(modelPicture(draw, sentinel(5, {1, 1, 1})), phase3);
    EXPECT_NE(phase2, phase1);
    EXPECT_NE(phase3, phase2);
    EXPECT_NE(modelPicture(draw, sentinel(1, {0, 1, 1})), phase1);
    EXPECT_NE(modelPicture(draw, sentinel(1, {1, 0, 1})), phase1);
    // The rotor exists only in phase 3, so its flag matters only there.
    EXPECT_EQ(modelPicture(draw, sentinel(1, {1, 1, 0})), phase1);
    EXPECT_NE(modelPicture(draw, sentinel(3, {1, 1, 0})), phase3);
}

TEST_F(EnemyModels, TheWorldPicksTheModelSet) {
    auto frameFor = [](std::uint8_t world) {
        Scene3DGLFrame f;
        f.worldKind = world;
        f.sceneTime = 0.8f;
        for (int kind = 0; kind <= 7; ++kind) {
            Actor3DGL a = idleActor();
            a.kind = kind;
            // Spreads the eight kinds from -1.75 to 1.75, inside the view's half width of 2, so a
            // wrong model for any kind can show in the picture.
            a.x = static_cast<float>(kind) * 0.5f - 1.75f;
            f.actors.push_back(a);
        }
        return f;
    };
    const auto facility = picture([&] { r.drawActors(frameFor(WORLD_KIND_FACILITY)); });
    EXPECT_GT(litPixels(facility), 1000);
    // The safe room shares the facility's models, so its picture must match exactly; only the
    // lunar world switches the set.
    EXPECT_EQ(picture([&] { r.drawActors(frameFor(WORLD_KIND_SAFE_ROOM)); }), facility);
    EXPECT_NE(picture([&] { r.drawActors(frameFor(WORLD_KIND_LUNAR)); }), facility);
}

TEST_F(EnemyModels, ADyingEnemyShrinksAwayAndIgnoresStaggerAndAlert) {
    auto frameWith = [](const Actor3DGL& a) {
        Scene3DGLFrame f;
        f.actors.push_back(a);
        return f;
    };
    Actor3DGL alive = idleActor();
    Actor3DGL gone = alive;
    gone.variantFlag = 1;
    // Far past 0.34, where the size reaches 0, so the body itself is gone.
    gone.state.deathProgress = 2.0f;
    const int aliveLit = litPixels(picture([&] { r.drawActors(frameWith(alive)); }));
    const int goneLit = litPixels(picture([&] { r.drawActors(frameWith(gone)); }));
    EXPECT_GT(aliveLit, 500);
    // A relative bound tolerates a few leftover pixels: with 600 lit pixels alive, fewer than 60
    // may remain.
    EXPECT_LT(goneLit, aliveLit / 10);

    // Halfway down the fall, the stagger rock and the alert glow are ignored (the model itself
    // still reads the attack fields, so those stay equal here).
    Actor3DGL falling = alive;
    falling.variantFlag = 1;
    // Early enough that the body keeps about 0.71 of its size, so an unwanted rock or glow would
    // still be visible.
    falling.state.deathProgress = 0.1f;
    Actor3DGL fallingBusy = falling;
    fallingBusy.state.missingLegs = 2;
    fallingBusy.state.stateB = 1.0f;
    EXPECT_EQ(picture([&] { r.drawActors(frameWith(fallingBusy)); }),
              picture([&] { r.drawActors(frameWith(falling)); }));
}

TEST_F(EnemyModels, AnAttackPoseWithoutAFacingStillDrawsTheEnemy) {
    // The pitch and twist axes come from the facing; a zero facing must not wreck the transform.
    Scene3DGLFrame f;
    Actor3DGL a = idleActor();
    a.kind = 2;
    a.dirX = 0.0f;
    a.dirZ = 0.0f;
    a.attackKind = 1;
    a.attackPhase = 0.43f;  // pitch 16, twist 18
    f.actors.push_back(a);
    Actor3DGL still = a;
    // The same actor without an attack style serves as the size reference for the posed one.
    still.attackKind = 0;
    Scene3DGLFrame calm;
    calm.actors.push_back(still);
    const int posed = litPixels(picture([&] { r.drawActors(f); }));
    const int rest = litPixels(picture([&] { r.drawActors(calm); }));
    EXPECT_GT(rest, 500);
    // The pose moves pixels, so the pictures cannot be equal; half the resting count is enough to
    // show that the figure has not collapsed or left the view.
    EXPECT_GT(posed, rest / 2);
    // A matrix of non-numbers raises no GL error, so this check adds to the pixel count and cannot
    // replace it.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace vn
