"""A desktop that keeps the input language for itself, as GNOME's mutter does: a background X
client puts the keyboard group back after every switch, so the trainer's own switches never
hold. With either group held, the surname typed on the title comes out right, and on every drill
a target typed by its physical keys counts right with no error."""
import subprocess
import time

import tapotop_e2e

SURNAME = "Петрова"
DRILLS = [  # screen, its level button on the title, the language of its targets
    ("Рус1", "Русск1", "ru"), ("Рус2", "Русск2", "ru"), ("Рус4", "Русск4", "ru"),
    ("Рус5", "Русск5", "ru"), ("Анг1", "А1", "us"), ("Анг2", "А2", "us"), ("Анг4", "А4", "us"),
]


def target(app, screen):
    """What the drill asks for: the caption of the painted key on the key pictures, the text of
    the target button elsewhere."""
    if screen.endswith("1"):
        return app.painted_key()[1]
    deadline = time.monotonic() + tapotop_e2e.WAIT
    while not app.read("Command2"):
        assert time.monotonic() < deadline, f"no target on {screen}"
        time.sleep(0.1)
    return app.read("Command2")


def hold_group(app, layout):
    """Starts the group's owner and waits until it holds the group."""
    holder = app._spawn(f"hold-{layout}", [tapotop_e2e.XTOOL, "hold-group", layout],
                        stdout=subprocess.PIPE)
    assert holder.stdout.readline().strip() == b"holding", "the group holder did not start"
    return holder


for held in ("us", "ru"):
    with tapotop_e2e.Program(f"group_held_{held}") as app:
        hold_group(app, held)
        app.register(SURNAME, "5")
        for screen, button, language in DRILLS:
            app.click_control(button)
            app.wait_for_front(screen)
            app.click_control("Command22")  # "Пуск"
            wanted = target(app, screen)
            app.type_keys(wanted, layout=language)
            app.wait_for("Label9", "1")  # one character, word or phrase counted right
            errors = app.read("Label10")
            assert errors in (None, "0"), f"{screen}: {errors} errors typing {wanted!r}"
            assert app.group() == held, f"{screen}: the group is {app.group()}, not {held}"
            app.screenshot(screen)
            app.click_control("Command1")  # "Результат"
            app.wait_for_front("Рез")
            app.click_control("В_начало")
            app.wait_for_front("Титул")
        assert app.read("Text1") == SURNAME, app.read("Text1")
    print(f"group {held} held by the desktop: the surname and every drill typed right")
