"""The target key of Рус1 is red on the real screen: after "Пуск" and after a right keystroke,
exactly one key's face is RGB(255,0,0), and it is the key a screen reader reads as the target;
every other key is light blue RGB(192,192,255).

A key's face is read on its vertical centre line, 3 pixels inside its top and bottom edges:
inside the one-pixel 3D edge, above and below the caption, which may cover the very centre."""
import time

import tapotop_e2e

RED = (255, 0, 0)
KEY_BLUE = (192, 192, 255)


def face(picture, box):
    x, y, width, height = box
    middle = x + width // 2
    top, bottom = picture.at(middle, y + 3), picture.at(middle, y + height - 4)
    return top if top == bottom else (top, bottom)


def target(app):
    """The one key a screen reader finds selected: the target."""
    selected = app.having("selected")
    return selected[0] if len(selected) == 1 else None


def check_one_red_key(app, boxes, screenshot, timeout=10.0):
    """Polls until the screen shows exactly the target red and every other key light blue."""
    deadline = time.monotonic() + timeout
    while True:
        shown = target(app)
        picture = app.pixels()
        faces = {name: face(picture, box) for name, box in boxes.items()}
        red = sorted(name for name, colour in faces.items() if colour == RED)
        others = {name: colour for name, colour in faces.items()
                  if name != shown and colour != KEY_BLUE}
        if shown is not None and red == [shown] and not others:
            app.screenshot(screenshot)
            return shown
        if time.monotonic() > deadline:
            app.screenshot(screenshot)
            raise AssertionError(f"target {shown}: red keys {red}, other keys not light blue "
                                 f"{others}")
        time.sleep(0.2)


with tapotop_e2e.Program("key_colours") as app:
    app.register("Петрова", "5")
    app.click_control("Русск1")
    app.click_control("Command22")  # "Пуск"
    app.wait_for("Рус1/Command22", "Пуск")

    # Every key of the picture, where it stands on the screen.
    keys = sorted(set(app.having("selectable")))
    assert len(keys) >= 60, f"the keyboard picture has only {keys}"
    boxes = {name: app.extents("Рус1/" + name) for name in keys}

    first = check_one_red_key(app, boxes, "started")
    caption = app.read("Рус1/" + first)
    app.type_keys(caption, layout="ru")
    app.wait_for("Label9", "1", timeout=10)
    second = check_one_red_key(app, boxes, "after_right_key")
    assert second != first, f"the red mark stayed on {first}"
