"""The Russian character drill on the real program: a pupil registers, chooses level 2, types
the characters read off the big button with the Latin group active (the first corrected key
switches the group to Russian) and some wrong keys, and ends with "Результат"; the results line
holds the exact counts. A Windows key then starts a burst of real clicks: the pointer jumps to
(600, 100), and when the pupil moves it onto "Результат" a click of the burst ends the run
(should a slow machine end the burst before the pointer gets there, the pupil tries again).
On leaving, the results file holds the drill's line with the burst's error added.

Runs tapotop_results_e2e, the program with its results file in the build folder."""
import os
import re

import tapotop_e2e

RESULTS_FILE = os.environ["TAPOTOP_RESULTS_FILE"]
tapotop_e2e.BINARY = os.environ["TAPOTOP_RESULTS_BIN"]


def next_target(app, previous):
    """The character on the big button once it is no longer `previous` (never twice running)."""
    return app.wait_until(lambda: (lambda t: t if t and t != previous else None)(app.read("Command2")),
                f"a target other than {previous!r}")


def type_right(app, shown):
    """Types the shown character on its key of the Russian layout, whatever group is active."""
    app.type_keys(shown, layout="ru")
    return next_target(app, shown)


def register_and_choose_level_2(app, surname, minutes):
    app.register(surname, minutes)
    app.click_control("Русск2")
    app.wait_for("Command22", "Пуск")


LINE = re.compile(r"Русский, 2 уровень, к-во знаков (\d+), к-во ошибок (\d+), "
                  r"время (\d+(?:,\d\d?)?) мин, скорость (\d+) зн/мин")

if os.path.exists(RESULTS_FILE):
    os.remove(RESULTS_FILE)

with tapotop_e2e.Program("character") as app:
    register_and_choose_level_2(app, "Петрова", "5")
    app.screenshot("chosen")

    # The Latin group is active: the first right key comes in Latin and is corrected.
    app.set_group("us")
    app.wait_for_group("us")
    app.click_control("Command22")
    shown = next_target(app, None)
    shown = type_right(app, shown)
    app.wait_for_group("ru")
    right, wrong = 1, 0

    for _ in range(4):
        shown = type_right(app, shown)
        right += 1
    app.set_group("us")  # once more in the wrong group
    shown = type_right(app, shown)
    right += 1
    app.wait_for_group("ru")

    app.press(10)  # the "1" key: digits are never right
    app.press(49)  # "ё" in the Russian group: no target
    wrong += 2
    # Both keys have been judged once the clock shows their errors; the target stayed.
    app.wait_for("Label10", str(wrong))
    assert app.read("Command2") == shown, "a wrong key leaves the target"
    app.screenshot("typing")

    app.click_control("Command1")
    app.wait_for("Label1", "Уважаемая  Петрова!")
    line = app.wait_until(lambda: LINE.fullmatch(app.read("Ру2") or ""), "the results line of Ру2")
    assert (int(line[1]), int(line[2])) == (right, wrong), line[0]
    app.screenshot("results")

    # Back to the drill for a second run, ended by a click of the Windows-key burst.
    app.click_control("В_начало")
    app.wait_for("Русск2", "2")
    app.click_control("Русск2")
    app.wait_for("Command22", "Пуск")
    app.click_control("Command22")
    shown = next_target(app, None)
    shown = type_right(app, shown)
    right += 1
    x, y, width, height = app.extents("Command1")
    bursts = 0
    while True:
        app.press(133)  # left Windows key
        bursts += 1
        app.wait_until(lambda: app.pointer() == (600, 100), "the burst to put the pointer at (600, 100)")
        app.move(x + width // 2, y + height // 2)
        # Either a click of the burst ends the run, or the burst ended before the pointer got
        # to "Результат" (a slow machine): its error then shows at the next counted second,
        # and the pupil tries again.
        outcome = app.wait_until(lambda: "ended" if app.read("Label1") == "Уважаемая  Петрова!" else
                       "missed" if app.read("Рус2/Label10") == str(wrong + bursts) else None,
                       "the run to end or the burst's error to show")
        if outcome == "ended":
            break
        assert bursts < 3, "three bursts ended before the pointer reached Результат"
    wrong += bursts - 1
    line = app.wait_until(lambda: LINE.fullmatch(app.read("Ру2") or ""), "the results line of Ру2")
    # The burst's error is added when the burst ends, after the line was written.
    assert (int(line[1]), int(line[2])) == (right, wrong), line[0]
    wrong += 1

    app.click_control("Выход")
    app.wait_for("Хотите", "Хотите напечатать результаты?")
    app.click_control("Нет")
    assert app.wait_for_end() == 0

with open(RESULTS_FILE, "rb") as f:
    entry = f.read().decode("cp1251")
drill_lines = [line for line in entry.split("\r\n") if line.startswith(" Ру2:")]
assert len(drill_lines) == 1, repr(entry)
assert re.fullmatch(rf" Ру2: зн {right} ош {wrong} вр \d+ сек, скор \d+ зн / мин;",
                    drill_lines[0]), repr(drill_lines[0])
