#!/usr/bin/python3
"""Runs the real Kemvar window natively on Wayland, as a screen reader sees it.

Starts a private Weston (headless backend, pixman renderer, its own
XDG_RUNTIME_DIR) and a private D-Bus session bus, then Kemvar on Qt's wayland
platform with its accessibility bridge on. Weston takes no input from other
clients, so the program is driven through AT-SPI, the way assistive tools do:
texts are set through the editable-text interface, buttons and menu entries
pressed through their actions, results and message boxes read back from the
accessibility tree. Screenshots come from weston-screenshooter (Weston runs
with --debug, which the screenshooter needs when run as root) and show that
the window drew: the panel titles in their colours where the layout puts
them, and the printed lines where the print service and its erasure leave
them. Every process it starts is ended before it returns.

Run it with Debian's /usr/bin/python3: pyatspi and gi are Debian modules.

Usage: wayland_window_test.py path/to/kemvar [folder for the screenshots]
"""

import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from kemvar_window import ABOUT_CAPTION, MESSAGE_CAPTION, WINDOW_CAPTION, Failure, Layout, step, wait_until

SOCKET = "kemvar-test"
SCREEN = (1024, 768)
BACKGROUND = (0x20, 0x40, 0x60)
WESTON_INI = """\
[core]
idle-time=0
[shell]
background-color=0xff204060
panel-position=none
animation=none
close-animation=none
startup-animation=none
focus-animation=none
[input-method]
path=
"""


# ---- processes ----------------------------------------------------------------


class Session:
    """A private Weston and D-Bus session bus; ends everything it started."""

    def __init__(self):
        # Orphans of the processes started here (at-spi-bus-launcher and the
        # registry are children of the bus, weston-desktop-shell of Weston)
        # come back to this process, which reaps them at the end.
        ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER
        self.groups = []
        self.runtime = tempfile.mkdtemp(prefix="kemvar-wayland-")
        os.chmod(self.runtime, 0o700)
        self.env = {
            key: value
            for key, value in os.environ.items()
            if key not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM")
        }
        self.env.update(XDG_RUNTIME_DIR=self.runtime, LC_ALL="C.UTF-8")
        config = os.path.join(self.runtime, "weston.ini")
        with open(config, "w") as ini:
            ini.write(WESTON_INI)
        self.log = os.path.join(self.runtime, "weston.log")
        self.weston = self.start(
            [
                "weston",
                "--backend=headless-backend.so",
                "--use-pixman",
                "--socket=" + SOCKET,
                "--width=%d" % SCREEN[0],
                "--height=%d" % SCREEN[1],
                "--config=" + config,
                "--debug",
            ],
            stdout=open(self.log, "w"),
            stderr=subprocess.STDOUT,
        )
        wait_until("Weston's socket", lambda: self.weston.poll() is not None or os.path.exists(os.path.join(self.runtime, SOCKET)), 10)
        if self.weston.poll() is not None:
            raise Failure("Weston did not start: " + open(self.log).read()[-2000:])
        self.env["WAYLAND_DISPLAY"] = SOCKET
        bus = self.start(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
        )
        if not select.select([bus.stdout], [], [], 10)[0]:
            raise Failure("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()

    def start(self, args, **options):
        options.setdefault("env", self.env)
        process = subprocess.Popen(args, start_new_session=True, **options)
        self.groups.append(process)
        return process

    def screenshot(self, path):
        folder = tempfile.mkdtemp(dir=self.runtime)
        result = subprocess.run(["weston-screenshooter"], cwd=folder, env=self.env, capture_output=True, text=True, timeout=20)
        shots = os.listdir(folder)
        if result.returncode != 0 or len(shots) != 1:
            raise Failure("weston-screenshooter failed: " + result.stderr.strip())
        shutil.move(os.path.join(folder, shots[0]), path)
        return Image(path)

    def close(self):
        for process in reversed(self.groups):
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        # Reap what the groups left behind, killing any straggler.
        deadline = time.monotonic() + 5
        while True:
            try:
                pid, _ = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                break
            if pid == 0:
                if time.monotonic() > deadline:
                    for process in self.groups:
                        try:
                            os.killpg(process.pid, signal.SIGKILL)
                        except ProcessLookupError:
                            pass
                time.sleep(0.02)
        shutil.rmtree(self.runtime, ignore_errors=True)


class Image:
    """An RGB screenshot, read through ImageMagick."""

    def __init__(self, path):
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
        # A binary PPM: "P6", width, height and 255, each followed by one blank.
        header = re.match(rb"P6\s(\d+)\s(\d+)\s255\s", data)
        if not header:
            raise Failure("unexpected image format")
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.pixels = data[header.end() :]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i : i + 3])

    def count(self, rect, test):
        left, top, width, height = rect
        return sum(
            1
            for y in range(max(top, 0), min(top + height, self.height))
            for x in range(max(left, 0), min(left + width, self.width))
            if test(self.at(x, y))
        )

    def changed(self, other, rect):
        """The points of rect where the two images differ."""
        left, top, width, height = rect
        return [(x, y) for y in range(top, top + height) for x in range(left, left + width) if self.at(x, y) != other.at(x, y)]

    def bounds(self, background):
        """The smallest rectangle holding every pixel that is not the background."""
        rows = [y for y in range(self.height) if any(self.at(x, y) != background for x in range(0, self.width, 2))]
        if not rows:
            return None
        columns = [x for x in range(self.width) if any(self.at(x, y) != background for y in range(rows[0], rows[-1] + 1, 2))]
        return columns[0], rows[0], columns[-1] + 1 - columns[0], rows[-1] + 1 - rows[0]


def near(colour, tolerance=48):
    return lambda pixel: all(abs(p - c) <= tolerance for p, c in zip(pixel, ((colour >> 16) & 255, (colour >> 8) & 255, colour & 255)))


def dark(pixel):
    return sum(pixel) < 3 * 96


# ---- the accessibility tree ----------------------------------------------------


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from descendants(child)


class Program:
    def __init__(self, session, binary):
        self.session = session
        self.layout = Layout()
        env = dict(session.env, QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        # libatspi finds the accessibility bus through the session bus named here.
        os.environ.update(env)
        import pyatspi

        self.atspi = pyatspi
        # No call waits longer than this, from the program's start on.
        pyatspi.setTimeout(5000, 0)
        started = time.monotonic()
        self.process = session.start([binary], env=env)
        self.app = wait_until("Kemvar on the accessibility bus", self.application, 15)
        self.window = wait_until("the window «%s»" % WINDOW_CAPTION, lambda: self.toplevel(WINDOW_CAPTION), 10)
        step("window on the accessibility bus after %d ms" % ((time.monotonic() - started) * 1000))
        self.nodes = {}

    def application(self):
        if self.process.poll() is not None:
            raise Failure("Kemvar ended with exit code %d" % self.process.returncode)
        desktop = self.atspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            child = desktop.getChildAtIndex(i)
            if child is not None and child.name == "kemvar":
                return child
        return None

    def toplevels(self):
        return [child for child in (self.app.getChildAtIndex(i) for i in range(self.app.childCount)) if child is not None]

    def toplevel(self, title):
        for window in self.toplevels():
            if window.name == title and window.getState().contains(self.atspi.STATE_VISIBLE):
                return window
        return None

    def node(self, name, within=None):
        """A control of the main window by its objectName, or any node by its accessible name."""
        accessible = self.layout.accessible_name(name) if name in self.layout else name
        if within is None and accessible in self.nodes:
            return self.nodes[accessible]
        for node in descendants(within or self.window):
            if node.name == accessible:
                if within is None:
                    self.nodes[accessible] = node
                return node
        raise Failure("no control «%s»" % accessible)

    def actions(self, node):
        try:
            action = node.queryAction()
        except NotImplementedError:
            return {}
        return {action.getName(i): (action, i) for i in range(action.nActions)}

    def press(self, node, returns=True):
        found = self.actions(node).get("Press")
        if not found:
            raise Failure("«%s» cannot be pressed (disabled?)" % node.name)
        action, index = found
        if returns:
            action.doAction(index)
            # A button clicks a moment later, when it comes up again; a
            # further press before that would merge with this one.
            wait_until("«%s» to come up" % node.name, lambda: not node.getState().contains(self.atspi.STATE_PRESSED), 3)
            return
        # Qt 6.4 answers a menu entry's action only once the entry's handler
        # has returned, that is after the modal dialog it opened was closed
        # (or never, for the exit): wait briefly, as for an answer that comes late.
        self.atspi.setTimeout(300, 0)
        try:
            action.doAction(index)
        except Exception as error:  # GLib.Error: no reply
            if "reply" not in str(error):
                raise
        finally:
            self.atspi.setTimeout(5000, 0)

    def enabled(self, name):
        return self.node(name).getState().contains(self.atspi.STATE_ENABLED)

    def text(self, name):
        return self.node(name).queryText().getText(0, -1)

    def type_into(self, name, text):
        if not self.node(name).queryEditableText().setTextContents(text):
            raise Failure("could not set the text of " + name)
        wait_until("%s to read «%s»" % (name, text), lambda: self.text(name) == text, 2)

    def expect_box(self, name, text):
        # The buttons act a moment after the press, as a click would.
        try:
            wait_until("%s to show «%s»" % (name, text), lambda: self.text(name) == text, 3)
        except Failure:
            raise Failure("%s shows «%s», expected «%s»" % (name, self.text(name), text))
        step("%s shows «%s»" % (name, text))

    def expect_message(self, text, screenshot=None):
        box = wait_until("the message box", lambda: self.toplevel(MESSAGE_CAPTION), 5)
        shown = [node.name for node in descendants(box) if node.getRoleName() == "label" and node.name]
        if shown != [text]:
            raise Failure("message box shows %r, expected «%s»" % (shown, text))
        if screenshot:
            self.session.screenshot(screenshot)
        self.press(self.node("OK", within=box))
        wait_until("the message box to close", lambda: not self.toplevel(MESSAGE_CAPTION), 5)
        step("message «%s», closed with OK" % text)

    def expect_no_dialog(self):
        time.sleep(0.3)
        extra = [window.name for window in self.toplevels() if window.name != WINDOW_CAPTION and window.getState().contains(self.atspi.STATE_VISIBLE)]
        if extra:
            raise Failure("unexpected window %r" % extra)

    def menu_entry(self, caption, shortcut):
        entry = self.node(caption)
        action, index = self.actions(entry)["Press"]
        if action.getKeyBinding(index) != shortcut:
            raise Failure("«%s» has the shortcut «%s», not «%s»" % (caption, action.getKeyBinding(index), shortcut))
        return entry


# ---- what the screen shows ------------------------------------------------------


class Screen:
    """Where the main window's client area is on a screenshot of it alone."""

    def __init__(self, program, image):
        self.image = image
        frame = image.bounds(BACKGROUND)
        if frame is None:
            raise Failure("the screenshot is blank")
        left, top, width, height = frame
        window = program.window.queryComponent().getExtents(program.atspi.WINDOW_COORDS)
        surface = next(node for node in descendants(program.window) if node.getRoleName() == "filler")
        inner = surface.queryComponent().getExtents(program.atspi.WINDOW_COORDS)
        # Qt draws the decoration itself: a border on three sides, the title bar on top.
        self.border = (width - window.width) // 2
        self.title = height - window.height - self.border
        if not (0 <= self.border <= 10 and 10 <= self.title <= 60):
            raise Failure("odd window frame %r around %dx%d" % (frame, window.width, window.height))
        self.frame = frame
        self.origin = (left + self.border + inner.x, top + self.title + inner.y)
        step("window frame %dx%d at %d,%d; border %d, title bar %d" % (width, height, left, top, self.border, self.title))

    def on_screen(self, rect):
        left, top, width, height = rect
        return (self.origin[0] + left, self.origin[1] + top, width, height)


def check_titles(program, screen):
    for name in ("Label1_0", "Label1_1", "Label1_2", "Label1_3"):
        left, top, width, height, colour, _ = program.layout.controls[name]
        inside = screen.image.count(screen.on_screen((left, top, width, height)), near(colour))
        beside = screen.image.count(screen.on_screen((left + width + 40, top, width, height)), near(colour))
        if inside < 40 or beside > inside // 10:
            raise Failure("title %s: %d pixels of #%06X in its place, %d beside it" % (name, inside, colour, beside))
        step("title %s: %d pixels of #%06X in its place, %d beside it" % (name, inside, colour, beside))


def drive(session, program, shots):
    step("status bar clock")
    first = program.node("状态").parent
    clock = first.getChildAtIndex(2)
    before = clock.name
    wait_until("the clock to move on from «%s»" % before, lambda: clock.name != before, 3)
    step("clock went from «%s» to «%s», date «%s»" % (before, clock.name, first.getChildAtIndex(1).name))

    main = Screen(program, session.screenshot(os.path.join(shots, "wayland-main.png")))
    check_titles(program, main)

    step("linear panel: 2X + (-4) = 0")
    program.type_into("Text1", "2")
    program.type_into("Text2", "-4")
    program.press(program.node("Command1"))
    program.expect_box("Text3", "2.")
    program.expect_no_dialog()
    program.press(program.node("Command6"))
    program.expect_message("计算正确", os.path.join(shots, "wayland-message.png"))
    if program.enabled("Command6"):
        raise Failure("Command6 still enabled after the check")

    step("quadratic panel: X² + 2X + 5 = 0 has complex roots")
    program.type_into("Text4", "1")
    program.type_into("Text5", "2")
    program.type_into("Text6", "5")
    program.press(program.node("Command2"))
    program.expect_message("请注意：方程有两个共轭虚数根。")
    program.expect_box("Text7", "-1 + 2 i")
    program.expect_box("Text8", "-1 - 2 i")

    step("system panel: X + Y - 3 = 0, X - Y - 1 = 0")
    for name, text in (("Text13", "1"), ("Text14", "1"), ("Text9", "-3"), ("Text16", "1"), ("Text17", "-1"), ("Text25", "-1")):
        program.type_into(name, text)
    program.press(program.node("Command4"))
    program.expect_box("Text22", "2.")
    program.expect_box("Text23", "1.")
    program.press(program.node("Command5"))
    program.expect_message("方程组解正确！")

    step("cubic panel: X³ - 6X + 4 = 0 prints No Root!, eight times")
    program.type_into("Text10", "-6")
    program.type_into("Text11", "4")
    for _ in range(8):
        program.press(program.node("Command3"))
    program.expect_no_dialog()
    printed = Screen(program, session.screenshot(os.path.join(shots, "wayland-printed.png")))
    if printed.frame != main.frame:
        raise Failure("the window moved from %r to %r" % (main.frame, printed.frame))
    # Only the printed lines change the left edge of the window: the boxes
    # that the panels filled in start further right.
    print_column = printed.on_screen((0, 0, 48, 300))
    lines = sorted({y - printed.origin[1] for _, y in printed.image.changed(main.image, print_column)})
    if not lines or lines[0] > 4 or lines[-1] < 100:
        raise Failure("printed lines span rows %r of the surface" % (lines[:1] + lines[-1:]))
    step("printed text from row %d to row %d of the surface" % (lines[0], lines[-1]))
    program.expect_box("Text12", "0")

    step("a message box covers no printed line")
    program.press(program.node("Command1"))
    wait_until("Command6 to be enabled", lambda: program.enabled("Command6"), 3)
    program.press(program.node("Command6"))
    program.expect_message("计算正确")

    step("the About dialog from the menu (Ctrl+H)")
    program.press(program.menu_entry("内容(H) ", "Ctrl+H"), returns=False)
    about = wait_until("the About dialog", lambda: program.toplevel(ABOUT_CAPTION), 5)
    version = program.node(program.layout.version_line(), within=about)
    step("About dialog shows «%s»" % version.name)
    size = about.queryComponent().getExtents(program.atspi.WINDOW_COORDS)
    session.screenshot(os.path.join(shots, "wayland-about.png"))
    program.press(program.node("确定", within=about))
    wait_until("the About dialog to close", lambda: not program.toplevel(ABOUT_CAPTION), 5)

    # Wayland tells no client where its windows are: Qt places the dialog,
    # centred over the window as far as it knows, and erases there. Whatever
    # the place, the printed points wiped make one rectangle of the dialog's
    # size, and the rest stay.
    after = Screen(program, session.screenshot(os.path.join(shots, "wayland-erased.png")))
    if after.frame != printed.frame:
        raise Failure("the window moved from %r to %r" % (printed.frame, after.frame))
    ink = set(printed.image.changed(main.image, print_column))
    gone = ink & set(after.image.changed(printed.image, print_column))
    if not gone or gone == ink:
        raise Failure("the dialog wiped %d of %d printed points" % (len(gone), len(ink)))
    left, top = min(x for x, _ in gone), min(y for _, y in gone)
    right, bottom = max(x for x, _ in gone), max(y for _, y in gone)
    spared = [(x, y) for x, y in ink - gone if left <= x <= right and top <= y <= bottom]
    frame_size = (size.width + 2 * after.border, size.height + after.title + after.border)
    if spared or right - left >= frame_size[0] or bottom - top >= frame_size[1]:
        raise Failure("the wiped points span %d,%d to %d,%d, %d points spared inside" % (left, top, right, bottom, len(spared)))
    step("the dialog wiped %d of %d printed points, from %d,%d of the surface on"
         % (len(gone), len(ink), left - after.origin[0], top - after.origin[1]))

    step("reset from the menu (Ctrl+N)")
    program.press(program.menu_entry("重置(N)", "Ctrl+N"))
    program.expect_box("Text3", "0")
    program.expect_box("Text22", "0")
    if program.text("Text2"):
        raise Failure("Text2 not emptied")

    step("exit from the menu (Ctrl+X)")
    program.press(program.menu_entry("退出(X)", "Ctrl+X"), returns=False)
    try:
        code = program.process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not end on 退出(X)")
    if code != 0:
        raise Failure("the program ended with exit code %d" % code)
    step("the program ended with exit code 0")


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    shots = os.path.abspath(sys.argv[2] if len(sys.argv) == 3 else ".")
    os.makedirs(shots, exist_ok=True)
    session = None
    try:
        session = Session()
        program = Program(session, os.path.abspath(sys.argv[1]))
        drive(session, program, shots)
    except Failure as failure:
        print("FAILED:", failure, flush=True)
        return 1
    finally:
        if session:
            session.close()
    print("Wayland window: every step passed; screenshots in", shots, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
