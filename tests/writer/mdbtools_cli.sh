#!/bin/sh
# The mdbtools command line tools accept the writer's files: mdb-ver names the format,
# mdb-tables lists the tables, mdb-schema gives their columns and mdb-export their values.
# usage: mdbtools_cli.sh JETWRITE WORKDIR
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

cat > input.sql <<'SQL'
CREATE TABLE "Umsätze" (Nr INTEGER, Menge SMALLINT, Preis DOUBLE, Kunde VARCHAR(40), Notiz TEXT(255));
INSERT INTO "Umsätze" VALUES (1, 12, 2.5, 'Müller & Söhne', NULL);
INSERT INTO "Umsätze" VALUES (2, -32768, -0.125, '', '  Leerzeichen  ');
INSERT INTO "Umsätze" VALUES (2147483647, NULL, NULL, 'Café €', 'x');
CREATE TABLE Leer (a INTEGER);
SQL

cat > expected.csv <<'CSV'
Nr,Menge,Preis,Kunde,Notiz
1,12,2.5,"Müller & Söhne",
2,-32768,-0.125,,"  Leerzeichen  "
2147483647,,,"Café €","x"
CSV

for format in jet3 jet4; do
    mdb=$format.mdb
    if ! "$jetwrite" --$format input.sql "$mdb"; then
        fail "$format: jetwrite failed"
        continue
    fi
    want=$(echo $format | tr a-z A-Z)
    ver=$(mdb-ver "$mdb" 2>/dev/null)
    [ "$ver" = "$want" ] || fail "$format: mdb-ver says '$ver'"

    tables=$(mdb-tables -1 "$mdb" 2>/dev/null | tr '\n' ' ')
    [ "$tables" = "Umsätze Leer " ] || fail "$format: mdb-tables lists '$tables'"
    system=$(mdb-tables -S -1 "$mdb" 2>/dev/null | tr '\n' ' ')
    case "$system" in
    *MSysObjects*MSysACEs*MSysQueries*MSysRelationships*) ;;
    *) fail "$format: system tables are '$system'" ;;
    esac

    schema=$(mdb-schema "$mdb" 2>/dev/null | tr -s '\t ' ' ')
    for column in "[Nr] Long Integer" "[Menge] Integer" "[Preis] Double" "[Kunde] Text (40)" \
        "[Notiz] Text (255)" "CREATE TABLE [Leer]"; do
        case "$schema" in
        *"$column"*) ;;
        *) fail "$format: mdb-schema lacks '$column'" ;;
        esac
    done

    # mdb-export prints an empty text like a NULL; the round-trip tests tell them apart.
    mdb-export "$mdb" Umsätze > export.csv 2>/dev/null || fail "$format: mdb-export failed"
    cmp -s export.csv expected.csv || {
        fail "$format: mdb-export differs"
        diff expected.csv export.csv >&2
    }
    [ "$(mdb-export "$mdb" Leer 2>/dev/null)" = "a" ] || fail "$format: empty table exports rows"
done

if [ $failures -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "mdbtools accept both formats"
