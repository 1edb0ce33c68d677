/*
 * Turns a skin number into a coat and puts it on an animal. CoatOf makes the choice, from the
 * catalogue when it holds the index and otherwise from a small built-in set. SkinTexture paints
 * that coat as a texture, and SkinPicture crops a menu picture out of such a texture. Setup is the
 * path to the world: it keeps the record, makes sure the body renderer is known and sets the
 * texture for the record's avatarNum on the renderer's material.
 */
#include "game/family/CustomizationMate.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/SkinTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/customization/CustomizationData.h"
#include "game/data/GameData.h"

namespace Mossgrove::Family {

// The copy constructor takes charRenderer as the original had it, so a clone has to be pointed at
// its own body here, or Setup would paint the original's.
void CustomizationMate::RemapReferences(const engine::CloneMap& map) {
    map.Remap(charRenderer);
}

namespace {

engine::CoatDesc Coat(engine::CoatPattern pattern, engine::Color base, engine::Color second,
                      engine::Color belly, std::uint32_t seed) {
    engine::CoatDesc c;
    c.pattern = pattern;
    c.baseColor = base;
    c.secondColor = second;
    c.bellyColor = belly;
    c.seed = seed;
    return c;
}

// Without a catalogue (a bare test scene): rust, ash, snow and night.
const std::array<engine::CoatDesc, 4>& Coats() {
    // Built on the first call and kept, so the reference handed out stays valid.
    static const std::array<engine::CoatDesc, 4> coats{
        Coat(engine::CoatPattern::Plain, {0.86f, 0.45f, 0.17f}, {0.25f, 0.15f, 0.08f}, {0.96f, 0.93f, 0.87f},
             1),
        Coat(engine::CoatPattern::Patches, {0.55f, 0.55f, 0.56f}, {0.32f, 0.32f, 0.34f},
             {0.86f, 0.86f, 0.86f}, 7),
        Coat(engine::CoatPattern::Spots, {0.95f, 0.94f, 0.9f}, {0.7f, 0.72f, 0.76f}, {1.f, 1.f, 1.f}, 11),
        Coat(engine::CoatPattern::Stripes, {0.16f, 0.15f, 0.2f}, {0.05f, 0.05f, 0.08f}, {0.42f, 0.4f, 0.46f},
             23),
    };
    return coats;
}

}  // namespace

engine::CoatDesc CustomizationMate::CoatOf(int skinIndex) {
    // The catalogue's own coat, the one the player's shop paints with.
    Data::GameData* data = Data::GameData::Instance();
    // An index the catalogue does not hold falls through to the built-in coats, as does a missing
    // catalogue.
    if (auto catalogue = data ? data->customiztionData : nullptr;
        catalogue && skinIndex >= 0 && skinIndex < static_cast<int>(catalogue->skins.size()))
        return catalogue->skins[static_cast<std::size_t>(skinIndex)].coat;
    const auto& coats = Coats();
    // Checked again, now against the four built-in coats: 3 gives Stripes, while -1 or 4 becomes
    // 0, the Plain coat.
    if (skinIndex < 0 || skinIndex >= static_cast<int>(coats.size())) skinIndex = 0;
    return coats[static_cast<std::size_t>(skinIndex)];
}

int CustomizationMate::CoatCount() {
    return static_cast<int>(Coats().size());
}

engine::Texture2DPtr CustomizationMate::SkinTexture(int skinIndex, int size) {
    engine::CoatDesc coat = CoatOf(skinIndex);
    coat.size = size;
    return engine::SkinTexture::Generate(coat);
}

engine::Texture2DPtr CustomizationMate::SkinPicture(int skinIndex, int size) {
    // Only 0.3 of the coat's u and 0.4 of its v end up in the picture, so the coat is made at
    // twice the size to keep detail: 128 for a picture of 64.
    const engine::Texture2DPtr coat = SkinTexture(skinIndex, size * 2);
    auto picture = std::make_shared<engine::Texture2D>(size, size, false);
    // u 0.75 runs along the back; v from the shoulders to the hips.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The added half samples pixel centres. With size 64, x runs from u 0.602 to 0.898,
            // evenly around 0.75, and y from v 0.303 to 0.697.
            const float u = 0.6f + 0.3f * (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = 0.3f + 0.4f * (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            picture->SetPixel(x, y, coat->GetPixelBilinear(u, v));
        }
    picture->Apply(false);
    return picture;
}

void CustomizationMate::FindRenderer() {
    // Searches only while the reference is empty, so a renderer assigned beforehand is kept and
    // repeated calls change nothing.
    if (!charRenderer) charRenderer.Reset(GetComponentInChildren<engine::SkinnedMeshRenderer>(true));
}

void CustomizationMate::Awake() {
    FindRenderer();
}

void CustomizationMate::Setup(std::shared_ptr<Skills::CharacterSkills> charact) {
    character = std::move(charact);
    // Repeated here so that Setup does not depend on Awake having run.
    FindRenderer();
    engine::SkinnedMeshRenderer* body = charRenderer.get();
    // The record is already stored at this point, so a member without a body can still be found by
    // its record.
    if (!body || !character) return;
    // The renderer's own copy: members of one species share the template's material.
    if (engine::MaterialPtr m = body->material()) m->SetMainTexture(SkinTexture(character->avatarNum));
}

}  // namespace Mossgrove::Family
