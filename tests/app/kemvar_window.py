"""What the two window tests that drive the real program share.

The layout comes from the JSON file that the build writes from app/layout.h
(tests/support/layout_json.cpp); ctest passes its path in KEMVAR_LAYOUT_JSON.
"""

import json
import os
import time

# Fixed texts, not the version: the window, its message boxes and the About
# dialog have always carried these captions, whatever the release.
WINDOW_CAPTION = "KemvarV2.8"
MESSAGE_CAPTION = "Kemvar 2.0"
ABOUT_CAPTION = "Kemvar 2.8"

START = time.monotonic()


class Failure(Exception):
    pass


def step(text):
    print("%6.2f s  %s" % (time.monotonic() - START, text), flush=True)


def wait_until(what, probe, timeout=5.0):
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.02)


class Layout:
    """The main window's controls in pixels, with their text colour and accessible name."""

    def __init__(self, path=None):
        path = path or os.environ.get("KEMVAR_LAYOUT_JSON")
        if not path:
            raise Failure("KEMVAR_LAYOUT_JSON does not name the layout file the build writes")
        with open(path, encoding="utf-8") as source:
            data = json.load(source)
        pixel = data["twipsPerPixel"]
        self.version = data["version"]
        self.client_height = data["mainHeight"] // pixel
        self.controls = {
            control["name"]: (
                control["left"] // pixel,
                control["top"] // pixel,
                control["width"] // pixel,
                control["height"] // pixel,
                control["textColour"],
                control["accessibleName"],
            )
            for control in data["main"]
        }

    def rect(self, name):
        """(left, top, width, height) in pixels."""
        return self.controls[name][:4]

    def colour(self, name):
        return self.controls[name][4]

    def accessible_name(self, name):
        return self.controls[name][5]

    def __contains__(self, name):
        return name in self.controls

    def version_line(self):
        """The About dialog's version line."""
        return "版本 " + self.version
