"""End-to-end harness: the real trainer on a private X server, read like a screen reader does.

    with tapotop_e2e.Program("title") as app:
        app.type_keys("Петрова", layout="ru")
        app.wait_for("Text1", "Петрова")

Each Program starts its own servers and ends them by process id, also when the test fails:
Xvfb (1024x768, layouts us,ru), PulseAudio with a null sink (recorded, so a test can ask
whether a sound was heard), a session bus for AT-SPI, and the program itself with the X11
backend and accessibility on. Controls are found by their accessible description, which is the control's name ("Text1",
"Command2", "Label9"), inside one screen with "Справка/Label1"; their caption or text is their
accessible name or text.
"""

import array
import ctypes
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

_HERE = os.path.dirname(os.path.abspath(__file__))
_BUILD = os.environ.get("TAPOTOP_BUILD_DIR", os.path.join(_HERE, "..", "..", "build"))
BINARY = os.environ.get("TAPOTOP_BIN", os.path.join(_BUILD, "src", "tapotop"))
XTOOL = os.environ.get("TAPOTOP_XTOOL", os.path.join(_BUILD, "tests", "e2e", "tapotop_xtool"))
OUTPUT = os.environ.get("TAPOTOP_E2E_OUT", os.path.join(_BUILD, "e2e"))

_PR_SET_PDEATHSIG = 1
_SAMPLE_RATE = 22050
# How long a wait lasts before it fails: generous, since a sanitizer build on a busy machine
# is slow, and a wait ends as soon as what it waits for is there.
WAIT = 15.0
# The regional settings of a Russian school's desktop: the program writes minutes with their
# decimal comma (the install script generates the locale).
LOCALE = "ru_RU.UTF-8"


# The desktops a test can start: (window manager, panel or None, the WM_CLASS of the taskbar or
# panel to wait for; None: wait until the window manager keeps room for its own toolbar).
DESKTOPS = {
    "icewm": (["icewm"], None, "TaskBar"),
    "openbox": (["openbox"], ["tint2"], "tint2"),
    "xfwm4": (["xfwm4"], ["xfce4-panel"], "xfce4-panel"),
    "marco": (["marco"], ["mate-panel"], "mate-panel"),
    "fluxbox": (["fluxbox"], None, None),
}


def _die_with_parent():
    # A server outlives nothing: if the test is killed outright, its servers get SIGTERM too.
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def _stop(process, name, log):
    if process is None or process.poll() is not None:
        return
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        log.write(f"{name} did not end on SIGTERM; killing pid {process.pid}\n")
        process.kill()
        process.wait()


class Picture:
    """A screen's pixels, from the binary PPM that ImageMagick's import writes."""

    def __init__(self, ppm):
        fields = []
        start = 0
        while len(fields) < 4:  # magic, width, height, largest value; then one blank
            while ppm[start:start + 1].isspace():
                start += 1
            end = start
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[start:end])
            start = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise AssertionError(f"not an 8-bit binary PPM: {fields}")
        self.width, self.height = int(fields[1]), int(fields[2])
        self._data = ppm[start + 1:]

    def at(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self._data[offset:offset + 3])


class Program:
    """The trainer running on its own X server, with hands (keys, clicks) and eyes (AT-SPI)."""

    def __init__(self, name, width=1024, height=768, binary=None, args=(), app_name="tapotop",
                 window_manager=None, xkb_options=(), compositor=None, xft_dpi=None):
        """`binary`, `args` and `app_name` start another program of the package (the journal:
        its window class and accessible application name are its program name).
        window_manager names a desktop of DESKTOPS ("icewm", "openbox" …) started with its
        panel before the program;
        xkb_options are added to the keyboard map ("lv3:ralt_switch": AltGr on the right Alt).
        xft_dpi sets the X resource Xft.dpi, as a desktop's scaling (120: 125 %) does.
        compositor="weston" or "mutter" makes a Wayland session: the compositor nested on the X
        server with Xwayland (mutter with the package's dconf default), the program started as a desktop would start it there (XDG_SESSION_TYPE and
        WAYLAND_DISPLAY set, no QT_QPA_PLATFORM); `display` is then Xwayland's and
        `outer_display` the X server weston draws on and takes the keyboard and mouse from."""
        self.name = name
        self.size = (width, height)
        self._binary = binary
        self._args = list(args)
        self.app_name = app_name
        self.window_manager = window_manager
        self.xkb_options = list(xkb_options)
        self.compositor = compositor
        self.xft_dpi = xft_dpi
        self.outer_display = None
        self.out = os.path.join(OUTPUT, name)
        self._processes = []  # (name, Popen), ended in reverse order
        self._app = None
        self._tmp = None
        self._record = None
        self._reader = None
        self._end_expected = False

    # ----- servers -----

    def __enter__(self):
        shutil.rmtree(self.out, ignore_errors=True)
        os.makedirs(self.out)
        self._log = open(os.path.join(self.out, "harness.log"), "w", buffering=1)
        signal.signal(signal.SIGTERM, lambda *_: sys.exit("ended by SIGTERM"))
        try:
            self._start_servers()
            self._start_program()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def __exit__(self, kind, error, trace):
        died = self._app is not None and self._app.poll() is not None and not self._end_expected
        for name, process in reversed(self._processes):
            _stop(process, name, self._log)
        self._processes.clear()
        if self._tmp:
            shutil.rmtree(self._tmp, ignore_errors=True)
        if kind is not None or died:
            self._show_logs()
        self._log.close()
        if died and kind is None:
            raise AssertionError(f"the program ended by itself (status {self._app.returncode})")
        return False

    def _spawn(self, name, argv, env=None, **kwargs):
        log = open(os.path.join(self.out, name + ".log"), "w")
        self._log.write(f"start {name}: {' '.join(argv)}\n")
        process = subprocess.Popen(argv, env=env or self.env,
                                   stdin=kwargs.pop("stdin", subprocess.DEVNULL),
                                   stdout=kwargs.pop("stdout", log), stderr=log,
                                   preexec_fn=_die_with_parent, **kwargs)
        self._processes.append((name, process))
        self._log.write(f"  pid {process.pid}\n")
        return process

    def _start_servers(self):
        self._tmp = tempfile.mkdtemp(prefix="tapotop-e2e-")
        os.chmod(self._tmp, 0o700)
        # Xvfb picks a free display itself and tells its number through a pipe.
        read_end, write_end = os.pipe()
        self._spawn("xvfb", ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
                             "-screen", "0", f"{self.size[0]}x{self.size[1]}x24"],
                    env=dict(os.environ), pass_fds=(write_end,))
        os.close(write_end)
        self.display = ":" + self._read_line(read_end, "Xvfb")
        pulse_socket = os.path.join(self._tmp, "pulse-native")
        self.env = dict(os.environ, DISPLAY=self.display, XDG_RUNTIME_DIR=self._tmp,
                        HOME=self._tmp, PULSE_SERVER="unix:" + pulse_socket,
                        LC_ALL=LOCALE)
        for name in ["WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER"]:
            self.env.pop(name, None)
        # A session bus of this test alone: AT-SPI's own bus is started from it, in _tmp.
        read_end, write_end = os.pipe()
        self._spawn("dbus", ["dbus-daemon", "--session", "--nofork",
                             f"--print-address={write_end}"], pass_fds=(write_end,))
        os.close(write_end)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._read_line(read_end, "dbus-daemon")
        subprocess.run(["setxkbmap", "-layout", "us,ru",
                        *[arg for option in self.xkb_options for arg in ("-option", option)]],
                       env=self.env, check=True)
        if self.xft_dpi is not None:
            subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {self.xft_dpi}\n", text=True,
                           env=self.env, check=True)
        # PulseAudio as the machine's user (root in CI), on a socket of this test alone.
        self._spawn("pulseaudio", [
            "pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-n",
            "--use-pid-file=no", "--disable-shm", "--log-target=stderr",
            "--load=module-null-sink sink_name=tapotop_null",
            f"--load=module-native-protocol-unix auth-anonymous=1 socket={pulse_socket}"])
        self._wait(lambda: subprocess.run(["pactl", "info"], env=self.env,
                                          capture_output=True).returncode == 0,
                   "PulseAudio to answer", timeout=15)
        if self.window_manager is not None:
            self._start_desktop(self.window_manager)
        if self.compositor == "weston":
            self._start_weston()
        elif self.compositor == "mutter":
            self._start_mutter()
        elif self.compositor is not None:
            raise ValueError(f"no such compositor here: {self.compositor}")
        self._record = os.path.join(self.out, "sound.raw")
        self._spawn("parec", ["parec", "-d", "tapotop_null.monitor", "--raw", "--format=s16le",
                              "--channels=1", f"--rate={_SAMPLE_RATE}"],
                    stdout=open(self._record, "wb"))

    def _start_desktop(self, name):
        """A window manager and its panel, as a school desktop has them, each started with the
        settings a fresh account gets (no first-start questions, no wallpaper pop-ups)."""
        if name not in DESKTOPS:
            raise ValueError(f"no such window manager here: {name}")
        manager, panel, panel_class = DESKTOPS[name]
        if name == "fluxbox":
            # A style without a wallpaper: Debian's default style has fluxbox pop up a message
            # when it cannot set its picture, which would be one more window on the desktop.
            os.makedirs(os.path.join(self._tmp, ".fluxbox"))
            with open(os.path.join(self._tmp, ".fluxbox", "init"), "w") as init:
                init.write("session.configVersion: 13\n"
                           "session.styleFile: /usr/share/fluxbox/styles/Emerge\n")
        # xfce4-panel takes the default panels instead of asking which ones on its first start.
        env = dict(self.env, XFCE_PANEL_MIGRATE_DEFAULT="1")
        self._spawn(manager[0], manager, env=env)
        self._wait(lambda: subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                          env=self.env, capture_output=True,
                                          text=True).stdout.count("window id") == 1,
                   f"{name} to manage the display", 20)
        if panel:
            self._spawn(panel[0], panel, env=env)
        if panel_class:
            self._wait(lambda: self.find_windows(panel_class), f"the panel of {name}", 30)
        else:
            self._wait(lambda: self._work_area_height() < self.size[1], f"the toolbar of {name}",
                       30)

    def _work_area_height(self):
        result = subprocess.run(["xprop", "-root", "_NET_WORKAREA"], env=self.env,
                                capture_output=True, text=True)
        _, _, numbers = result.stdout.partition("=")
        fields = [int(field) for field in numbers.replace(",", " ").split()]
        return fields[3] if len(fields) >= 4 else self.size[1]

    def _start_weston(self):
        config = os.path.join(self._tmp, "weston.ini")
        with open(config, "w") as ini:
            ini.write("[keyboard]\nkeymap_layout=us,ru\n")
        socket = "wayland-tapotop"
        self._spawn("weston", ["weston", "--backend=x11-backend.so", "--xwayland",
                               "--use-pixman", f"--socket={socket}", f"--config={config}",
                               f"--width={self.size[0]}", f"--height={self.size[1]}"])
        log = os.path.join(self.out, "weston.log")
        found = []

        def xwayland_display():
            with open(log, errors="replace") as text:
                for line in text:
                    if "xserver listening on display" in line:
                        found.append(line.split()[-1])
            return found

        self._wait(xwayland_display, "weston to offer Xwayland", 30)
        self.outer_display = self.display
        self.outer_env = dict(self.env)
        self.display = found[0]
        self.env = dict(self.env, DISPLAY=self.display, WAYLAND_DISPLAY=socket,
                        XDG_SESSION_TYPE="wayland")

    def _start_mutter(self):
        """mutter nested, with the package's dconf default as the system database."""
        database = os.path.join(self._tmp, "dconf-local")
        keyfiles = os.path.join(self._tmp, "dconf-local.d")
        os.makedirs(keyfiles)
        shutil.copy(os.path.join(_HERE, "..", "..", "packaging", "dconf", "50-tapotop"), keyfiles)
        subprocess.run(["dconf", "compile", database, keyfiles], check=True)
        profile = os.path.join(self._tmp, "dconf-profile")
        with open(profile, "w") as text:
            text.write(f"user-db:user\nfile-db:{database}\n")
        self.env["DCONF_PROFILE"] = profile
        socket = "wayland-tapotop"
        self._spawn("mutter", ["mutter", "--wayland", "--nested", f"--wayland-display={socket}"],
                    env=dict(self.env, MUTTER_DEBUG_DUMMY_MODE_SPECS=f"{self.size[0]}x"
                                                                     f"{self.size[1]}"))
        log = os.path.join(self.out, "mutter.log")
        found = []

        def xwayland_display():
            with open(log, errors="replace") as text:
                for line in text:
                    if "Using public X11 display" in line:
                        found.append(line.split("display")[1].split(",")[0].strip())
            auth = [name for name in os.listdir(self._tmp)
                    if name.startswith(".mutter-Xwaylandauth")]
            if found and auth:
                found.append(os.path.join(self._tmp, auth[0]))
                return True
            found.clear()
            return False

        self._wait(xwayland_display, "mutter to offer Xwayland", 30)
        self.outer_display = self.display
        self.outer_env = dict(self.env)
        self.display = found[0]
        self.env = dict(self.env, DISPLAY=self.display, WAYLAND_DISPLAY=socket,
                        XDG_SESSION_TYPE="wayland", XAUTHORITY=found[-1])

    def outer(self, *args):
        """Runs tapotop_xtool on the X server weston is nested on: a key or a pointer move
        there reaches weston as the pupil's keyboard and mouse would."""
        result = subprocess.run([XTOOL, *args], env=self.outer_env, capture_output=True,
                                text=True)
        if result.returncode != 0:
            raise AssertionError(f"tapotop_xtool {' '.join(args)}: {result.stderr.strip()}")
        return result.stdout.strip()

    def active_window(self):
        """The window the window manager calls active (_NET_ACTIVE_WINDOW), as "0x..."."""
        result = subprocess.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], env=self.env,
                                capture_output=True, text=True)
        _, _, window = result.stdout.partition("# ")
        return hex(int(window.split(",")[0], 16)) if window.strip() else None

    def covering(self):
        """The windows stacked above the program's window that show on the screen: a list of
        (id, x, y, width, height, class). Empty when nothing covers any part of the program."""
        rows = self._xtool("covering", self.window).splitlines()
        return [(row.split()[0], *map(int, row.split()[1:5]), " ".join(row.split()[5:]))
                for row in rows]

    @staticmethod
    def _read_line(read_end, server):
        """The first line a server writes to a pipe (its display or bus address)."""
        line = b""
        while not line.endswith(b"\n"):
            chunk = os.read(read_end, 256)
            if not chunk:
                os.close(read_end)
                raise RuntimeError(f"{server} did not start: see its log")
            line += chunk
        os.close(read_end)
        return line.decode().strip()

    def _start_program(self):
        env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1", NO_AT_BRIDGE="0")
        if self.compositor is not None:
            del env["QT_QPA_PLATFORM"]  # the program chooses for itself, as a desktop starts it
        self._app = self._spawn("tapotop", [self._binary or BINARY, *self._args], env=env)
        focus = subprocess.run([XTOOL, "focus", self.app_name, "20"], env=self.env,
                               capture_output=True, text=True)
        if focus.returncode != 0:
            raise AssertionError("the program's window did not appear: " + focus.stderr)
        self.window = focus.stdout.strip()
        self._reader = self._spawn("atspi-reader",
                                   ["/usr/bin/python3", os.path.join(_HERE, "atspi_reader.py"),
                                    self.app_name],
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self._wait(lambda: self._ask("present"),
                   "the program to appear on the accessibility bus", timeout=20)

    def _show_logs(self):
        for name in ["harness", "tapotop"]:
            path = os.path.join(self.out, name + ".log")
            if os.path.exists(path):
                with open(path, errors="replace") as f:
                    text = f.read()[-4000:]
                sys.stderr.write(f"----- {path} (end) -----\n{text}\n")

    def close_window(self):
        """Asks the program's window to close, as a window manager's close button does."""
        self._xtool("close", self.window)

    def wait_for_end(self, timeout=30.0):
        """Waits until the program ends, as it does when the pupil leaves; returns its exit
        status. An end the test waited for is no failure."""
        self._end_expected = True
        try:
            return self._app.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not end within {timeout} s") from None

    def start_helper(self, name, argv):
        """Starts a process the test needs beside the program (a service), with the servers'
        environment and a log `<name>.log` of its own; it is ended with the servers. Returns its
        Popen."""
        return self._spawn(name, argv)

    def wait_until(self, condition, what, timeout=WAIT):
        """Polls `condition` until it gives a true value, and returns that value."""
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if self._app is not None and self._app.poll() is not None:
                raise AssertionError(f"the program ended while waiting for {what}")
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out after {timeout} s waiting for {what}")
            time.sleep(0.1)

    def _wait(self, condition, what, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while not condition():
            if self._app is not None and self._app.poll() is not None:
                raise AssertionError(f"the program ended while waiting for {what}")
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out after {timeout} s waiting for {what}")
            time.sleep(0.1)

    # ----- hands -----

    def _xtool(self, *args):
        result = subprocess.run([XTOOL, *args], env=self.env, capture_output=True, text=True)
        if result.returncode != 0:
            raise AssertionError(f"tapotop_xtool {' '.join(args)}: {result.stderr.strip()}")
        return result.stdout.strip()

    def focus(self):
        """Gives the program's window the input focus again (without a window manager)."""
        self._xtool("focus", self.app_name, "5")

    def press(self, *keys):
        """Presses X key codes, e.g. press(38, "38+shift", 36): a, A, Return; "17+altgr" holds
        the right Alt key with the key, "38+alt" the left one, "32+ctrl" the left Control."""
        self._xtool("press", *[str(key) for key in keys])

    def wait_until_handled(self):
        """Waits until the program has handled every key pressed so far: it answers the window
        manager's ping only after them. press() and type_keys() already wait so after each key;
        this makes a check that something did NOT happen meaningful however slow the program."""
        self._xtool("handled")

    def wait_for_clicks_to_stop(self, timeout=WAIT):
        """Waits until no pointer button has been pressed for 0.3 s: a key guard's burst of
        clicks (one every 20 ms) is over."""
        self._xtool("clicks-quiet", "300", str(timeout))

    def key_down(self, key):
        """Presses one X key code and holds it (the server repeats it as a real keyboard does)
        until key_up."""
        self._xtool("down", str(key))

    def key_up(self, key):
        self._xtool("up", str(key))

    def register(self, surname, minutes):
        """Types the surname and the minutes into the title's fields, as a pupil does."""
        self.click_control("Text1")
        self.type_keys(surname, layout="ru")
        self.wait_for("Text1", surname)
        self.click_control("Text2")
        self.type_keys(minutes, layout="us")
        self.wait_for("Text2", minutes)

    def leave_from_the_results_screen(self, surname):
        """Types the surname, opens the results screen from the title screen and clicks
        "Выход": the question about printing is then on screen."""
        self.click_control("Text1")
        self.type_keys(surname, layout="ru")
        self.wait_for("Text1", surname)
        self.click_control("Рез_тат")
        self.wait_for("Label1", "Уважаемая  " + surname + "!")
        self.click_control("Выход")
        self.wait_for("Хотите", "Хотите напечатать результаты?")

    def change_surname_after_return(self):
        """On the title screen after a return from the results screen, types into the surname:
        the surname is locked then, and the results screen comes back saying so."""
        self.click_control("Text1")
        self.type_keys("а", layout="ru")
        self.wait_for_front("Рез")
        self.wait_for("Label1", "Нужно выйти из программы и зайти снова!")

    def type_keys(self, text, layout):
        """Presses the physical keys that type `text` in `layout` ("us" or "ru"), whatever
        group is active: with us active, type_keys("Петрова", "ru") sends what "Gtnhjdf" does."""
        self._xtool("type", layout, text)

    def group(self):
        """The active XKB group: "us" or "ru"."""
        return self._xtool("group")

    def set_group(self, layout):
        self._xtool("set-group", layout)

    def click(self, x, y):
        self._xtool("click", str(x), str(y))

    def move(self, x, y):
        """Moves the pointer to a pixel without clicking."""
        self._xtool("move", str(x), str(y))

    def pointer(self):
        """The pointer's position in screen pixels: (x, y)."""
        x, y = self._xtool("pointer").split()
        return int(x), int(y)

    def click_control(self, name):
        """Clicks the middle of a control, found by its name, as a pupil would."""
        x, y, width, height = self.extents(name)
        self.click(x + width // 2, y + height // 2)

    # ----- eyes -----

    def _ask(self, op, name=None, **more):
        self._reader.stdin.write(json.dumps({"op": op, "name": name, **more}) + "\n")
        self._reader.stdin.flush()
        line = self._reader.stdout.readline()
        if not line:
            raise AssertionError("the accessibility reader ended: see atspi-reader.log")
        reply = json.loads(line)
        if "error" in reply:
            raise AssertionError(f"reading {name}: {reply['error']}")
        return reply["ok"]

    def read(self, name):
        """What a screen reader reads from a control: the text of a text box, the caption
        of a label or button. None while there is no such control."""
        return self._ask("read", name)

    def extents(self, name):
        """(x, y, width, height) of a control in screen pixels. Qt tells the screen reader
        device-independent pixels; under Xft.dpi scaling a screen pixel is dpi/96 of them."""
        found = []
        self._wait(lambda: found.append(self._ask("extents", name)) or found[-1] is not None,
                   f"control {name}")
        scale = (self.xft_dpi or 96) / 96
        return tuple(round(value * scale) for value in found[-1])

    def cells(self, name, first=None):
        """The rows of a table control as a screen reader reads them: a list of rows, each a
        list of cell texts (only the first `first` rows when given: a screen reader takes
        seconds for each thousand cells). None while there is no such control."""
        return self._ask("cells", name, first=first)

    def row_count(self, name):
        """How many rows a table control has; None while there is no such control."""
        return self._ask("row_count", name)

    def having(self, state):
        """The names of the controls a screen reader finds in a state, e.g. "selected": the
        painted target key of a keyboard picture."""
        return self._ask("having", state)

    def showing(self, name):
        """Whether a control is on show: False for a hidden one or none."""
        return self._ask("showing", name)

    def painted_key(self, timeout=WAIT):
        """The key painted as the target on a key picture, read as a screen reader reads it:
        (name, caption)."""
        deadline = time.monotonic() + timeout
        while True:
            painted = self.having("selected")
            if len(painted) == 1:
                return painted[0], self.read(painted[0])
            if time.monotonic() > deadline:
                raise AssertionError(f"expected one painted key, found {painted}")
            time.sleep(0.1)

    def wait_for(self, name, expected, timeout=WAIT):
        """Waits until a control reads `expected` (a tick may fall between two reads)."""
        seen = []
        try:
            self._wait(lambda: seen.append(self.read(name)) or seen[-1] == expected,
                       f"{name} to read {expected!r}", timeout)
        except AssertionError as error:
            raise AssertionError(f"{error}; it reads {seen[-1] if seen else None!r}") from None

    def wait_for_group(self, layout, timeout=WAIT):
        seen = []
        try:
            self._wait(lambda: seen.append(self.group()) or seen[-1] == layout,
                       f"the keyboard group {layout}", timeout)
        except AssertionError as error:
            raise AssertionError(f"{error}; it is {seen[-1] if seen else None!r}") from None

    def front(self):
        """The name of the screen in front: "Титул", "Рез", "Рус2" …"""
        return self._ask("front")

    def wait_for_front(self, screen, timeout=5.0):
        seen = []
        try:
            self._wait(lambda: seen.append(self.front()) or seen[-1] == screen,
                       f"the screen {screen} in front", timeout)
        except AssertionError as error:
            raise AssertionError(f"{error}; {seen[-1] if seen else None!r} is in front") from None

    def menus(self):
        """The menus and message boxes of the program on show: its mapped windows other than
        the trainer's own, asked of the X server (Qt leaves popups out of the accessibility
        tree, so a screen reader would not find them), plus any menu the reader does see."""
        popups = [window for window in self.find_windows(self.app_name)
                  if window[0] != self.window]
        return popups + self._ask("menus")

    # ----- the desktop, as the X server has it -----

    def find_windows(self, window_class):
        """The mapped windows of a WM_CLASS, also inside window-manager frames: a list of
        (id, x, y, width, height) in screen pixels."""
        rows = self._xtool("find", window_class).splitlines()
        return [(row.split()[0], *map(int, row.split()[1:])) for row in rows]

    def colour(self, x, y):
        """The colour of a screen pixel: (r, g, b)."""
        return tuple(int(part) for part in self._xtool("colour", str(x), str(y)).split())

    def window_states(self):
        """The _NET_WM_STATE atoms on the program's own window, as the window manager reads them."""
        result = subprocess.run(["xprop", "-id", self.window, "_NET_WM_STATE"], env=self.env,
                                capture_output=True, text=True, check=True)
        _, _, atoms = result.stdout.partition("=")
        return {atom.strip() for atom in atoms.split(",") if atom.strip()}

    def screenshot(self, name):
        """Saves the whole screen as <build>/e2e/<test>/<name>.png and returns the path."""
        path = os.path.join(self.out, name + ".png")
        # Under a compositor the screen is what it draws on the outer X server.
        subprocess.run(["import", "-display", self.outer_display or self.display, "-window",
                        "root", path],
                       env=self.env, check=True, capture_output=True)
        return path

    def pixels(self):
        """The whole screen as it is now: a Picture whose at(x, y) gives (red, green, blue)."""
        shot = subprocess.run(["import", "-display", self.display, "-window", "root",
                               "-depth", "8", "ppm:-"],
                              env=self.env, check=True, capture_output=True)
        return Picture(shot.stdout)

    # ----- ears -----

    def loudest_sample(self):
        """The loudest sample that reached the null sink so far (0: silence)."""
        time.sleep(0.3)  # what is playing now reaches the recorder
        samples = array.array("h")
        with open(self._record, "rb") as f:
            data = f.read()
        samples.frombytes(data[: len(data) // 2 * 2])
        return max((abs(sample) for sample in samples), default=0)

    def wait_for_sound(self, timeout=WAIT):
        """Waits until something the program played reached the sound card."""
        self._wait(lambda: self.loudest_sample() > 1000, "a sound on the null sink", timeout)
