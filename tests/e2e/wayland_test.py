"""The trainer started in a Wayland session (weston nested on an X server, with Xwayland and
Qt's Wayland plugin installed), as the desktop starts it: XDG_SESSION_TYPE=wayland and
WAYLAND_DISPLAY set, no QT_QPA_PLATFORM.

It runs on Xwayland, as an X client: its window is on Xwayland's display. On a drill, the pupil
rests the pointer on "Результат" and presses the Windows key on the real keyboard (weston passes
it on): the burst clicks only at its own point, (600, 100) inside the trainer, so the drill goes
on with one error counted instead of ending."""
import time

import tapotop_e2e

WINDOWS_KEY = 133

with tapotop_e2e.Program("wayland-weston", compositor="weston") as app:
    windows = app.find_windows("tapotop")
    assert len(windows) == 1 and windows[0][0] == app.window, \
        f"the trainer's window on Xwayland: {windows}"
    app.screenshot("title")

    app.register("Петрова", "5")
    app.click_control("Русск2")
    app.wait_for_front("Рус2")
    app.click_control("Command22")  # "Пуск"
    shown = app.read("Command2")
    app.type_keys(shown, layout="ru")
    app.wait_for("Label9", "1")

    x, y, width, height = app.extents("Command1")  # "Результат"
    resting = (x + width // 2, y + height // 2)
    # The pointer is laid on "Результат" on Xwayland's own display, as the clicks before it
    # were: a motion sent through weston from the outer server now and then never reached
    # Xwayland (it kept the pointer where the click on "Пуск" had left it).
    app.move(*resting)
    deadline = time.monotonic() + 5
    while app.pointer() != resting:
        assert time.monotonic() < deadline, f"the pointer on Xwayland is at {app.pointer()}"
        time.sleep(0.1)

    app.outer("press", str(WINDOWS_KEY))
    app.wait_for("Label10", "1", timeout=6)  # the burst's error, at the next counted tick
    time.sleep(2)  # the burst has ended
    app.screenshot("drill-after-windows-key")
    assert app.front() == "Рус2", f"{app.front()} is in front: the burst clicked elsewhere"
    assert app.pointer() == (600, 100), f"the pointer is at {app.pointer()}"
