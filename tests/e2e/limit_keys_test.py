"""Keys meant for the drill do nothing on the results screen. A pupil types phrases on Рус5
through its one-minute limit: the run ends mid-phrase, and the Spaces, Enter and letters that
follow land on the results screen, which holds the focus itself, not on one of its buttons. It
stays in front with its verdict; Tab reaches "В начало", and Space then presses it."""
import time

import tapotop_e2e

SPACE, ENTER, TAB = 65, 36, 23
VERDICTS = {"Неплохо, но не надо успокаиваться на доcтигнутом!",
            "Неважно, надо ещё потренироваться!"}

with tapotop_e2e.Program("limit_keys") as app:
    app.register("Петрова", "1")
    app.click_control("Русск5")
    app.wait_for_front("Рус5")
    app.click_control("Command22")  # "Пуск"
    deadline = time.monotonic() + 120
    while app.front() != "Рез":
        assert time.monotonic() < deadline, "the one-minute limit never ended the run"
        phrase = app.read("Рус5/Command2")
        if phrase:
            app.type_keys(phrase, layout="ru")
    # The pupil goes on typing as on the drill.
    app.press(SPACE, ENTER, SPACE)
    app.type_keys("пр ор", layout="ru")
    app.press(ENTER, SPACE)
    time.sleep(1.0)  # for any of them to have pressed a button
    app.screenshot("after-typing")
    assert app.front() == "Рез", f"{app.front()} came to the front"
    assert app.read("Оценка") in VERDICTS, f"no verdict: {app.read('Оценка')!r}"

    app.press(TAB, SPACE)
    app.wait_for_front("Титул")
