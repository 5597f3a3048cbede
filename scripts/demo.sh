#!/usr/bin/env bash
# Opens "Entrada Produção" on the demo plant through entrada-host, as station
# ESTACAO01, with a simulated scale and label printer when the tools are built.
# Called by run.sh with the PG* variables set (PGDATABASE=entrada_demo); extra
# arguments go to entrada-host. Without a display it rehearses a short shift
# headless on a copy of the demo plant (tools/shift-rehearsal with
# tools/rehearsal/short.txt) and prints its summary.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
B=${BUILD_DIR:-$ROOT/build}
HOST=$B/apps/entrada-host/entrada-host
LOGS=$B/demo-logs
mkdir -p "$LOGS"

pids=()
stop_all() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
}
trap stop_all EXIT
trap 'exit 130' INT TERM

if [ ! -x "$HOST" ]; then
  echo "demo: $HOST is not built (scripts/build.sh)" >&2
  exit 1
fi

# The demo plant's station: a table scale over TCP (127.0.0.1:9101, generic
# frame STX E|I dddddd ETX), a floor scale on /tmp/entrada-demo-tty0 and the
# label printer at tcp://127.0.0.1:9100.
if [ -x "$B/tools/scale-sim" ]; then
  "$B/tools/scale-sim" --tcp-server 9101 --start 2 --end 3 --stab-pos 2 --weight-pos 3 --weight-len 6 \
    --decimals 3 --stable-char E --unstable-char I --weight 23.450 </dev/null >"$LOGS/scale-tcp.log" 2>&1 &
  pids+=($!)
  "$B/tools/scale-sim" --pty --link /tmp/entrada-demo-tty0 --model TOLEDO --weight 25.500 \
    </dev/null >"$LOGS/scale-serial.log" 2>&1 &
  pids+=($!)
fi
if [ -x "$B/tools/printer-sink" ]; then
  mkdir -p "$B/demo-jobs"
  "$B/tools/printer-sink" --port 9100 --dir "$B/demo-jobs" >"$LOGS/printer.log" 2>&1 &
  pids+=($!)
fi

export ClientName=ESTACAO01
# The server's own user copies the plant for the rehearsal.
ADMIN_USER=${PGUSER:-}
ADMIN_PASSWORD=${PGPASSWORD:-}
# The demo plant's operator (its demo password is its name; DEMO_PASSWORD overrides).
export PGUSER=${DEMO_USER:-operador}
export PGPASSWORD=${DEMO_PASSWORD:-$PGUSER}
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$HOST" "$@"
else
  # Without a display: a short shift weighed headless on a copy of the demo
  # plant, with simulators of its own; its summary says what was recorded and printed.
  REHEARSAL=$B/tools/shift-rehearsal
  echo "demo: building the shift rehearsal (nothing to do when it is up to date)" >&2
  BUILD_DIR=$B TARGET=shift-rehearsal "$ROOT/scripts/build.sh" >&2
  PGUSER=$ADMIN_USER PGPASSWORD=$ADMIN_PASSWORD PLANT_PASSWORD=$PGPASSWORD \
    "$REHEARSAL" --script "$ROOT/tools/rehearsal/short.txt" --user "$PGUSER"
fi
