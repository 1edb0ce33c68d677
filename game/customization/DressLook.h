#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Mossgrove::Menu::Customization {

// What the catalogue's hats and signs are made of: hat models are a few coloured primitive
// shapes placed in the head bone's space, materials a shader with a colour and an optional
// painted band (the sign's rune pattern).
struct DressLook {
    enum class Shape { Sphere, Cone, Cylinder, Box, Ring };
    struct Part {
        Shape shape = Shape::Sphere;
        engine::Vector3 position{0.f};  // head-bone units (the animal's size 1)
        engine::Vector3 scale{1.f};
        engine::Vector3 rotation{0.f};  // degrees
        engine::Color color{1.f, 1.f, 1.f, 1.f};
    };
    struct Model {
        std::string name;
        std::vector<Part> parts;
    };
    enum class Band { None, Dashes, Dots, Waves };
    struct Material {
        std::string name;
        std::string shader = "Standard";  // "Standard" or "Unlit"
        engine::Color color{1.f, 1.f, 1.f, 1.f};
        Band band = Band::None;
        int marks = 8;  // dashes or dots round the band
        engine::Color markColor{1.f, 1.f, 1.f, 1.f};
    };
};

}  // namespace Mossgrove::Menu::Customization
