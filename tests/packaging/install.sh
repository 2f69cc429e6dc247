#!/usr/bin/env bash
# Installs the build tree into a scratch root and checks that every file is in place: the
# executables runnable, the icons of the size their folder names, the manual pages readable,
# and nothing installed that the list does not know (headers, static libraries, test programs).
# usage: install.sh BUILD_DIR ROOT
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=$1 root=$2
prefix=/usr

for exe in src/app/pelnix src/app/pelnix-cli; do
  [[ -x $build/$exe ]] || { echo "FAIL: $build/$exe is not built; build the pelnix and pelnix-cli targets first" >&2; exit 1; }
done

rm -rf "$root"
DESTDIR=$root cmake --install "$build" --prefix "$prefix" >/dev/null

while read -r f; do
  [[ -s $root$prefix/$f ]] || fail "missing or empty: $prefix/$f"
done < <(expected_files)

while read -r f; do
  rel=${f#"$root$prefix/"}
  grep -qxF "$rel" <(expected_files) || fail "installed but not expected: $prefix/$rel"
done < <(find "$root" -type f -o -type l)

for exe in pelnix pelnix-cli; do
  [[ -x $root$prefix/bin/$exe ]] || fail "not executable: $prefix/bin/$exe"
done

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for png in "$root$prefix"/share/icons/hicolor/*/apps/*.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [[ "${w}x${h}" == "$size" ]] || fail "$png is ${w}x${h}, not $size"
done

for page in "$root$prefix"/share/man/man1/*.gz; do
  gzip -dc "$page" | sed -n 1p | grep '^\.TH ' >/dev/null || fail "not a compressed manual page: $page"
done

"$root$prefix/bin/pelnix-cli" --version | grep '^pelnix-cli ' >/dev/null || fail "installed pelnix-cli --version does not answer"

# pelnix-cli stands on Qt Core alone; the commands that draw find its drawing part where it was
# installed, and without it they say so and fail.
if command -v readelf >/dev/null; then
  readelf -d "$root$prefix/bin/pelnix-cli" | grep -F 'libQt6Gui' >/dev/null && fail "pelnix-cli links Qt Gui"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch XDG_CONFIG_HOME=$scratch/config
"$root$prefix/bin/pelnix-cli" report "$root$prefix/share/doc/pelnix/examples/pump-example.PXF" -o "$scratch/pump.pdf" >/dev/null ||
  fail "installed pelnix-cli report failed"
[[ $(head -c 5 "$scratch/pump.pdf" 2>/dev/null) == %PDF- ]] || fail "installed pelnix-cli report wrote no PDF"
cp "$root$prefix/bin/pelnix-cli" "$scratch/"
if "$scratch/pelnix-cli" report "$root$prefix/share/doc/pelnix/examples/pump-example.PXF" -o "$scratch/alone.pdf" \
  >/dev/null 2>"$scratch/err"; then
  fail "pelnix-cli without its drawing part reported success"
fi
grep -F 'drawing part' "$scratch/err" >/dev/null || fail "pelnix-cli without its drawing part did not say why: $(cat "$scratch/err")"
[[ -e $scratch/alone.pdf ]] && fail "pelnix-cli without its drawing part wrote a report"

finish
