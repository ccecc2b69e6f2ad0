"""A user's first session in corvane_desk, driven with the keyboard and the pointer (xdotool) on
an X display: sign up, sign in, add an apartment and record one month's payment for it.

The window may be of any size (Wine gives the Windows program's client area less than the
1280 x 720 of its frame): every place is taken from an edge or the centre that the page anchors
it to, and every step waits until a control of the next page shows its colour there.
"""

import re
import subprocess
import time

STEP_TIMEOUT = 30

# The colours of controls that show a page is there (the theme's fills).
BLUE = (0x00, 0x66, 0xFF)
DIALOG_BLUE = (0x14, 0x72, 0xFF)
CYAN = (0x00, 0xF5, 0xFF)
GREEN = (0x4C, 0xAF, 0x50)
OPTIONS_GREEN = (0x52, 0xA7, 0x55)
HANDLE_GREY = (0x5C, 0x64, 0x78)  # the drag handle of a picker

# The pickers of the payment sheet: bottom sheets of fixed heights, their entries 48 apart.
TYPE_PICKER = 200
LIST_PICKER = 400
FIRST_ENTRY = 80
ENTRY_PITCH = 48
# In the year picker, the current year comes after the five before it.
CURRENT_YEAR_ENTRY = 5


class JourneyFailure(Exception):
    pass


class DeskWindow:
    """The program's X window on `display`, as a user reaches it."""

    def __init__(self, display_name, window_id):
        self.display = display_name
        self.window = str(window_id)

    def _x(self, *command):
        return subprocess.run(command, env={"DISPLAY": self.display, "PATH": "/usr/bin:/bin"},
                              capture_output=True, text=True, check=True).stdout

    def size(self):
        geometry = dict(line.split("=") for line in
                        self._x("xdotool", "getwindowgeometry", "--shell", self.window).split())
        return int(geometry["WIDTH"]), int(geometry["HEIGHT"])

    def colours(self, x, y, reach=0):
        """The colours of the square of pixels up to `reach` away from x, y."""
        side = 2 * reach + 1
        pixels = self._x("import", "-window", self.window, "-crop",
                         "%dx%d+%d+%d" % (side, side, x - reach, y - reach), "-depth", "8", "txt:-")
        return [tuple(int(value) for value in match)
                for match in re.findall(r"^\d+,\d+: \((\d+),(\d+),(\d+)", pixels, re.MULTILINE)]

    def colour(self, x, y):
        return self.colours(x, y)[0]

    def click(self, x, y):
        self._x("xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "1")

    def type(self, text):
        self._x("xdotool", "type", "--delay", "30", text)

    def key(self, name):
        self._x("xdotool", "key", name)

    def grab(self, path):
        self._x("import", "-window", self.window, path)


def near(colour, expected, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


class Journey:
    """`scale`: the window's pixels to one pixel at 96 dpi, in which the places are given."""

    def __init__(self, window, scale=1):
        self.window = window
        self.scale = scale
        # A line one pixel wide at 96 dpi lands within a pixel of where it is reckoned at another
        # scale: its colour is looked for around the place.
        self.reach = 0 if scale == 1 else 1
        self.width, self.height = window.size()

    def _scaled(self, length):
        return round(length * self.scale)

    # Places, from what the page anchors them to.
    def centre(self, dx, dy):
        return self.width // 2 + self._scaled(dx), self.height // 2 + self._scaled(dy)

    def bottom(self, dx, dy):
        return self.width // 2 + self._scaled(dx), self.height - self._scaled(dy)

    def sheet(self, dx, dy):
        """In a bottom sheet of 80 % of the window's height."""
        return self.width // 2 + self._scaled(dx), int(self.height * 0.2) + self._scaled(dy)

    def top_left(self, x, y):
        return self._scaled(x), self._scaled(y)

    def top_right(self, dx, y):
        return self.width - self._scaled(dx), self._scaled(y)

    def wait_for(self, what, place, colour):
        deadline = time.monotonic() + STEP_TIMEOUT
        while time.monotonic() < deadline:
            if any(near(seen, colour) for seen in self.window.colours(*place, self.reach)):
                return
            time.sleep(0.2)
        raise JourneyFailure("%s did not show within %ds (colour %s at %s, expected %s)" % (
            what, STEP_TIMEOUT, self.window.colour(*place), place, colour))

    def fill(self, place, texts):
        """Clicks the field at `place` and types `texts` into it and the fields after it."""
        self.window.click(*place)
        for index, text in enumerate(texts):
            if index:
                self.window.key("Tab")
            if text:
                self.window.type(text)

    def sign_in_page(self):
        self.wait_for("the sign-in page", self.centre(10, 89), BLUE)

    def focused_sign_in_page(self):
        """The sign-in page with the keyboard in its e-mail field, clicked as a user starts
        signing in; the field's border then takes the accent."""
        self.sign_in_page()
        self.window.click(*self.centre(100, -69))
        self.wait_for("the e-mail field's focus", self.centre(-176, -60), CYAN)

    def sign_up(self, name, email, password):
        self.sign_in_page()
        self.window.click(*self.centre(91, 258))  # "Créer un compte"
        self.wait_for("the sign-up dialog", self.centre(245, 185), BLUE)
        self.fill(self.centre(190, -86), [name, email, password, password])
        self.window.click(*self.centre(330, 200))  # "Créer mon compte"
        self.wait_for("the account-created dialog", self.centre(58, 30), DIALOG_BLUE)
        self.window.click(*self.centre(101, 43))  # "Compris"

    def sign_in(self, email, password):
        self.sign_in_page()
        self.fill(self.centre(10, -60), [email, password])
        self.window.click(*self.centre(10, 89))  # "SE CONNECTER"

    def add_apartment(self, number, floor, owner, dues):
        self.wait_for("the shell", self.top_left(46, 46), CYAN)  # the sidebar's logo
        self.window.click(*self.top_left(140, 320))  # "Appartements"
        add = self.top_right(290, 50)
        self.wait_for("the apartments screen", add, CYAN)
        self.window.click(*add)  # "Ajouter"
        self.wait_for("the apartment form", self.bottom(40, 57), CYAN)
        self.fill(self.sheet(-10, 143), [number, floor, "", owner, "", "", dues])
        self.window.click(*self.bottom(217, 60))  # "Ajouter", above any message
        self.wait_for("the apartment's card", self.top_left(362, 235), CYAN)

    def open_payment_sheet(self):
        self.window.click(*self.top_left(464, 310))  # the apartment's card
        self.wait_for("the apartment's options", self.bottom(-280, 118), OPTIONS_GREEN)
        self.window.click(*self.bottom(0, 106))  # "Paiements"
        self.wait_for("the payment sheet", self.bottom(30, 63), GREEN)

    def pick(self, selector, picker_height, entry):
        self.window.click(*selector)
        self.wait_for("a picker", self.bottom(0, picker_height - 11), HANDLE_GREY)
        self.window.click(*self.bottom(-260, picker_height - FIRST_ENTRY - ENTRY_PITCH * entry))
        self.wait_for("the payment sheet", self.bottom(30, 63), GREEN)

    def record_payment(self):
        """One month, January of this year, in cash; the amount is the apartment's dues."""
        self.open_payment_sheet()
        self.pick(self.sheet(-10, 126), TYPE_PICKER, 0)  # "Mois unique"
        self.pick(self.sheet(-10, 198), LIST_PICKER, 0)  # "Janvier"
        self.pick(self.sheet(-10, 270), LIST_PICKER, CURRENT_YEAR_ENTRY)
        self.pick(self.sheet(-10, 422), LIST_PICKER, 0)  # "Espèces"
        self.window.click(*self.bottom(217, 60))  # "Enregistrer"
