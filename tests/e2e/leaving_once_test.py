"""One "Выход", one entry. "Выход" hides itself and shows "Да" and "Нет"; Spaces typed after it,
by a pupil still typing when the results screen came up, press nothing: the teacher's file gets
exactly one entry for the pupil, both on the results screen after "Результат" and on the screen
of the surname lock.

Runs tapotop_results_e2e, the program with its results file in the build folder."""
import os
import re
import time

import tapotop_e2e

RESULTS_FILE = os.environ["TAPOTOP_RESULTS_FILE"]
tapotop_e2e.BINARY = os.environ["TAPOTOP_RESULTS_BIN"]
SPACE = 65


def after_result_button(app):
    """A run of Рус2 ended by "Результат"."""
    app.click_control("Русск2")
    app.wait_for_front("Рус2")
    app.click_control("Command22")  # "Пуск"
    app.wait_until(lambda: app.read("Command2"), "a target on the big button")
    app.click_control("Command1")  # "Результат"
    app.wait_for_front("Рез")


def on_the_lock_screen(app):
    """The surname changed after a return from the results screen."""
    app.click_control("Рез_тат")
    app.wait_for_front("Рез")
    app.click_control("В_начало")
    app.wait_for_front("Титул")
    app.change_surname_after_return()


def entries_of(surname):
    with open(RESULTS_FILE, "rb") as f:
        text = f.read().decode("cp1251")
    return re.findall(r"^\d\d\.\d\d\.\d{4}(?: \d{1,2}:\d\d:\d\d)?" + re.escape(surname) + "\r$",
                      text, re.M)


ROWS = [("after_result", "Петрова", after_result_button),
        ("lock", "Сидорова", on_the_lock_screen)]

if os.path.exists(RESULTS_FILE):
    os.remove(RESULTS_FILE)
for name, surname, reach_results in ROWS:
    with tapotop_e2e.Program("leaving_once-" + name) as app:
        app.register(surname, "5")
        reach_results(app)
        app.click_control("Выход")
        app.wait_for("Хотите", "Хотите напечатать результаты?")
        app.press(SPACE, SPACE)
        # Whatever the Spaces did, they did before the program read the next key: one more
        # Space and a wait as long as a slow build takes to append would not show more.
        time.sleep(1.0)
        app.screenshot("after-spaces")
        assert app.front() == "Рез", f"{name}: {app.front()} is in front"
        assert app.read("Хотите") == "Хотите напечатать результаты?", \
            f"{name}: the Spaces pressed a button: {app.read('Хотите')!r}"
        app.click_control("Нет")
        assert app.wait_for_end(timeout=10) == 0
    found = entries_of(surname)
    assert len(found) == 1, f"{name}: {len(found)} entries of {surname} for one Выход"
