// Skinned meshes: blend-shape weights move vertices in proportion, bones carry their vertices,
// and a copied animal keeps its own weights and bones.
#include <gtest/gtest.h>

#include "RenderTest.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace engine;
using rendertest::RenderTest;

namespace {

// Two vertices on bone 0 at x = 0, two on bone 1 at x = 2; one morph target lifts the first
// vertex by 1, another pushes the last one out by 2.
MeshPtr TwoBoneStrip() {
    // Vertex order matters to the tests: 0 and 1 are the lower and upper points on bone 0, 2 and 3
    // the same on bone 1.
    auto m = std::make_shared<Mesh>("strip");
    m->SetVertices({{0, 0, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}});
    m->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
    m->SetTriangles({0, 1, 2, 2, 1, 3});
    // A fresh BoneWeight already hangs a vertex fully on bone 0, so w1 needs only another index.
    BoneWeight w0, w1;
    w1.boneIndex0 = 1;
    m->SetBoneWeights({w0, w0, w1, w1});
    glm::mat4 bind1(1.f);
    // A bind pose takes a vertex from mesh space into its bone's space. The -2 here cancels the
    // bone's own +2 at rest, so the unposed strip bakes back to the vertices above.
    bind1[3] = Vector4(-2, 0, 0, 1);  // bone 1 rests at x = 2
    m->SetBindposes({glm::mat4(1.f), bind1});
    // A frame holds offsets, one for each vertex, including those that do not move. Weight 100
    // applies them in full.
    m->AddBlendShapeFrame("lift", {{0, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    m->AddBlendShapeFrame("push", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {2, 0, 0}});
    return m;
}

// Builds the strip with its two bones as scene objects and reads results through BakeMesh, so the
// tests see blend shapes and bones combined.
class SkinnedMeshTest : public RenderTest {
protected:
    // Bone 1 hangs under bone 0 at a local x of 2, which must agree with the bind pose in
    // TwoBoneStrip. The order of the bones list must match the mesh's bone indices. Call this
    // before using root.
    SkinnedMeshRenderer* Make() {
        root = GameObject::Create("Strip");
        auto* b0 = GameObject::Create("Bone0");
        auto* b1 = GameObject::Create("Bone1");
        b0->transform()->SetParent(root->transform(), false);
        b1->transform()->SetParent(b0->transform(), false);
        b1->transform()->SetLocalPosition({2, 0, 0});
        auto* smr = root->AddComponent<SkinnedMeshRenderer>();
        smr->SetSharedMesh(TwoBoneStrip());
        smr->bones = {b0->transform(), b1->transform()};
        smr->rootBone = b0->transform();
        return smr;
    }
    static std::vector<Vector3> Baked(const SkinnedMeshRenderer& r) {
        Mesh out;
        r.BakeMesh(out);
        return out.vertices();
    }
    GameObject* root = nullptr;
};

TEST_F(SkinnedMeshTest, WeightsMoveVerticesInProportion) {
    SkinnedMeshRenderer* r = Make();
    ASSERT_EQ(r->sharedMesh()->blendShapeCount(), 2);
    EXPECT_EQ(r->sharedMesh()->GetBlendShapeName(1), "push");
    EXPECT_EQ(r->sharedMesh()->GetBlendShapeIndex("lift"), 0);
    // Baked before any weight is set, as the reference for the vertex that no target touches.
    const auto rest = Baked(*r);
    // Expected positions are rest plus offset * weight / 100: lift 37 raises vertex 0 to 0.37, and
    // push 25 moves vertex 3 from x = 2 to 2 + 2 * 0.25 = 2.5.
    struct Case {
        float lift, push;
        Vector3 v0, v3;
    } cases[] = {
        {100, 0, {0, 1, 0}, {2, 1, 0}},      {50, 0, {0, 0.5f, 0}, {2, 1, 0}},
        {37, 100, {0, 0.37f, 0}, {4, 1, 0}}, {0, 25, {0, 0, 0}, {2.5f, 1, 0}},
        {0, 0, {0, 0, 0}, {2, 1, 0}},
    };
    // One renderer serves all rows, so each must replace the weights of the row before it. The
    // last row sets both to 0, which the drawMesh check after the loop relies on.
    for (const Case& c : cases) {
        r->SetBlendShapeWeight(0, c.lift);
        r->SetBlendShapeWeight(1, c.push);
        EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(0), c.lift);
        const auto v = Baked(*r);
        EXPECT_NEAR(glm::length(v[0] - c.v0), 0.f, 1e-5f) << c.lift << " " << c.push;
        EXPECT_NEAR(glm::length(v[3] - c.v3), 0.f, 1e-5f) << c.lift << " " << c.push;
        EXPECT_EQ(v[1], rest[1]) << "a vertex no target touches stays";
    }
    EXPECT_EQ(r->drawMesh(), r->sharedMesh().get()) << "all weights 0: the shared mesh is drawn as it is";
    r->SetBlendShapeWeight(0, 10);
    EXPECT_NE(r->drawMesh(), r->sharedMesh().get());
    EXPECT_EQ(r->sharedMesh()->vertices()[0], Vector3(0.f)) << "the shared mesh is never changed";
}

TEST_F(SkinnedMeshTest, AMissingBlendShapeIsLoggedNotFatal) {
    SkinnedMeshRenderer* r = Make();
    enginetest::LogCapture log;
    // The mesh has shapes 0 and 1, so this index is one past the end and the next lies below the
    // start. Each call logs one error.
    r->SetBlendShapeWeight(2, 50);
    r->SetBlendShapeWeight(-1, 50);
    EXPECT_EQ(log.errors.size(), 2u);
    EXPECT_TRUE(log.Contains("blend shape 2 does not exist (mesh has 2)"));
    EXPECT_EQ(r->GetBlendShapeWeight(2), 0.f);
}

TEST_F(SkinnedMeshTest, BonesCarryTheirVertices) {
    SkinnedMeshRenderer* r = Make();
    Transform* bone1 = r->bones[1].get();
    bone1->SetLocalRotation(Quat::Euler(0, 0, 90));  // turn the tip up about +Z
    auto v = Baked(*r);
    EXPECT_NEAR(glm::length(v[0] - Vector3(0, 0, 0)), 0.f, 1e-5f) << "bone 0's vertices stay";
    EXPECT_NEAR(glm::length(v[2] - Vector3(2, 0, 0)), 0.f, 1e-5f) << "at the joint: unmoved";
    // The tip lies (0, 1, 0) from the joint at x = 2. A quarter turn lays that offset along x, so
    // the tip ends at x = 1 or 3, and the absolute value accepts either direction of turn.
    EXPECT_NEAR(std::fabs(v[3].x - 2.f), 1.f, 1e-4f) << "the tip vertex swung a quarter turn";
    EXPECT_NEAR(v[3].y, 0.f, 1e-4f);

    // Moving the whole object moves the baked mesh not at all: it is in the renderer's space.
    root->transform()->SetPosition({10, 0, 0});
    auto moved = Baked(*r);
    EXPECT_NEAR(glm::length(moved[3] - v[3]), 0.f, 1e-4f);
    // But the world box follows.
    Step();
    // The strip now starts at x = 10 in the world, so a box still centred near the origin would
    // fail.
    EXPECT_GT(r->bounds().center.x, 9.f);
}

// Instantiate must redirect the bone references to the copied bones. If they still pointed at the
// original's, posing one animal would move both.
TEST_F(SkinnedMeshTest, AClonedAnimalHasItsOwnBonesAndWeights) {
    SkinnedMeshRenderer* r = Make();
    r->SetBlendShapeWeight(0, 80);
    GameObject* copy = Instantiate(root);
    auto* cr = copy->GetComponent<SkinnedMeshRenderer>();
    // The lines below dereference cr, so a missing component has to end the test here.
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->GetBlendShapeWeight(0), 80.f);
    ASSERT_EQ(cr->bones.size(), 2u);
    EXPECT_TRUE(cr->bones[1]->IsChildOf(copy->transform())) << "bones point into the copy";
    EXPECT_EQ(cr->rootBone.get(), cr->bones[0].get());
    EXPECT_EQ(cr->sharedMesh(), r->sharedMesh()) << "the mesh is shared";
    cr->SetBlendShapeWeight(0, 0);
    EXPECT_EQ(r->GetBlendShapeWeight(0), 80.f);
    cr->bones[1]->SetLocalRotation(Quat::Euler(0, 0, 90));
    // Vertex 3 rests at (2, 1, 0) and would drop to y = 0 if the copy's turned bone were shared.
    // The lift weight still set on r touches only vertex 0.
    EXPECT_NEAR(Baked(*r)[3].y, 1.f, 1e-5f) << "the original's pose is its own";
}

}  // namespace
