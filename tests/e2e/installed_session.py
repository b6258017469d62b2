"""A pupil's short session with the installed trainer, run under the pupil's own account:
the start jingle is heard, register, "Результат", "Выход", "Нет"."""
import sys

import tapotop_e2e

surname = sys.argv[1]
with tapotop_e2e.Program("installed") as app:
    app.wait_for_sound()  # the start jingle, played through the installed sound module
    app.leave_from_the_results_screen(surname)
    app.click_control("Нет")
    assert app.wait_for_end(timeout=10) == 0
