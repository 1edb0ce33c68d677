// Materials and textures: named properties, a renderer's own copy of its material, pixels.
#include <gtest/gtest.h>

#include "RenderTest.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using rendertest::RenderTest;

namespace {

// Tests named reads and writes on materials, the moment a renderer stops sharing its material, and
// the way a texture stores its pixels and marks them applied. Reading a name the material lacks
// gives zero or transparent black instead of failing. The renderer test needs scene objects and so
// runs on a fixture, while the other two tests work on plain objects.
TEST(Material, NamedPropertiesAndDefaults) {
    Material sky("Skybox");
    EXPECT_FLOAT_EQ(sky.GetFloat("_AtmosphereThickness"), 1.f) << "the sky starts as a clear day";
    sky.SetFloat("_AtmosphereThickness", 0.2f);
    EXPECT_FLOAT_EQ(sky.GetFloat("_AtmosphereThickness"), 0.2f);
    Material water("Water");
    EXPECT_TRUE(water.HasProperty("_HorizonColor"));
    EXPECT_GE(water.renderQueue, Material::TRANSPARENT_QUEUE);
    water.SetColor("_HorizonColor", Color(0, 0, 0, 1));
    EXPECT_EQ(water.GetColor("_HorizonColor"), Color(0, 0, 0, 1));

    Material m;
    EXPECT_EQ(m.shader(), "Standard");
    EXPECT_EQ(m.color(), Color::white());
    EXPECT_EQ(m.GetFloat("_Missing"), 0.f);
    EXPECT_EQ(m.GetColor("_Missing"), Color(0, 0, 0, 0));
    EXPECT_FALSE(m.HasProperty("_MainTex"));
    auto tex = std::make_shared<Texture2D>(4, 4);
    m.SetTexture("_MainTex", tex);
    EXPECT_EQ(m.mainTexture(), tex);
    Material copy(m);
    copy.SetColor(Color::red());
    EXPECT_EQ(m.color(), Color::white()) << "a copied material is its own";
    EXPECT_EQ(copy.mainTexture(), tex);
}

class RendererMaterials : public RenderTest {};

TEST_F(RendererMaterials, MaterialIsTheRenderersOwnCopy) {
    auto shared = std::make_shared<Material>();
    shared->name = "Coat";
    MeshRenderer* a = MakeCube({0, 0, 5});
    MeshRenderer* b = MakeCube({1, 0, 5});
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // The first call to material() copies the shared material and puts the copy in the renderer's
    // slot. Later calls return that same copy, and b still holds the original.
    MaterialPtr own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own) << "made once";
    EXPECT_EQ(own->name, "Coat (Instance)");
    own->SetMainTexture(std::make_shared<Texture2D>(2, 2));
    EXPECT_EQ(shared->mainTexture(), nullptr);
    EXPECT_EQ(b->sharedMaterial(), shared);
    // A copied object starts sharing again and makes its own copy on first use.
    GameObject* clone = Instantiate(a->gameObject());
    auto* cr = clone->GetComponent<MeshRenderer>();
    // The slot of a already holds its own copy, so the clone shares that copy and not the first
    // "Coat" material.
    EXPECT_EQ(cr->sharedMaterial(), own);
    EXPECT_NE(cr->material(), own);
}

TEST(Texture2D, PixelsRowsAndPng) {
    Texture2D t(3, 2, false);
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{255, 255, 255, 255})) << "new textures are white";
    t.SetPixel(0, 0, Color(1, 0, 0, 1));     // lower left
    t.SetPixel(2, 1, Color(0, 0, 1, 0.5f));  // upper right
    t.SetPixel(7, 7, Color::black());        // outside: ignored
    EXPECT_FALSE(t.applied());
    const auto v = t.version();
    t.Apply();
    EXPECT_TRUE(t.applied());
    EXPECT_GT(t.version(), v);
    // Half alpha is 0.5 * 255 = 127.5, stored rounded up as 128.
    EXPECT_EQ(t.GetPixel32(2, 1), (Color32{0, 0, 255, 128}));
    EXPECT_EQ(t.GetPixel(-5, 0), t.GetPixel(0, 0)) << "reads clamp to the edge";
    auto png = t.EncodeToPNG();
    // An assert, because the next check reads byte 1. A PNG signature alone takes 8 bytes.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    enginetest::LogCapture log;
    Debug::SetQuiet(true);
    // A 3x2 texture needs 6 colours, so a list of 5 is one short.
    t.SetPixels(std::vector<Color>(5));
    Debug::SetQuiet(false);
    EXPECT_TRUE(log.Contains("got 5 pixels for 3x2"));
}

}  // namespace
