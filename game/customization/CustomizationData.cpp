#include "game/customization/CustomizationData.h"

#include "game/data/ContentNode.h"

namespace Mossgrove::Menu::Customization {

namespace {

void ReadItem(const Data::ContentNode& node, CustomizationItem& item) {
    item.price = node.Int("price", 0);
    if (item.price < 0) node.Fail("price", "must not be negative");
    item.bought = node.Bool("bought", false);
}

std::vector<Dress> ReadDresses(const Data::ContentNode& root, std::string_view field) {
    std::vector<Dress> out;
    for (const Data::ContentNode& d : root.Objects(field)) {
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

std::int32_t ReadIndex(const Data::ContentNode& root, std::string_view field, std::size_t count) {
    const int index = root.Int(field, 0);
    if (index < 0 || static_cast<std::size_t>(index) >= count)
        root.Fail(field, "is outside its list of " + std::to_string(count));
    return index;
}

}  // namespace

std::shared_ptr<CustomizationData> CustomizationData::FromContent(const Data::ContentNode& root) {
    auto asset = std::make_shared<CustomizationData>();
    asset->firstLaunch = root.Bool("firstLaunch", true);
    asset->showTutorial = root.Bool("showTutorial", true);
    for (const Data::ContentNode& s : root.Objects("skins")) {
        Skin skin;
        ReadItem(s, skin);
        skin.babyBought = s.Bool("babyBought", false);
        skin.playerSkin = s.String("playerSkin", "");
        skin.skinSprite = s.String("skinSprite", "");
        asset->skins.push_back(std::move(skin));
    }
    if (asset->skins.empty()) root.Fail("skins", "must hold at least one item");
    asset->magic = ReadDresses(root, "magic");
    asset->hats = ReadDresses(root, "hats");
    asset->skinCurrentIndex = ReadIndex(root, "skinCurrentIndex", asset->skins.size());
    asset->hatCurrentIndex = ReadIndex(root, "hatCurrentIndex", asset->hats.size());
    asset->magicCurrentIndex = ReadIndex(root, "magicCurrentIndex", asset->magic.size());
    if (root.Has("phenotype")) {
        const Data::ContentNode p = root.Object("phenotype");
        for (const Phenotype::Field& f : Phenotype::FIELDS)
            asset->phenotype.*f.member = p.Int(f.name, {0, 100});
    }
    return asset;
}

}  // namespace Mossgrove::Menu::Customization
