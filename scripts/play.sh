#!/usr/bin/env bash
# Installs what building and running the game need (scripts/setup.sh play),
# builds the game alone and starts it.
#   KADRIMO_JOBS=N  parallel build jobs (default: nproc)
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh play
cmake --preset play
cmake --build --preset play -j "${KADRIMO_JOBS:-$(nproc)}"
exec ./build/play/src/app/kadrimo
