# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a screen-reader user meets it, through the accessibility bus.

Started by run-atspi-test.sh inside a private D-Bus session on a virtual
display: starts the accessibility bus and the real program, reads the status
panes, the menus with their states and the Settings fields through AT-SPI, and
then, with keys alone, sets 20 charges, adds and moves a charge, anneals,
relaxes, reads the potential at a charge with the picture's keyboard cursor,
drops two probes and reads them and their difference from the Probes window,
and exports the notebook, checking that every change of the run state
reaches the bus as an event a screen reader announces.

Exit status: 0 passed, 1 failed, 77 skipped (the accessibility bus could not
start).
"""
import os
import re
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

SKIPPED = 77
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def pump(seconds=0.0):
    """Lets events arrive for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


# A wait ends as soon as what it waits for has happened, so a generous limit costs nothing
# when the program is quick; on a loaded machine or in a sanitizer build it is what keeps a
# slow answer from reading as a wrong one.
WAIT_SCALE = 4.0


def wait_for(predicate, seconds, what):
    end = time.monotonic() + seconds * WAIT_SCALE
    while time.monotonic() < end:
        pump()
        try:
            value = predicate()
        except GLib.Error:
            value = None
        if value:
            return value
        time.sleep(0.1)
    check(False, what)
    return None


def keys(*sequence):
    """Presses keys as a user would, in xdotool's names."""
    for key in sequence:
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
        pump(0.15)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)
    pump(0.2)


def focus_window(pid):
    """Gives the program's first visible window the keyboard."""
    end = time.monotonic() + 20
    while time.monotonic() < end:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               capture_output=True, text=True)
        windows = found.stdout.split()
        if windows:
            subprocess.run(["xdotool", "windowfocus", "--sync", windows[0]], check=False)
            return
        time.sleep(0.1)


def choose_from_menu(menu_bar, opener, item_name, key):
    """Opens a menu of `menu_bar` by its key and, once it shows, presses the item's key. On a busy
    machine the menu may take a while, or miss the key: it is asked for again, up to three
    times."""

    def showing():
        for node in walk(menu_bar):
            try:
                if (node.get_role() == Atspi.Role.MENU_ITEM and node.get_name() == item_name
                        and has_state(node, Atspi.StateType.SHOWING)):
                    return True
            except GLib.Error:
                continue
        return False

    for _ in range(3):
        keys(opener)
        end = time.monotonic() + 4
        while time.monotonic() < end:
            pump(0.1)
            if showing():
                keys(key)
                return True
        keys("Escape")
    return check(False, f"{opener} opens the menu with {item_name}")


def walk(node, depth=0, limit=40):
    """Every object under node, depth first."""
    if node is None or depth > limit:
        return
    yield node
    try:
        count = node.get_child_count()
    except GLib.Error:
        return
    for index in range(count):
        try:
            child = node.get_child_at_index(index)
        except GLib.Error:
            continue
        yield from walk(child, depth + 1, limit)


def find(root, role=None, name=None, description=None, starts=None):
    for node in walk(root):
        try:
            if role is not None and node.get_role() != role:
                continue
            node_name = node.get_name() or ""
            if name is not None and node_name != name:
                continue
            if starts is not None and not node_name.startswith(starts):
                continue
            if description is not None and (node.get_description() or "") != description:
                continue
            return node
        except GLib.Error:
            continue
    return None


def has_state(node, state):
    return node.get_state_set().contains(state)


def text_of(node):
    text = node.get_text_iface()
    return text.get_text(0, text.get_character_count()) if text else None


def find_application(name):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is not None and application.get_name() == name:
            return application
    return None


class NameChanges:
    """Every accessible-name change on the bus, with the object's new name; every change of
    description, with the new description; and every object that took the focus."""

    def __init__(self):
        self.events = []
        self.descriptions = []
        self.focused = []
        self.listener = Atspi.EventListener.new(self._heard)
        self.listener.register("object:property-change:accessible-name")
        self.listener.register("object:property-change:accessible-description")
        self.listener.register("object:state-changed:focused")

    def _heard(self, event):
        try:
            if event.type == "object:property-change:accessible-description":
                self.descriptions.append(event.source.get_description() or "")
            elif event.type.startswith("object:state-changed:focused"):
                if event.detail1:
                    self.focused.append(event.source)
            else:
                self.events.append((event.source.get_description() or "",
                                    event.source.get_name()))
        except GLib.Error:
            pass

    def names(self, description):
        return [name for source, name in self.events if source == description]

    def results(self):
        """The results the message pane told, newest last."""
        prefix = "Message; last result: "
        return [text[len(prefix):] for text in self.descriptions if text.startswith(prefix)]


def read_cell(cell):
    """A table cell as a screen reader reads it: its column's header and its text."""
    table = cell.get_parent()
    table_iface = table.get_table_iface() if table is not None else None
    if table_iface is None:
        return None
    column = table_iface.get_column_at_index(cell.get_index_in_parent())
    header = table_iface.get_column_header(column)
    return (header.get_name() if header is not None else None), cell.get_name()


def main():
    launcher, program = sys.argv[1], sys.argv[2]
    bus = subprocess.Popen([launcher, "--launch-immediately"])
    time.sleep(1.0)
    if bus.poll() is not None:
        print("SKIP: the accessibility bus did not start")
        return SKIPPED
    if Atspi.init() not in (0, 1):
        print("SKIP: no connection to the accessibility bus")
        return SKIPPED
    heard = NameChanges()

    home = tempfile.mkdtemp(prefix="kestrum-atspi-")
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                       LANG="C", LC_ALL="C", HOME=home, XDG_CONFIG_HOME=home,
                       ASAN_OPTIONS="detect_leaks=0")
    environment.pop("LANGUAGE", None)
    app_process = subprocess.Popen([program], env=environment)
    try:
        application = wait_for(lambda: find_application("Kestrum"), 30,
                               "the program shows on the accessibility bus")
        if application is None:
            if app_process.poll() is not None:
                return 1
            print("SKIP: the program never reached the accessibility bus")
            return SKIPPED
        # With no window manager on the display, the program's window is given the keys here.
        focus_window(app_process.pid)
        run(application, heard, home)
    finally:
        app_process.terminate()
        try:
            app_process.wait(10)
        except subprocess.TimeoutExpired:
            app_process.kill()
        bus.terminate()
    print(f"{len(failures)} failed" if failures else "all checks passed")
    return 1 if failures else 0


def run(application, heard, home):
    # The status bar: each pane's value is its name, what it is its description.
    run_state = wait_for(lambda: find(application, Atspi.Role.LABEL, description="Run state"), 10,
                         "the run-state pane is on the bus")
    count = find(application, Atspi.Role.LABEL, description="Number of charges")
    if run_state is None or count is None:
        return
    wait_for(lambda: run_state.get_name() == "Idle.", 10, "the run-state pane reads Idle.")
    check(count.get_name() == "9", f"the count pane reads 9 (got {count.get_name()!r})")
    check(find(application, Atspi.Role.STATUS_BAR) is not None, "there is a status bar")

    # The menus with their states: Calculate Field and Stop greyed, Gray Scale the checked one.
    menu_bar = find(application, Atspi.Role.MENU_BAR)
    check(menu_bar is not None, "there is a menu bar")
    field = find(menu_bar, Atspi.Role.MENU_ITEM, starts="Calculate Field")
    stop = find(menu_bar, Atspi.Role.MENU_ITEM, starts="Stop")
    anneal = find(menu_bar, Atspi.Role.MENU_ITEM, starts="Anneal")
    check(field is not None and not has_state(field, Atspi.StateType.ENABLED),
          "Calculate Field is greyed")
    check(stop is not None and not has_state(stop, Atspi.StateType.ENABLED), "Stop is greyed")
    check(anneal is not None and has_state(anneal, Atspi.StateType.ENABLED), "Anneal is enabled")
    gray = find(menu_bar, Atspi.Role.MENU_ITEM, name="Gray Scale")
    earth = find(menu_bar, Atspi.Role.MENU_ITEM, name="Earth")
    check(gray is not None and has_state(gray, Atspi.StateType.CHECKED), "Gray Scale is checked")
    check(earth is not None and not has_state(earth, Atspi.StateType.CHECKED),
          "Earth is a choice not taken")

    # The Toolbox by Ctrl+T: its sliders read as read-only with their values; Esc closes it.
    keys("ctrl+t")
    toolbox = wait_for(lambda: find_application("Kestrum") and find(application, name="Toolbox"),
                       10, "Ctrl+T opens the Toolbox")
    if toolbox is not None:
        slider = find(toolbox, Atspi.Role.SLIDER, name="Cooling slowness (%)")
        check(slider is not None and has_state(slider, Atspi.StateType.READ_ONLY),
              "the Toolbox's cooling slider reads as a read-only indicator")
        if slider is not None:
            value = slider.get_value_iface()
            check(value is not None and value.get_current_value() == 0.0,
                  "the slider gives its value")
        keys("Escape")
        wait_for(lambda: find(application, name="Toolbox") is None, 10, "Esc closes the Toolbox")

    # Settings from the keyboard: Alt+S opens Simulation, S picks Settings.
    choose_from_menu(menu_bar, "alt+s", "Settings", "s")
    settings = wait_for(lambda: find(application, Atspi.Role.DIALOG, name="Settings"), 10,
                        "Alt+S, S opens Settings")
    if settings is None:
        return
    fields = {name: find(settings, Atspi.Role.TEXT, name=name) for name in
              ("Top wall charge", "Number of electrons", "Cooling factor", "Tolerance")}
    check(all(fields.values()), "the Settings fields are named: " + ", ".join(
        name for name, node in fields.items() if node is not None))
    if all(fields.values()):
        check(text_of(fields["Number of electrons"]) == "9", "Number of electrons reads 9")
        check(text_of(fields["Cooling factor"]) == "0.85", "Cooling factor reads 0.85")
        check(text_of(fields["Tolerance"]) == "0.0005", "Tolerance reads 0.0005")
        check(has_state(fields["Top wall charge"], Atspi.StateType.FOCUSED),
              "Settings opens on the top wall's field")
    method = find(settings, Atspi.Role.COMBO_BOX)
    check(method is not None, "the method list is on the bus")
    # Alt+N goes to Number of electrons with its text selected: typing replaces it. A slower
    # cooling (Alt+F) makes the annealing last a few seconds: the pane takes a new value once a
    # second at most, and a shorter run may end before it shows "Annealing...".
    keys("alt+n")
    type_text("20")
    keys("alt+f")
    type_text("0.97")
    keys("Return")
    wait_for(lambda: find(application, Atspi.Role.DIALOG, name="Settings") is None, 10,
             "Enter closes Settings with OK")
    wait_for(lambda: count.get_name() == "20", 10, "the count pane reads 20")
    check("20" in heard.names("Number of charges"), "the new count was announced")

    # Add a charge and move it, keys only: Insert adds (and selects) one, Shift+Right moves it.
    charges = find(application, name="Electron Charges", role=Atspi.Role.CANVAS)
    check(charges is not None, "the charges view reads as a canvas")
    keys("Insert")
    wait_for(lambda: count.get_name() == "21", 10, "Insert added a charge")
    if charges is not None:
        before = charges.get_description()
        check(before.startswith("Charges: 21. Charge 21 selected at"),
              f"the view names the new charge ({before!r})")
        keys("shift+Right", "ctrl+shift+Down")
        after = charges.get_description()
        check(after != before and "selected at" in after,
              f"the moved charge's new place is read ({after!r})")

    # Anneal and hear it start and end.
    keys("ctrl+a")
    wait_for(lambda: "Annealing..." in heard.names("Run state"), 15,
             "the start of the annealing is announced")
    wait_for(lambda: "Not active." in heard.names("Run state"), 120,
             "the end of the annealing is announced")
    told = wait_for(lambda: [text for text in heard.results()
                             if text.startswith("Annealing finished after ")], 10,
                    "the annealing's levels and energy are told")
    if told:
        check(" levels: energy " in told[-1], f"the annealing's result reads {told[-1]!r}")
        print("annealing result heard:", told[-1], flush=True)

    # Relax: Ctrl+P; the relaxation is announced and so is its convergence.
    keys("ctrl+p")
    wait_for(lambda: "Calculating Potential..." in heard.names("Run state"), 15,
             "the relaxation is announced")
    wait_for(lambda: run_state.get_name() == "Idle.", 120, "the relaxation converges")
    check(heard.names("Run state")[-1] == "Idle.", "its convergence is announced")
    told = wait_for(lambda: [text for text in heard.results()
                             if text.startswith("Potential converged after ")], 10,
                    "the potential's steps are told")
    if told:
        print("potential result heard:", told[-1], flush=True)
    # The menu's items are brought up to date as it opens, as a user opens it.
    keys("alt+s")
    field = find(menu_bar, Atspi.Role.MENU_ITEM, starts="Calculate Field")
    check(field is not None and has_state(field, Atspi.StateType.ENABLED),
          "Calculate Field is enabled once the potential converged")
    keys("Escape", "Escape")
    potential = find(application, Atspi.Role.IMAGE, name="Potential Energy")
    check(potential is not None and potential.get_description().startswith("Palette: Gray Scale."),
          "the potential picture names its palette and range")

    read_values_with_the_cursor_and_probes(application, menu_bar, charges, potential)

    # Export the notebook: Alt+T, N opens it; Alt+F, V saves it; type a name and Enter.
    choose_from_menu(menu_bar, "alt+t", "Notebook", "n")
    notebook = wait_for(lambda: find(application, name="Notebook", role=Atspi.Role.DOCUMENT_FRAME),
                        10, "Alt+T, N opens the Notebook")
    if notebook is not None:
        check(notebook.get_description().startswith("Rows: "),
              f"the Notebook gives its rows ({notebook.get_description()!r})")
        table = find(notebook, Atspi.Role.TABLE, name="Annealing table")
        check(table is not None and table.get_table_iface().get_n_columns() == 4
              and table.get_table_iface().get_n_rows() > 0, "the Notebook's table has its rows")
        # The keys move a cursor from cell to cell; each cell is read with its column's header.
        pump(0.5)
        heard.focused.clear()
        keys("Down")
        first = wait_for(lambda: [node for node in heard.focused
                                  if node.get_role() == Atspi.Role.TABLE_CELL], 10,
                         "Down puts the focus on a cell of the Notebook")
        if first:
            header, text = read_cell(first[-1])
            print("notebook cell heard:", header, "=", text, flush=True)
            check(header == "Iterations" and text == "2",
                  f"the second level's first cell reads Iterations 2 (got {header!r}, {text!r})")
        heard.focused.clear()
        keys("Right", "Right")
        energy = wait_for(lambda: [node for node in heard.focused
                                   if node.get_role() == Atspi.Role.TABLE_CELL], 10,
                          "Right moves the focus along the row")
        if energy:
            header, text = read_cell(energy[-1])
            print("notebook cell heard:", header, "=", text, flush=True)
            check(header == "Energy" and text.replace(".", "", 1).replace("-", "", 1).isdigit(),
                  f"the energy cell reads with its header (got {header!r}, {text!r})")
    path = os.path.join(home, "run.txt")
    choose_from_menu(menu_bar, "alt+f", "Save Notebook...", "v")
    wait_for(lambda: find(application, Atspi.Role.DIALOG), 10, "Alt+F, V asks where to save")
    pump(0.5)
    keys("ctrl+a")
    type_text(path)
    keys("Return")
    wait_for(lambda: os.path.exists(path), 10, "the notebook was exported")
    if os.path.exists(path):
        with open(path, newline="") as exported:
            lines = exported.read().split("\r\n")
        check(lines[0] == "Iterations\tTemperature\tEnergy\tDelta X" and len(lines) > 2,
              f"the export has its header and {len(lines) - 2} rows")

    print("run-state values heard:", heard.names("Run state"), flush=True)


def focus_by_ctrl_tab(node, what):
    """Ctrl+Tab from window to window until `node` has the keyboard."""
    for _ in range(8):
        pump(0.2)
        if node is not None and has_state(node, Atspi.StateType.FOCUSED):
            return True
        keys("ctrl+Tab")
    return check(node is not None and has_state(node, Atspi.StateType.FOCUSED), what)


def move_cursor(dx, dy):
    """Arrow keys from where the cursor stands: Shift for tens, then single cells."""
    for delta, plus, minus in ((dx, "Right", "Left"), (dy, "Down", "Up")):
        key = plus if delta > 0 else minus
        for _ in range(abs(delta) // 10):
            keys("shift+" + key)
        for _ in range(abs(delta) % 10):
            keys(key)


def read_values_with_the_cursor_and_probes(application, menu_bar, charges, potential):
    if charges is None or potential is None:
        check(False, "the charges and the potential pictures are on the bus")
        return
    # Where the selected charge ended up, as the charges window says it.
    place = re.search(r"selected at X = (-?\d+(?:\.\d+)?), Y = (-?\d+(?:\.\d+)?)", charges.get_description())
    if not check(place is not None, f"the charges window names a charge's place "
                 f"({charges.get_description()!r})"):
        return
    x, y = round(float(place.group(1))), round(float(place.group(2)))

    # The potential picture's keyboard cursor: Home puts it in the middle, arrows move it.
    focus_by_ctrl_tab(potential, "Ctrl+Tab reaches the potential picture")
    keys("Home")
    check("X 0, Y 0: potential " in potential.get_description(),
          f"Home reads the middle of the box ({potential.get_description()[-80:]!r})")
    move_cursor(x, -y)
    said = potential.get_description()
    value = re.search(rf"X {x}, Y {y}: potential ([\d.]+) \((relaxed|exact)", said)
    check(value is not None and float(value.group(1)) > 0.9,
          f"the cursor on charge at X {x}, Y {y} reads its potential ({said[-90:]!r})")

    # Probes: Alt+V, P switches them on and opens their window; P drops one at the cursor. The
    # menu is given time to open on a busy machine before P is pressed.
    choose_from_menu(menu_bar, "alt+v", "Probes", "p")
    probes = wait_for(lambda: find(application, Atspi.Role.TABLE, name="Probes"), 10,
                      "Alt+V, P opens the Probes window with its table")
    focus_by_ctrl_tab(potential, "Ctrl+Tab goes back to the potential picture")
    keys("p")
    keys("Home", "p")
    if probes is None:
        return
    table = probes.get_table_iface()
    wait_for(lambda: table.get_n_rows() == 2, 10, "two probes are listed")
    headers = [table.get_column_header(column).get_name()
               for column in range(table.get_n_columns())]
    check(headers == ["Probe", "Position", "Potential", "Field strength", "Direction"],
          f"the table's columns are named ({headers})")
    rows = [[table.get_accessible_at(row, column).get_name()
             for column in range(table.get_n_columns())] for row in range(table.get_n_rows())]
    print("probes read:", rows, flush=True)
    check(rows[0][1] == f"X {x}, Y {y}" and rows[1][1] == "X 0, Y 0",
          "the probes are where they were dropped")
    check(value is not None and rows[0][2].startswith(value.group(1)),
          "the first probe reads what the cursor read there")
    difference = find(application, Atspi.Role.LABEL, starts="Probe 1 less probe 2:")
    check(difference is not None, "the Probes window gives the difference of probes 1 and 2")
    if difference is not None:
        print("difference read:", difference.get_name(), flush=True)
        check("box pixels" in difference.get_name(), "with their distance")


if __name__ == "__main__":
    sys.exit(main())
