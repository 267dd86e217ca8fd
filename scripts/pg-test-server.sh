#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the ODBC tests.
#
#   pg-test-server.sh start        creates a cluster in a fresh folder under /tmp,
#                                  starts it on its own socket and registers the
#                                  DSN "trendview_test" in a private odbc.ini;
#                                  prints the export lines the tests read
#   pg-test-server.sh stop [DIR]   stops the cluster and removes its folder
#                                  (DIR defaults to $TRENDVIEW_PG_DIR)
#
# The server listens on its Unix socket only; the login role gets a password
# generated at each start. Use:  eval "$(scripts/pg-test-server.sh start)"
set -euo pipefail

pg_bin=${PG_BIN:-/usr/lib/postgresql/15/bin}
odbc_driver=${ODBC_PG_DRIVER:-/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so}
dsn=trendview_test
role=trendview
database=trendview

# Runs a server program as the owner of the cluster: `postgres` when we are root.
as_owner() {
    if [[ $(id -u) -eq 0 ]]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

owner_name() {
    if [[ $(id -u) -eq 0 ]]; then echo postgres; else id -un; fi
}

port_in_use() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

free_port() {
    local port
    for _ in $(seq 1 50); do
        port=$((20000 + RANDOM % 30000))
        port_in_use "$port" || { echo "$port"; return 0; }
    done
    echo "pg-test-server: no free port found" >&2
    return 1
}

new_password() {
    head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 24
}

write_odbc_files() {
    local dir=$1 port=$2
    umask 077
    cat >"$dir/odbcinst.ini" <<EOF
[PostgreSQL Unicode]
Description=PostgreSQL ODBC driver (Unicode)
Driver=$odbc_driver
Debug=0
CommLog=0
EOF
    cat >"$dir/odbc.ini" <<EOF
[$dsn]
Description=trendview test cluster
Driver=PostgreSQL Unicode
Servername=$dir/run
Port=$port
Database=$database
Debug=0
CommLog=0
EOF
}

# Every step below returns non-zero on failure: `set -e` does not act inside
# functions whose status is tested.
init_cluster() {
    local dir=$1 port=$2 owner
    owner=$(owner_name)
    mkdir -p "$dir/data" "$dir/run" || return 1
    chmod 0711 "$dir" && chown "$owner" "$dir/data" "$dir/run" && chmod 0700 "$dir/run" ||
        return 1
    as_owner "$pg_bin/initdb" -D "$dir/data" -U "$owner" -E UTF8 --locale=C \
        --auth-local=peer --auth-host=reject >"$dir/initdb.log" 2>&1 || return 1
    # Day-first dates, as a server set up with an Italian locale reads them: the
    # program's month-first literals must still be read right.
    cat >>"$dir/data/postgresql.conf" <<EOF || return 1
listen_addresses = ''
port = $port
unix_socket_directories = '$dir/run'
datestyle = 'iso, dmy'
fsync = off
log_min_error_statement = panic
EOF
    # The owner keeps peer login for the set-up; every other role needs its password.
    cat >"$dir/data/pg_hba.conf" <<EOF
local all $owner peer
local all all scram-sha-256
EOF
}

start_server() {
    as_owner "$pg_bin/pg_ctl" -D "$1/data" -l "$1/run/server.log" -w -t 60 start >/dev/null
}

create_role() {
    local dir=$1 port=$2 password=$3
    # The password goes through standard input, never through the command line.
    as_owner "$pg_bin/psql" -q -X -v ON_ERROR_STOP=1 -h "$dir/run" -p "$port" -d postgres \
        >/dev/null <<EOF
CREATE ROLE $role LOGIN PASSWORD '$password';
CREATE DATABASE $database OWNER $role;
EOF
}

# Shows what the cluster logged, removes it and ends the script.
give_up() {
    local dir=$1
    echo "pg-test-server: could not start the cluster: $2" >&2
    tail -n 20 "$dir/initdb.log" "$dir/run/server.log" >&2 2>/dev/null || true
    stop "$dir" >&2 || true
    exit 1
}

start() {
    [[ -x "$pg_bin/initdb" ]] || { echo "pg-test-server: $pg_bin/initdb not found" >&2; exit 1; }
    [[ -f "$odbc_driver" ]] || { echo "pg-test-server: $odbc_driver not found" >&2; exit 1; }
    local dir port password
    dir=$(mktemp -d /tmp/trendview-pg.XXXXXX)
    port=$(free_port) || give_up "$dir" "no free port"
    init_cluster "$dir" "$port" || give_up "$dir" "initdb failed"
    start_server "$dir" || give_up "$dir" "the server did not start"
    password=$(new_password)
    [[ ${#password} -ge 16 ]] || give_up "$dir" "no password could be made"
    create_role "$dir" "$port" "$password" || give_up "$dir" "the login role was not created"
    write_odbc_files "$dir" "$port" || give_up "$dir" "odbc.ini was not written"
    echo "export TRENDVIEW_PG_DIR='$dir'"
    echo "export ODBCSYSINI='$dir'"
    echo "export ODBCINI='$dir/odbc.ini'"
    echo "export TRENDVIEW_TEST_ODBC_CONNECT='ODBC;DSN=$dsn;UID=$role;PWD=$password;LOGINTIMEOUT=60;'"
}

stop() {
    local dir=${1:-${TRENDVIEW_PG_DIR:-}}
    [[ -n "$dir" && -d "$dir" ]] || return 0
    [[ "$dir" == /tmp/trendview-pg.* ]] || { echo "pg-test-server: refusing to remove $dir" >&2; return 1; }
    if [[ -f "$dir/data/postmaster.pid" ]]; then
        as_owner "$pg_bin/pg_ctl" -D "$dir/data" -m fast -w -t 60 stop >/dev/null || true
    fi
    rm -rf "$dir"
}

case "${1:-}" in
start) start ;;
stop) stop "${2:-}" ;;
*)
    echo "usage: $0 start | stop [DIR]" >&2
    exit 2
    ;;
esac
