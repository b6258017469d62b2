"""Key -> pixel on the drill screens of the real program: the time from a physical key pressed
through XTEST to the changed pixels of the target button of Рус2 (a right key draws the next
character) and of the typing box of Рус4 (the typed letter appears). On Рус2 also the CPU the
program takes while the pupil does not type (its clock ticks on) and during the burst of
clicks a Windows key starts. Figures only.

The program runs as in the end-to-end tests (tests/e2e/tapotop_e2e.py): its own Xvfb, session
bus, PulseAudio with a null sink, and accessibility on, through which the target is read
between two keystrokes (so the figures are those of a desktop with an assistive technology
present). Each keystroke is timed by tapotop_key_pixel, which watches only the control's
rectangle.

usage: key_pixel_bench.py [KEYSTROKES [IDLE_SECONDS]]   (default 20 on each screen, 10 s)
Environment: TAPOTOP_BIN, TAPOTOP_XTOOL (as for the end-to-end tests), TAPOTOP_KEY_PIXEL.
Exit status 77 when the program could not be driven to the drills on this machine."""
import os
import statistics
import subprocess
import sys
import time

import tapotop_e2e

KEY_PIXEL = os.environ["TAPOTOP_KEY_PIXEL"]
SKIPPED = 77
BETWEEN_KEYS = 0.15  # seconds; lets the sound and repaints of one key end before the next
WINDOWS_KEY = 133  # left Windows key: the key guard answers it with a second of clicks
BURST_SECONDS = 1.5  # the burst lasts a second; this takes in its end
TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")


def keystroke(app, control, character):
    """Milliseconds from pressing the key of `character` (Russian layout) to a change of the
    control's pixels; None when nothing changed."""
    x, y, width, height = app.extents(control)
    result = subprocess.run([KEY_PIXEL, app.window, f"{x},{y},{width},{height}", "ru", character],
                            env=app.env, capture_output=True, text=True, check=True)
    time.sleep(BETWEEN_KEYS)
    return None if result.stdout.strip() == "none" else float(result.stdout)


def wait_for_change(app, control, previous, timeout=5.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        text = app.read(control)
        if text and text != previous:
            return text
        time.sleep(0.05)
    raise AssertionError(f"{control} kept reading {previous!r}")


def start_drill(app, level_button):
    app.click_control("Text1")
    app.type_keys("Петрова", layout="ru")
    app.click_control("Text2")
    app.type_keys("9", layout="us")
    app.click_control(level_button)
    app.click_control("Command22")  # "Пуск"
    app.set_group("ru")
    app.wait_for_group("ru")


def program_pid(app):
    shown = subprocess.run(["xprop", "-id", app.window, "_NET_WM_PID"], env=app.env,
                           capture_output=True, text=True, check=True).stdout
    return int(shown.split("=")[1])


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS_PER_SECOND  # utime + stime


def cpu_share(pid, seconds, action=None):
    """Percent of one core the program used over `seconds` (after `action`, if any)."""
    before, start = cpu_seconds(pid), time.monotonic()
    if action:
        action()
    time.sleep(seconds)
    return 100 * (cpu_seconds(pid) - before) / (time.monotonic() - start)


def target_button(keystrokes, idle_seconds):
    """Рус2: every right key draws the next character onto Command2. Then the program is left
    alone (the drill clock ticks), and then a Windows key starts a burst of clicks."""
    times = []
    with tapotop_e2e.Program("bench_keys_rus2") as app:
        start_drill(app, "Русск2")
        shown = wait_for_change(app, "Command2", None)
        for _ in range(keystrokes):
            times.append(keystroke(app, "Command2", shown))
            shown = wait_for_change(app, "Command2", shown)
        pid = program_pid(app)
        idle = cpu_share(pid, idle_seconds)
        burst = cpu_share(pid, BURST_SECONDS, lambda: app.press(WINDOWS_KEY))
    return times, idle, burst


def typing_box(keystrokes):
    """Рус4: each letter of the shown word appears in Text1 as it is typed."""
    times = []
    with tapotop_e2e.Program("bench_keys_rus4") as app:
        start_drill(app, "Русск4")
        word = wait_for_change(app, "Command2", None)
        while len(times) < keystrokes:
            for character in word[: keystrokes - len(times)]:
                times.append(keystroke(app, "Text1", character))
            try:
                word = wait_for_change(app, "Command2", word, timeout=2.0)
            except AssertionError:
                pass  # the same word was drawn again
    return times


def report(what, times):
    seen = [t for t in times if t is not None]
    missed = len(times) - len(seen)
    if not seen:
        print(f"{what}: no change seen in {len(times)} keystrokes")
        return
    print(f"{what}: {len(seen)} keystrokes, min {min(seen):.1f} / median "
          f"{statistics.median(seen):.1f} / max {max(seen):.1f} ms"
          + (f", {missed} without a change within 2 s" if missed else ""))


def main():
    keystrokes = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    idle_seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    try:
        rus2, idle, burst = target_button(keystrokes, idle_seconds)
        rus4 = typing_box(keystrokes)
    except AssertionError as error:
        print(f"not measured: {error}")
        return SKIPPED
    report("Рус2, target button Command2", rus2)
    report("Рус4, typing box Text1", rus4)
    print(f"Рус2, not typing: {idle:.2f} % of a core over {idle_seconds:g} s")
    print(f"Рус2, burst of clicks after a Windows key: {burst:.1f} % of a core over "
          f"{BURST_SECONDS:g} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
