#!/usr/bin/env bash
# A private CUPS scheduler for the label tests, in .cups/ of the checkout,
# reached through its own socket; the machine's own CUPS is never touched.
#   scripts/cups.sh start   starts it (once) and prints CUPS_SERVER=...
#   scripts/cups.sh stop
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
D=${CUPS_DIR:-$ROOT/.cups}
SOCK=$D/cups.sock
cmd=${1:-start}

running() { [ -f "$D/cupsd.pid" ] && kill -0 "$(cat "$D/cupsd.pid")" 2>/dev/null && [ -S "$SOCK" ]; }

case $cmd in
stop)
  if running; then kill "$(cat "$D/cupsd.pid")"; fi
  exit 0 ;;
start) ;;
*) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac

if ! command -v cupsd >/dev/null && [ ! -x /usr/sbin/cupsd ]; then
  echo "cups: cupsd is not installed" >&2; exit 1
fi
CUPSD=$(command -v cupsd || echo /usr/sbin/cupsd)

if ! running; then
  mkdir -p "$D"/{etc,spool,tmp,cache,run,log,out} "$D/bin/backend"
  # Debian's scheduler without the filter packages: its own helpers, and one
  # backend that hands a raw job to a TCP printer (the tests' printer-sink):
  # device URI labelsink://HOST:PORT.
  ln -sfn /usr/lib/cups/daemon "$D/bin/daemon"
  ln -sfn /usr/lib/cups/notifier "$D/bin/notifier"
  cat >"$D/bin/backend/labelsink" <<'BACKEND'
#!/bin/bash
# CUPS backend: argv 6 (or standard input) to the TCP printer of DEVICE_URI.
if [ $# -eq 0 ]; then echo 'network labelsink "Unknown" "Raw TCP printer (tests)"'; exit 0; fi
hostport=${DEVICE_URI#labelsink://}
host=${hostport%%:*}; port=${hostport##*:}
exec 3<>"/dev/tcp/$host/$port" || { echo "ERROR: cannot connect to $hostport" >&2; exit 1; }
if [ -n "${6:-}" ]; then cat -- "$6" >&3; else cat >&3; fi || exit 1
exec 3>&-
exit 0
BACKEND
  # Run as root (mode 0700), so a checkout under a private home folder still works.
  chmod 700 "$D/bin/backend/labelsink"
  # The scheduler's helpers run as lp: its folders must be theirs to use.
  chmod 755 "$D"; chmod 1777 "$D/tmp" "$D/out"
  cat >"$D/cupsd.conf" <<CONF
Listen $SOCK
Browsing No
PreserveJobHistory No
PreserveJobFiles No
LogLevel warn
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$D/cups-files.conf" <<CONF
ServerRoot $D/etc
RequestRoot $D/spool
TempDir $D/tmp
CacheDir $D/cache
StateDir $D/run
ErrorLog $D/log/error_log
AccessLog $D/log/access_log
PageLog $D/log/page_log
ServerBin $D/bin
CONF
  rm -f "$SOCK"
  # In the foreground of a detached shell, so its process id is ours to keep.
  setsid "$CUPSD" -f -c "$D/cupsd.conf" -s "$D/cups-files.conf" </dev/null >>"$D/log/cupsd.out" 2>&1 &
  echo $! >"$D/cupsd.pid"
  for _ in $(seq 50); do [ -S "$SOCK" ] && break; sleep 0.1; done
  [ -S "$SOCK" ] || { echo "cups: the scheduler did not start (see $D/log/error_log)" >&2; exit 1; }
fi
echo "CUPS_SERVER=$SOCK"
