/*
 * Builds the cosmetic catalogue from a content tree and refuses content that breaks its rules.
 * Small readers turn one field or object into a value, falling back to the default when an
 * optional field is absent, and report bad values through Fail on the node that holds them.
 * FromContent runs them in a fixed order: lists first, then the indices checked against those
 * lists, then models and materials, and last the names that link items to them.
 */
#include "game/customization/CustomizationData.h"

#include <algorithm>
#include <limits>

#include "game/data/ContentNode.h"

namespace Mossgrove::Menu::Customization {

namespace {

using Data::ContentNode;

constexpr Data::FloatRange UNIT{0.f, 1.f};
constexpr Data::FloatRange PLACE{-10.f, 10.f};
constexpr Data::FloatRange DEGREES{-360.f, 360.f};

engine::Color ReadColor(const ContentNode& n, std::string_view field, const engine::Color& fallback) {
    if (!n.Has(field)) return fallback;
    const std::vector<float> v = n.Floats(field, UNIT);
    if (v.size() != 3 && v.size() != 4) n.Fail(field, "a colour is 3 or 4 numbers (r, g, b[, a])");
    // Three numbers give an opaque colour: [0.2, 0.4, 0.6] gets alpha 1. The size test above must
    // come first, since v[0] to v[2] are read unchecked.
    return engine::Color(v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.f);
}

engine::Vector3 ReadVector(const ContentNode& n, std::string_view field, const engine::Vector3& fallback,
                           Data::FloatRange range) {
    if (!n.Has(field)) return fallback;
    const std::vector<float> v = n.Floats(field, range);
    if (v.size() != 3) n.Fail(field, "a vector is 3 numbers (x, y, z)");
    return {v[0], v[1], v[2]};
}

// One of `names` by its text; the index is the enumeration's value.
template <class E, std::size_t N>
E ReadChoice(const ContentNode& n, std::string_view field, const std::array<const char*, N>& names,
             E fallback) {
    if (!n.Has(field)) return fallback;
    const std::string v = n.String(field);
    // The position in names is cast straight to E, so each array passed in must list its texts in
    // the enumeration's order. For the coat patterns, "Stripes" is at index 2 and becomes the
    // enumerator with value 2. Reordering either side alone would silently change what existing
    // content means.
    for (std::size_t i = 0; i < N; ++i)
        if (v == names[i]) return static_cast<E>(i);
    std::string known;
    for (const char* k : names) known += (known.empty() ? "" : ", ") + std::string(k);
    n.Fail(field, "unknown '" + v + "' (" + known + ")");
    return fallback;
}

// Starts from a default CoatDesc and passes each of its values as the fallback, so a coat may name
// just the fields it changes, and a skin without a coat keeps the defaults.
engine::CoatDesc ReadCoat(const ContentNode& s) {
    engine::CoatDesc c;
    if (!s.Has("coat")) return c;
    const ContentNode n = s.Object("coat");
    c.pattern = ReadChoice(n, "pattern", std::array{"Plain", "Spots", "Stripes", "Patches"}, c.pattern);
    c.baseColor = ReadColor(n, "base", c.baseColor);
    c.secondColor = ReadColor(n, "second", c.secondColor);
    c.bellyColor = ReadColor(n, "belly", c.bellyColor);
    c.bellyAmount = n.Float("bellyAmount", c.bellyAmount, UNIT);
    c.backDarkening = n.Float("backDarkening", c.backDarkening, UNIT);
    c.patternScale = n.Float("patternScale", c.patternScale, {0.1f, 10.f});
    // The range starts at 0, so the cast to unsigned keeps the number as written. A coat that
    // gives no seed gets 1.
    c.seed = static_cast<std::uint32_t>(n.Int("seed", 1, {0, std::numeric_limits<int>::max()}));
    return c;
}

// Fills the part that skins and dresses have in common. An absent price means 0 and an absent flag
// means not bought, so a start item has to say "bought" itself.
void ReadItem(const ContentNode& node, CustomizationItem& item) {
    item.price = node.Int("price", 0);
    if (item.price < 0) node.Fail("price", "must not be negative");
    item.bought = node.Bool("bought", false);
}

std::vector<Dress> ReadDresses(const ContentNode& root, std::string_view field) {
    std::vector<Dress> out;
    for (const ContentNode& d : root.Objects(field)) {
        Dress dress;
        ReadItem(d, dress);
        dress.dressName = d.String("dressName", "");
        dress.material = d.String("material", "");
        dress.obj = d.String("obj", "");
        out.push_back(std::move(dress));
    }
    // The shops and the save defaults always reach for item 0.
    if (out.empty()) root.Fail(field, "must hold at least one item");
    return out;
}

std::int32_t ReadIndex(const ContentNode& root, std::string_view field, std::size_t count) {
    const int index = root.Int(field, 0);
    // The negative test comes first because -1 cast to size_t would become a huge number. With a
    // count of 3, indices 0 to 2 pass. With a count of 0 even the default 0 fails, so callers make
    // sure the list is filled before they read its index.
    if (index < 0 || static_cast<std::size_t>(index) >= count)
        root.Fail(field, "is outside its list of " + std::to_string(count));
    return index;
}

constexpr std::size_t MAX_PARTS = 32;

// The list is optional, but each model in it needs between 1 and MAX_PARTS parts. Fields a part
// leaves out keep the defaults of DressLook::Part.
std::vector<DressLook::Model> ReadModels(const ContentNode& root) {
    std::vector<DressLook::Model> out;
    if (!root.Has("models")) return out;
    for (const ContentNode& m : root.Objects("models")) {
        DressLook::Model model;
        model.name = m.String("name");
        const std::vector<ContentNode> parts = m.Objects("parts");
        if (parts.empty() || parts.size() > MAX_PARTS)
            m.Fail("parts", "a model has 1 to " + std::to_string(MAX_PARTS) + " parts");
        for (const ContentNode& p : parts) {
            DressLook::Part part;
            part.shape =
                ReadChoice(p, "shape", std::array{"Sphere", "Cone", "Cylinder", "Box", "Ring"}, part.shape);
            part.position = ReadVector(p, "position", part.position, PLACE);
            // The lower bound keeps every axis above zero, so a part can be neither flattened to
            // nothing nor mirrored by a negative scale.
            part.scale = ReadVector(p, "scale", part.scale, {0.001f, 10.f});
            part.rotation = ReadVector(p, "rotation", part.rotation, DEGREES);
            part.color = ReadColor(p, "color", part.color);
            model.parts.push_back(part);
        }
        out.push_back(std::move(model));
    }
    return out;
}

std::vector<DressLook::Material> ReadMaterials(const ContentNode& root) {
    std::vector<DressLook::Material> out;
    if (!root.Has("materials")) return out;
    for (const ContentNode& m : root.Objects("materials")) {
        DressLook::Material mat;
        mat.name = m.String("name");
        // The shader is kept as text, not turned into an enumeration, so the test below is what
        // limits it to the two accepted names.
        mat.shader = m.String("shader", mat.shader);
        if (mat.shader != "Standard" && mat.shader != "Unlit")
            m.Fail("shader", "is 'Standard' or 'Unlit', not '" + mat.shader + "'");
        mat.color = ReadColor(m, "color", mat.color);
        mat.band = ReadChoice(m, "band", std::array{"None", "Dashes", "Dots", "Waves"}, mat.band);
        mat.marks = m.Int("marks", mat.marks, {1, 64});
        mat.markColor = ReadColor(m, "markColor", mat.markColor);
        out.push_back(std::move(mat));
    }
    return out;
}

}  // namespace

// Returns null for an unknown name, and the first entry when two share a name. The pointer leads
// into the models vector, so it must not be kept across a change to that vector.
const DressLook::Model* CustomizationData::FindModel(const std::string& name) const {
    auto it = std::find_if(models.begin(), models.end(), [&](const auto& m) { return m.name == name; });
    return it == models.end() ? nullptr : &*it;
}

const DressLook::Material* CustomizationData::FindMaterial(const std::string& name) const {
    auto it = std::find_if(materials.begin(), materials.end(), [&](const auto& m) { return m.name == name; });
    return it == materials.end() ? nullptr : &*it;
}

// Returns a complete asset. The order matters: each index is checked against a list that is
// already read, and the name check at the end needs both models and materials in place.
std::shared_ptr<CustomizationData> CustomizationData::FromContent(const ContentNode& root) {
    auto asset = std::make_shared<CustomizationData>();
    asset->firstLaunch = root.Bool("firstLaunch", true);
    asset->showTutorial = root.Bool("showTutorial", true);
    for (const ContentNode& s : root.Objects("skins")) {
        Skin skin;
        ReadItem(s, skin);
        skin.babyBought = s.Bool("babyBought", false);
        skin.playerSkin = s.String("playerSkin", "");
        skin.skinSprite = s.String("skinSprite", "");
        skin.coat = ReadCoat(s);
        asset->skins.push_back(std::move(skin));
    }
    // Tested before the indices are read, so an empty list is reported as such and not as a bad
    // skinCurrentIndex.
    if (asset->skins.empty()) root.Fail("skins", "must hold at least one item");
    asset->magic = ReadDresses(root, "magic");
    asset->hats = ReadDresses(root, "hats");
    asset->skinCurrentIndex = ReadIndex(root, "skinCurrentIndex", asset->skins.size());
    asset->hatCurrentIndex = ReadIndex(root, "hatCurrentIndex", asset->hats.size());
    asset->magicCurrentIndex = ReadIndex(root, "magicCurrentIndex", asset->magic.size());
    if (root.Has("phenotype")) {
        const ContentNode p = root.Object("phenotype");
        // FIELDS pairs each name with a pointer to member, so this one loop fills the whole
        // phenotype and a field added to the table is read with no change here. No fallback is
        // passed, unlike for the optional values above.
        for (const Phenotype::Field& f : Phenotype::FIELDS)
            asset->phenotype.*f.member = p.Int(f.name, {0, 100});
    }
    asset->models = ReadModels(root);
    asset->materials = ReadMaterials(root);
    // A name nothing answers to would put an invisible item on sale.
    auto check = [&](std::string_view list, const std::vector<Dress>& items) {
        // Fetches the nodes again so that a bad name is reported on the item that holds it.
        // ReadDresses adds one dress per node in order, so items[i] came from nodes[i]. An empty
        // name skips the check and means the item has no model or material of its own.
        const std::vector<ContentNode> nodes = root.Objects(list);
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!items[i].obj.empty() && !asset->FindModel(items[i].obj))
                nodes[i].Fail("obj", "names no entry of \"models\": '" + items[i].obj + "'");
            if (!items[i].material.empty() && !asset->FindMaterial(items[i].material))
                nodes[i].Fail("material", "names no entry of \"materials\": '" + items[i].material + "'");
        }
    };
    check("hats", asset->hats);
    check("magic", asset->magic);
    return asset;
}

}  // namespace Mossgrove::Menu::Customization
