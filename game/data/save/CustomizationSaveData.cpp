/*
 * Carries cosmetic ownership, the worn items, the body shape and the first-run flags between the
 * live customization asset and the value tree of the save file. Save fills the record that ToValue
 * writes out; FromValue rebuilds a record that Load applies to the asset. Ownership is stored as
 * one bool per catalogue item, matched by position, so new items belong at the end of a catalogue.
 * Load is also where a worn index from the file is checked against the catalogue and the ownership
 * flags.
 */
#include "game/data/save/CustomizationSaveData.h"

#include "engine/serialization/nrbf/Builders.h"
#include "engine/serialization/nrbf/ClassBuilder.h"
#include "game/customization/CustomizationData.h"
#include "game/data/GameData.h"
#include "game/data/save/RecordReader.h"
#include "game/data/save/SaveSchema.h"

namespace Mossgrove::Data {

using namespace Save;
using Menu::Customization::CustomizationData;
using Menu::Customization::Phenotype;

namespace {

// `flag` may point into a base class of Item (bought is CustomizationItem's).
template <class Item, class Flag>
std::vector<bool> Flags(const std::vector<Item>& items, Flag flag) {
    std::vector<bool> out;
    out.reserve(items.size());
    for (const Item& i : items) out.push_back(i.*flag);
    return out;
}

template <class Item, class Flag>
void SetFlags(std::vector<Item>& items, Flag flag, const std::vector<bool>& saved) {
    // Stops at the shorter list: three saved flags on a catalogue of five set items 0 to 2, and
    // extra saved flags are dropped.
    for (std::size_t i = 0; i < items.size() && i < saved.size(); ++i) items[i].*flag = saved[i];
}

// Only item 0 (the free start item) is owned.
std::vector<bool> StartOwnership(std::size_t count) {
    std::vector<bool> out(count, false);
    // An empty catalogue has no start item, and writing out[0] would then be out of bounds.
    if (!out.empty()) out[0] = true;
    return out;
}

// The worn item must be one the player owns; a damaged or edited file may name an item out of
// the catalogue or one not bought. Item 0 is free, so it is owned whatever the file says.
template <class Item>
std::int32_t OwnedChoice(std::int32_t index, std::vector<Item>& items) {
    // The order of the tests matters: a negative index would turn into a huge number in the cast,
    // and the size must be known to fit before the item is read. Index 7 in a catalogue of five
    // falls through to item 0.
    if (index >= 0 && static_cast<std::size_t>(index) < items.size() && items[std::size_t(index)].bought)
        return index;
    // With an empty catalogue the result is still 0, so a current index of 0 does not prove that
    // an item exists.
    if (!items.empty()) items[0].bought = true;
    return 0;
}

}  // namespace

// Needs a live registry with its customization asset set; neither pointer is checked.
CustomizationData& CustomizationSaveData::Data() const {
    return *GameData::Instance()->customiztionData;
}

void CustomizationSaveData::Save() {
    const CustomizationData& data = Data();
    firstLaunch = data.firstLaunch;
    showTutorial = data.showTutorial;
    boughtMagic = Flags(data.magic, &Menu::Customization::Dress::bought);
    boughtSkins = Flags(data.skins, &Menu::Customization::Skin::bought);
    boughtHats = Flags(data.hats, &Menu::Customization::Dress::bought);
    // Each skin has two separate ownership flags, so the skin list is read twice.
    babyBoughtSkins = Flags(data.skins, &Menu::Customization::Skin::babyBought);
    magicCurrentIndex = data.magicCurrentIndex;
    skinCurrentIndex = data.skinCurrentIndex;
    hatCurrentIndex = data.hatCurrentIndex;
    phenotype = Phenotype(data.phenotype);
}

void CustomizationSaveData::Load() {
    CustomizationData& data = Data();
    data.firstLaunch = firstLaunch;
    data.showTutorial = showTutorial;
    SetFlags(data.magic, &Menu::Customization::Dress::bought, boughtMagic);
    SetFlags(data.skins, &Menu::Customization::Skin::babyBought, babyBoughtSkins);
    SetFlags(data.skins, &Menu::Customization::Skin::bought, boughtSkins);
    SetFlags(data.hats, &Menu::Customization::Dress::bought, boughtHats);
    // Must come after the flags are set, because OwnedChoice reads bought. With skinCurrentIndex 2
    // and saved flags true, false, false, the asset gets 0. A skin that is only babyBought does
    // not count as owned here. The record itself keeps the index from the file.
    data.skinCurrentIndex = OwnedChoice(skinCurrentIndex, data.skins);
    data.hatCurrentIndex = OwnedChoice(hatCurrentIndex, data.hats);
    data.magicCurrentIndex = OwnedChoice(magicCurrentIndex, data.magic);
    data.phenotype.SetValues(phenotype);
}

// Resets the record together with the asset, so both hold the same first-launch state afterwards.
void CustomizationSaveData::LoadDefault() {
    CustomizationData& data = Data();
    firstLaunch = showTutorial = true;
    data.firstLaunch = data.showTutorial = true;
    // Sized from the catalogue itself, so SetFlags reaches every item and clears earlier
    // purchases: four items give true, false, false, false.
    boughtMagic = StartOwnership(data.magic.size());
    SetFlags(data.magic, &Menu::Customization::Dress::bought, boughtMagic);
    boughtSkins = babyBoughtSkins = StartOwnership(data.skins.size());
    SetFlags(data.skins, &Menu::Customization::Skin::bought, boughtSkins);
    SetFlags(data.skins, &Menu::Customization::Skin::babyBought, babyBoughtSkins);
    boughtHats = StartOwnership(data.hats.size());
    SetFlags(data.hats, &Menu::Customization::Dress::bought, boughtHats);
    // Starting from a fresh Phenotype keeps shape values of the previous game out of fields not
    // set below.
    phenotype = Phenotype();
    phenotype.eyes = 30;
    phenotype.head1 = 100;
    phenotype.ears = 100;
    phenotype.bellyFat = 69;
    phenotype.neckThick = 60;
    phenotype.armsThick = 87;
    phenotype.legsThick = 100;
    data.phenotype.SetValues(phenotype);
    skinCurrentIndex = hatCurrentIndex = magicCurrentIndex = 0;
    data.skinCurrentIndex = data.hatCurrentIndex = data.magicCurrentIndex = 0;
}

engine::nrbf::Value CustomizationSaveData::ToValue() const {
    using engine::nrbf::ClassBuilder;
    using engine::nrbf::MakeBoolArray;
    const std::string library(ASSEMBLY_NAME);
    ClassBuilder shape(std::string(PHENOTYPE_CLASS), library);
    // FIELDS drives both this loop and the one in FromValue, so the names written and the names
    // read cannot drift apart.
    for (const Phenotype::Field& f : Phenotype::FIELDS) shape.Int32(f.name, phenotype.*f.member);
    return ClassBuilder(std::string(CUSTOMIZATION_SAVE_CLASS), library)
        .Bool("firstLaunch", firstLaunch)
        .Bool("showTutorial", showTutorial)
        .Add("boughtMagic", MakeBoolArray(boughtMagic))
        .Add("boughtSkins", MakeBoolArray(boughtSkins))
        .Add("boughtHats", MakeBoolArray(boughtHats))
        .Add("babyBoughtSkins", MakeBoolArray(babyBoughtSkins))
        .Add("phenotype", shape.Build())
        .Int32("magicCurrentIndex", magicCurrentIndex)
        .Int32("skinCurrentIndex", skinCurrentIndex)
        .Int32("hatCurrentIndex", hatCurrentIndex)
        .Build();
}

// Takes lengths and indices as the file gives them and touches no asset; Load does the matching
// against the catalogue.
CustomizationSaveData CustomizationSaveData::FromValue(const engine::nrbf::Value& value) {
    RecordReader r(value, CUSTOMIZATION_SAVE_CLASS, std::string(CUSTOMIZATION_SAVE_CLASS));
    CustomizationSaveData record;
    record.firstLaunch = r.Bool("firstLaunch");
    record.showTutorial = r.Bool("showTutorial");
    record.boughtMagic = r.BoolArray("boughtMagic");
    record.boughtSkins = r.BoolArray("boughtSkins");
    record.boughtHats = r.BoolArray("boughtHats");
    record.babyBoughtSkins = r.BoolArray("babyBoughtSkins");
    // The shape is a nested object of its own class, so it gets its own reader and a path ending
    // in .phenotype.
    RecordReader shape(r.Get("phenotype"), PHENOTYPE_CLASS, r.where() + ".phenotype");
    for (const Phenotype::Field& f : Phenotype::FIELDS) record.phenotype.*f.member = shape.Int32(f.name);
    record.magicCurrentIndex = r.Int32("magicCurrentIndex");
    record.skinCurrentIndex = r.Int32("skinCurrentIndex");
    record.hatCurrentIndex = r.Int32("hatCurrentIndex");
    return record;
}

}  // namespace Mossgrove::Data
