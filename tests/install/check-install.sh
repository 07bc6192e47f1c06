#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a staging folder and checks every installed file as the desktop, the
# package tools and a user's shell will meet it.
#   check-install.sh BUILD_DIR VERSION APP_ID
set -uo pipefail
build=$1 version=$2 id=$3
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
prefix=$stage/usr
failures=0 passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }

cmake --install "$build" --prefix "$prefix" > "$stage/install.log" 2>&1 \
  || { cat "$stage/install.log"; echo "FAIL: cmake --install"; exit 1; }

icon_sizes=(16 22 24 32 48 64 128 256)
expected=(
  bin/kestrum bin/kestrum-cli
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/mime/packages/$id.xml
  share/icons/hicolor/scalable/apps/$id.svg
  share/man/man1/kestrum.1.gz share/man/man1/kestrum-cli.1.gz
  share/bash-completion/completions/kestrum-cli
  share/doc/kestrum/LICENSE share/doc/kestrum/NEWS share/doc/kestrum/README.md
)
for side in "${icon_sizes[@]}"; do expected+=("share/icons/hicolor/${side}x${side}/apps/$id.png"); done

# The Python module, when it was built: under /usr in the system's own folder for modules.
module=$(cd "$build" && find python/module -name 'kestrum*.so' 2>/dev/null | head -n 1)
if [ -n "$module" ]; then
  site=lib/python3/dist-packages
  [ -d /usr/lib/python3/dist-packages ] || site=$(find "$prefix/lib" -path '*-packages/kestrum*.so' -printf '%h\n' | sed "s|^$prefix/||" | head -n 1)
  expected+=("$site/$(basename "$module")")
fi

# Every installed file is one of these, and each of these is installed.
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$installed" = "$wanted" ]; then pass "the installed files"; else
  fail "the installed files differ from the expected ones:"
  diff <(echo "$wanted") <(echo "$installed")
fi

# The desktop entry: valid without even a hint, and what it names is installed.
desktop=$prefix/share/applications/$id.desktop
out=$(desktop-file-validate "$desktop" 2>&1)
if [ $? -eq 0 ] && [ -z "$out" ]; then pass "desktop-file-validate"; else fail "desktop-file-validate: $out"; fi
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = "kestrum %f" ] && [ -x "$prefix/bin/kestrum" ] \
  && pass "Exec names the installed program" || fail "Exec=$(entry Exec)"
[ "$(entry Icon)" = "$id" ] && pass "Icon names the installed icon" || fail "Icon=$(entry Icon)"
mime_types=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$prefix/share/mime/packages/$id.xml")
[ "$(entry MimeType)" = "$(printf '%s;' $mime_types)" ] && pass "MimeType names the installed file types" \
  || fail "MimeType=$(entry MimeType), the file types are" $mime_types

# The metainfo, alone and with the tree it describes.
metainfo=$prefix/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" > "$stage/as.log" 2>&1 \
  && pass "appstreamcli validate" || { cat "$stage/as.log"; fail "appstreamcli validate"; }
appstreamcli validate-tree --no-net "$prefix" > "$stage/as-tree.log" 2>&1 \
  && pass "appstreamcli validate-tree" || { cat "$stage/as-tree.log"; fail "appstreamcli validate-tree"; }

# One version everywhere: the project's, the programs', the newest release of the metainfo.
newest_release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
gui_version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/kestrum" --version)
cli_version=$("$prefix/bin/kestrum-cli" --version)
if [ "$gui_version" = "kestrum $version" ] && [ "$cli_version" = "kestrum-cli $version" ] \
  && [ "$newest_release" = "$version" ]; then pass "version $version everywhere"; else
  fail "versions: project $version, kestrum '$gui_version', kestrum-cli '$cli_version', newest release '$newest_release'"
fi
# Help needs no display.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/kestrum" --help | grep -q '^Usage: .*kestrum \[options\] \[file\]$' \
  && pass "kestrum --help without a display" || fail "kestrum --help without a display"

# The file types: the database built from the package file maps each name pattern to its type.
update-mime-database "$prefix/share/mime" > "$stage/mime.log" 2>&1 || { cat "$stage/mime.log"; fail "update-mime-database"; }
for pattern_type in "kst application/x-kestrum-simulation" "kscenario application/x-kestrum-scenario"; do
  read -r extension type <<< "$pattern_type"
  grep -qx "50:$type:\*\.$extension" "$prefix/share/mime/globs2" 2>/dev/null \
    && pass "*.$extension is $type" || fail "*.$extension is not $type in the MIME database"
done
rm -rf "$prefix/share/mime"/{globs,globs2,magic,aliases,subclasses,types,icons,generic-icons,XMLnamespaces,treemagic,mime.cache,version,application}

# The icons: one PNG of each side, as its header says, besides the SVG.
for side in "${icon_sizes[@]}"; do
  png=$prefix/share/icons/hicolor/${side}x${side}/apps/$id.png
  read -r signature _ < <(od -An -tx1 -N8 "$png" | tr -d ' \n'; echo)
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$signature" = "89504e470d0a1a0a" ] && [ "$width" = "$side" ] && [ "$height" = "$side" ] \
    && pass "icon ${side}x${side}" || fail "icon ${side}x${side} is ${width}x${height} (signature $signature)"
done

# The manual pages render without a warning and say what the programs do.
for page in kestrum kestrum-cli; do
  file=$prefix/share/man/man1/$page.1.gz
  text=$(LC_ALL=C MANWIDTH=80 man --warnings -l "$file" 2> "$stage/man.err")
  if [ -s "$stage/man.err" ]; then fail "man -l $page: $(cat "$stage/man.err")"
  elif ! grep -q "^NAME" <<< "$text" || ! grep -Eq "^ *$page +- " <<< "$text"; then fail "man -l $page has no NAME line"
  else pass "man -l $page"; fi
done
MANWIDTH=80 man -l "$prefix/share/man/man1/kestrum-cli.1.gz" 2>/dev/null | grep -q -- '--palette NAME' \
  && pass "kestrum-cli's manual page lists its options" || fail "kestrum-cli's manual page lacks --palette"

# The completion loads in bash and offers what the tool takes.
completion=$prefix/share/bash-completion/completions/kestrum-cli
complete_words() {
  # complete_words WORD... : what the completion offers for the last word.
  bash --norc --noprofile -c '
    source "$1" || exit 1
    shift
    COMP_WORDS=("$@"); COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
    _kestrum_cli 2> /dev/null
    printf "%s\n" "${COMPREPLY[@]}"' bash "$completion" kestrum-cli "$@"
}
bash --norc --noprofile -c 'source "$1" && complete -p kestrum-cli' bash "$completion" > /dev/null 2>&1 \
  && pass "the completion loads in bash" || fail "the completion does not load in bash"
help_options=$("$prefix/bin/kestrum-cli" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p' | sort)
offered=$(complete_words -- | sort)
[ -n "$help_options" ] && [ "$help_options" = "$offered" ] \
  && pass "the completion offers every option of --help" \
  || { fail "completion and --help differ:"; diff <(echo "$help_options") <(echo "$offered"); }
files=$stage/completion-files
mkdir -p "$files" && touch "$files/run one.kst" "$files/run two.kst"
check_completion() {
  # check_completion EXPECTED WORD...
  local expected=$1; shift
  local got; got=$(cd "$files" && complete_words "$@" | sort | paste -sd' ')
  [ "$got" = "$expected" ] && pass "completion of '$*'" || fail "completion of '$*': '$got', expected '$expected'"
}
check_completion "--palette" --pal
check_completion "earth" --palette ea
check_completion "direct-sor directional" --method dir
check_completion "5" --contours = 5
check_completion "run one.kst run two.kst" --save run
check_completion "run one.kst run two.kst" --save = ""
check_completion "" --charges ""
check_completion "--anneal" --charges 30 --ann

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
