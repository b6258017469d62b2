"""The key-picture drills on a small or scaled display: at 800 x 600, and at 1024 x 768 with
Xft.dpi 120 (125 % scaling), the progress bar under the keyboard leaves the three counters and
"Результат" clear, and all of them are on the screen."""
import tapotop_e2e

BELOW_THE_BAR = ["Label8", "Label9", "Label10", "Command1"]


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


for width, height, dpi in [(800, 600, None), (1024, 768, 120)]:
    name = f"small_screen_{width}x{height}_{dpi or 96}dpi"
    with tapotop_e2e.Program(name, width=width, height=height, xft_dpi=dpi) as app:
        app.screenshot("title")
        app.register("Петрова", "5")
        for screen, button in [("Рус1", "Русск1"), ("Анг1", "А1")]:
            app.click_control(button)
            app.wait_for_front(screen)
            app.click_control("Command22")  # "Пуск"
            app.type_keys(app.painted_key()[1], layout="ru" if screen == "Рус1" else "us")
            app.wait_for("Label9", "1")  # the counters show
            app.screenshot(screen)
            bar = app.extents("ProgressBar1")
            for control in BELOW_THE_BAR:
                x, y, w, h = app.extents(control)
                assert not overlap(bar, (x, y, w, h)), \
                    f"{name} {screen}: the bar {bar} covers {control} {(x, y, w, h)}"
                assert 0 <= x and x + w <= width and 0 <= y and y + h <= height, \
                    f"{name} {screen}: {control} {(x, y, w, h)} is off the screen"
            app.click_control("Command1")  # "Результат"
            app.wait_for_front("Рез")
            app.click_control("В_начало")
            app.wait_for_front("Титул")
