"""The Caps Lock warning comes up over the place of "Пуск" on six screens, but a label is drawn
beneath the buttons: "Пуск" stays whole, and a real click in its middle starts the run. With
Caps Lock off again, one right key moves the counters."""
import tapotop_e2e

CAPS_LOCK = 66
# screen, its level button on the title, the layout its targets are typed in, and whether its
# target is a painted key of the keyboard picture rather than the text of the big button
ROWS = [
    ("Рус1", "Русск1", "ru", True),
    ("Рус2", "Русск2", "ru", False),
    ("Рус4", "Русск4", "ru", False),
    ("Рус5", "Русск5", "ru", False),
    ("Анг2", "А2", "us", False),
    ("Анг4", "А4", "us", False),
]


def target(app, screen, painted):
    if painted:
        return app.painted_key()[1]
    return app.wait_until(lambda: app.read(screen + "/Command2"), "a target on the big button")


with tapotop_e2e.Program("caps_warning") as app:
    app.register("Петрова", "5")
    for screen, button, layout, painted in ROWS:
        app.click_control(button)
        app.wait_for_front(screen)
        app.press(CAPS_LOCK)
        app.wait_until(lambda: app.showing(screen + "/Label1"), f"{screen}: the warning")
        app.screenshot(screen + "-warning")
        app.click_control(screen + "/Command22")  # the middle of "Пуск"
        shown = target(app, screen, painted)
        app.press(CAPS_LOCK)
        app.type_keys(shown, layout=layout)
        app.wait_for(screen + "/Label9", "1")
        app.click_control(screen + "/Command1")  # "Результат"
        app.wait_for_front("Рез")
        app.click_control("В_начало")
        app.wait_for_front("Титул")
