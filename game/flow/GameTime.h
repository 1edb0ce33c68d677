#pragma once
#include <string>

namespace Mossgrove::Game {

// Minutes and seconds of a duration, shown as m:ss (no hours: 3600 s is 60:00).
class GameTime {
public:
    int minutes = 0;
    int seconds = 0;

    GameTime() = default;
    // Truncates toward zero; a value that is not finite or does not fit an int gives the most
    // negative int as seconds. A negative time keeps 0 minutes and negative seconds.
    explicit GameTime(float totalSeconds);

    int Minutes() const { return minutes; }
    int Seconds() const { return seconds; }
    // "1:05"; the zero is added for any seconds below 10, so -1.5 s reads "0:0-1".
    std::string ToString() const;
};

}  // namespace Mossgrove::Game
