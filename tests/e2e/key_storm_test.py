"""A pupil hammering the keyboard of the real trainer: on each of the seven drill screens in turn,
400 random physical keys (every key of a PC keyboard, some with Shift, in both keyboard groups),
then "Результат", "В начало" and the next drill. The program keeps running, the drill stays in
front through its storm, the registered surname stays as it was, and "Выход" → "Нет" appends one
whole, well-formed entry to the teacher's file.

No key is left out: without a window manager no key combination closes the window (Alt+F4 is
refused in any case), Escape does nothing on a drill, Tab stays on the drill, and the runs are
given five minutes, far more than a storm takes, so the time limit never ends one.

Runs tapotop_results_e2e, the program with its results file in the build folder. The keys come
from a fixed seed; TAPOTOP_STORM_SEED tries another."""
import os
import random
import re

import tapotop_e2e

RESULTS_FILE = os.environ["TAPOTOP_RESULTS_FILE"]
tapotop_e2e.BINARY = os.environ["TAPOTOP_RESULTS_BIN"]

SURNAME = "Бурина"
KEYS_PER_DRILL = 400
KEYS_PER_PRESS = 50  # one tapotop_xtool call; the group may change between calls

DRILLS = [  # screen, its level button on the title
    ("Рус1", "Русск1"), ("Рус2", "Русск2"), ("Рус4", "Русск4"), ("Рус5", "Русск5"),
    ("Анг1", "А1"), ("Анг2", "А2"), ("Анг4", "А4"),
]

# The X key codes of a 105-key PC keyboard: the function row, the main block, the editing and
# arrow keys, the keypad.
PC_KEYS = [
    9, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 95, 96, 107, 78, 127,
    49, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
    23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 51,
    66, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 36,
    50, 94, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62,
    37, 133, 64, 65, 108, 134, 135, 105,
    118, 110, 112, 119, 115, 117, 111, 113, 116, 114,
    77, 106, 63, 82, 79, 80, 81, 86, 83, 84, 85, 87, 88, 89, 104, 90, 91,
]
assert len(set(PC_KEYS)) == 105

# Date and time (the date alone at midnight), the surname, then one line per drill that counted
# something, in the drills' order; CR LF after every line, an empty line first.
DATE_TIME = r"\d\d\.\d\d\.\d{4}(?: \d{1,2}:\d\d:\d\d)?"
CHARACTERS = r"зн \d+ ош \d+ вр \d+ сек, скор \d+ зн / мин;"
DRILL_LINES = {  # each drill's line as the file writes it, in the drills' order
    "Ру1": " Ру1: " + CHARACTERS,
    "Ру2": " Ру2: " + CHARACTERS,
    "Ру3": r" Ру3: сл \d+ вр \d+ сек, скор \d+ сл / мин;   ",
    "Ру4": r" Ру4: фр \d+ вр \d+ сек, скор \d+ фр / мин;   ",
    "Ан1": " Ан1: " + CHARACTERS,
    "Ан2": " Ан2: " + CHARACTERS,
    "Ан3": r" Ан3: сл \d+ вр \d+ сек, скор \d+ сл / мин;   ",
}
DRILL_ORDER = list(DRILL_LINES)


def storm(app, generator, drill):
    for _ in range(KEYS_PER_DRILL // KEYS_PER_PRESS):
        app.set_group(generator.choice(["us", "ru"]))  # the desktop's own group switch
        keys = [str(key) + ("+shift" if generator.random() < 0.3 else "")
                for key in generator.choices(PC_KEYS, k=KEYS_PER_PRESS)]
        app.press(*keys)  # returns once the program has handled them all
    # A burst of clicks a Windows or menu key started must be over before the pupil clicks.
    app.wait_for_clicks_to_stop()
    app.wait_for_front(drill)  # the program still runs, and no key took the pupil elsewhere
    # A menu or message box would be a window of its own (popups are not in the accessibility
    # tree, so the X server is asked).
    windows = app.find_windows(app.app_name)
    assert len(windows) == 1, f"a menu or message is open on {drill}: {windows}"
    surname = app.read("Титул/Text1")
    assert surname == SURNAME, f"the surname reads {surname!r} after the storm on {drill}"


def check_entry(data):
    text = data.decode("cp1251")
    lines = text.split("\r\n")
    assert lines[0] == "" and lines[-1] == "", f"not one whole entry: {text!r}"
    assert re.fullmatch(DATE_TIME + re.escape(SURNAME), lines[1]), repr(lines[1])
    codes = []
    for line in lines[2:-1]:
        code = line[1:4]
        assert code in DRILL_LINES, f"not a drill line: {line!r} in {text!r}"
        assert re.fullmatch(DRILL_LINES[code], line), \
            f"the {code} line is not as the file writes it: {line!r}"
        codes.append(code)
    assert codes == sorted(set(codes), key=DRILL_ORDER.index), f"drill lines {codes}"
    assert codes, f"no drill counted anything in a storm of {KEYS_PER_DRILL} keys: {text!r}"


seed = int(os.environ.get("TAPOTOP_STORM_SEED", "1111"))
print(f"seed {seed} (TAPOTOP_STORM_SEED={seed} replays the keys)", flush=True)
generator = random.Random(seed)

if os.path.exists(RESULTS_FILE):
    os.remove(RESULTS_FILE)

with tapotop_e2e.Program("key_storm") as app:
    app.register(SURNAME, "5")
    for drill, button in DRILLS:
        app.click_control(button)
        app.wait_for_front(drill)
        app.click_control("Command22")  # "Пуск"
        storm(app, generator, drill)
        app.screenshot(drill)
        app.click_control("Command1")  # "Результат"
        app.wait_for_front("Рез")
        app.click_control("В_начало")
        app.wait_for_front("Титул")
    app.click_control("Рез_тат")
    app.wait_for_front("Рез")
    app.click_control("Выход")
    app.wait_for("Хотите", "Хотите напечатать результаты?")
    app.click_control("Нет")
    assert app.wait_for_end(timeout=20) == 0

with open(RESULTS_FILE, "rb") as f:
    check_entry(f.read())
