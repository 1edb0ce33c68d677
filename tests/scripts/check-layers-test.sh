#!/usr/bin/env bash
# The layer check on a small tree: one include per rule, those across layers reported by file,
# line and include, and nothing else.
set -euo pipefail
check="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
put() { mkdir -p "$tree/$(dirname "$1")"; printf '%s\n' "${@:2}" >"$tree/$1"; }

put engine/core/A.cpp '#include "engine/core/B.h"' '#include "engine/platform/P.h"' '#include "engine/render/Mesh.h"'
put engine/platform/P.cpp '#include "engine/core/Log.h"' '#include "game/data/SaveData.h"'
put engine/render/R.h '#include <vector>' '#include "engine/physics/Body.h"' '  #  include <game/scenes/Scene.h>'
put game/data/D.cpp '#include "game/levels/Level.h"' '#include "engine/core/Math.h"' '#include "game/scenes/GameContent.h"'
put game/scenes/S.cpp '#include "game/data/ContentNode.h"' '#include "app/App.h"'
put app/M.cpp '#include "game/scenes/GameScenes.h"' '#include "tools/T.h"'
put tests/game/X.cpp '#include "app/App.h"' '#include "SaveFixture.h"' '#include "game/scenes/GameContent.h"'

set +e
out=$("$check" "$tree" 2>&1)
rc=$?
set -e
expected='engine/core/A.cpp:3: includes "engine/render/Mesh.h"
engine/platform/P.cpp:2: includes "game/data/SaveData.h"
engine/render/R.h:3: includes "game/scenes/Scene.h"
game/data/D.cpp:3: includes "game/scenes/GameContent.h"
game/scenes/S.cpp:2: includes "app/App.h"
app/M.cpp:2: includes "tools/T.h"'
got=$(printf '%s\n' "$out" | grep -E '^[^ ]+:[0-9]+: includes ' | sed 's/, but .*//' | sort)
if [ "$rc" -eq 0 ] || [ "$got" != "$(printf '%s\n' "$expected" | sort)" ]; then
  echo "exit status $rc; output:"; printf '%s\n' "$out"
  echo "expected these reports:"; printf '%s\n' "$expected"
  exit 1
fi
