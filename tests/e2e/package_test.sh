#!/usr/bin/env bash
# The trainer as a school administrator installs it: the Debian package is built, installed
# with apt, and used by an unprivileged pupil; the results file then holds the pupil's entry,
# and the pupil can neither read nor change it. With a class folder set up as the README says,
# the entries arrive there too, out of the pupil's reach; a teacher's journal, started with
# nothing named, shows them with their computer and saves the class list there, and a pupil's
# is refused. Removing and reinstalling keeps the file.
#
# It installs a system package, creates accounts and writes the real results file, so it runs
# only when asked (TAPOTOP_PACKAGE_TEST=1, as CI sets it), as root, on a machine where no
# trainer package is installed; and whether it passes or fails, even half-way, it leaves the
# machine as it found it: the package and what apt installed for it purged, the accounts it
# made deleted, the results folder as it was, the class folder it made unmounted and removed,
# the settings file as installed, the results service it started ended.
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
teacher=tapotop-teacher
# A class of pupils leaving at once, each with an account of its own.
class_accounts=$(printf 'tapotop-class%02d ' $(seq 30))
socket_path=/run/tapotop/results.socket
service_pid=""
half_pid=""
package_build="$work/package-build"
# A class folder set up as the README's administrator section says, under /mnt.
class_root=/mnt/tapotop-package-test
class_share="$class_root/share"
class_folder="$class_share/класс"
settings=/etc/tapotop/tapotop.conf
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
for account in $pupil $teacher $class_accounts; do
  if id "$account" >/dev/null 2>&1; then
    fail "refusing to run: the account $account exists, and this test would delete it"
  fi
done
if [ -e "$class_root" ]; then
  fail "refusing to run: $class_root exists, and this test would remove it"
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
made_teacher=no
made_class=""
made_class_folder=no

restore() {
  local status=$?
  set +e
  step "put the machine back as it was"
  [ -n "$half_pid" ] && kill -KILL "$half_pid" 2>/dev/null
  [ -n "$session" ] && rm -rf "$session"
  stop_service
  if [ "$made_class_folder" = yes ]; then
    if mountpoint -q "$class_share"; then umount "$class_share" || umount -l "$class_share"; fi
    rm -rf "$class_root"
  fi
  [ -e "$saved/tapotop.conf" ] && cp -p "$saved/tapotop.conf" "$settings"
  for account in $made_class; do userdel --remove "$account" >/dev/null 2>&1; done
  if [ "$made_pupil" = yes ]; then
    userdel --remove "$pupil" >/dev/null 2>&1 || { sleep 2; userdel --remove "$pupil"; }
  fi
  if [ "$made_teacher" = yes ]; then
    userdel --remove "$teacher" >/dev/null 2>&1 || { sleep 2; userdel --remove "$teacher"; }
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
  [ "$made_teacher" = yes ] && id "$teacher" >/dev/null 2>&1 && left="$left the account $teacher;"
  [ "$made_class_folder" = yes ] && [ -e "$class_root" ] && left="$left $class_root;"
  if [ -n "$left" ]; then
    echo "FAIL: could not put back:$left" >&2
    [ "$status" -eq 0 ] && status=1
  fi
  exit "$status"
}
# Where PID 1 is not systemd (containers, CI) the test starts the installed service as systemd
# would: on its socket, as the trainer's account, with systemd-socket-activate.
start_service() {
  service_started=$(date +%s)
  if [ -d /run/systemd/system ]; then
    systemctl start tapotop-results.socket
    return
  fi
  install -d -o tapotop -g tapotop -m 0755 /run/tapotop
  rm -f "$socket_path"
  # Every account may connect to the socket it makes; the service itself sets its own umask.
  setpriv --reuid=tapotop --regid=tapotop --init-groups \
    sh -c 'umask 0; exec systemd-socket-activate -l "$1" "$2"' sh \
    "$socket_path" /usr/libexec/tapotop/tapotop-results 2>"$work/results-service.log" &
  service_pid=$!
  for _ in $(seq 50); do [ -S "$socket_path" ] && break; sleep 0.1; done
  [ -S "$socket_path" ] || fail "the results service made no socket"
  # systemd-socket-activate makes it 0644 whatever the umask; the unit says SocketMode=0666.
  chmod 0666 "$socket_path"
}
# What the service has logged since it was last started.
service_log() {
  if [ -n "$service_pid" ]; then
    cat "$work/results-service.log"
  else
    journalctl -u tapotop-results.service -q --no-pager --since "@$service_started"
  fi
}
stop_service() {
  if [ -n "$service_pid" ]; then
    # SIGTERM, as systemd stops it; the service answers the requests begun, then ends.
    service_status=0
    kill "$service_pid" 2>/dev/null; wait "$service_pid" 2>/dev/null || service_status=$?
    service_pid=""
    rm -rf /run/tapotop
  elif [ -d /run/systemd/system ] && [ "$installing" = yes ]; then
    systemctl stop tapotop-results.socket tapotop-results.service 2>/dev/null
  fi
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

step "no set-user-ID or set-group-ID file; every program is root's; the units verify"
package_files() {
  dpkg -L tapotop | while IFS= read -r file; do if [ -e "$file" ]; then echo "$file"; fi; done
}
setid=$(package_files | xargs -r -d '\n' sh -c 'find "$@" -maxdepth 0 -perm /6000' sh 2>&1)
[ -z "$setid" ] || fail "set-ID files in the package: $setid"
foreign=$(package_files | xargs -r -d '\n' stat -c '%U %n' | awk '$1 != "root"')
[ -z "$foreign" ] || fail "files of the package not owned by root: $foreign"
verified=$(systemd-analyze verify --man=no /usr/lib/systemd/system/tapotop-results.socket \
  /usr/lib/systemd/system/tapotop-results.service 2>&1 || echo "exit status $?")
[ -z "$verified" ] || { echo "$verified"; fail "systemd-analyze finds fault with the units"; }
start_service

step "a pupil's session"
useradd --create-home --shell /bin/bash "$pupil"
made_pupil=yes
session=$(mktemp -d /tmp/tapotop-installed-XXXXXX)
# The harness and its key tool, where the pupil's account can reach them. The key tool may be
# a sanitizer build of the test tree; leaks are not what this test looks for.
cp "$source_dir"/tests/e2e/tapotop_e2e.py "$source_dir"/tests/e2e/atspi_reader.py \
   "$source_dir"/tests/e2e/installed_session.py "$source_dir"/tests/e2e/results_client.py \
   "$source_dir"/tests/e2e/installed_journal.py \
   "$xtool" "$session"/
chown -R "$pupil" "$session"
chmod -R a+rX "$session"  # the class's accounts run the request client from here too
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

step "a pupil at a shell prompt: forged requests are refused, one entry waits ten seconds"
client() { runuser -u "$1" -- env -i PATH=/usr/bin:/bin /usr/bin/python3 "$session/results_client.py" "${@:2}"; }
sizes() { stat -c %s "$results_file" "$companion" | tr '\n' ' '; }
sizes_before=$(sizes)
long_surname=$(printf 'Щ%.0s' $(seq 31))
for forged in "Иванов|two entries" "Иванов|a date" $'Ива\rнов|' $'Ива\x1bнов|' "$long_surname|"; do
  out=$(client "$pupil" send "$socket_path" "${forged%%|*}" "${forged#*|}") \
    && fail "a forged request was written: $forged"
  echo "refused: $out"
  grep -q '^Запись отклонена: ' <<<"$out" || fail "the refusal does not say why: $out"
done
[ "$(sizes)" = "$sizes_before" ] || fail "a refused request changed the files"
# The session's own entry may be less than ten seconds old: wait as the message says.
for _ in $(seq 30); do
  if out=$(client "$pupil" send "$socket_path" Петров 2>&1); then out=accepted; break; fi
  grep -q 'повторите через' <<<"$out" || fail "the service refused the entry: $out"
  sleep 1
done
[ "$out" = accepted ] || fail "the service never took the entry: $out"
tail -n 1 "$companion"
[ "$(companion_field 5)" = "$pupil" ] && [ "$(companion_field 6)" = "Петров" ] \
  || fail "the entry is not named under the pupil's login"
# The date is the service's: today's, whatever the pupil's clock says.
tail -c 200 "$results_file" | iconv -f CP1251 -t UTF-8 | grep -q "^$(date +%d.%m.%Y) .*Петров" \
  || fail "the entry is not dated today by the service"
sizes_before=$(sizes)
out=$(client "$pupil" send "$socket_path" Петров) && fail "a second entry within 10 s was taken"
echo "$out"
grep -q 'повторите через [0-9]* с' <<<"$out" || fail "the refusal does not name the wait"
[ "$(sizes)" = "$sizes_before" ] || fail "the refused entry changed the files"

step "a pupil stopped half-way through a request does not hold up another pupil's entry"
# Started without runuser, which would stop itself with its stopped child and never end.
setpriv --reuid="$pupil" --regid="$pupil" --init-groups env -i PATH=/usr/bin:/bin \
  /usr/bin/python3 "$session/results_client.py" half "$socket_path" >"$session/half" &
half_pid=$!
for _ in $(seq 50); do grep -q '^sent half' "$session/half" && break; sleep 0.1; done
[ "$(ps -o stat= -p "$half_pid")" = T ] || fail "the half-way client did not stop"
started=$(date +%s.%N)
useradd --no-create-home --shell /usr/sbin/nologin tapotop-class01
made_class="tapotop-class01"
out=$(client tapotop-class01 send "$socket_path" Соседов) || fail "the other pupil's entry: $out"
waited=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.3f", b - a }')
echo "the other pupil's entry went in after $waited s while the first one was stopped"
kill -KILL "$half_pid"; wait "$half_pid" 2>/dev/null || true
half_pid=""
tail -n 1 "$companion" | grep -q $'\ttapotop-class01\tСоседов$' || fail "the other entry is not there"

step "a class of 30 pupils leaving at once"
for account in $class_accounts; do
  [ "$account" = tapotop-class01 ] && continue
  useradd --no-create-home --shell /usr/sbin/nologin "$account"
  made_class="$made_class $account"
done
sleep 10  # tapotop-class01 wrote less than ten seconds ago
lines_before=$(wc -l <"$companion")
# shellcheck disable=SC2086
out=$(/usr/bin/python3 "$session/results_client.py" class "$socket_path" $class_accounts) \
  || fail "not every pupil's entry was written: $out"
echo "$out"
seconds=$(sed -n 's/.*at once: \([0-9.]*\) s.*/\1/p' <<<"$out")
awk -v s="$seconds" 'BEGIN { exit !(s < 2) }' || fail "30 pupils took $seconds s, more than 2 s"
[ $(($(wc -l <"$companion") - lines_before)) -eq 30 ] || fail "not one companion line per pupil"
for account in $class_accounts; do
  [ "$(grep -c $'\t'"$account"$'\t' <(tail -n 30 "$companion"))" -eq 1 ] \
    || fail "$account has not exactly one entry"
done

step "past the size limit entries are refused and the teacher is told to archive the file"
max_mib=$(sed -n 's/^TAPOTOP_RESULTS_MAX_MIB:[A-Z]*=//p' "$package_build/CMakeCache.txt")
size_before=$(stat -c %s "$results_file")
# A sparse extension to just below the limit, cut back again whatever the service did.
truncate -s $((max_mib * 1024 * 1024 - 10)) "$results_file"
cap_status=0
out=$(client tapotop-class02 send "$socket_path" Петров 2>&1) || cap_status=$?
size_at_cap=$(stat -c %s "$results_file")
truncate -s "$size_before" "$results_file"
echo "$out"
[ "$cap_status" -ne 0 ] || fail "an entry past the size limit was taken"
[ "$size_at_cap" -eq $((max_mib * 1024 * 1024 - 10)) ] || fail "the refused entry changed the file"
grep -q "предельного размера $max_mib МиБ" <<<"$out" && grep -q 'в архив' <<<"$out" \
  || fail "the refusal does not tell the teacher to archive the file"

step "a folder without its set-group-ID bit, a file of a foreign group: refused for the teacher"
sleep 10
for spoil in "chmod g-s $results_dir|chmod g+s $results_dir" \
             "chgrp $pupil $results_file|chgrp tapotop $results_file"; do
  sizes_before=$(sizes)
  ${spoil%%|*}
  out=$(client tapotop-class03 send "$socket_path" Петров 2>&1) && fail "written after: ${spoil%%|*}"
  ${spoil#*|}
  echo "$out"
  grep -q 'принадлежит .*администратора' <<<"$out" || fail "the refusal does not say why: $out"
  [ "$(sizes)" = "$sizes_before" ] || fail "the refused entry changed the files"
done

step "a class folder set up as the README says: the entries arrive there as in the local file"
host=$(hostname)
class_file="$class_folder/$host/Трен.txt"
class_companion="$class_file.кто"
cp -p "$settings" "$saved/tapotop.conf"
made_class_folder=yes  # from here on the class folder is removed and the settings put back
# 1. A folder pupils cannot enter, with a mount point in it only root may write.
install -d -o root -g tapotop -m 0750 "$class_root"
install -d -o root -g root -m 0755 "$class_share"
# The share: no Samba or NFS on this machine, so a tmpfs, whose rights are real ones as on NFS:
# its root the service account's, 0750.
mount -t tmpfs -o "size=4m,uid=$(id -u tapotop),gid=$(id -g tapotop),mode=0750" \
  tapotop-package-test "$class_share"
# 2. The class folder, made by the service's account; the teachers may write it (the class
# list), and its set-group-ID bit gives what they write there the group tapotop.
runuser -u tapotop -- mkdir -m 2770 "$class_folder"
# 3. The setting, then the service started again.
printf '\nclass_folder = %s\n' "$class_folder" >>"$settings"
stop_service
[ "${service_status:-0}" -eq 0 ] || fail "the service did not end by itself on SIGTERM"
start_service
local_size=$(stat -c %s "$results_file")
local_lines=$(wc -l <"$companion")
# The class copy: exactly the local entries since `local_size`, each companion line as the
# local one but for its first field, the entry's offset in the class file.
class_copy_matches() {
  [ -f "$class_file" ] && [ -f "$class_companion" ] || return 1
  cmp -s <(tail -c +$((local_size + 1)) "$results_file") "$class_file" || return 1
  cmp -s <(tail -n +$((local_lines + 1)) "$companion" | cut -f 2-) \
    <(cut -f 2- "$class_companion") || return 1
  awk -F '\t' -v size="$(stat -c %s "$class_file")" \
    '$1 != sum { bad = 1 } { sum += $2 } END { exit bad || sum != size }' "$class_companion"
}
# Whether the command succeeds within 30 s.
within_30s() {
  for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done
  return 1
}
class_written=0
class_send() {
  out=$(client "$1" send "$socket_path" "$2") || fail "$1's entry: $out"
  class_written=$((class_written + 1))
}
class_send tapotop-class10 Зайцев
class_send tapotop-class11 Волкова
class_send tapotop-class12 Лисицын
within_30s class_copy_matches || { service_log; fail "the class copy is not the local entries"; }
cat "$class_companion"
[ "$(wc -l <"$class_companion")" -eq "$class_written" ] || fail "not one class line per entry"
stat -c '%U:%G %a %n' "$class_folder/$host" "$class_file" "$class_companion"
[ "$(stat -c '%U:%G %a' "$class_folder/$host")" = "tapotop:tapotop 2750" ] \
  || fail "the computer's folder rights"
for file in "$class_file" "$class_companion"; do
  [ "$(stat -c '%U:%G %a' "$file")" = "tapotop:tapotop 640" ] || fail "rights of $file"
done

step "a pupil cannot read, write, create, rename or truncate the class folder's files"
sizes_before=$(stat -c %s "$class_file" "$class_companion" | tr '\n' ' ')
as_pupil ls "$class_root" && fail "the pupil can list $class_root"
as_pupil ls "$class_folder" && fail "the pupil can list the class folder"
as_pupil cat "$class_file" && fail "the pupil can read the class file"
as_pupil cat "$class_companion" && fail "the pupil can read the class companion file"
as_pupil sh -c "echo forged >> '$class_file'" && fail "the pupil can write the class file"
as_pupil truncate -s 0 "$class_file" && fail "the pupil can truncate the class file"
as_pupil mv "$class_file" "$class_file.old" && fail "the pupil can rename the class file"
as_pupil touch "$class_folder/$host/forged" && fail "the pupil can create a file there"
as_pupil mkdir "$class_folder/forged-pc" && fail "the pupil can make a computer's folder"
as_pupil ln -s /tmp "$class_folder/$host/link" && fail "the pupil can plant a symlink there"
# The service names the computer's folder after the host name, which only root sets.
as_pupil hostname forged-pc && fail "the pupil can rename the computer"
[ "$(hostname)" = "$host" ] || fail "the host name changed"
[ "$(stat -c %s "$class_file" "$class_companion" | tr '\n' ' ')" = "$sizes_before" ] \
  || fail "the class files changed"

step "a teacher's journal opens the configured class folder, with each entry's computer"
useradd --create-home --shell /bin/bash "$teacher"
made_teacher=yes
adduser --quiet "$teacher" tapotop  # as the README makes a teacher
as_teacher() { runuser -u "$teacher" -- env -i PATH=/usr/bin:/bin HOME="/home/$teacher" "$@"; }
for args in "" "--class $class_folder"; do
  journal_status=0
  # shellcheck disable=SC2086
  as_teacher /usr/bin/tapotop-journal --csv $args >"$session/teacher.csv" \
    2>"$session/teacher.txt" || journal_status=$?
  cat "$session/teacher.txt"
  [ "$journal_status" -eq 0 ] || fail "the teacher's journal --csv $args: exit status $journal_status"
  head -n 1 "$session/teacher.csv" | grep -q $';Скорость;Компьютер;Учётная запись\r$' \
    || fail "the teacher's journal --csv $args has no column \"Компьютер\""
  for pair in tapotop-class10:Зайцев tapotop-class11:Волкова tapotop-class12:Лисицын; do
    grep -q "^${pair#*:};.*;$host;${pair%%:*}"$'\r$' "$session/teacher.csv" \
      || fail "the teacher's journal --csv $args does not show ${pair#*:} of $host"
  done
  # Entries written before the class folder was set stay local: the class folder was read.
  grep -q '^Сидорова;' "$session/teacher.csv" \
    && fail "the teacher's journal --csv $args read the local file, not the class folder"
  [ ! -s "$session/teacher.txt" ] || fail "the teacher's journal --csv $args complained"
done
# Nor can the teachers' right to the class folder reach into a computer's folder.
as_teacher sh -c "echo forged >> '$class_file'" 2>/dev/null && fail "the teacher can write the class file"
as_teacher touch "$class_folder/$host/forged" 2>/dev/null && fail "the teacher can write a computer's folder"

step "the teacher's journal window shows the class folder and saves the class list there"
teacher_out="$session/teacher-out"
install -d -o "$teacher" -g "$teacher" -m 0700 "$teacher_out"
as_teacher TAPOTOP_XTOOL="$session/$(basename "$xtool")" TAPOTOP_E2E_OUT="$teacher_out" \
  PYTHONDONTWRITEBYTECODE=1 ASAN_OPTIONS=detect_leaks=0 \
  /usr/bin/python3 "$session/installed_journal.py" "$class_folder" "$host" 5А \
  Зайцев Волкова Лисицын \
  || { cat "$teacher_out"/installed_journal/*.log 2>/dev/null | tail -40
       fail "the teacher's journal window failed"; }
class_list="$class_folder/Классы.txt"
stat -c '%U:%G %a %n' "$class_list"
# The other teachers read it through the group (and replace it through the class folder's).
[ "$(stat -c %G "$class_list")" = tapotop ] && [ $((0$(stat -c %a "$class_list") & 040)) -ne 0 ] \
  || fail "the class list is not the teachers' group's to read"

step "a pupil's journal is refused in words and shows no entry; the class list is out of reach"
for args in "" "--class $class_folder" "$class_file"; do
  journal_status=0
  # shellcheck disable=SC2086
  runuser -u "$pupil" -- env -i PATH=/usr/bin:/bin HOME="/home/$pupil" \
    /usr/bin/tapotop-journal --csv $args >"$session/pupil.csv" 2>"$session/pupil.txt" \
    || journal_status=$?
  cat "$session/pupil.txt"
  [ "$journal_status" -ne 0 ] || fail "the pupil's journal --csv $args ended with status 0"
  grep -q 'Нет доступа к .*Журнал открывает учитель: участник группы tapotop\.' \
    "$session/pupil.txt" || fail "the pupil's journal --csv $args does not say why"
  # At most the title line: no entry, no surname, no computer.
  [ "$(tail -n +2 "$session/pupil.csv" | wc -c)" -eq 0 ] \
    || fail "the pupil's journal --csv $args wrote entries: $(cat "$session/pupil.csv")"
  grep -Eq 'Зайцев|Волкова|Лисицын|Сидорова|5А' "$session/pupil.csv" "$session/pupil.txt" \
    && fail "the pupil's journal --csv $args shows an entry's data"
done
list_before=$(cat "$class_list")
as_pupil cat "$class_list" && fail "the pupil can read the class list"
as_pupil sh -c "echo '[5Б]' >> '$class_list'" && fail "the pupil can write the class list"
as_pupil mv "$class_list" "$class_list.old" && fail "the pupil can rename the class list"
as_pupil touch "$class_folder/Классы.txt.new" && fail "the pupil can put a file beside it"
[ "$(cat "$class_list")" = "$list_before" ] || fail "the class list changed"

step "a symlink in the class folder (planted by whoever writes the share) is never followed"
# Where they point: a folder and a file of the pupil's that anyone may write.
planted="$session/planted"
install -d -o "$pupil" -g "$pupil" -m 0777 "$planted"
planted_file="$session/planted.txt"
install -o "$pupil" -g "$pupil" -m 0666 /dev/null "$planted_file"
logged() { service_log | grep -qF "$1"; }
# Planted while no entry waits, so the service tries it only with the next entry.
mv "$class_folder/$host" "$class_folder/$host.aside"
ln -s "$planted" "$class_folder/$host"
class_send tapotop-class13 Ежов
folder_refused="на месте папки «$class_folder/$host» стоит символическая ссылка"
folder_followed_or_refused() { [ -n "$(ls -A "$planted")" ] || logged "$folder_refused"; }
within_30s folder_followed_or_refused || true
[ -z "$(ls -A "$planted")" ] \
  || fail "the service followed the symlink of the computer's folder: $(ls -A "$planted")"
logged "$folder_refused" || { service_log; fail "the service did not say why it sends nothing"; }
# Put back, and the file planted, right after a try: the next one is 10 s away.
rm "$class_folder/$host"
mv "$class_folder/$host.aside" "$class_folder/$host"
ln "$class_file" "$class_file.aside"
ln -s "$planted_file" "$class_file.link"
mv -fT "$class_file.link" "$class_file"
file_refused="не открывается файл «$class_file»: на месте файла стоит символическая ссылка"
file_followed_or_refused() { [ -s "$planted_file" ] || logged "$file_refused"; }
within_30s file_followed_or_refused || true
[ ! -s "$planted_file" ] || fail "the service wrote through the symlink of the class file"
logged "$file_refused" || { service_log; fail "the service did not say why it sends nothing"; }
mv -fT "$class_file.aside" "$class_file"
service_log | grep 'папка класса' || true
# With the folder and the file back, the waiting entry goes out, once.
within_30s class_copy_matches \
  || { service_log; fail "the waiting entry is not in the class copy once"; }
[ "$(wc -l <"$class_companion")" -eq "$class_written" ] || fail "not one class line per entry"

step "the share unmounted: the entry waits, and nothing is written under the mount point"
umount "$class_share"
class_send tapotop-class14 Ершов
within_30s logged "папки класса «$class_folder» нет" \
  || { service_log; fail "the service did not say the class folder is missing"; }
[ -z "$(ls -A "$class_share")" ] || fail "written under the mount point: $(ls -A "$class_share")"

step "the class folder taken away and the settings put back"
stop_service
rm -rf "$class_root"
cp -p "$saved/tapotop.conf" "$settings"
rm "$saved/tapotop.conf"
made_class_folder=no
start_service

step "removing and reinstalling keeps the file"
size=$(stat -c %s "$results_file")
apt-get remove -y -qq tapotop >/dev/null
[ "$(stat -c %s "$results_file")" -eq "$size" ] || fail "removing changed the file"
installing=yes  # from here on the package, its account and the results folder are undone
apt-get install -y -qq "$deb" >/dev/null
[ "$(stat -c %s "$results_file")" -eq "$size" ] || fail "reinstalling changed the file"
apt-get remove -y -qq tapotop >/dev/null
echo "package test passed"
