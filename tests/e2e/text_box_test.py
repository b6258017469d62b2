"""The text boxes take keystrokes and nothing else.

No box opens a context menu: on the word and phrase screens (Рус4, Анг4, Рус5) the menu key
(X key code 135) is answered on its release by the key guard's burst of clicks, so the pointer
jumps to (600, 100), no menu shows in the accessibility tree and the box keeps its text. Text
that is not one Windows-1251 character never goes in: AltGr+8 of the Russian layout (the rouble
sign) leaves the surname on the title screen and the typing box of each screen as they were."""
import tapotop_e2e

ROWS = [  # screen, its level button, a letter its typing box always takes
    ("Рус4", "Русск4", "а", "ru"),
    ("Анг4", "А4", "a", "us"),
    ("Рус5", "Русск5", "а", "ru"),
]
ROUBLE = "17+altgr"  # AltGr+8: "₽" in the Russian group


def rouble_changes_nothing(app, box, text):
    app.set_group("ru")
    app.wait_for_group("ru")
    app.press(ROUBLE)
    app.wait_until_handled()
    assert app.read(box) == text, f"{box} reads {app.read(box)!r} after AltGr+8"


with tapotop_e2e.Program("text_box", xkb_options=["lv3:ralt_switch"]) as app:
    app.click_control("Text1")
    app.type_keys("Петрова", layout="ru")
    app.wait_for("Text1", "Петрова")
    rouble_changes_nothing(app, "Text1", "Петрова")
    app.click_control("Text2")
    app.type_keys("5", layout="us")
    app.wait_for("Text2", "5")

    for screen, button, letter, layout in ROWS:
        app.click_control(button)
        app.wait_for_front(screen)
        app.click_control("Command22")  # "Пуск"
        app.type_keys(letter, layout=layout)
        app.wait_for("Text1", letter)
        rouble_changes_nothing(app, "Text1", letter)

        app.move(10, 10)
        app.press(135)  # the menu key
        app.wait_until(lambda: app.pointer() == (600, 100),
                       f"the burst on {screen} to move the pointer", timeout=3)
        assert app.menus() == [], f"{screen}: {app.menus()}"
        app.screenshot(f"burst-{screen}")
        app.wait_for_clicks_to_stop()
        assert app.menus() == [], f"{screen}: {app.menus()}"
        assert app.read("Text1") == letter, f"{screen}: the box reads {app.read('Text1')!r}"
        assert app.front() == screen, f"{app.front()} came over {screen}"

        app.click_control("Command1")  # "Результат"
        app.wait_for_front("Рез")
        app.click_control("В_начало")
        app.wait_for_front("Титул")
