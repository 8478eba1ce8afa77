#!/usr/bin/env python3
"""Drives the real Kemvar window from outside, as a user would.

Starts its own Xvfb, starts the program, then clicks and types with xdotool:
solves and checks one equation of each panel, reads result boxes (Ctrl+A,
Ctrl+C, then the clipboard through xclip) and message boxes (their title, and
Ctrl+C for their text), presses buttons with Return and keypad Enter, opens
menus with Shift+F10 and F10, and finally leaves with Ctrl+X from inside a box,
expecting the program to end with exit code 0.

Usage: real_window_test.py path/to/kemvar
"""

import os
import re
import subprocess
import sys
import time

from kemvar_window import ABOUT_CAPTION, MESSAGE_CAPTION, WINDOW_CAPTION, Failure, Layout, step

SENTINEL = "(nothing copied)"


class Desktop:
    def __init__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=(write,),
            stderr=subprocess.DEVNULL,
        )
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise Failure("Xvfb did not start")
            number += chunk
        os.close(read)
        self.env = dict(os.environ, DISPLAY=":" + number.decode().strip())
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.pop("WAYLAND_DISPLAY", None)

    def run(self, *args, check=True):
        result = subprocess.run(list(args), env=self.env, capture_output=True, text=True)
        if check and result.returncode != 0:
            raise Failure(" ".join(args) + " failed: " + result.stderr.strip())
        return result.stdout

    def xdotool(self, *args, check=True):
        return self.run("xdotool", *args, check=check)

    def find(self, title, timeout=10.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.xdotool("search", "--onlyvisible", "--name", "^" + re.escape(title) + "$", check=False).split()
            if found:
                return found[0]
            time.sleep(0.02)
        raise Failure("no window «%s» appeared" % title)

    def gone(self, title, timeout=5.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if not self.xdotool("search", "--onlyvisible", "--name", "^" + re.escape(title) + "$", check=False).split():
                return
            time.sleep(0.02)
        raise Failure("window «%s» stayed open" % title)

    def set_clipboard(self, text):
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text, text=True, env=self.env, check=True)

    def clipboard(self, timeout=3.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            result = subprocess.run(
                ["xclip", "-o", "-selection", "clipboard"], env=self.env, capture_output=True, text=True
            )
            if result.returncode == 0 and result.stdout != SENTINEL:
                return result.stdout
            time.sleep(0.02)
        raise Failure("nothing reached the clipboard")

    def close(self):
        self.server.terminate()
        self.server.wait(timeout=10)


class Window:
    def __init__(self, desktop, binary):
        self.desktop = desktop
        self.layout = Layout()
        started = time.monotonic()
        self.process = subprocess.Popen([binary], env=desktop.env)
        self.id = desktop.find(WINDOW_CAPTION)
        step("window mapped after %d ms" % ((time.monotonic() - started) * 1000))
        shell = dict(
            line.split("=", 1) for line in desktop.xdotool("getwindowgeometry", "--shell", self.id).split()
        )
        self.x, self.y = int(shell["X"]), int(shell["Y"])
        width, height = int(shell["WIDTH"]), int(shell["HEIGHT"])
        if width != 404:
            raise Failure("window is %d pixels wide, not 404" % width)
        self.menu_height = height - self.layout.client_height
        if not 10 < self.menu_height < 60:
            raise Failure("odd menu bar height %d" % self.menu_height)
        if abs(self.x + width // 2 - 512) > 1 or abs(self.y + height // 2 - 384) > 1:
            raise Failure("window not centred: %d,%d %dx%d" % (self.x, self.y, width, height))

    def centre(self, name):
        left, top, width, height = self.layout.rect(name)
        return self.x + left + width // 2, self.y + self.menu_height + top + height // 2

    def click(self, name):
        x, y = self.centre(name)
        # No --sync: it waits for a motion that never comes when the
        # pointer is already there.
        self.desktop.xdotool("mousemove", str(x), str(y), "click", "1")
        time.sleep(0.05)

    def key(self, *keys):
        self.desktop.xdotool("key", "--delay", "20", *keys)
        time.sleep(0.05)

    def type_into(self, name, text):
        self.click(name)
        self.key("ctrl+a", "BackSpace")
        self.desktop.xdotool("type", "--delay", "10", "--", text)

    def read(self, name):
        self.desktop.set_clipboard(SENTINEL)
        self.click(name)
        self.key("ctrl+a", "ctrl+c")
        try:
            return self.desktop.clipboard(timeout=1.0)
        except Failure:
            return ""  # an empty box copies nothing

    def expect_box(self, name, text):
        seen = self.read(name)
        if seen != text:
            raise Failure("%s shows «%s», expected «%s»" % (name, seen, text))
        step("%s shows «%s»" % (name, seen))

    def expect_message(self, text):
        box = self.desktop.find(MESSAGE_CAPTION)
        self.desktop.set_clipboard(SENTINEL)
        self.key("ctrl+c")
        copied = self.desktop.clipboard()
        parts = [part.strip("\n") for part in copied.split("---------------------------") if part.strip("\n")]
        if parts[:2] != [MESSAGE_CAPTION, text]:
            raise Failure("message box showed %r, expected «%s»" % (parts, text))
        self.key("Return")
        self.desktop.gone(MESSAGE_CAPTION)
        step("message «%s» (window %s), closed with Enter" % (text, box))

    def expect_no_dialog(self):
        time.sleep(0.3)
        for title in (MESSAGE_CAPTION, ABOUT_CAPTION):
            if self.desktop.xdotool("search", "--onlyvisible", "--name", "^" + re.escape(title) + "$", check=False).split():
                raise Failure("unexpected window «%s»" % title)

    def ink_at_print_position(self):
        """Mean brightness (0 dark .. 1 white) of the first printed line's start."""
        region = "16x12+%d+%d" % (self.x, self.y + self.menu_height)
        return float(
            self.desktop.run("import", "-window", "root", "-crop", region, "-colorspace", "gray", "-format", "%[fx:mean]", "info:")
        )


def drive(desktop, binary):
    window = Window(desktop, binary)
    try:
        drive_window(desktop, window)
    finally:
        if window.process.poll() is None:
            window.process.kill()
            window.process.wait()


def drive_window(desktop, window):
    step("linear panel: 2X + (-4) = 0")
    window.type_into("Text1", "2")
    window.type_into("Text2", "-4")
    window.click("Command1")
    window.expect_no_dialog()
    window.expect_box("Text3", "2.")
    window.click("Command6")
    window.expect_message("计算正确")

    step("quadratic panel: X² - 3X + 2 = 0")
    window.type_into("Text4", "1")
    window.type_into("Text5", "-3")
    window.type_into("Text6", "2")
    window.click("Command2")
    window.expect_box("Text7", "2.")
    window.expect_box("Text8", "1.")
    window.click("Command7")
    window.expect_message("计算正确")

    step("quadratic panel: X² + 2X + 5 = 0 has complex roots")
    window.type_into("Text6", "5")
    window.type_into("Text5", "2")
    window.click("Command2")
    window.expect_message("请注意：方程有两个共轭虚数根。")
    window.expect_box("Text7", "-1 + 2 i")
    window.expect_box("Text8", "-1 - 2 i")

    step("cubic panel: X³ - 6X - 9 = 0")
    window.type_into("Text10", "-6")
    window.type_into("Text11", "-9")
    window.click("Command3")
    window.expect_box("Text12", "3.")
    window.click("Command8")
    window.expect_message("计算正确")

    step("cubic panel: X³ - 6X + 4 = 0 prints No Root!")
    before = window.ink_at_print_position()
    window.type_into("Text11", "4")
    window.click("Command3")
    window.expect_no_dialog()
    after = window.ink_at_print_position()
    if not after < before - 0.02:
        raise Failure("nothing printed at the top left (brightness %.3f, before %.3f)" % (after, before))
    step("printed at the top left (brightness %.3f, before %.3f)" % (after, before))
    window.expect_box("Text12", "3.")

    step("system panel: X + Y - 3 = 0, X - Y - 1 = 0")
    for name, text in (("Text13", "1"), ("Text14", "1"), ("Text9", "-3"), ("Text16", "1"), ("Text17", "-1"), ("Text25", "-1")):
        window.type_into(name, text)
    window.click("Command4")
    window.expect_box("Text22", "2.")
    window.expect_box("Text23", "1.")
    window.click("Command5")
    window.expect_message("方程组解正确！")

    step("Return and keypad Enter on a focused button press it, as Space does")
    window.type_into("Text2", "-6")
    window.key("Tab")
    window.key("Return")
    window.expect_no_dialog()
    window.expect_box("Text3", "3.")
    window.type_into("Text2", "-8")
    window.key("Tab")
    window.key("KP_Enter")
    window.expect_no_dialog()
    window.expect_box("Text3", "4.")

    step("Shift+F10 opens a result box's context menu; its entry opens the worked solution")
    window.click("Text3")
    window.key("shift+F10")
    window.key("j")
    desktop.find("解题过程")
    window.key("Escape")
    desktop.gone("解题过程")

    step("Ctrl+N inside a box resets")
    window.click("Text2")
    window.key("ctrl+n")
    window.expect_box("Text3", "0")
    window.expect_box("Text22", "0")
    if window.read("Text2") != "":
        raise Failure("Text2 not emptied")

    step("F10 opens the first menu, wherever the focus is")
    window.type_into("Text1", "2")
    window.type_into("Text2", "-4")
    window.click("Command1")
    window.expect_box("Text3", "2.")
    window.click("Text2")
    window.key("F10")
    window.key("n")
    window.expect_box("Text3", "0")

    step("Ctrl+H inside a box opens the About dialog; Enter closes it")
    window.type_into("Text5", "12")
    window.key("ctrl+h")
    desktop.find(ABOUT_CAPTION)
    window.key("Return")
    desktop.gone(ABOUT_CAPTION)
    window.expect_box("Text5", "12")

    step("Ctrl+X inside a box ends the program")
    window.click("Text5")
    window.key("ctrl+a", "ctrl+x")
    try:
        code = window.process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        window.process.kill()
        raise Failure("the program did not end on Ctrl+X")
    if code != 0:
        raise Failure("the program ended with exit code %d" % code)
    step("the program ended with exit code 0")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    desktop = Desktop()
    try:
        drive(desktop, os.path.abspath(sys.argv[1]))
    except Failure as failure:
        print("FAILED:", failure, flush=True)
        return 1
    finally:
        desktop.close()
    print("real window: every step passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
