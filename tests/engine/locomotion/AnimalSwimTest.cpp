/*
 * Takes an animal through water over a sloping bed and checks when swimming starts, how it floats
 * and how it ends. Water is found either by its component or by the name of its layer. SwimKostil
 * is the latch behind the swimming state: it goes on with the swim, keeps it up even where no
 * water is left, and is cleared on the way out or by hand.
 */
#include "LocomotionFixture.h"
#include "engine/physics/LayerMask.h"

using namespace engine;

namespace enginetest {
namespace {

class AnimalSwimTest : public LocomotionTest {
protected:
    // Layer names are global, so the name given here is taken back in the destructor; otherwise
    // later tests would have a water layer too.
    AnimalSwimTest() { LayerMask::SetLayerName(4, "Water"); }
    ~AnimalSwimTest() override { LayerMask::SetLayerName(4, ""); }
};

struct WaterKind {
    const char* name;
    bool component;  // a WaterVolume, or only a trigger on the "Water" layer
};

TEST_F(AnimalSwimTest, SwimsAcrossTheLakeAndWalksOutOnTheFarShore) {
    for (WaterKind kind : {WaterKind{"WaterVolume", true}, WaterKind{"Water layer", false}}) {
        SCOPED_TRACE(kind.name);
        GameObject* terrain = Basin();
        GameObject* lake = Water(kind.component);
        // The axis is relative to the animal, so turned by 90 degrees its forward leads along +x
        // and across the lake.
        AnimalController* fox = Animal(Vector3(0.f, kHover, 0.f), true, 90.f);  // facing +x
        fox->SetMovementAxis(Vector3(0.f, 0.f, 1.f));
        // -1 stands for "not yet". That works because the animal starts at x = 0 and only moves
        // towards larger x.
        float startX = -1.f, endX = -1.f;
        int swimSteps = 0;
        float swimSpeedSum = 0.f;
        for (int i = 0; i < 1500 && Pos(fox).x < 40.f; ++i) {
            StepPhysics(1);
            float x = Pos(fox).x;
            if (fox->swimming()) {
                if (startX < 0.f) startX = x;
                // Leaves out the first 2 m, where it still settles to its floating height, and the
                // stretch past x = 30, where the bank rises.
                if (x > startX + 2.f && x < 30.f) {
                    EXPECT_NEAR(Pos(fox).y, kSurface - fox->waterLine, 0.03f) << "at x " << x;
                    ++swimSteps;
                    swimSpeedSum += fox->velocity().x;
                }
            } else if (startX >= 0.f && endX < 0.f) {
                endX = x;
            }
        }
        // In where the bank falls below the swimming depth (x ~ 10.2), out where it rises to it (x ~ 34).
        EXPECT_NEAR(startX, 10.2f, 0.4f);
        // The bed lies at -0.825 at x = 10.2 and at -0.75 at x = 34, so swimming starts in water
        // about 0.63 m deep and ends at about 0.55 m.
        EXPECT_NEAR(endX, 34.f, 0.4f);
        // Fatal, because the mean below divides by this count.
        ASSERT_GT(swimSteps, 100);
        EXPECT_NEAR(swimSpeedSum / static_cast<float>(swimSteps), fox->swimSpeed.groundSpeed(), 0.1f);
        EXPECT_GE(Pos(fox).x, 40.f);
        EXPECT_FALSE(fox->swimming());
        EXPECT_FALSE(fox->SwimKostil);
        EXPECT_TRUE(fox->grounded());
        EXPECT_NEAR(Pos(fox).y, kHover, 0.02f);
        // The second kind of water gets a fresh world; two lakes in the same place would hide
        // which of them was found.
        Destroy(fox->gameObject());
        Destroy(lake);
        Destroy(terrain);
        StepPhysics(1);
    }
}

TEST_F(AnimalSwimTest, SwimStateAndFlagsWhileInTheWater) {
    Basin();
    Water();
    AnimalController* fox = Animal(Vector3(22.f, 2.f, 0.f));  // dropped into the middle
    // Long enough to fall in and to stop bobbing before the height is compared.
    Seconds(1.5f);
    ASSERT_TRUE(fox->swimming());
    EXPECT_TRUE(fox->SwimKostil);
    EXPECT_EQ(fox->animState(), AnimalAnimState::Swim);
    EXPECT_TRUE(fox->animator()->GetBool("Swim"));
    EXPECT_NE(fox->water(), nullptr);
    EXPECT_NEAR(Pos(fox).y, kSurface - fox->waterLine, 0.02f);
    // No jumping, no actions in deep water.
    int jumped = 0;
    fox->Jumped.Add([&] { ++jumped; });
    // Both requests stay up for the whole second, so they are refused in every step and not just
    // in the first.
    fox->Jump = true;
    fox->SetAction(2);
    Seconds(1.f);
    EXPECT_EQ(jumped, 0);
    EXPECT_FALSE(fox->InActionState());
    EXPECT_NEAR(Pos(fox).y, kSurface - fox->waterLine, 0.02f);
}

TEST_F(AnimalSwimTest, SwimKostilKeepsASwimmerSwimmingWhenItLosesItsWater) {
    Basin();
    Water();
    AnimalController* fox = Animal(Vector3(22.f, kSurface - 0.5f, 0.f));
    Seconds(0.5f);
    ASSERT_TRUE(fox->swimming());
    // Teleported over dry land, still latched: it swims on (sinks slowly, no fall).
    fox->transform()->SetPosition(Vector3(-5.f, 3.f, 0.f));
    StepPhysics(5);
    EXPECT_TRUE(fox->swimming());
    // A swimmer may have no water at all, so whoever reads water() has to expect null even while
    // swimming() is true.
    EXPECT_EQ(fox->water(), nullptr);
    EXPECT_GT(Pos(fox).y, 2.7f);
    // Cleared after the teleport, as a game does: it falls and stands.
    fox->SwimKostil = false;
    // A single step is enough to leave the swimming state once the latch is off.
    StepPhysics(1);
    EXPECT_FALSE(fox->swimming());
    Seconds(1.5f);
    EXPECT_TRUE(fox->grounded());
    EXPECT_NEAR(Pos(fox).y, kHover, 0.02f);
}

TEST_F(AnimalSwimTest, ShallowWaterIsWalkedThrough) {
    FlatGround();
    auto* puddle = GameObject::Create("Puddle");
    puddle->transform()->SetPosition(Vector3(0.f, 0.f, 5.f));
    auto* box = puddle->AddComponent<BoxCollider>();
    // The box is centred on the ground, so only its upper half, from 0 to 0.3, stands above it.
    // Along z it reaches from 3 to 7.
    box->size = Vector3(4.f, 0.6f, 4.f);  // 0.3 m deep
    box->isTrigger = true;
    puddle->AddComponent<WaterVolume>();
    AnimalController* fox = Animal();
    fox->SetMovementAxis(Vector3(0.f, 0.f, 1.f));
    for (int i = 0; i < 150; ++i) {
        StepPhysics(1);
        // Checked in every step, as a short swim in the middle would leave no trace at the end.
        ASSERT_FALSE(fox->swimming()) << "at z " << Pos(fox).z;
    }
    // Past the far edge at z = 7, which proves that the whole puddle was crossed.
    EXPECT_GT(Pos(fox).z, 8.f);
}

}  // namespace
}  // namespace enginetest
