"""The teacher's journal on a file the trainer has just written: a pupil does a few characters
of Russian level 2 and leaves; the journal, started on that results file, shows her row (read
through the accessibility bus as a screen reader reads it) and her chart.

The trainer is tapotop_results_e2e, the program built with its results file in the build
folder (TAPOTOP_RESULTS_FILE names it)."""
import os
import re

import tapotop_e2e

RESULTS_FILE = os.environ["TAPOTOP_RESULTS_FILE"]
TRAINER = os.environ["TAPOTOP_RESULTS_BIN"]
JOURNAL = os.environ["TAPOTOP_JOURNAL_BIN"]


def next_target(app, previous):
    return app.wait_until(lambda: (lambda t: t if t and t != previous else None)(
        app.read("Command2")), f"a target other than {previous!r}")


def minutes_text(seconds):
    """Minutes to the hundredth in their shortest form with a decimal comma: 90 s is "1,5"."""
    return f"{seconds / 60:.2f}".rstrip("0").rstrip(".").replace(".", ",")


if os.path.exists(RESULTS_FILE):
    os.remove(RESULTS_FILE)

with tapotop_e2e.Program("journal-trainer", binary=TRAINER) as app:
    app.register("Петрова", "5")
    app.click_control("Русск2")
    app.wait_for("Command22", "Пуск")
    app.click_control("Command22")
    shown = next_target(app, None)
    for _ in range(4):
        app.type_keys(shown, layout="ru")
        shown = next_target(app, shown)
    # A counted second or two, so that the entry has a speed to chart.
    app.wait_until(lambda: (app.read("Label8") or "0") not in ("0", ""), "a counted second")
    app.click_control("Command1")  # "Результат"
    app.wait_for("Label1", "Уважаемая  Петрова!")
    app.click_control("Выход")
    app.wait_for("Хотите", "Хотите напечатать результаты?")
    app.click_control("Нет")
    assert app.wait_for_end(timeout=10) == 0

with open(RESULTS_FILE, "rb") as f:
    written = f.read().decode("cp1251")
line = re.search(r"\r\n Ру2: зн (\d+) ош (\d+) вр (\d+) сек, скор (\d+) зн / мин;\r\n", written)
assert line and int(line[4]) > 0, repr(written)
units, errors, seconds, speed = line.groups()

with tapotop_e2e.Program("journal", binary=JOURNAL, args=[RESULTS_FILE],
                         app_name="tapotop-journal") as journal:
    wanted = ["Петрова", None, "Русский, 2 уровень", f"{units} зн", errors, seconds,
              minutes_text(int(seconds)), f"{speed} зн/мин", "Трен.txt", ""]

    def pupils_row():
        for row in journal.cells("Таблица") or []:
            if len(row) == len(wanted) and all(w is None or w == c for w, c in zip(wanted, row)):
                return row
        return None

    row = journal.wait_until(pupils_row, f"the row {wanted} in the table")
    assert re.fullmatch(r"\d\d\.\d\d\.\d{4}( \d{1,2}:\d\d:\d\d)?", row[1]), row
    # The chart beside the table is the pupil's of the row the teacher is on: hers.
    chart = journal.wait_until(lambda: (lambda name: name if name and name.startswith("Петрова") else None)(
        journal.read("ГрафикУченика")), "the pupil's chart")
    assert chart == ("Петрова — Русский, 2 уровень: лучшая скорость за день урока. "
                     "Сплошная синяя линия — лучшая скорость за день урока, знаков в минуту "
                     "(шкала слева). Пунктирная оранжевая линия — точность за день урока: "
                     "доля верных нажатий, % (шкала справа). Точек: 1, результатов: 1."), chart
    journal.wait_for("Итоги", "Файлов: 1, записей: 1, не прочитано строк: 0")
    journal.screenshot("table_and_chart")
