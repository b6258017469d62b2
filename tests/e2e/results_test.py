"""Leaving the trainer: the run is appended to the teacher's results file, and printed on an A5
sheet by a real print server when the pupil asks for it.

This test runs tapotop_results_e2e, the program built with its results file in the build
folder (TAPOTOP_RESULTS_FILE names it), since the installed path is fixed at build time."""
import os
import re
import subprocess
import time

import cups_server
import tapotop_e2e

RESULTS_FILE = os.environ["TAPOTOP_RESULTS_FILE"]
tapotop_e2e.BINARY = os.environ["TAPOTOP_RESULTS_BIN"]

# "14.12.2009 9:05:30" or, at exactly midnight, the date alone; the surname follows at once.
DATE_TIME = r"\d\d\.\d\d\.\d{4}(?: \d{1,2}:\d\d:\d\d)?"


def check_entry(entry, surname):
    assert re.fullmatch("\r\n" + DATE_TIME + re.escape(surname) + "\r\n", entry), repr(entry)


if os.path.exists(RESULTS_FILE):
    os.remove(RESULTS_FILE)
out = os.path.join(tapotop_e2e.OUTPUT, "results-cups")

with cups_server.PrivateCups(out) as cups:
    os.environ["CUPS_SERVER"] = cups.socket  # the program's default printer is the test's

    # "Нет": the entry is written, and the program ends about three seconds later.
    with tapotop_e2e.Program("results-no") as app:
        app.leave_from_the_results_screen("Петрова")
        with open(RESULTS_FILE, "rb") as f:
            first = f.read()
        check_entry(first.decode("cp1251"), "Петрова")
        # The program waits three seconds after "Нет" (a coarse timer may run up to 5 % fast).
        # Taken from before the click, the wait can only look longer, so an end well before
        # three seconds is wrong however slow the machine; how much longer a slow build takes
        # to end is no concern of this test.
        started = time.monotonic()
        app.click_control("Нет")
        assert app.wait_for_end() == 0
        waited = time.monotonic() - started
        assert waited > 2.5, f"the program ended {waited:.1f} s after Нет"
        # The surname switched the desktop to ru; the group it found (us) is given back at the end.
        assert app.group() == "us", f"the program left the keyboard group {app.group()}"
    assert cups.spooled_documents() == [], "nothing was printed"

    # "Да", "ОК": a second entry after the first, and one A5 sheet with the same facts.
    with tapotop_e2e.Program("results-print") as app:
        app.leave_from_the_results_screen("Петрова")
        app.screenshot("question")
        app.click_control("Да")
        app.wait_for("Хотите", "Вставьте в принтер лист А5 и подтвердите печать")
        app.click_control("ОК")
        assert app.wait_for_end(timeout=30) == 0

    with open(RESULTS_FILE, "rb") as f:
        both = f.read()
    assert both.startswith(first), "the first entry stays as it was"
    check_entry(both[len(first):].decode("cp1251"), "Петрова")

    sheet = cups.wait_for_spooled_document()
    info = subprocess.run(["pdfinfo", sheet], capture_output=True, text=True, check=True).stdout
    assert re.search(r"^Pages:\s+1$", info, re.M), info
    assert re.search(r"^Page size:.*\(A5\)$", info, re.M), info
    text = subprocess.run(["pdftotext", "-layout", sheet, "-"], capture_output=True, text=True,
                          check=True).stdout
    lines = [" ".join(line.split()) for line in text.splitlines() if line.strip()]
    assert len(lines) == 2, lines
    assert lines[0] == "Результаты работы на клавиатурном тренажёре", lines
    assert re.fullmatch(DATE_TIME + "Петрова", lines[1]), lines
