// The mossgrove executable: options, then the app's loop.
#include "app/App.h"
#include "app/AppOptions.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = mossgrove::ParseOptions(argc, argv, &exitCode);
    if (!options) return exitCode;
    mossgrove::App app(std::move(*options));
    return app.Run();
}
