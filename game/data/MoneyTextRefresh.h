#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Mossgrove::Data {

class MoneyData;

// A label that shows the coin balance and follows every change of it.
class MoneyTextRefresh : public engine::Behaviour {
public:
    engine::Ref<engine::Text> moneyText;

    MoneyTextRefresh() = default;
    MoneyTextRefresh(const MoneyTextRefresh& other) : engine::Behaviour(other), moneyText(other.moneyText) {}

    void Start() override;
    void OnDestroy() override;
    // Writes the balance as a plain decimal ("1250", "-20").
    void Refresh();

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(moneyText); }

private:
    std::shared_ptr<MoneyData> money_;  // the store subscribed to, so the same one is left
};

}  // namespace Mossgrove::Data
