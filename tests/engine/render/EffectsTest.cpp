// Particles, lines, the sun and the follow camera.
#include <gtest/gtest.h>

#include "RenderTest.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ThirdPersonCamera.h"

using namespace engine;
using rendertest::RenderTest;

namespace {

class EffectsTest : public RenderTest {
protected:
    ParticleSystem* MakeGlow(bool playOnAwake) {
        auto* go = GameObject::Create("Glow");
        // The object is inactive while the component is added, so playOnAwake and the rates are in
        // place before it wakes. Added to an active object, the system would wake with its
        // defaults.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->rateOverTime = 20.f;
        ps->startLifetime = 1.f;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(EffectsTest, ParticlesPlayStopAndFreezeWhenPaused) {
    ParticleSystem* ps = MakeGlow(false);
    EXPECT_FALSE(ps->isPlaying());
    StepFrames(30);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    StepFrames(30);  // half a second at 20 per second
    // 30 frames are half a second, so 0.5 x 20 = 10 particles, with one to spare for rounding at
    // the frame edges.
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    StepFrames(60);
    // With births and deaths in balance the count settles near rate times lifetime, 20 x 1 = 20,
    // so 15 to 25 leaves room on both sides.
    EXPECT_LE(ps->particleCount(), 25) << "old particles die after about a second";
    EXPECT_GE(ps->particleCount(), 15);

    Time::timeScale = 0.f;
    const int frozen = ps->particleCount();
    const Vector3 where = ps->particles()[0].position;
    StepFrames(30);
    EXPECT_EQ(ps->particleCount(), frozen);
    EXPECT_EQ(ps->particles()[0].position, where);
    Time::timeScale = 1.f;

    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0) << "stopping lets the live ones finish";
    // 90 frames are 1.5 seconds, longer than the 1 second a particle lives, so even the last one
    // born is gone.
    StepFrames(90);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(EffectsTest, AOneShotSystemEndsByItself) {
    ParticleSystem* ps = MakeGlow(true);
    ps->loop = false;
    ps->duration = 0.5f;
    EXPECT_TRUE(ps->isPlaying()) << "play on awake";
    // After 20 frames 0.33 of the 0.5 seconds have passed and emission is still on. After 40 it is
    // 0.67 and emission has ended, but the newest particles are still alive.
    StepFrames(20);
    EXPECT_TRUE(ps->isEmitting());
    StepFrames(20);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
    StepFrames(120);
    EXPECT_FALSE(ps->isPlaying());
    ps->maxParticles = 5;
    // Emit works on a system that has already ended, and maxParticles cuts the 50 down to 5.
    ps->Emit(50);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(EffectsTest, LineBoundsCoverItsPoints) {
    auto* go = GameObject::Create("String");
    go->transform()->SetPosition({10, 0, 0});
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {0, 4, 0});
    line->SetPosition(5, {9, 9, 9});  // outside the list: ignored
    EXPECT_EQ(line->positionCount(), 2);
    Bounds b = line->bounds();
    // In world space the points are used as given, so the object's own x = 10 has no effect on the
    // bounds.
    EXPECT_TRUE(b.Contains({0, 2, 0}));
    line->useWorldSpace = false;
    // Now the points are relative to the object: (0, 2, 0) becomes (10, 2, 0), and the old place
    // must no longer be covered.
    EXPECT_TRUE(line->bounds().Contains({10, 2, 0}));
    EXPECT_FALSE(line->bounds().Contains({0, 2, 0}));
    Camera* cam = MakeCamera({10, 2, -10});
    EXPECT_TRUE(render().IsVisibleTo(*cam, *line));
}

TEST_F(EffectsTest, SpriteBoundsFollowSizeAndFacing) {
    auto* go = GameObject::Create("Footprint");
    go->transform()->SetPosition({0, 0, 10});
    go->layer = 3;
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->size = {4.f, 2.f};
    Bounds b = sprite->bounds();
    EXPECT_NEAR(b.size().x, 4.f, 1e-4f);
    EXPECT_NEAR(b.size().y, 2.f, 1e-4f);
    go->transform()->SetEulerAngles({90.f, 0.f, 0.f});  // lying flat on the ground
    b = sprite->bounds();
    EXPECT_NEAR(b.size().y, 0.f, 1e-4f);
    // A quarter turn about X lays the sprite's height along z, so the 2 moves from y to z and y
    // becomes flat.
    EXPECT_NEAR(b.size().z, 2.f, 1e-4f);
    Camera* cam = MakeCamera({0, 1, 0});
    EXPECT_TRUE(render().IsVisibleTo(*cam, *sprite));
    cam->cullingMask = ~(1u << 3);  // a layer only the map camera draws
    EXPECT_FALSE(render().IsVisibleTo(*cam, *sprite));
}

TEST_F(EffectsTest, TheSunIsTheChosenOrTheFirstDirectionalLight) {
    EXPECT_EQ(render().sun(), nullptr);
    auto* a = GameObject::Create("Sun")->AddComponent<Light>();
    auto* b = GameObject::Create("Moon")->AddComponent<Light>();
    // With no light chosen, the one created first wins.
    EXPECT_EQ(render().sun(), a);
    RenderSettings::sun = b;
    EXPECT_EQ(render().sun(), b);
    // A chosen light that is switched off is passed over and the first remaining light takes its
    // place, although RenderSettings still points at it.
    b->SetEnabled(false);
    EXPECT_EQ(render().sun(), a);
}

TEST_F(EffectsTest, FollowCameraOrbitsZoomsAndFollows) {
    auto* target = GameObject::Create("Player");
    Camera* cam = MakeCamera();
    auto* follow = cam->gameObject()->AddComponent<ThirdPersonCamera>();
    follow->target = target->transform();
    // The view direction is now set by Orbit alone; the target's own heading doesn't turn it.
    follow->followTargetHeading = false;
    follow->distance = 6.f;
    follow->pitch = 0.f;
    follow->height = 1.f;
    Step();
    // The target is at the origin, so the camera belongs 1 up and 6 back along -Z.
    EXPECT_NEAR(glm::length(cam->transform()->position() - Vector3(0, 1, -6)), 0.f, 1e-3f)
        << "behind, looking ahead";
    EXPECT_NEAR(glm::length(cam->transform()->forward() - Vec3::forward), 0.f, 1e-3f);

    // Positive zoom moves in and negative moves out; the huge amounts show that both ends are
    // clamped.
    follow->Zoom(100.f);
    EXPECT_FLOAT_EQ(follow->distance, follow->minDistance);
    follow->Zoom(-100.f);
    EXPECT_FLOAT_EQ(follow->distance, follow->maxDistance);
    follow->Orbit(0.f, 10000.f);
    EXPECT_FLOAT_EQ(follow->pitch, follow->maxPitch);

    follow->distance = 5.f;
    follow->pitch = 0.f;
    // Orbit multiplies its input by orbitSpeed, so dividing by it first gives exactly 90 degrees
    // whatever the speed is.
    follow->Orbit(90.f / follow->orbitSpeed, 0.f);  // a quarter turn: now looking along +X
    target->transform()->SetPosition({20, 0, 0});
    // The camera follows with a delay, so it gets two seconds to settle. It should end 5 behind
    // the target along X and 1 up: (20 - 5, 1, 0).
    StepFrames(120);
    EXPECT_NEAR(glm::length(cam->transform()->position() - Vector3(15, 1, 0)), 0.f, 0.05f);
    EXPECT_GT(cam->transform()->forward().x, 0.99f);
    const Vector3 settled = cam->transform()->position();
    // The mouse through Input: dragging with the right button held orbits, the wheel zooms.
    const float yaw = follow->yaw, pitch = follow->pitch, distance = follow->distance;
    Input::FeedMouseMotion(700, 300, 50, 0);  // no button: nothing
    Step();
    EXPECT_FLOAT_EQ(follow->yaw, yaw);
    Input::FeedMouseButton(1, true);
    Input::FeedMouseMotion(750, 320, 50, 20);
    Step();
    // DeltaAngle takes the shorter way round, so a yaw passing from 359 to 1 counts as +2 and not
    // as -358.
    EXPECT_GT(Mathf::DeltaAngle(yaw, follow->yaw), 1.f) << "dragging right turns the view";
    EXPECT_NE(follow->pitch, pitch);
    Input::FeedMouseButton(1, false);
    Input::FeedScroll(2.f);
    Step();
    EXPECT_LT(follow->distance, distance) << "the wheel pulls the camera in";
    follow->useInput = false;
    Input::FeedScroll(-5.f);
    Step();
    // The camera was already nearer than the stored distance from the first scroll. Had the -5
    // been applied, it would have moved back out.
    EXPECT_LT(follow->distance, distance) << "switched off: the wheel does nothing";

    // Target destroyed: the camera stays put.
    const Vector3 before = cam->transform()->position();
    (void)settled;
    // The camera holds a reference to this transform, so the next two frames show that it copes
    // with a target that is gone.
    Destroy(target);
    StepFrames(2);
    EXPECT_NEAR(glm::length(cam->transform()->position() - before), 0.f, 1e-4f);
}

}  // namespace
