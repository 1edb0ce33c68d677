#pragma once
// One Bounds type for the whole engine: the renderer's header-only box (no link dependency).
#include "engine/render/Bounds.h"
