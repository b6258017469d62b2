#!/usr/bin/env bash
# The trainer as a school administrator installs it: the Debian package is built, installed
# with apt, and used by an unprivileged pupil; the results file then holds the pupil's entry,
# and the pupil can neither read nor change it. Removing and reinstalling keeps the file.
# Needs root (it installs a package and creates an account); skipped elsewhere.
set -euo pipefail

source_dir="$1"
work="$2"
xtool="$3"
skip=77
[ "$(id -u)" -eq 0 ] || { echo "SKIP: installing a package needs root"; exit $skip; }

results_file="/var/lib/tapotop/Трен.txt"
pupil=tapotop-pupil
package_build="$work/package-build"

step() { printf '\n== %s\n' "$*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

step "build the package"
cmake -S "$source_dir" -B "$package_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr -DTAPOTOP_INSTALLED_RESULTS=ON -DTAPOTOP_TESTS=OFF >/dev/null
cmake --build "$package_build" --parallel "$(nproc)" >/dev/null
(cd "$package_build" && cpack -G DEB >/dev/null)
deb=$(ls "$package_build"/tapotop_*.deb)
echo "$deb"

step "lintian"
lintian_out=$(lintian --no-tag-display-limit "$deb" || true)
echo "$lintian_out"
if grep -q '^E:' <<<"$lintian_out"; then fail "lintian reports errors"; fi

step "install with apt"
export DEBIAN_FRONTEND=noninteractive
# --reinstall: an earlier run on this machine may have left the same version installed.
apt-get install -y -qq --reinstall "$deb" >/dev/null
desktop-file-validate /usr/share/applications/tapotop.desktop
desktop-file-validate /usr/share/applications/tapotop-journal.desktop
grep -qx 'Name\[ru\]=Тапотоп — журнал' /usr/share/applications/tapotop-journal.desktop \
  || fail "the journal's menu entry is not named"
grep -qx 'Categories=Education;' /usr/share/applications/tapotop-journal.desktop \
  || fail "the journal is not in the Education menu"
appstreamcli validate --no-net /usr/share/metainfo/io.github.tapotop.Tapotop.metainfo.xml
[ -x /usr/bin/tapotop ] || fail "the program is not installed"
[ -x /usr/bin/tapotop-journal ] || fail "the journal is not installed"
for page in tapotop tapotop-journal; do
  [ -f "/usr/share/man/man1/$page.1.gz" ] || fail "no manual page of $page"
done
[ -f /usr/share/icons/hicolor/scalable/apps/tapotop.svg ] || fail "no icon"

step "a pupil's session"
id "$pupil" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$pupil"
cleanup() { userdel --remove "$pupil" >/dev/null 2>&1 || true; rm -rf "$session"; }
session=$(mktemp -d /tmp/tapotop-installed-XXXXXX)
trap cleanup EXIT
# The harness and its key tool, where the pupil's account can reach them. The key tool may be
# a sanitizer build of the test tree; leaks are not what this test looks for.
cp "$source_dir"/tests/e2e/tapotop_e2e.py "$source_dir"/tests/e2e/atspi_reader.py \
   "$source_dir"/tests/e2e/installed_session.py "$xtool" "$session"/
chown -R "$pupil" "$session"
entries_before=$(grep -c $'^\r$' "$results_file" 2>/dev/null || true)
runuser -u "$pupil" -- env -i PATH=/usr/bin:/bin HOME="/home/$pupil" \
  TAPOTOP_BIN=/usr/bin/tapotop TAPOTOP_XTOOL="$session/$(basename "$xtool")" \
  TAPOTOP_E2E_OUT="$session/out" PYTHONDONTWRITEBYTECODE=1 ASAN_OPTIONS=detect_leaks=0 \
  /usr/bin/python3 "$session/installed_session.py" "Сидорова" \
  || { cat "$session"/out/installed/*.log 2>/dev/null | tail -40; fail "the session failed"; }

step "the entry is in the file, which only the teacher reads"
entries_after=$(grep -c $'^\r$' "$results_file")
[ "$entries_after" -eq $((${entries_before:-0} + 1)) ] || fail "expected one new entry"
tail -c 200 "$results_file" | iconv -f CP1251 -t UTF-8 | grep -q 'Сидорова' \
  || fail "the new entry does not name the pupil"
stat -c '%U:%G %a' "$results_file" "$(dirname "$results_file")"
[ "$(stat -c '%U:%G %a' "$results_file")" = "tapotop:tapotop 640" ] || fail "file rights"
as_pupil() { runuser -u "$pupil" -- "$@" >/dev/null 2>&1; }
[ "$(stat -c '%U:%G %a' "$(dirname "$results_file")")" = "tapotop:tapotop 2750" ] \
  || fail "folder rights"
as_pupil cat "$results_file" && fail "the pupil can read the file"
as_pupil ls "$(dirname "$results_file")" && fail "the pupil can list the folder"
as_pupil truncate -s 0 "$results_file" && fail "the pupil can truncate the file"
as_pupil sh -c "echo forged >> '$results_file'" && fail "the pupil can write the file"
as_pupil sh -c "printf 'forged\n' | /usr/libexec/tapotop/tapotop-append" \
  && fail "the helper took a forged entry"

step "the journal: the teacher reads the entry, a pupil is told the file is the teacher's"
/usr/bin/tapotop-journal --csv > "$session/journal.csv" || fail "the journal read nothing"
grep -q '^Сидорова;' "$session/journal.csv" || fail "the journal does not show the pupil's entry"
head -c 3 "$session/journal.csv" | cmp -s - <(printf '\xef\xbb\xbf') || fail "no byte-order mark"
if runuser -u "$pupil" -- /usr/bin/tapotop-journal --csv >/dev/null 2>"$session/refused.txt"; then
  fail "the journal read the file for a pupil"
fi
grep -q 'Нет доступа к файлу результатов .*Журнал открывает учитель: участник группы tapotop.' \
  "$session/refused.txt" || { cat "$session/refused.txt"; fail "the pupil is not told why"; }
[ "$(grep -c $'^\r$' "$results_file")" -eq "$entries_after" ] || fail "the file changed"

step "removing and reinstalling keeps the file"
size=$(stat -c %s "$results_file")
apt-get remove -y -qq tapotop >/dev/null
[ "$(stat -c %s "$results_file")" -eq "$size" ] || fail "removing changed the file"
apt-get install -y -qq "$deb" >/dev/null
[ "$(stat -c %s "$results_file")" -eq "$size" ] || fail "reinstalling changed the file"
apt-get remove -y -qq tapotop >/dev/null
echo "package test passed"
