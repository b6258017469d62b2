"""The installed configuration: the trainer hands the run to the results service, which writes
the entry and its companion line. A pupil registers, types one right key of Рус2, ends the run
with "Результат" and leaves with "Выход", "Нет"; the service's file then holds exactly that
entry, and its companion line names where it is, this account and the surname.

Runs tapotop_installed_e2e, the trainer from main.cpp built as the package builds it (results
through the service) but with the socket of this test, and a build of tapotop-results with its
results file in the build folder, started here on that socket."""
import os
import pwd
import re
import shutil
import subprocess

import tapotop_e2e

tapotop_e2e.BINARY = os.environ["TAPOTOP_INSTALLED_BIN"]
SERVICE = os.environ["TAPOTOP_SERVICE_BIN"]
RESULTS_FILE = os.environ["TAPOTOP_SERVICE_FILE"]
SOCKET = os.environ["TAPOTOP_SERVICE_SOCKET"]
SURNAME = "Петрова"

# "14.12.2009 9:05:30" or, at exactly midnight, the date alone.
DATE_TIME = r"\d\d\.\d\d\.\d{4}(?: \d{1,2}:\d\d:\d\d)?"
ENTRY = re.compile(("\r\n" + DATE_TIME + SURNAME + "\r\n" +
                    r" Ру2: зн 1 ош 0 вр (?P<t>\d+) сек, скор (?P<s>\d+) зн / мин;" + "\r\n")
                   .encode("cp1251"))
LOCAL_TIME = re.compile(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d")


def fresh_folders():
    """An empty results folder with the rights the package gives it (the service writes into
    nothing else), and the socket's folder."""
    folder = os.path.dirname(RESULTS_FILE)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    os.chmod(folder, 0o2750)
    os.makedirs(os.path.dirname(SOCKET), exist_ok=True)
    if os.path.exists(SOCKET):
        os.remove(SOCKET)


def start_service(app):
    """The results service on the test's socket, ended with the program's servers."""
    service = app.start_helper("tapotop-results", [SERVICE, "--listen", SOCKET])
    app.wait_until(lambda: os.path.exists(SOCKET) or service.poll() is not None,
                   "the results service's socket")
    assert service.poll() is None, f"the results service ended with status {service.returncode}"


def one_right_key_of_ru2(app):
    app.click_control("Русск2")
    app.wait_for_front("Рус2")
    app.wait_for("Command22", "Пуск")
    app.click_control("Command22")
    shown = app.wait_until(lambda: app.read("Command2"), "a target on the big button")
    app.type_keys(shown, layout="ru")
    # A right key brings another target (never the same twice running).
    app.wait_until(lambda: app.read("Command2") not in (None, "", shown), "the next target")
    app.click_control("Command1")  # "Результат"
    app.wait_for_front("Рез")


fresh_folders()
with tapotop_e2e.Program("installed_writer") as app:
    start_service(app)
    app.register(SURNAME, "5")
    one_right_key_of_ru2(app)
    line = app.wait_until(lambda: app.read("Ру2"), "the results line of Ру2")
    app.click_control("Выход")
    app.wait_for("Хотите", "Хотите напечатать результаты?")
    # A refused entry is told in a message box before the question.
    app.screenshot("after-exit")
    assert app.menus() == [], "a message came up on Выход: the entry was not written"
    app.click_control("Нет")
    assert app.wait_for_end(timeout=10) == 0

with open(RESULTS_FILE, "rb") as f:
    written = f.read()
entry = ENTRY.fullmatch(written)
assert entry, f"the service's file is not one entry of {SURNAME} with one Ру2 line: {written!r}"
assert re.search(rf"скорость {int(entry['s'])} зн/мин$", line), \
    f"the file says speed {entry['s']}, the results screen {line!r}"

with open(RESULTS_FILE + ".кто", encoding="utf-8") as f:
    companion = f.read()
assert companion.endswith("\n") and companion.count("\n") == 1, \
    f"not one companion line for one entry: {companion!r}"
start, length, when, uid, login, surname = companion[:-1].split("\t")
account = os.getuid()
assert (start, length) == ("0", str(len(written))), \
    f"the companion places the entry at {start}+{length}, the file has {len(written)} bytes"
assert LOCAL_TIME.fullmatch(when), f"the companion's time {when!r} is no local time with offset"
assert (uid, login) == (str(account), pwd.getpwuid(account).pw_name), \
    f"the companion names account {uid} {login!r}"
assert surname == SURNAME, f"the companion names {surname!r}"
