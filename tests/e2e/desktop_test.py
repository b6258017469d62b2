"""The trainer on a desktop with a window manager and a taskbar (IceWM).

The window covers the whole display at (0, 0), above the taskbar, whose rows show the title
screen instead, and it is not listed on the taskbar (_NET_WM_STATE_SKIP_TASKBAR on the client
window). On the title screen the Windows key still belongs to the desktop: IceWM opens its
start menu. On a drill the trainer holds the keyboard: the Windows key reaches the key guard,
whose burst puts the pointer at (600, 100) and adds one error, and no start menu opens where it
opened over the title. Back on the results screen the desktop has the key again."""
import tapotop_e2e

TITLE_GREEN = (0, 192, 0)
STATES = {"_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}
WINDOWS_KEY = 133
ESCAPE = 9


def bottom_rows_are_green(app, where):
    """The rows IceWM's taskbar takes (742 to 767) show the title screen."""
    for y in (742, 755, 767):
        for x in (5, 260, 520, 780, 1018):
            assert app.colour(x, y) == TITLE_GREEN, \
                f"{where}: pixel ({x}, {y}) is {app.colour(x, y)}, not the title's green"


def start_menu(app, where):
    """Waits for IceWM's start menu; returns its rectangle (x, y, width, height)."""
    menus = app.wait_until(lambda: app.find_windows("icemenu"), f"IceWM's start menu on {where}")
    return menus[0][1:]


def close_start_menu(app):
    app.press(ESCAPE)
    app.wait_until(lambda: not app.find_windows("icemenu"), "the start menu to close")


with tapotop_e2e.Program("desktop", window_manager="icewm") as app:
    app.wait_until(lambda: app.find_windows("tapotop") == [(app.window, 0, 0, 1024, 768)],
         "the window to cover the display")  # the window manager sizes it when it maps it
    assert STATES <= app.window_states(), app.window_states()
    app.screenshot("title")
    bottom_rows_are_green(app, "the title")

    # The title leaves the Windows key to the desktop.
    app.press(WINDOWS_KEY)
    x, y, width, height = start_menu(app, "the title")
    inside = (x + width // 2, y + height // 2)
    app.screenshot("title-start-menu")
    assert app.colour(*inside) != TITLE_GREEN, "the start menu is drawn over the title"
    close_start_menu(app)
    bottom_rows_are_green(app, "the title after the start menu")

    app.register("Петрова", "5")
    app.click_control("Русск2")
    app.wait_for_front("Рус2")
    app.click_control("Command22")  # "Пуск"
    shown = app.wait_until(lambda: app.read("Command2"), "a target")
    app.type_keys(shown, layout="ru")  # one right key: the clock counts and shows the counters
    app.wait_for("Label9", "1", timeout=5)
    trainer_there = app.colour(*inside)

    # On the drill the Windows key is the key guard's.
    app.move(10, 10)
    app.press(WINDOWS_KEY)
    app.wait_until(lambda: app.pointer() == (600, 100), "the burst to put the pointer at (600, 100)",
                   timeout=3)
    app.wait_for("Label10", "1", timeout=6)  # the burst's error, at the next counted tick
    assert app.find_windows("icemenu") == [], app.find_windows("icemenu")
    assert app.colour(*inside) == trainer_there, "a menu is left where the start menu opens"
    assert app.front() == "Рус2", app.front()
    app.screenshot("drill-after-windows-key")

    # The results screen gives the key back to the desktop.
    app.click_control("Command1")  # "Результат"
    app.wait_for_front("Рез")
    app.press(WINDOWS_KEY)
    start_menu(app, "the results screen")
    close_start_menu(app)
