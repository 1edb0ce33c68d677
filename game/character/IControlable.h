#pragma once

namespace Mossgrove::Game {

// What steers a unit: two axes and three requests. The axes are read afresh every frame; a
// request stays set until the unit acts on it (a jump pressed while the unit is in the air or
// still recovering from the last one is not lost).
class IControlable {
public:
    virtual ~IControlable() = default;

    virtual float Horizontal() const = 0;  // turn input, -1..1
    virtual void SetHorizontal(float value) = 0;
    virtual float Vertical() const = 0;  // forward input, -1..1
    virtual void SetVertical(float value) = 0;
    virtual bool Fly() const = 0;
    virtual void SetFly(bool value) = 0;
    virtual bool Jump() const = 0;
    virtual void SetJump(bool value) = 0;
    virtual bool Attack() const = 0;
    virtual void SetAttack(bool value) = 0;
};

}  // namespace Mossgrove::Game
