/*
 * Carries the home tutorial flag and the bought improvements between the live home asset and the
 * value tree of the save file. Save fills the record for ToValue, and FromValue builds the record
 * that Load applies. Improvements are matched by position, so their order in the asset must stay
 * stable between saves.
 */
#include "game/data/save/HomeSaveData.h"

#include "engine/serialization/nrbf/Builders.h"
#include "engine/serialization/nrbf/ClassBuilder.h"
#include "game/data/GameData.h"
#include "game/data/save/RecordReader.h"
#include "game/data/save/SaveSchema.h"
#include "game/home/HomeData.h"

namespace Mossgrove::Data {

using namespace Save;

// The registry and its homeData must already exist; neither pointer is checked.
Home::HomeData& HomeSaveData::Data() const {
    return *GameData::Instance()->homeData;
}

void HomeSaveData::Save() {
    const Home::HomeData& data = Data();
    homeTutorialFinished = data.homeTutorialFinished;
    // Drops the entries of an earlier Save, which would otherwise shift the new flags to wrong
    // positions.
    boughtImprovements.clear();
    for (const Home::Improvement& i : data.improvements) boughtImprovements.push_back(i.bought);
}

void HomeSaveData::Load() {
    Home::HomeData& data = Data();
    data.homeTutorialFinished = homeTutorialFinished;
    for (std::size_t i = 0; i < data.improvements.size() && i < boughtImprovements.size(); ++i)
        data.improvements[i].bought = boughtImprovements[i];
}

// Only the asset is reset; the record's own fields change at the next Save.
void HomeSaveData::LoadDefault() {
    Home::HomeData& data = Data();
    data.homeTutorialFinished = false;
    for (Home::Improvement& i : data.improvements) i.bought = false;
}

engine::nrbf::Value HomeSaveData::ToValue() const {
    return engine::nrbf::ClassBuilder(std::string(HOME_SAVE_CLASS), std::string(ASSEMBLY_NAME))
        .Bool("homeTutorialFinished", homeTutorialFinished)
        .Add("boughtImprovements", engine::nrbf::MakeBoolArray(boughtImprovements))
        .Build();
}

HomeSaveData HomeSaveData::FromValue(const engine::nrbf::Value& value) {
    RecordReader r(value, HOME_SAVE_CLASS, std::string(HOME_SAVE_CLASS));
    HomeSaveData record;
    record.homeTutorialFinished = r.Bool("homeTutorialFinished");
    record.boughtImprovements = r.BoolArray("boughtImprovements");
    return record;
}

}  // namespace Mossgrove::Data
