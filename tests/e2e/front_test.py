"""The drill keeps the front of the desktop when another window pops up, on each desktop of
DESKTOPS: a window manager with its panel.

A message window (xmessage, as an update notice or a chat would pop up) appears over the title
screen: there the trainer leaves the desktop alone and the message stays on top. The same
message popped up five seconds into a drill takes the activation, and on most window managers
the full-screen layer with it; three seconds later the trainer is the active window again, full
screen, and no window or panel covers any part of it. The keys still reach the drill."""
import os
import sys
import time

import tapotop_e2e

# Window managers that keep a full-screen window active and over a new window of another
# program: there the message opens under the trainer, on the title too, and the title's check
# does not apply.
FULL_SCREEN_STAYS_ON_TOP = {"fluxbox"}


def pop_up(app, name):
    """Starts a message window and waits until it is on the screen."""
    message = app._spawn(name, ["xmessage", "-center", "Updates are ready to install."])
    deadline = time.monotonic() + 10
    while not app.find_windows("xmessage"):
        assert time.monotonic() < deadline, "the message window did not appear"
        time.sleep(0.1)
    return message


def close(message, app):
    message.terminate()
    message.wait(timeout=5)
    deadline = time.monotonic() + 5
    while app.find_windows("xmessage"):
        assert time.monotonic() < deadline, "the message window did not go"
        time.sleep(0.1)


def check_desktop(desktop):
    with tapotop_e2e.Program(f"front-{desktop}", window_manager=desktop) as app:
        full = (app.window, 0, 0, 1024, 768)
        deadline = time.monotonic() + 10
        while app.find_windows("tapotop") != [full]:
            assert time.monotonic() < deadline, app.find_windows("tapotop")
            time.sleep(0.1)

        # The title leaves the desktop alone: the message keeps the activation and, where the
        # window manager stacks it over a full-screen window, stays on top.
        message = pop_up(app, "message-on-title")
        time.sleep(3)
        app.screenshot("title-message")
        trainer = hex(int(app.window, 16))
        if desktop not in FULL_SCREEN_STAYS_ON_TOP:
            assert app.active_window() != trainer, "the title took the activation back"
            over_title = [row[5] for row in app.covering()]
            assert "Xmessage" in over_title, f"on the title: {over_title}"
        close(message, app)

        app.register("Петрова", "5")
        app.click_control("Русск2")
        app.wait_for_front("Рус2")
        app.click_control("Command22")  # "Пуск"
        shown = app.read("Command2")
        time.sleep(5)

        message = pop_up(app, "message-on-drill")
        time.sleep(3)
        app.screenshot("drill-message")
        assert app.active_window() == trainer, \
            f"the active window is {app.active_window()}, not the trainer's {app.window}"
        assert app.covering() == [], f"covering the drill: {app.covering()}"
        assert "_NET_WM_STATE_FULLSCREEN" in app.window_states(), app.window_states()
        assert app.find_windows("tapotop") == [full], app.find_windows("tapotop")
        app.type_keys(app.read("Command2") or shown, layout="ru")
        app.wait_for("Label9", "1")  # the right key reached the drill and counted
        assert app.front() == "Рус2", app.front()
        close(message, app)


# The desktops: those named on the command line, or the one ctest names, or all.
desktops = sys.argv[1:] or os.environ.get("TAPOTOP_DESKTOP", "").split() or tapotop_e2e.DESKTOPS
for name in desktops:
    check_desktop(name)
    print(f"{name}: the drill keeps the front over a pop-up; the title leaves it on top")
