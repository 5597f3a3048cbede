#!/usr/bin/env bash
# The short soak: ten stations over two orders for a minute, on a server of its
# own started here (restarting it mid-run must not disturb the other tests),
# playing the table-scale shift (boxes refused as too light or too heavy among them),
# with the server restarted half-way. Arguments: the shift-rehearsal program,
# then options passed on to it.
set -euo pipefail
REHEARSAL=$1; shift
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
PGBIN=/usr/lib/postgresql/15/bin
[ -x "$PGBIN/initdb" ] || PGBIN=$(dirname "$(command -v initdb)")
DIR=$(mktemp -d /tmp/entrada-soak-XXXXXX)
chmod 777 "$DIR"
AS=()
[ "$(id -u)" -eq 0 ] && AS=(runuser -u postgres --)
cleanup() {
  "${AS[@]}" "$PGBIN/pg_ctl" -D "$DIR/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$DIR"
}
trap cleanup EXIT
"${AS[@]}" "$PGBIN/initdb" -D "$DIR/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 --no-sync >/dev/null
"${AS[@]}" sh -c "cat >> '$DIR/data/postgresql.conf'" <<CONF
listen_addresses = ''
unix_socket_directories = '$DIR'
max_connections = 300
fsync = off
synchronous_commit = off
full_page_writes = off
shared_buffers = 64MB
log_min_messages = warning
CONF
"${AS[@]}" "$PGBIN/pg_ctl" -D "$DIR/data" -l "$DIR/server.log" -w -t 60 start >/dev/null
export PGHOST=$DIR PGPORT=5432 PGUSER=postgres
bash "$ROOT/scripts/db.sh" demo >/dev/null
"$REHEARSAL" --script "$ROOT/tools/rehearsal/table-scale.txt" --stations 10 --orders 2 --minutes 1 \
  --box-every 1000 --rate 50 --restart-at 30 --pgdata "$DIR/data" "$@"
