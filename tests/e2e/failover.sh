#!/usr/bin/env bash
# Failover: a primary and a streaming standby of its own (synchronous commit,
# started here), ten stations on a connection string naming both
# (host=A,B target_session_attrs=read-write); half-way the primary is stopped
# and the standby promoted. Every station must go on on the new primary and
# every box confirmed before is on it. Arguments: the shift-rehearsal program,
# then options passed on to it.
set -euo pipefail
REHEARSAL=$1; shift
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
PGBIN=/usr/lib/postgresql/15/bin
[ -x "$PGBIN/initdb" ] || PGBIN=$(dirname "$(command -v initdb)")
DIR=$(mktemp -d /tmp/entrada-failover-XXXXXX)
chmod 777 "$DIR"
AS=()
[ "$(id -u)" -eq 0 ] && AS=(runuser -u postgres --)
cleanup() {
  for n in a b; do
    "${AS[@]}" "$PGBIN/pg_ctl" -D "$DIR/$n/data" -m immediate -w stop >/dev/null 2>&1 || true
  done
  rm -rf "$DIR"
}
trap cleanup EXIT
"${AS[@]}" mkdir -p "$DIR/a" "$DIR/b"
"${AS[@]}" "$PGBIN/initdb" -D "$DIR/a/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 --no-sync >/dev/null
"${AS[@]}" sh -c "cat >> '$DIR/a/data/postgresql.conf'" <<CONF
listen_addresses = ''
unix_socket_directories = '$DIR/a'
max_connections = 300
shared_buffers = 64MB
wal_level = replica
max_wal_senders = 4
synchronous_standby_names = 'standby'
synchronous_commit = on
log_min_messages = warning
CONF
"${AS[@]}" "$PGBIN/pg_ctl" -D "$DIR/a/data" -l "$DIR/a/server.log" -w -t 60 start >/dev/null
# The standby: a copy of the primary that follows it and confirms each commit.
"${AS[@]}" "$PGBIN/pg_basebackup" -D "$DIR/b/data" -R -X stream \
  -d "host=$DIR/a port=5432 user=postgres application_name=standby"
"${AS[@]}" sh -c "cat >> '$DIR/b/data/postgresql.conf'" <<CONF
unix_socket_directories = '$DIR/b'
synchronous_standby_names = ''
CONF
"${AS[@]}" "$PGBIN/pg_ctl" -D "$DIR/b/data" -l "$DIR/b/server.log" -w -t 60 start >/dev/null
export PGHOST=$DIR/a PGPORT=5432 PGUSER=postgres
bash "$ROOT/scripts/db.sh" demo >/dev/null
# From here on everything reaches the pair as a plant's stations do.
export PGHOST=$DIR/a,$DIR/b PGTARGETSESSIONATTRS=read-write
"$REHEARSAL" --script "$ROOT/tools/rehearsal/soak.txt" --stations 10 --orders 2 --minutes 1 \
  --box-every 1000 --rate 50 --failover-at 30 --pgdata "$DIR/a/data" --promote "$DIR/b/data" "$@"
