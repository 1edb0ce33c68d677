#pragma once
#include <array>
#include <cstdint>

namespace Mossgrove::Menu::Customization {

// Body shape of the player's animal: fourteen blend-shape weights. Field k (in declaration
// order) drives blend shape k of the animal's mesh.
class Phenotype {
public:
    std::int32_t eyes = 0;
    std::int32_t head1 = 0;
    std::int32_t head2 = 0;
    std::int32_t head3 = 0;
    std::int32_t ears = 0;
    std::int32_t bellyThin = 0;
    std::int32_t bellyFat = 0;
    std::int32_t neckThick = 0;
    std::int32_t neckThin = 0;
    std::int32_t armsThick = 0;
    std::int32_t armsThin = 0;
    std::int32_t legsThick = 0;
    std::int32_t legsThin = 0;
    std::int32_t tail = 0;

    static constexpr std::size_t COUNT = 14;
    // The fields in blend-shape order, with the names the save file gives them.
    struct Field {
        const char* name;
        std::int32_t Phenotype::*member;
    };
    static constexpr std::array<Field, COUNT> FIELDS = {{
        {"eyes", &Phenotype::eyes},
        {"head1", &Phenotype::head1},
        {"head2", &Phenotype::head2},
        {"head3", &Phenotype::head3},
        {"ears", &Phenotype::ears},
        {"bellyThin", &Phenotype::bellyThin},
        {"bellyFat", &Phenotype::bellyFat},
        {"neckThick", &Phenotype::neckThick},
        {"neckThin", &Phenotype::neckThin},
        {"armsThick", &Phenotype::armsThick},
        {"armsThin", &Phenotype::armsThin},
        {"legsThick", &Phenotype::legsThick},
        {"legsThin", &Phenotype::legsThin},
        {"tail", &Phenotype::tail},
    }};

    Phenotype() = default;
    Phenotype(const Phenotype& other) = default;
    Phenotype& operator=(const Phenotype& other) = default;

    void SetValues(const Phenotype& other) { *this = other; }
    std::int32_t& operator[](std::size_t blendShape) { return this->*FIELDS.at(blendShape).member; }
    std::int32_t operator[](std::size_t blendShape) const { return this->*FIELDS.at(blendShape).member; }
    bool operator==(const Phenotype&) const = default;
};

}  // namespace Mossgrove::Menu::Customization
