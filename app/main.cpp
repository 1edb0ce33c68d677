// The mossgrove executable. For now: the headless runner over an empty scene.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

int main(int argc, char** argv) {
    float seconds = 1.f;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) seconds = std::strtof(argv[++i], nullptr);
        else if (a == "--data-dir" && i + 1 < argc) engine::Application::SetDataPath(argv[++i]);
    }
    engine::Application::Configure({.folderName = "mossgrove", .identifier = "org.mossgrove.game",
                                    .dataDirEnv = "MOSSGROVE_DATA_DIR"});
    engine::Engine engine;
    engine::SceneManager::RegisterScene("empty", [] {});
    engine::SceneManager::LoadScene("empty");
    const float dt = 1.f / 60.f;
    int frames = 0;
    for (float t = 0; t < seconds; t += dt, ++frames) engine.Step(dt);
    engine.Quit();
    std::printf("{\"seconds\":%.2f,\"frames\":%d}\n", seconds, frames);
    return 0;
}
