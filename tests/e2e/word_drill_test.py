"""The Russian word drill as a pupil meets it: the word is read off the target button as a
screen reader reads it, typed on the Russian keys with the US group active, counted, and the
count reaches the results line and, on leaving, the teacher's results file.

Runs tapotop_results_e2e, the program built with its results file in the build folder."""
import os
import re
import time

import tapotop_e2e

RESULTS_FILE = os.environ["TAPOTOP_RESULTS_FILE"]
tapotop_e2e.BINARY = os.environ["TAPOTOP_RESULTS_BIN"]
WORDS = 3


def shown_word(app, timeout=tapotop_e2e.WAIT):
    """The word on the target button, once there is one. After a completion the next word is
    drawn at once, so once the count of words has changed the button shows it."""
    deadline = time.monotonic() + timeout
    while True:
        word = app.read("Command2")
        if word:
            return word
        if time.monotonic() > deadline:
            raise AssertionError(f"no word on the target button (read {word!r})")
        time.sleep(0.1)


def read_until(app, name, pattern, timeout=tapotop_e2e.WAIT):
    deadline = time.monotonic() + timeout
    while True:
        text = app.read(name)
        if text is not None and re.fullmatch(pattern, text):
            return text
        if time.monotonic() > deadline:
            raise AssertionError(f"{name} reads {text!r}, expected /{pattern}/")
        time.sleep(0.1)


if os.path.exists(RESULTS_FILE):
    os.remove(RESULTS_FILE)

with tapotop_e2e.Program("word_drill") as app:
    app.register("Петрова", "5")
    app.click_control("Русск4")
    app.click_control("Command22")  # "Пуск"

    app.set_group("us")
    app.wait_for_group("us")
    for typed in range(1, WORDS + 1):
        word = shown_word(app)
        if typed == 1:
            app.screenshot("first_word")
        app.type_keys(word, layout="ru")
        if typed == 1:
            # The first key came in the US group, was taken as its Russian letter, and the
            # drill switched the group to Russian for the keys after it.
            app.wait_for_group("ru")
        # The clock shows the words counted at its next tick.
        app.wait_for("Label9", str(typed))
    app.screenshot("after_words")

    app.click_control("Command1")  # "Результат"
    read_until(app, "Ру3",
               rf"Русский, 3 уровень, к-во слов {WORDS}, время [0-9,]+ мин, скорость \d+ сл/мин")
    app.screenshot("results")

    app.click_control("Выход")
    app.wait_for("Хотите", "Хотите напечатать результаты?")
    with open(RESULTS_FILE, "rb") as f:
        entry = f.read().decode("cp1251")
    assert re.search(rf"\r\n Ру3: сл {WORDS} вр \d+ сек, скор \d+ сл / мин;   \r\n", entry), \
        repr(entry)
    app.click_control("Нет")
    assert app.wait_for_end() == 0
