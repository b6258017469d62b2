"""A held menu key acts on its release. On the word drill the menu key starts the burst of clicks
that takes away the menu the key opens; a key held down 1.5 s repeats, and none of its repeats
may look like a release: the pointer stays where the pupil left it until the key comes up, and
only then does the burst take it to its point."""
import time

import tapotop_e2e

MENU_KEY = 135
BURST_POINT = (600, 100)

with tapotop_e2e.Program("held_menu_key") as app:
    app.register("Петрова", "5")
    app.click_control("Русск4")
    app.wait_for_front("Рус4")
    app.click_control("Command22")  # "Пуск"
    app.wait_until(lambda: app.read("Рус4/Command2"), "a word on the big button")
    app.move(10, 10)
    # A quick repeat (after 100 ms, every 10 ms) gives well over a hundred repeats in the hold,
    # each a chance for a repeat to be taken for the release.
    app._xtool("repeat-rate", "100", "10")
    app.key_down(MENU_KEY)
    held_until = time.monotonic() + 1.5
    while time.monotonic() < held_until:
        assert app.pointer() == (10, 10), f"the burst started while the key was held: " \
                                          f"pointer at {app.pointer()}"
        time.sleep(0.1)
    app.key_up(MENU_KEY)
    app.wait_until(lambda: app.pointer() == BURST_POINT, "the burst after the release", 5)
    assert app.front() == "Рус4", app.front()
