#!/usr/bin/env bash
# Drives the installed bash completion of pelnix-cli and pelnix as bash would: commands first,
# then each command's options, option values, and only project files and folders as arguments.
# usage: completion.sh ROOT
set -uo pipefail
source "$(dirname "$0")/common.sh"
root=$1
dir=$root/usr/share/bash-completion/completions
source "$dir/pelnix-cli" && source "$dir/pelnix" || { echo "FAIL: completions not installed in $root" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" && mkdir projects && touch fan.PXF pump.pxf notes.txt projects/a.PXF

# complete FUNCTION WORD... : the last word is the one being completed; prints the sorted answers.
complete_words() {
  local function=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  "$function"
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd' '
}

expect() {
  local want=$1
  shift
  local got
  got=$(complete_words "$@")
  [[ $got == "$want" ]] || fail "completing '${*:2}': got '$got', want '$want'"
}

expect '--help --version analyze bundle check estimate report summary trend' _pelnix_cli pelnix-cli ''
expect '--help --version' _pelnix_cli pelnix-cli --
expect 'estimate' _pelnix_cli pelnix-cli es
expect '--answer --help --json' _pelnix_cli pelnix-cli estimate --
expect '--answer --dpi --engineering --format --graph-type --help --jobs --output -o' _pelnix_cli pelnix-cli report -
expect '--answer --csv --help --json --montecarlo --set --stream --strict --tariff' _pelnix_cli pelnix-cli analyze --
expect '--answer --help --output -o' _pelnix_cli pelnix-cli bundle -
expect '--answer --csv --help --jobs --json --output --strict -o' _pelnix_cli pelnix-cli summary -
expect 'STATIC=' _pelnix_cli pelnix-cli analyze --set ST
expect 'fan.PXF projects pump.pxf' _pelnix_cli pelnix-cli analyze --set STATIC=40 ''
touch rate.json # a rate file: offered to --tariff only
expect 'projects rate.json' _pelnix_cli pelnix-cli analyze --tariff ''
rm rate.json
expect 'fan.PXF projects pump.pxf' _pelnix_cli pelnix-cli summary --jobs 2 ''
expect '--answer --help' _pelnix_cli pelnix-cli check --
expect 'bmp gif html jpg pdf rtf tif' _pelnix_cli pelnix-cli report --format ''
expect '1 2 3 4 5 6' _pelnix_cli pelnix-cli report --graph-type ''
expect 'cancel ok' _pelnix_cli pelnix-cli check --answer ''
expect 'fan.PXF projects pump.pxf' _pelnix_cli pelnix-cli check ''
expect 'fan.PXF projects pump.pxf' _pelnix_cli pelnix-cli report -o out.pdf --format pdf ''
expect 'fan.PXF notes.txt projects pump.pxf' _pelnix_cli pelnix-cli report -o ''
expect 'fan.PXF notes.txt projects pump.pxf' _pelnix_cli pelnix-cli report --output ''
expect '150' _pelnix_cli pelnix-cli report --dpi 1
expect 'projects/a.PXF' _pelnix_cli pelnix-cli estimate --json projects/
touch log.CSV # a trend log: offered to trend only
expect '--answer --apply --baseline --confidence --decimal --delimiter --design-flow --flow --help --json --keep-hours --power --project --rated-hz --speed --time --time-format' _pelnix_cli pelnix-cli trend --
expect 'log.CSV notes.txt projects' _pelnix_cli pelnix-cli trend ''
expect 'fan.PXF projects pump.pxf' _pelnix_cli pelnix-cli trend log.CSV --speed 2 --project ''
expect '68 80 90 95' _pelnix_cli pelnix-cli trend log.CSV --confidence ''
expect 'comma semicolon tab' _pelnix_cli pelnix-cli trend log.CSV --delimiter ''
expect '' _pelnix_cli pelnix-cli trend log.CSV --speed ''
expect 'fan.PXF projects pump.pxf' _pelnix_cli pelnix-cli check ''
expect 'fan.PXF projects pump.pxf' _pelnix pelnix ''
finish
