#!/bin/bash
# pg-throwaway.sh start          -> prints shell assignments for the tests
# pg-throwaway.sh start --scram  -> the same for a server that checks passwords
#                                   (scram-sha-256), with HALVOREN_TEST_PG_PASSWORD
# pg-throwaway.sh stop DIR       -> stops the server and removes DIR
# The server listens only on a Unix socket inside its own temporary folder; the
# default one trusts every login.
set -eu
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -n "$bindir" ] || { echo "no PostgreSQL server binaries found" >&2; exit 1; }

as_pg() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

case "${1:-}" in
start)
    dir=$(mktemp -d /tmp/halvoren-pg.XXXXXX)
    chmod 755 "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$dir"
    user=$(if [ "$(id -u)" -eq 0 ]; then echo postgres; else id -un; fi)
    port=$((20000 + RANDOM % 20000))
    auth=(--auth=trust)
    if [ "${2:-}" = "--scram" ]; then
        password=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
        printf '%s\n' "$password" >"$dir/pwfile"
        [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$dir/pwfile"
        auth=(--auth=scram-sha-256 "--pwfile=$dir/pwfile")
    fi
    as_pg "$bindir/initdb" -D "$dir/data" -U "$user" "${auth[@]}" -E UTF8 --locale=C >"$dir/initdb.log" 2>&1 \
        || { cat "$dir/initdb.log" >&2; exit 1; }
    as_pg "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-k $dir -p $port -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" \
        start >/dev/null 2>&1 || { cat "$dir/server.log" >&2; exit 1; }
    echo "HALVOREN_TEST_PG_HOST=$dir"
    echo "HALVOREN_TEST_PG_PORT=$port"
    echo "HALVOREN_TEST_PG_USER=$user"
    echo "HALVOREN_TEST_PG_DIR=$dir"
    [ -n "${password:-}" ] && echo "HALVOREN_TEST_PG_PASSWORD=$password"
    rm -f "$dir/pwfile"
    ;;
stop)
    dir=$2
    as_pg "$bindir/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
