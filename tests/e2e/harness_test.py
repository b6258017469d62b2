"""The harness itself: the real program comes up on its own X server with the X11 backend,
is seen on the accessibility bus, and the key groups switch as the tests need."""
import tapotop_e2e

with tapotop_e2e.Program("harness") as app:
    app.set_group("ru")
    app.wait_for_group("ru")
    app.set_group("us")
    app.wait_for_group("us")
    shot = app.screenshot("window")
    with open(shot, "rb") as f:
        header = f.read(24)
    assert header[:8] == b"\x89PNG\r\n\x1a\n", "the screenshot is no PNG"
    width, height = int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")
    assert (width, height) == (1024, 768), f"the screen is {width}x{height}"
