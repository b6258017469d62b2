"""GNOME's compositor (mutter, nested, with Xwayland) with the package's dconf default, which
names the trainer in xwayland-grab-access-rules: during a drill the trainer's keyboard grab is
honoured, so Alt+Tab pressed on the real keyboard does not switch to the other window on the
desktop (a message window): the trainer stays the active window and the keys reach the drill."""
import time

import tapotop_e2e

ALT, TAB = 64, 23

with tapotop_e2e.Program("mutter-grab", compositor="mutter") as app:
    message = app._spawn("message", ["xmessage", "-center", "Another window"])
    deadline = time.monotonic() + 15
    while not app.find_windows("xmessage"):
        assert time.monotonic() < deadline, "the message window did not appear"
        time.sleep(0.1)
    # The pupil clicks into the trainer on the real mouse: mutter activates and raises it.
    x, y, width, height = app.extents("Text1")
    app.outer("click", str(x + width // 2), str(y + height // 2))
    app.type_keys("Петрова", layout="ru")
    app.wait_for("Text1", "Петрова")
    app.click_control("Text2")
    app.type_keys("5", layout="us")
    app.wait_for("Text2", "5")
    app.click_control("Русск2")
    app.wait_for_front("Рус2")
    app.click_control("Command22")  # "Пуск"
    time.sleep(1)
    trainer = hex(int(app.window, 16))
    assert app.active_window() == trainer, f"before Alt+Tab: {app.active_window()}"

    for _ in range(2):
        app.outer("press", f"{TAB}+alt")
        # Watched for less than the second after which the trainer would ask to come back.
        seen = set()
        deadline = time.monotonic() + 0.8
        while time.monotonic() < deadline:
            seen.add(app.active_window())
            time.sleep(0.05)
        assert seen == {trainer}, f"Alt+Tab made {seen - {trainer}} active"
    app.screenshot("drill-after-alt-tab")
    app.type_keys(app.read("Command2"), layout="ru")
    app.wait_for("Label9", "1")
    assert app.front() == "Рус2", app.front()
