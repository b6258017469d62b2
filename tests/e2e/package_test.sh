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

step "the companion file names the account that wrote the entry"
companion="$results_file.кто"
helper=/usr/libexec/tapotop/tapotop-append
[ "$(stat -c '%U:%G %a' "$companion")" = "tapotop:tapotop 640" ] || fail "companion file rights"
as_pupil cat "$companion" && fail "the pupil can read the companion file"
# One companion line: offset, length, time, user id, login, surname, separated by TABs.
companion_field() { tail -n 1 "$companion" | cut -f "$1"; }
tail -n 1 "$companion"
[ "$(companion_field 4)" = "$(id -u "$pupil")" ] || fail "the companion names another user id"
[ "$(companion_field 5)" = "$pupil" ] || fail "the companion names another login"
[ "$(companion_field 6)" = "Сидорова" ] || fail "the companion names another surname"
grep -Eq '^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}$' \
  <<<"$(companion_field 3)" || fail "the companion time is not a local time with its offset"
[ $(($(companion_field 1) + $(companion_field 2))) -eq "$(stat -c %s "$results_file")" ] \
  || fail "the companion offset and length do not end at the end of the file"
[ "$(tail -c +$(($(companion_field 1) + 1)) "$results_file" | head -c 2 | od -An -tx1 | tr -d ' ')" \
  = "0d0a" ] || fail "the companion offset is not the start of an entry"

step "a pupil at a shell prompt: a forged entry is named, a second one waits"
as_pupil_run() { runuser -u "$pupil" -- env -i PATH=/usr/bin:/bin "$@"; }
entry_file() {  # an entry as the trainer writes it, in Windows-1251
  printf '\r\n14.12.2009 9:05:30%s\r\n Ру1: зн 2000 ош 0 вр 300 сек, скор %s зн / мин;\r\n' \
    "$1" "$2" | iconv -f UTF-8 -t CP1251 >"$session/$1"
}
entry_file Иванов 400
entry_file Петров 20
size_before=$(stat -c %s "$results_file")
# The session's own entry may be less than ten seconds old: wait as the message says.
for _ in $(seq 30); do
  if out=$(as_pupil_run "$helper" <"$session/Иванов" 2>&1); then out=accepted; break; fi
  grep -q 'повторите через' <<<"$out" || fail "the helper refused the entry: $out"
  sleep 1
done
[ "$out" = accepted ] || fail "the helper never took the entry: $out"
tail -n 1 "$companion"
[ "$(companion_field 1)" -eq "$size_before" ] || fail "the forged entry's offset"
[ "$(companion_field 5)" = "$pupil" ] && [ "$(companion_field 6)" = "Иванов" ] \
  || fail "the forged entry is not named under the forger's login"
/usr/bin/tapotop-journal --csv | tr -d '\r' | grep -q "^Иванов;.*;$pupil\$" \
  || fail "the journal does not name the forger's account beside the forged entry"
sizes() { stat -c %s "$results_file" "$companion" | tr '\n' ' '; }
sizes_before=$(sizes)
out=$(as_pupil_run "$helper" <"$session/Петров" 2>&1) && fail "a second entry within 10 s was taken"
echo "$out"
grep -q 'повторите через [0-9]* с' <<<"$out" || fail "the refusal does not name the wait"
[ "$(sizes)" = "$sizes_before" ] || fail "the refused entry changed the files"

step "past the size limit entries are refused and the teacher is told to archive the file"
max_mib=$(sed -n 's/^TAPOTOP_RESULTS_MAX_MIB:[A-Z]*=//p' "$package_build/CMakeCache.txt")
size_before=$(stat -c %s "$results_file")
# A sparse extension to just below the limit, cut back again whatever the helper did.
truncate -s $((max_mib * 1024 * 1024 - 10)) "$results_file"
cap_status=0
out=$(as_pupil_run "$helper" <"$session/Петров" 2>&1) || cap_status=$?
size_at_cap=$(stat -c %s "$results_file")
truncate -s "$size_before" "$results_file"
echo "$out"
[ "$cap_status" -ne 0 ] || fail "an entry past the size limit was taken"
[ "$size_at_cap" -eq $((max_mib * 1024 * 1024 - 10)) ] || fail "the refused entry changed the file"
grep -q "предельного размера $max_mib МиБ" <<<"$out" && grep -q 'в архив' <<<"$out" \
  || fail "the refusal does not tell the teacher to archive the file"

step "the pupil cannot signal the helper, and a silent caller gets no entry"
sizes_before=$(sizes)
as_pupil_run bash -c '
  helper=$1 account_uid=$2 folder=$3
  mkfifo "$folder/input"
  sleep 60 >"$folder/input" &   # holds the helper'"'"'s input open and silent
  writer=$!
  trap '"'"'kill "$writer" 2>/dev/null'"'"' EXIT  # nothing of the pupil'"'"'s outlives the test
  "$helper" <"$folder/input" 2>"$folder/message" &
  pid=$!
  for _ in $(seq 300); do
    [ "$(ps -o ruid= -p "$pid" | tr -d " ")" = "$account_uid" ] && break
    sleep 0.1
  done
  [ "$(ps -o ruid= -p "$pid" | tr -d " ")" = "$account_uid" ] || { echo "still the pupil'"'"'s"; exit 1; }
  for signal in TERM STOP; do
    if kill -s "$signal" "$pid" 2>"$folder/kill"; then echo "kill -$signal went through"; exit 1; fi
    grep -q "Operation not permitted" "$folder/kill" || { cat "$folder/kill"; exit 1; }
    echo "kill -$signal: $(cat "$folder/kill")"
  done
  started=$SECONDS
  status=0
  wait "$pid" || status=$?
  echo "the helper ended by itself after $((SECONDS - started)) s: $(cat "$folder/message")"
  kill -0 "$writer" || { echo "the input was closed before the helper ended"; exit 1; }
  [ "$status" -eq 1 ] && grep -q "не пришла" "$folder/message"
' helper-test "$helper" "$(id -u tapotop)" "$session" || fail "signals or the silent caller"
[ "$(sizes)" = "$sizes_before" ] || fail "the silent caller changed the files"

step "removing and reinstalling keeps the file"
size=$(stat -c %s "$results_file")
apt-get remove -y -qq tapotop >/dev/null
[ "$(stat -c %s "$results_file")" -eq "$size" ] || fail "removing changed the file"
installing=yes  # from here on the package, its account and the results folder are undone
apt-get install -y -qq "$deb" >/dev/null
[ "$(stat -c %s "$results_file")" -eq "$size" ] || fail "reinstalling changed the file"
apt-get remove -y -qq tapotop >/dev/null
echo "package test passed"
