#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it on the current desktop.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh run
cmake --preset release >/dev/null
cmake --build --preset release --target showcase-panel
exec build/release/app/showcase-panel "$@"
