// The procedural animal: its bone names, its fourteen body-shape targets each reshaping the right
// part, its poses, and coats that look different.
#include <gtest/gtest.h>

#include <set>

#include "RenderTest.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/AnimalBuilder.h"
#include "engine/render/AnimalMesh.h"
#include "engine/render/AnimalPoser.h"
#include "engine/render/SkinTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace engine;
using rendertest::RenderTest;

namespace {

class AnimalTest : public RenderTest {
protected:
    GameObject* fox = nullptr;
    SkinnedMeshRenderer* body = nullptr;
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can use
    // body without checking it again.
    void SetUp() override {
        fox = AnimalBuilder::Build(AnimalLooks{}, "Fox");
        body = fox->GetComponentInChildren<SkinnedMeshRenderer>();
        ASSERT_NE(body, nullptr);
    }
};

TEST_F(AnimalTest, HasTheBoneChainTheGameLooksUp) {
    // Find follows child names link by link, so renaming or re-parenting a single bone on this
    // path breaks the lookup for everything below it.
    Transform* t = fox->transform()->Find("CG/Pelvis/Spine/Spine1/Spine2/Neck/Head/Jaw/Tongue");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gameObject()->name, "Tongue");
    EXPECT_NE(fox->transform()->Find("Body"), nullptr);
    // The bones array is indexed by AnimalBone, with one slot for each enumerator before Count.
    // The Tongue slot must hold the very transform found by path, not another one of the same
    // name.
    EXPECT_EQ(body->bones.size(), static_cast<std::size_t>(AnimalBone::Count));
    EXPECT_EQ(body->bones[static_cast<int>(AnimalBone::Tongue)].get(), t);
    // The tongue sits in the mouth: ahead of and below the head's bone.
    Transform* head = fox->transform()->Find("CG/Pelvis/Spine/Spine1/Spine2/Neck/Head");
    EXPECT_GT(t->position().z, head->position().z);
    EXPECT_LT(t->position().y, head->position().y);
}

TEST_F(AnimalTest, FourteenBlendShapesInTheGamesOrder) {
    // The order is part of the contract because weights are set by index: the next tests rely on
    // bellyFat being 6 and tail being 13. Inserting a name in the middle shifts what later indices
    // mean.
    const char* expected[] = {"eyes",      "head1",     "head2",     "head3",    "ears",
                              "bellyThin", "bellyFat",  "neckThick", "neckThin", "armsThick",
                              "armsThin",  "legsThick", "legsThin",  "tail"};
    MeshPtr mesh = body->sharedMesh();
    ASSERT_EQ(mesh->blendShapeCount(), 14);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(mesh->GetBlendShapeName(i), expected[i]) << i;
}

TEST_F(AnimalTest, EachBodyShapeReshapesItsOwnPart) {
    using B = AnimalBone;
    // Turns enumerators into plain ints so the sets can be compared with the bone indices stored
    // in the mesh weights.
    auto set = [](std::initializer_list<B> l) {
        std::set<int> s;
        for (B b : l) s.insert(static_cast<int>(b));
        return s;
    };
    // The sets overlap where parts join. Spine2, for example, is in the spine, front and neck
    // sets, since a vertex at the shoulder or the base of the neck may hang mainly on it.
    const std::set<int> spine = set({B::Pelvis, B::Spine, B::Spine1, B::Spine2});
    const std::set<int> head = set({B::Head, B::Jaw, B::Tongue, B::EarL, B::EarR});
    const std::set<int> front = set({B::UpperArmL, B::ForearmL, B::UpperArmR, B::ForearmR, B::Spine2});
    const std::set<int> back = set({B::ThighL, B::CalfL, B::ThighR, B::CalfR, B::Pelvis});
    const std::set<int> neck = set({B::Spine2, B::Neck, B::Head});
    const std::set<int> tail = set({B::Tail, B::Tail1, B::Tail2});
    const std::set<int> ears = set({B::EarL, B::EarR, B::Head});
    // Rows follow the blend shape order, because the loop below uses one index for both. head3 has
    // 0 since its direction isn't checked.
    struct Case {
        const char* shape;
        std::set<int> bones;  // every moved vertex is bound to one of these
        int growsOrShrinks;   // +1: the part gets bigger, -1 smaller (0: not checked)
    } cases[] = {
        {"eyes", head, 1},      {"head1", head, 1},       {"head2", head, 1},      {"head3", head, 0},
        {"ears", ears, 1},      {"bellyThin", spine, -1}, {"bellyFat", spine, 1},  {"neckThick", neck, 1},
        {"neckThin", neck, -1}, {"armsThick", front, 1},  {"armsThin", front, -1}, {"legsThick", back, 1},
        {"legsThin", back, -1}, {"tail", tail, 1},
    };
    MeshPtr mesh = body->sharedMesh();
    const auto& w = mesh->boneWeights();
    const auto& rest = mesh->vertices();
    for (int i = 0; i < 14; ++i) {
        const Case& c = cases[i];
        ASSERT_EQ(mesh->GetBlendShapeName(i), c.shape);
        const BlendShape& shape = mesh->GetBlendShape(i);
        int moved = 0;
        float outward = 0.f;
        for (std::size_t v = 0; v < rest.size(); ++v) {
            // Shorter offsets count as not moved, so rounding noise on far-off vertices doesn't
            // fail the bone check.
            if (glm::length(shape.deltaVertices[v]) < 1e-5f) continue;
            ++moved;
            // Picks the stronger of the first two influences: weights 0.3 and 0.7 give boneIndex1,
            // and a tie goes to boneIndex0.
            const int bone = w[v].weight0 >= w[v].weight1 ? w[v].boneIndex0 : w[v].boneIndex1;
            ASSERT_TRUE(c.bones.count(bone)) << c.shape << " moves a vertex of bone " << bone;
            // The dot product with the normal is positive for a push outwards and negative for a
            // pull inwards: 0.02 along the normal adds 0.02, the same distance against it
            // subtracts 0.02. The sum judges the shape as a whole, so a few vertices going the
            // other way are allowed.
            outward += glm::dot(shape.deltaVertices[v], mesh->normals()[v]);
        }
        // Guards against an empty shape, which would pass the bone check because no vertex ever
        // reached it.
        EXPECT_GT(moved, 10) << c.shape;
        if (c.growsOrShrinks != 0) {
            // A sum of exactly 0 counts as shrinking here, so a growing shape needs a truly
            // positive total.
            EXPECT_EQ(outward > 0.f ? 1 : -1, c.growsOrShrinks) << c.shape;
        }
    }
}

TEST_F(AnimalTest, WeightsReshapeTheDrawnBody) {
    // The lowest point of the belly, between the legs.
    MeshPtr mesh = body->sharedMesh();
    const int spine = static_cast<int>(AnimalBone::Spine), spine1 = static_cast<int>(AnimalBone::Spine1);
    std::size_t lowest = 0;
    // A start value above any vertex, so the first one on a spine bone replaces it.
    float lowY = 1e9f;
    for (std::size_t v = 0; v < mesh->vertices().size(); ++v) {
        const int b = mesh->boneWeights()[v].boneIndex0;
        // Limiting the search to two spine bones keeps the feet out, which would otherwise be the
        // lowest points.
        if ((b == spine || b == spine1) && mesh->vertices()[v].y < lowY) {
            lowY = mesh->vertices()[v].y;
            lowest = v;
        }
    }
    // Weights run from 0 to 100, so this is the full shape. The same vertex index is then read
    // from the drawn mesh and compared with the untouched shared mesh.
    body->SetBlendShapeWeight(6, 100);  // bellyFat
    EXPECT_LT(body->drawMesh()->vertices()[lowest].y, lowY - 0.03f) << "a fat belly hangs lower";
    body->SetBlendShapeWeight(6, 50);
    // Half the weight must give half the offset: a full offset of -0.08 would have to show as
    // -0.04.
    EXPECT_NEAR(body->drawMesh()->vertices()[lowest].y - lowY,
                mesh->GetBlendShape(6).deltaVertices[lowest].y * 0.5f, 1e-5f);
    // The belly goes back to 0 first, so the tail is the only shape left to change the bounds.
    body->SetBlendShapeWeight(6, 0);
    body->SetBlendShapeWeight(13, 100);  // tail
    // The animal faces +Z, so the tail points to -Z and a longer one pushes the lower z bound
    // further down.
    EXPECT_LT(body->drawMesh()->bounds().min().z, mesh->bounds().min().z - 0.1f) << "a longer tail";
}

TEST_F(AnimalTest, PosesBendTheBones) {
    auto* poser = fox->GetComponent<AnimalPoser>();
    ASSERT_NE(poser, nullptr);
    Transform* thigh = fox->transform()->Find("CG/Pelvis/ThighL");
    Transform* jaw = fox->transform()->Find("CG/Pelvis/Spine/Spine1/Spine2/Neck/Head/Jaw");
    Transform* cg = fox->transform()->Find("CG");
    ASSERT_TRUE(thigh && jaw && cg);
    // Taken before the first frame as the baseline for the swimming check. With a standing height
    // of 0.5, swimming would have to bring it under 0.4.
    const float standingY = cg->localPosition().y;
    StepFrames(30);
    EXPECT_LT(Quat::Angle(thigh->localRotation(), Quat::identity()), 3.f) << "standing still";

    poser->pose.speed = 3.f;
    // Keeps the largest angle over 60 frames. A swinging leg passes through its rest angle, so a
    // single sample could miss the swing.
    float widest = 0.f;
    for (int i = 0; i < 60; ++i) {
        Step();
        widest = std::max(widest, Quat::Angle(thigh->localRotation(), Quat::identity()));
    }
    EXPECT_GT(widest, 15.f) << "running swings the legs";

    poser->pose.speed = 0.f;
    poser->pose.attacking = true;
    StepFrames(20);
    EXPECT_GT(Quat::Angle(jaw->localRotation(), Quat::identity()), 10.f) << "a bite opens the jaw";
    poser->pose.attacking = false;
    poser->pose.swimming = true;
    StepFrames(60);
    // Checks for a full 1, so the blend into swimming has to be finished after 60 frames and not
    // just be getting close.
    EXPECT_FLOAT_EQ(poser->swimWeight(), 1.f);
    EXPECT_LT(cg->localPosition().y, standingY * 0.8f) << "swimming sinks the body";

    Time::timeScale = 0.f;
    // Exact equality is asked for below, so even a tiny change of pose during the pause fails the
    // test.
    const Quaternion frozen = thigh->localRotation();
    StepFrames(10);
    EXPECT_EQ(thigh->localRotation(), frozen) << "the pose stands still while the game is paused";
    // The time scale is shared by everything that runs on game time, so it has to go back to 1
    // before later steps.
    Time::timeScale = 1.f;
}

TEST_F(AnimalTest, FollowsTheAnimatorsParameters) {
    // The controller only supplies parameters: its one state is given no animation here. The bone
    // movement checked below therefore comes from AnimalPoser, which reads Vertical, Swim and
    // Death by name and turns them into its pose.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddFloat("Vertical");
    controller->AddBool("Swim");
    controller->AddBool("Death");
    auto& layer = controller->AddLayer("Base");
    layer.AddState("Locomotion");
    auto* animator = fox->AddComponent<Animator>(controller);
    auto* poser = fox->GetComponent<AnimalPoser>();
    Transform* thigh = fox->transform()->Find("CG/Pelvis/ThighL");
    Transform* cg = fox->transform()->Find("CG");
    const float standing = cg->localPosition().y;

    animator->SetFloat("Vertical", 3.f);  // running
    float widest = 0.f;
    for (int i = 0; i < 60; ++i) {
        Step();
        widest = std::max(widest, Quat::Angle(thigh->localRotation(), Quat::identity()));
    }
    EXPECT_GT(poser->pose.speed, 1.f);
    EXPECT_GT(widest, 15.f);

    animator->SetFloat("Vertical", 0.f);
    animator->SetBool("Swim", true);
    StepFrames(60);
    EXPECT_TRUE(poser->pose.swimming);
    EXPECT_FLOAT_EQ(poser->swimWeight(), 1.f);

    // Swimming also lowers the body, so it is switched off before Death; otherwise a low position
    // would not show that the animal had lain down.
    animator->SetBool("Swim", false);
    animator->SetBool("Death", true);
    StepFrames(60);
    // Lying fully on its side would be a quarter turn, 90 degrees, so 75 leaves some room.
    EXPECT_GT(Quat::Angle(cg->localRotation(), Quat::identity()), 75.f) << "a dead animal lies on its side";
    EXPECT_LT(cg->localPosition().y, standing * 0.6f) << "and lower down";

    // Playing on real time, the pose goes on while the game is paused.
    animator->SetBool("Death", false);
    animator->SetFloat("Vertical", 2.f);
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Time::timeScale = 0.f;
    // Read after the time scale is already 0, so any change from here on can only come from
    // unscaled time.
    const float phase = poser->phase();
    StepFrames(10);
    EXPECT_NE(poser->phase(), phase);
    Time::timeScale = 1.f;

    // Vertical is still 2 on the animator. If the poser went on copying it, the reset pose would
    // get its speed back within the two frames.
    poser->followAnimator = false;
    poser->pose = AnimalPose{};
    StepFrames(2);
    EXPECT_EQ(poser->pose.speed, 0.f) << "not following: the pose is the caller's";
}

TEST(SkinTexture, PatternsLookDifferent) {
    CoatDesc coat;
    // The red channels sit far apart, 0.8 for the base and 0.1 for the marks, so the 0.35 limit in
    // darkShare separates them clearly.
    coat.baseColor = {0.8f, 0.4f, 0.1f};
    coat.secondColor = {0.1f, 0.05f, 0.02f};
    coat.bellyColor = {1.f, 1.f, 1.f};
    coat.size = 64;
    // Share of dark marking pixels on the flank (u = 0, away from belly and back).
    auto darkShare = [](const Texture2D& t) {
        int dark = 0, all = 0;
        // Seven columns per row are read around u = 0 and u = 0.5, the two flanks. At width 64
        // they are 0, 1, 2, 62, 63, 31 and 32.
        for (int y = 0; y < t.height(); ++y)
            for (int x : {0, 1, 2, t.width() - 2, t.width() - 1, t.width() / 2 - 1, t.width() / 2}) {
                ++all;
                if (t.GetPixel(x, y).r < 0.35f) ++dark;
            }
        return static_cast<float>(dark) / static_cast<float>(all);
    };
    std::vector<float> shares;
    std::vector<Texture2DPtr> textures;
    for (CoatPattern p :
         {CoatPattern::Plain, CoatPattern::Spots, CoatPattern::Stripes, CoatPattern::Patches}) {
        coat.pattern = p;
        textures.push_back(SkinTexture::Generate(coat));
        shares.push_back(darkShare(*textures.back()));
    }
    EXPECT_EQ(shares[0], 0.f) << "plain has no marks";
    // Each texture gives 64 x 7 = 448 samples, so a share above 0.03 means at least 14 dark
    // pixels.
    for (int i = 1; i < 4; ++i) EXPECT_GT(shares[static_cast<std::size_t>(i)], 0.03f) << "pattern " << i;
    const Texture2D& plain = *textures[0];
    // u = 0.25 runs along the belly and u = 0.75 along the back. Green is compared because it is
    // 1.0 in the belly colour and only 0.4 in the base colour.
    const float belly = plain.GetPixelBilinear(0.25f, 0.5f).g,
                backLine = plain.GetPixelBilinear(0.75f, 0.5f).g;
    EXPECT_GT(belly, backLine + 0.3f) << "a light belly and a darker back";
    // Wraps around the body without a seam.
    for (int y = 0; y < plain.height(); ++y) {
        // Columns 0 and 63 become neighbours once the texture is wrapped round the body. Base and
        // mark differ by 0.7 in red, so a patch cut off at the edge would break the 0.2 limit.
        Color a = textures[3]->GetPixel(0, y), b = textures[3]->GetPixel(plain.width() - 1, y);
        ASSERT_LT(std::fabs(a.r - b.r), 0.2f) << y;
    }
    // The description still has Patches from the end of the loop, so the seed is the only
    // difference from textures[3].
    coat.seed = 99;
    auto other = SkinTexture::Generate(coat);
    EXPECT_NE(other->GetPixels32(), textures[3]->GetPixels32()) << "another seed, other patches";
}

}  // namespace
