/*
 * Checks two components that configure the camera on their own object. They are added and adjusted
 * first, and their values reach the camera when the first frame runs.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/render/Camera.h"
#include "game/utils/CameraCullDistances.h"
#include "game/utils/PlatformDependentCameraDistances.h"

using namespace engine;

namespace {

class CameraUtils : public enginetest::EngineTest {};

TEST_F(CameraUtils, CullDistancesAndTheFarPlaneAreGivenOnTheFirstFrame) {
    auto* go = GameObject::Create("Main Camera");
    auto* camera = go->AddComponent<Camera>();
    auto* cull = go->AddComponent<Mossgrove::Utils::CameraCullDistances>();
    cull->distances[3] = 40.f;
    cull->distances[9] = 80.f;
    auto* far = go->AddComponent<Mossgrove::Utils::PlatformDependentCameraDistances>();
    EXPECT_FLOAT_EQ(far->mobileDistance, 120.f);
    EXPECT_FLOAT_EQ(far->webDistance, 250.f);
    // Still 0 although the component holds 40 by now, so distances set before the first frame are
    // in time.
    EXPECT_FLOAT_EQ(camera->layerCullDistances[3], 0.f);
    Step();
    EXPECT_FLOAT_EQ(camera->layerCullDistances[3], 40.f);
    EXPECT_FLOAT_EQ(camera->layerCullDistances[9], 80.f);
    EXPECT_FLOAT_EQ(camera->layerCullDistances[0], 0.f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 120.f);
}

TEST_F(CameraUtils, WithoutACameraNothingHappens) {
    auto* go = GameObject::Create("Empty");
    go->AddComponent<Mossgrove::Utils::CameraCullDistances>();
    go->AddComponent<Mossgrove::Utils::PlatformDependentCameraDistances>();
    // Passing means getting through this frame: with no camera on the object, both components must
    // cope without one.
    Step();
    SUCCEED();
}

}  // namespace
