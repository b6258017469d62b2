#!/usr/bin/env bash
# The trainer as a school administrator installs it: the Debian package is built, installed
# with apt, and used by an unprivileged pupil; the results file then holds the pupil's entry,
# and the pupil can neither read nor change it. Removing and reinstalling keeps the file.
#
# It installs a system package, creates accounts and writes the real results file, so it runs
# only when asked (TAPOTOP_PACKAGE_TEST=1, as CI sets it), as root, on a machine where no
# trainer package is installed; and whether it passes or fails, even half-way, it leaves the
# machine as it found it: the package and what apt installed for it purged, the accounts it
# made deleted, the results folder as it was.
set -euo pipefail

source_dir="$1"
work="$2"
xtool="$3"
skip=77

step() { printf '\n== %s\n' "$*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "${TAPOTOP_PACKAGE_TEST:-}" != 1 ]; then
  echo "SKIP: this test installs a system package; it runs only with TAPOTOP_PACKAGE_TEST=1"
  exit $skip
fi
[ "$(id -u)" -eq 0 ] || fail "installing a package needs root"

results_file="/var/lib/tapotop/Трен.txt"
results_dir="$(dirname "$results_file")"
pupil=tapotop-pupil
package_build="$work/package-build"
saved="$work/package-test-saved"
session=""

# ---- What the machine is like before, and how it is put back -----------------------------

# One package test at a time on a machine: a second one would install over the first.
exec 9>/run/lock/tapotop-package-test.lock
flock -n 9 || fail "refusing to run: another package test is running on this machine"
package_status=$(dpkg-query -W -f='${db:Status-Status}' tapotop 2>/dev/null || true)
if [ -n "$package_status" ] && [ "$package_status" != not-installed ]; then
  fail "refusing to run: a tapotop package is on this machine (status: $package_status)," \
       "and this test would replace and remove it"
fi
if id "$pupil" >/dev/null 2>&1; then
  fail "refusing to run: the account $pupil exists, and this test would delete it"
fi
installed_packages() {
  dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | sort
}
installed_before=$(installed_packages)
had_account=$(getent passwd tapotop >/dev/null && echo yes || echo no)
had_group=$(getent group tapotop >/dev/null && echo yes || echo no)
rm -rf "$saved"
mkdir -p "$saved"
if [ -e "$results_dir" ]; then
  cp -a "$results_dir" "$saved/results"  # a teacher's results stay exactly as they were
fi
# What this run has done, so that only that is undone.
installing=no
made_pupil=no

restore() {
  local status=$?
  set +e
  step "put the machine back as it was"
  [ -n "$session" ] && rm -rf "$session"
  if [ "$made_pupil" = yes ]; then
    userdel --remove "$pupil" >/dev/null 2>&1 || { sleep 2; userdel --remove "$pupil"; }
  fi
  if [ "$installing" = yes ]; then
    if dpkg-query -W -f='${db:Status-Status}' tapotop 2>/dev/null | grep -qv '^not-installed$'
    then
      DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq tapotop >/dev/null
    fi
    local added
    added=$(comm -13 <(echo "$installed_before") <(installed_packages))
    if [ -n "$added" ]; then
      echo "purging what was installed for the package: $added"
      # shellcheck disable=SC2086
      DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq $added >/dev/null
    fi
    if [ "$had_account" = no ] && getent passwd tapotop >/dev/null; then
      userdel tapotop
    fi
    if [ "$had_group" = no ] && getent group tapotop >/dev/null; then
      groupdel tapotop
    fi
    rm -rf "$results_dir"
    if [ -e "$saved/results" ]; then
      cp -a "$saved/results" "$results_dir"
    fi
  fi
  rm -rf "$saved"
  # Anything of this run that is still there is reported, and fails the test.
  local left=""
  if [ "$installing" = yes ]; then
    dpkg-query -W -f='${db:Status-Status}' tapotop 2>/dev/null | grep -qv '^not-installed$' \
      && left="$left the package;"
    [ "$had_account" = no ] && getent passwd tapotop >/dev/null && left="$left the account tapotop;"
    [ "$had_group" = no ] && getent group tapotop >/dev/null && left="$left the group tapotop;"
  fi
  [ "$made_pupil" = yes ] && id "$pupil" >/dev/null 2>&1 && left="$left the account $pupil;"
  if [ -n "$left" ]; then
    echo "FAIL: could not put back:$left" >&2
    [ "$status" -eq 0 ] && status=1
  fi
  exit "$status"
}
trap restore EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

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
installing=yes  # from here on the package, its account and the results folder are undone
apt-get install -y -qq "$deb" >/dev/null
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
useradd --create-home --shell /bin/bash "$pupil"
made_pupil=yes
session=$(mktemp -d /tmp/tapotop-installed-XXXXXX)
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
installing=yes  # from here on the package, its account and the results folder are undone
apt-get install -y -qq "$deb" >/dev/null
[ "$(stat -c %s "$results_file")" -eq "$size" ] || fail "reinstalling changed the file"
apt-get remove -y -qq tapotop >/dev/null
echo "package test passed"
