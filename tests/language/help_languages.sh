#!/usr/bin/env bash
# The command-line tools speak the user's language: --help, a usage error and the data layer's
# messages of vantorel, vantorel-bom and vantorel-import in English, German and French, the language taken from
# LANGUAGE, LC_ALL, LC_MESSAGES or LANG; English, byte for byte as before, for any other.
#   help_languages.sh <bin folder>
set -euo pipefail
# Lengths in characters, not bytes (the tools run with their own settings below).
export LC_ALL=C.UTF-8

bin=$1
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs a tool with only the given language variables set; prints standard output and error.
run() {
  local settings=$1
  shift
  # shellcheck disable=SC2086
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG -u XDG_CONFIG_HOME \
    HOME="$home" $settings "$@" 2>&1 || true
}

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# environment | tool and arguments | first line expected
cases=(
  "LANG=C|vantorel --help|Usage: vantorel [OPTIONS] [FILE]"
  "LANGUAGE=de|vantorel --help|Aufruf: vantorel [OPTIONEN] [DATEI]"
  "LANG=fr_FR.UTF-8|vantorel --help|Usage : vantorel [OPTIONS] [FICHIER]"
  "LC_ALL=de_AT.UTF-8|vantorel --bogus|vantorel: unbekannte Option '--bogus' (siehe vantorel --help)"
  "LANG=it_IT.UTF-8|vantorel --bogus|vantorel: unknown option '--bogus' (see vantorel --help)"
  "LANG=C|vantorel-bom --help|Usage: vantorel-bom [--database FILE] COMMAND [ARGS] [--units N]"
  "LC_MESSAGES=de_DE.UTF-8|vantorel-bom --help|Aufruf: vantorel-bom [--database DATEI] BEFEHL [ARGUMENTE] [--units N]"
  "LANGUAGE=fr:de|vantorel-bom --help|Usage : vantorel-bom [--database FICHIER] COMMANDE [ARGUMENTS] [--units N]"
  "LANGUAGE=de|vantorel-bom explode|vantorel-bom: explode braucht ein Teil"
  "LANG=fr_CH.UTF-8|vantorel-bom --nope|vantorel-bom: option inconnue --nope"
  "LANGUAGE=de|vantorel-bom --database /nowhere/x.mdb parts|Die Datenbankdatei /nowhere/x.mdb gibt es nicht."
  "LANGUAGE=fr|vantorel-bom --database $bin/qedo.mdb explode NOPE|L'article NOPE n'est pas dans $bin/qedo.mdb."
  "LANG=C|vantorel-bom --database $bin/qedo.mdb explode NOPE|Part NOPE is not in $bin/qedo.mdb."
  "LANG=C|vantorel-import --help|usage: vantorel-import FILE.mdb URI [--schema NAME]"
  "LANGUAGE=de|vantorel-import --help|Aufruf: vantorel-import DATEI.mdb URI [--schema NAME]"
  "LANGUAGE=fr|vantorel-import --help|usage : vantorel-import FICHIER.mdb URI [--schema NOM]"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r settings command expected <<<"$entry"
  # shellcheck disable=SC2086
  first=$(run "$settings" "$bin"/$command | head -n 1)
  [[ $first == "$expected" ]] || fail "$settings $command: '$first', not '$expected'"
done

# English is the same text whatever says English or nothing at all.
for tool in vantorel vantorel-bom; do
  reference=$(run "" "$bin/$tool" --help)
  for settings in "LANG=C" "LANG=en_US.UTF-8" "LANGUAGE=en_GB" "LANG=es_ES.UTF-8"; do
    [[ $(run "$settings" "$bin/$tool" --help) == "$reference" ]] ||
      fail "$tool --help under $settings differs from the English"
  done
done

# Every line of the translated help stays as wide as the English allows (83 characters).
for settings in LANGUAGE=de LANGUAGE=fr; do
  for tool in vantorel vantorel-bom vantorel-import; do
    while IFS= read -r line; do
      ((${#line} <= 83)) || fail "$tool --help under $settings: a line of ${#line} characters"
    done < <(run "$settings" "$bin/$tool" --help)
  done
done

((failures == 0)) || exit 1
echo "help in three languages: ${#cases[@]} cases"
