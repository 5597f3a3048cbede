#!/usr/bin/env bash
# Brings up the plant database and prints the PG* variables to reach it.
#
#   scripts/db.sh [template|demo|all]   (default: all)
#
# Without PGHOST in the environment a private PostgreSQL 15 cluster is kept in
# .pg/ (git ignores it), listening only on a Unix socket in .pg/run. With PGHOST
# set, that server is used instead. Databases:
#   entrada_template  sql/schema + sql/server + sql/fixture (tests clone it)
#   entrada_demo      sql/schema + sql/server + sql/demo    (the demo plant)
# Each is rebuilt only when the files it is made of change.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WHAT=${1:-all}
PGBIN=/usr/lib/postgresql/15/bin
# Every path below is absolute; the server's user may not be able to enter the checkout.
cd /

log() { echo "db: $*" >&2; }

if [ -z "${PGHOST:-}" ]; then
  PGROOT=$ROOT/.pg
  DATA=$PGROOT/data
  SOCK=$PGROOT/run
  AS=()
  if [ "$(id -u)" -eq 0 ]; then
    # The server refuses to run as root: it runs as postgres, which must reach the folder.
    if ! su postgres -s /bin/sh -c "test -x '$ROOT'" 2>/dev/null; then
      PGROOT=/tmp/entrada-pg-$(echo "$ROOT" | md5sum | cut -c1-8)
      DATA=$PGROOT/data; SOCK=$PGROOT/run
    fi
    AS=(runuser -u postgres --)
  fi
  mkdir -p "$PGROOT"
  [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$PGROOT"
  if [ ! -s "$DATA/PG_VERSION" ]; then
    log "creating cluster in $DATA"
    "${AS[@]}" mkdir -p "$DATA" "$SOCK"
    "${AS[@]}" "$PGBIN/initdb" -D "$DATA" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >/dev/null
    # No TCP at all; the superuser is trusted on the private socket, plant users log in with passwords.
    cat > /tmp/entrada-hba.$$ <<HBA
local all postgres trust
local all all scram-sha-256
HBA
    "${AS[@]}" cp /tmp/entrada-hba.$$ "$DATA/pg_hba.conf"; rm -f /tmp/entrada-hba.$$
    cat > /tmp/entrada-conf.$$ <<CONF
listen_addresses = ''
unix_socket_directories = '$SOCK'
unix_socket_permissions = 0770
max_connections = 200
fsync = off
synchronous_commit = off
full_page_writes = off
shared_buffers = 256MB
log_min_messages = warning
password_encryption = 'scram-sha-256'
CONF
    "${AS[@]}" sh -c "cat /tmp/entrada-conf.$$ >> '$DATA/postgresql.conf'"; rm -f /tmp/entrada-conf.$$
  fi
  if ! "${AS[@]}" "$PGBIN/pg_ctl" -D "$DATA" status >/dev/null 2>&1; then
    log "starting server"
    "${AS[@]}" "$PGBIN/pg_ctl" -D "$DATA" -l "$PGROOT/server.log" -w -t 60 start >/dev/null
  fi
  export PGHOST=$SOCK PGPORT=5432 PGUSER=postgres
fi
export PGDATABASE=postgres

psqlq() { PGOPTIONS="-c client_min_messages=warning" psql -X -q -v ON_ERROR_STOP=1 "$@"; }

build_db() { # name, then the folders whose files make it
  local name=$1; shift
  local files=()
  for d in "$@"; do
    while IFS= read -r f; do files+=("$f"); done < <(cd "$ROOT" && find "$d" -name '*.sql' 2>/dev/null | LC_ALL=C sort)
  done
  local hash
  # The demo plant's orders are dated by the day it is built, so it goes stale overnight.
  local day=; [ "$name" = entrada_demo ] && day=$(date +%F)
  hash=$( (cd "$ROOT" && echo "$day" && printf '%s\n' "${files[@]}" && cat "${files[@]}" 2>/dev/null) | md5sum | cut -c1-32)
  local have
  have=$(psql -X -At -c "SELECT shobj_description(oid,'pg_database') FROM pg_database WHERE datname='$name'" 2>/dev/null || true)
  [ "$have" = "$hash" ] && return 0
  log "building $name (${#files[@]} files)"
  local tmp=${name}_build
  psqlq -c "DROP DATABASE IF EXISTS $tmp WITH (FORCE)" >/dev/null
  psqlq -c "CREATE DATABASE $tmp" >/dev/null
  for f in "${files[@]}"; do
    if ! psqlq -d "$tmp" -f "$ROOT/$f" >/dev/null 2>/tmp/entrada-sql.err; then
      log "FAILED in $f:"; cat /tmp/entrada-sql.err >&2; return 1
    fi
  done
  # Swap in one step so a failed build never leaves a half database behind.
  psqlq -c "UPDATE pg_database SET datistemplate = false WHERE datname = '$name'" >/dev/null
  psqlq -c "DROP DATABASE IF EXISTS $name WITH (FORCE)" >/dev/null
  psqlq -c "ALTER DATABASE $tmp RENAME TO $name" >/dev/null
  psqlq -c "COMMENT ON DATABASE $name IS '$hash'" >/dev/null
  [ "$name" = entrada_template ] && psqlq -c "UPDATE pg_database SET datistemplate = true WHERE datname = '$name'" >/dev/null
  return 0
}

(
  flock 9
  case $WHAT in
    template) build_db entrada_template sql/schema sql/server sql/fixture ;;
    demo)     build_db entrada_demo sql/schema sql/server sql/demo ;;
    all)      build_db entrada_template sql/schema sql/server sql/fixture
              build_db entrada_demo sql/schema sql/server sql/demo ;;
  esac
) 9>"/tmp/entrada-db-$(id -u).lock"

echo "export PGHOST='$PGHOST' PGPORT='${PGPORT:-5432}' PGUSER='${PGUSER:-postgres}'"
