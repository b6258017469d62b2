"""After a run ends, only the results screen hears the keyboard.

A run of Рус2, Анг2 or Рус4 ends by a real click on "Результат" or by a one-minute limit; then
the target that was on show, a digit and a letter are typed on the results screen. They change
no counter of the drill underneath and do not start its clock again: the teacher's file, written
on leaving, holds exactly the numbers of the line the pupil saw. On a running drill Tab is just
one more keystroke: Tab ×4 and two letters leave the title's surname as registered and the drill
in front. On the surname-lock screen Tab, Space and Enter leave the results screen in front.

The "Результат" rows run one after the other in one program. The one-minute rows run at the same
time, each in a program of its own started by a child process of this script
(`run_end_test.py limit Рус2`), so the minute is waited out once.

Runs tapotop_results_e2e, the program with its results file in the build folder."""
import os
import re
import subprocess
import sys
import time
from dataclasses import dataclass

import tapotop_e2e

RESULTS_FILE = os.environ["TAPOTOP_RESULTS_FILE"]
tapotop_e2e.BINARY = os.environ["TAPOTOP_RESULTS_BIN"]
# Once the program has handled the keys, a drill clock they started again would have counted a
# second within one tick.
CLOCK_TICK = 1.2


@dataclass
class Row:
    screen: str
    button: str  # the level button on the title screen
    code: str  # the drill's results line on Рез and in the file
    layout: str  # the layout the drill's targets are typed in
    words: bool  # a word drill (Text1 is the key catcher) rather than a character drill
    letters: str  # letters of that layout, none of them a target drawn here
    surname: str  # of the one-minute row's own program
    result_line: str  # the drill's results line after "Результат", its numbers as groups
    limit_line: str  # the same after the time limit
    file_line: str  # the drill's line in the teacher's file
    limit_time: str  # the time the limit line shows: the limit's one minute, exactly


# The numbers as groups: n units, e errors, time with its unit, s speed; t seconds in the file.
def characters(unit):
    return (r"к-во знаков (?P<n>\d+), к-во ошибок (?P<e>\d+), "
            rf"время (?P<time>\d+(?:,\d\d?)? {unit}), скорость (?P<s>\d+) зн/мин")


def words(unit):
    return rf"к-во слов (?P<n>\d+), время (?P<time>\d+(?:,\d\d?)? {unit}), скорость (?P<s>\d+) сл/мин"


CHARACTER_FILE_LINE = r"зн (?P<n>\d+) ош (?P<e>\d+) вр (?P<t>\d+) сек, скор (?P<s>\d+) зн / мин;"
WORD_FILE_LINE = r"сл (?P<n>\d+) вр (?P<t>\d+) сек, скор (?P<s>\d+) сл / мин;   "

ROWS = {
    "Рус2": Row("Рус2", "Русск2", "Ру2", "ru", False, "акрм", "Иванова",
                "Русский, 2 уровень, " + characters("мин"),
                r"Язык рус\., уровень 2, " + characters("мин"),
                " Ру2: " + CHARACTER_FILE_LINE, "1 мин"),
    "Анг2": Row("Анг2", "А2", "Ан2", "us", False, "akrm", "Сидорова",
                "English, 2 уровень, " + characters("мин"),
                "English, 2 уровень, " + characters("сек"),
                " Ан2: " + CHARACTER_FILE_LINE, "60 сек"),
    "Рус4": Row("Рус4", "Русск4", "Ру3", "ru", True, "ак", "Козлова",
                "Русский, 3 уровень, " + words("мин"), "Русский, 3 уровень, " + words("мин"),
                " Ру3: " + WORD_FILE_LINE, "1 мин"),
}
FILE_LINES = {row.code: re.compile(row.file_line) for row in ROWS.values()}


def start(app, row):
    """Chooses the row's level on the title screen and clicks "Пуск"; returns the target."""
    app.click_control(row.button)
    app.wait_for_front(row.screen)
    app.wait_for("Command22", "Пуск")
    app.click_control("Command22")
    return app.wait_until(lambda: app.read("Command2"), "a target on the big button")


def type_right(app, row, shown):
    """Types the target on show; returns the target shown after it."""
    app.type_keys(shown, layout=row.layout)
    if row.words:
        app.wait_for("Text1", "")  # a completed word empties the box
        return app.wait_until(lambda: app.read("Command2"), "the next word")
    return app.wait_until(lambda: (lambda t: t if t and t != shown else None)(
        app.read("Command2")), f"a target after {shown!r}")


def screen_line(app, row, pattern):
    """The drill's line on the results screen once it reads as `pattern`, the whole of it."""
    return app.wait_until(lambda: (lambda t: t if t and re.fullmatch(pattern, t) else None)(
        app.read(row.code)), f"the results line of {row.code} as {pattern}")


def type_on_results(app, row, shown):
    """The target that was on show, a digit and a letter, typed while Рез is in front; the line
    and the screen in front stay as they were."""
    line = app.read(row.code)
    app.type_keys(shown, layout=row.layout)
    app.press(10)  # the digit 1
    app.type_keys(row.letters[0], layout=row.layout)
    app.wait_until_handled()
    time.sleep(CLOCK_TICK)
    assert app.front() == "Рез", f"{row.screen}: {app.front()} came to the front"
    assert app.read(row.code) == line, app.read(row.code)


def entry_of(surname):
    """The drill lines of the pupil's entry in the results file, by drill code."""
    with open(RESULTS_FILE, "rb") as f:
        lines = f.read().decode("cp1251").split("\r\n")
    heading = re.compile(r"\d\d\.\d\d\.\d{4}(?: \d{1,2}:\d\d:\d\d)?" + re.escape(surname))
    starts = [i for i, line in enumerate(lines) if heading.fullmatch(line)]
    assert len(starts) == 1, f"{len(starts)} entries of {surname}"
    drills = {}
    for line in lines[starts[0] + 1:]:
        if not line:
            break
        code = line[1:4]
        assert code in FILE_LINES, f"a line of no drill run here: {line!r}"
        found = FILE_LINES[code].fullmatch(line)
        assert found, f"the {code} line is not as the file writes it: {line!r}"
        drills[code] = found
    return drills


def check_file_against_screen(row, line, pattern, drills):
    """The file holds the numbers the pupil saw: count, errors, time and speed."""
    shown = re.fullmatch(pattern, line)
    written = drills.get(row.code)
    assert written, f"no line of {row.code} in the file ({line})"
    errors = written.groupdict().get("e")
    assert (written["n"], errors, written["s"]) == (shown["n"], shown.groupdict().get("e"),
                                                     shown["s"]), \
        f"{row.code}: file {written[0]!r}, screen {line!r}"
    seconds = int(written["t"])
    number, unit = shown["time"].split(" ")
    if unit == "сек":
        assert seconds == int(number), f"{row.code}: file {written[0]!r}, screen {line!r}"
    else:
        minutes = float(number.replace(",", "."))
        # Whole seconds: one second more is 0.0167 minutes, more than the rounding of the line.
        assert abs(seconds / 60 - minutes) <= 0.006, \
            f"{row.code}: file {written[0]!r}, screen {line!r}"


def leave(app):
    app.click_control("Выход")
    app.wait_for("Хотите", "Хотите напечатать результаты?")
    app.click_control("Нет")
    assert app.wait_for_end(timeout=10) == 0


def one_minute_row(name):
    """One row of the time-limit column, in a program of its own."""
    row = ROWS[name]
    with tapotop_e2e.Program("run_end-limit-" + row.code) as app:
        app.register(row.surname, "1")
        target = start(app, row)
        # The drill's clock ticks on its own every second and counts the seconds from this
        # keystroke on, so the sixtieth counted second ends between 59 and 60 s after the key.
        before_key = time.monotonic()
        shown = type_right(app, row, target)
        app.wait_for_front("Рез", timeout=120)
        ended = time.monotonic() - before_key
        line = screen_line(app, row, row.limit_line)
        app.screenshot("limit")
        # The limit ends the run at its minute's last second, not a tick later nor earlier.
        assert re.fullmatch(row.limit_line, line)["time"] == row.limit_time, \
            f"{row.code}: the one-minute limit ended the run at {line!r}"
        assert ended >= 59, f"{row.code}: the one-minute run ended {ended:.2f} s after its first key"
        type_on_results(app, row, shown)
        leave(app)
    drills = entry_of(row.surname)
    check_file_against_screen(row, line, row.limit_line, drills)
    assert drills[row.code]["t"] == "60", f"{row.code}: {drills[row.code][0]!r}"


def start_one_minute_rows():
    out = os.path.join(tapotop_e2e.OUTPUT, "run_end-children")
    os.makedirs(out, exist_ok=True)
    children = []
    for name in ROWS:
        log = open(os.path.join(out, name + ".log"), "w")
        child = subprocess.Popen([sys.executable, os.path.abspath(__file__), "limit", name],
                                 stdout=log, stderr=subprocess.STDOUT,
                                 preexec_fn=tapotop_e2e._die_with_parent)
        children.append((name, child, log.name))
    return children


def wait_for_children(children):
    failed = []
    for name, child, log in children:
        status = child.wait(timeout=300)
        if status != 0:
            with open(log, errors="replace") as f:
                sys.stderr.write(f"----- one-minute row {name} (status {status}) -----\n"
                                 f"{f.read()[-6000:]}\n")
            failed.append(name)
    assert not failed, f"one-minute rows failed: {failed}"


def result_rows_and_lock():
    with tapotop_e2e.Program("run_end") as app:
        app.register("Петрова", "5")
        lines = {}
        for row in ROWS.values():
            shown = type_right(app, row, start(app, row))
            # Tab is a keystroke for the drill and the focus never leaves it: the letters after
            # it reach the drill too (two wrong characters, or two letters in the box).
            letters = "".join([letter for letter in row.letters if letter != shown][:2])
            app.press(23, 23, 23, 23)
            app.type_keys(letters, layout=row.layout)
            if row.words:
                app.wait_for("Text1", letters)
            app.wait_until_handled()
            assert app.read("Титул/Text1") == "Петрова", app.read("Титул/Text1")
            assert app.front() == row.screen, f"{app.front()} is in front of {row.screen}"
            app.click_control("Command1")  # "Результат"
            app.wait_for_front("Рез")
            lines[row.code] = screen_line(app, row, row.result_line)
            if not row.words:
                counts = re.fullmatch(row.result_line, lines[row.code])
                assert (counts["n"], counts["e"]) == ("1", "6"), \
                    f"one right key, four Tabs and two wrong letters: {lines[row.code]}"
            if row.screen == "Рус2":
                app.screenshot("results")
            type_on_results(app, row, shown)
            app.click_control("В_начало")
            app.wait_for_front("Титул")

        # The surname changed after a return: the lock leaves only "Выход" to the pupil.
        app.change_surname_after_return()
        app.press(23, 23, 23, 65, 36)  # Tab ×3, Space, Enter
        app.wait_until_handled()
        assert app.front() == "Рез", f"{app.front()} came over the lock"
        app.screenshot("lock")
        for row in ROWS.values():
            assert app.read(row.code) == lines[row.code], app.read(row.code)
        if "Нет" not in app.having("showing"):  # Space may have pressed "Выход" already
            app.click_control("Выход")
        app.wait_for("Хотите", "Хотите напечатать результаты?")
        app.click_control("Нет")
        assert app.wait_for_end(timeout=10) == 0
    drills = entry_of("Петрова")
    for row in ROWS.values():
        check_file_against_screen(row, lines[row.code], row.result_line, drills)


if __name__ == "__main__":
    if sys.argv[1:2] == ["limit"]:
        one_minute_row(sys.argv[2])
        sys.exit(0)
    if os.path.exists(RESULTS_FILE):
        os.remove(RESULTS_FILE)
    children = start_one_minute_rows()
    try:
        result_rows_and_lock()
    finally:
        wait_for_children(children)
