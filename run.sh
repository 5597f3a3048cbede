#!/usr/bin/env bash
# Fresh machine to a running module: installs what is missing, builds, starts
# the database with the demo plant, then opens "Entrada Produção" through the
# host program (scripts/demo.sh). Extra arguments go to entrada-host.
set -euo pipefail
cd "$(dirname "$0")"
say() { echo "run: $*" >&2; }
say "checking the system packages"
scripts/deps.sh
# Only what the demo runs: the host, the module and the two simulators (the
# tests and benchmarks are ./test.sh's business).
say "building entrada-host, the module and the simulators (build/)"
TARGET=demo scripts/build.sh
say "starting the database with the demo plant"
eval "$(scripts/db.sh demo)"
export PGHOST PGPORT PGUSER PGDATABASE=entrada_demo
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
if [ -x build/apps/entrada-host/entrada-host ]; then
  say "opening Entrada Produção as station ESTACAO01 (login ${DEMO_USER:-operador})"
  exec scripts/demo.sh "$@"
fi
echo "The demo plant is up. Connect with:"
echo "  PGHOST='$PGHOST' PGPORT='$PGPORT' PGUSER='$PGUSER' psql entrada_demo"
