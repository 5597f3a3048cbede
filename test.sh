#!/usr/bin/env bash
# Fresh machine to green tests: installs what is missing, builds, starts the
# database, then runs every test. Extra arguments go to ctest (e.g. -L db).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh
eval "$(scripts/db.sh template)"
export PGHOST PGPORT PGUSER
export "$(scripts/cups.sh start)"  # private CUPS for the label tests
# Qt wants a private runtime folder; CI has none.
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
cd "${BUILD_DIR:-build}"
ctest -j"$(nproc)" --output-on-failure --timeout 300 "$@"
