"""A pupil at the title screen with the US layout active: the physical keys of "Петрова" give
"Петрова" in the surname field and leave the keyboard in the Russian group; "О программе"
opens the help screen. Screenshots of both screens are kept for a look."""
import tapotop_e2e

with tapotop_e2e.Program("title") as app:
    app.wait_for_sound()  # the start jingle reached the sound card
    assert app.group() == "us", f"the session starts in {app.group()}"

    app.type_keys("Петрова", layout="ru")
    app.wait_for("Титул/Text1", "Петрова")
    app.wait_for_group("ru")
    app.screenshot("title")

    app.click_control("Титул/О_программе")
    app.wait_for("Справка/Label2", "Тапотоп")
    app.wait_for("Справка/Command1", "В начало")
    app.screenshot("help")
