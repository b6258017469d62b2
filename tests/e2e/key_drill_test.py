"""The key drills judge the physical key: with the other keyboard group active, the key of the
red target still counts right, and the drill switches the group to its own language."""
import tapotop_e2e


def run_drill(test, level_button, own, other, own_group):
    with tapotop_e2e.Program(test) as app:
        app.register("Петрова", "5")
        app.click_control(level_button)
        app.click_control("Command22")  # "Пуск"
        first_key, target = app.painted_key()
        app.screenshot("started")

        app.set_group(other)
        app.wait_for_group(other)
        app.type_keys(target, layout=own)
        app.wait_for_group(own_group)
        # Every counted second shows the characters typed right, and no error.
        app.wait_for("Label9", "1")
        app.wait_for("Label10", "0")
        second_key, _ = app.painted_key()
        assert second_key != first_key, f"the mark stayed on {first_key}"
        app.screenshot("after_right_key")


run_drill("key_drill_russian", "Русск1", own="ru", other="us", own_group="ru")
run_drill("key_drill_english", "А1", own="us", other="ru", own_group="us")
