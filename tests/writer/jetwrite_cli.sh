#!/bin/sh
# jetwrite's command line: success writes the file; every failure gives a message on stderr,
# exit status 1 and no output file.
# usage: jetwrite_cli.sh JETWRITE WORKDIR
set -u
jetwrite=$1
work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
cd "$work" || exit 1
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect_failure NAME MESSAGE-PART ARGS...: status 1, the message on stderr, no out.mdb.
expect_failure() {
    name=$1
    part=$2
    shift 2
    rm -f out.mdb
    "$jetwrite" "$@" > stdout.txt 2> stderr.txt
    status=$?
    [ $status -eq 1 ] || fail "$name: exit status $status"
    grep -qF -- "$part" stderr.txt || fail "$name: stderr lacks '$part': $(cat stderr.txt)"
    [ ! -s stdout.txt ] || fail "$name: wrote to stdout"
    [ ! -e out.mdb ] || fail "$name: left out.mdb"
    leftovers=$(ls | grep -c 'out\.mdb\.')
    [ "$leftovers" -eq 0 ] || fail "$name: left a temporary file"
}

echo "CREATE TABLE t (n SMALLINT); INSERT INTO t VALUES (1);" > good.sql
echo "CREATE TABLE t (n SMALLINT); INSERT INTO t VALUES (1), (99999);" > bad.sql
echo "CREATE TABLE t (n SMALLINT" > broken.sql
: > empty.db
echo "not a database, just text" > foreign.db
mkdir -p sub/out.mdb

"$jetwrite" good.sql jet3.mdb || fail "good script: status $?"
[ "$(mdb-ver jet3.mdb 2>/dev/null)" = "JET3" ] || fail "default format is not Jet 3"
"$jetwrite" --jet4 good.sql jet4.mdb || fail "good script, --jet4: status $?"
[ "$(mdb-ver jet4.mdb 2>/dev/null)" = "JET4" ] || fail "--jet4 does not give Jet 4"
sqlite3 input.sqlite "CREATE TABLE t (n SMALLINT); INSERT INTO t VALUES (7);" 2>/dev/null &&
    { "$jetwrite" input.sqlite fromdb.mdb || fail "SQLite input: status $?"; }

expect_failure "no arguments" "usage:"
expect_failure "one argument" "usage:" good.sql
expect_failure "unknown option" "unknown option --jet5" --jet5 good.sql out.mdb
expect_failure "value error" 'table "t", row 2, column "n"' bad.sql out.mdb
expect_failure "syntax error" "SQL script" broken.sql out.mdb
expect_failure "missing script" "cannot open" missing.sql out.mdb
expect_failure "missing database" "no such file" missing.db out.mdb
expect_failure "empty database" "empty" empty.db out.mdb
expect_failure "foreign file" "not a database" foreign.db out.mdb
expect_failure "directory as input" "not a regular file" . out.mdb
expect_failure "unwritable output" "cannot create" good.sql missing-dir/out.mdb
expect_failure "output is a directory" "cannot replace" good.sql sub/out.mdb
cp input.sqlite same.sqlite 2>/dev/null && {
    "$jetwrite" same.sqlite ./same.sqlite 2> stderr.txt
    [ $? -eq 1 ] && grep -q "is the input itself" stderr.txt || fail "output over the input accepted"
    cmp -s input.sqlite same.sqlite || fail "the input was replaced"
}

if [ $failures -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "jetwrite behaves"
