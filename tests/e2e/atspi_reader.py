"""Reads the trainer's controls through AT-SPI, as a screen reader does, for tapotop_e2e.

Runs as a child of the harness on the test's own session bus, so that every Program gets a
fresh AT-SPI connection. One JSON request a line on stdin, one JSON answer a line on stdout:
  {"op": "present"}              -> true while the application is on the accessibility bus
  {"op": "read", "name": N}      -> the text of a text box or the accessible name, or null
  {"op": "extents", "name": N}   -> [x, y, width, height] in screen pixels, or null
  {"op": "having", "name": S}    -> the names of the controls in the state S ("selected" …)
  {"op": "showing", "name": N}   -> whether the control is on show (not hidden)
  {"op": "cells", "name": N}     -> the rows of a table, each a list of cell texts, or null;
                                    "first": K reads only its first K rows
  {"op": "row_count", "name": N} -> the number of rows of a table, or null
  {"op": "front"}                -> the name of the screen in front ("Титул", "Рез", "Рус2" …)
  {"op": "menus"}                -> the names of the menus and menu entries on show
The program is found on the bus by its application name: the first argument, "tapotop" if none.
A control is found by its accessible description, which is the control's name; where screens
share a name, the one on the frontmost screen. "Справка/Label1" looks only inside the screen
"Справка" (screens carry their names too).
"""
import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


APPLICATION = sys.argv[1] if len(sys.argv) > 1 else "tapotop"


def application():
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        candidate = desktop.get_child_at_index(index)
        if candidate is not None and candidate.get_name() == APPLICATION:
            return candidate
    return None


def children_to_search(node):
    """A node's children, but none of a table's: its cells are no controls, and a journal of a
    school's year has a million of them."""
    if node.get_role() in (Atspi.Role.TABLE, Atspi.Role.TREE_TABLE):
        return []
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def find(node, description):
    try:
        if node.get_description() == description:
            return node
        children = children_to_search(node)
    except gi.repository.GLib.Error:  # a control that went away while being read
        return None
    # Every screen has its own Label1 or Command1. A screen brought to the front becomes its
    # window's last child, so searching from the last child finds the control the pupil sees.
    for child in reversed(children):
        found = find(child, description) if child is not None else None
        if found is not None:
            return found
    return None


def control(name):
    app = application()
    if app is None:
        return None
    app.clear_cache()  # read what is on screen now, not what was cached earlier
    node = app
    for part in name.split("/"):
        node = find(node, part)
        if node is None:
            return None
    return node


def read(name):
    node = control(name)
    if node is None:
        return None
    text = node.get_text_iface()
    if text is not None:
        return text.get_text(0, text.get_character_count())
    return node.get_name()


def extents(name):
    node = control(name)
    component = node.get_component_iface() if node is not None else None
    if component is None:
        return None
    box = component.get_extents(Atspi.CoordType.SCREEN)
    return [box.x, box.y, box.width, box.height]


def having(state_name):
    state = getattr(Atspi.StateType, state_name.upper())
    app = application()
    if app is None:
        return []
    app.clear_cache()
    found = []

    def walk(node):
        try:
            if node.get_state_set().contains(state) and node.get_description():
                found.append(node.get_description())
            children = children_to_search(node)
        except gi.repository.GLib.Error:
            return
        for child in children:
            if child is not None:
                walk(child)

    walk(app)
    return found


def showing(name):
    node = control(name)
    try:
        return node is not None and node.get_state_set().contains(Atspi.StateType.SHOWING)
    except gi.repository.GLib.Error:
        return False


def cells(name, first=None):
    node = control(name)
    table = node.get_table_iface() if node is not None else None
    if table is None:
        return None
    rows = []
    count = table.get_n_rows()
    for row in range(count if first is None else min(first, count)):
        cells_of_row = []
        for column in range(table.get_n_columns()):
            cell = table.get_accessible_at(row, column)
            cells_of_row.append(cell.get_name() if cell is not None else None)
        rows.append(cells_of_row)
    return rows


SCREENS = {"Титул", "Справка", "Рез", "Рус1", "Рус2", "Рус4", "Рус5", "Анг1", "Анг2", "Анг4"}
MENU_ROLES = {Atspi.Role.MENU, Atspi.Role.POPUP_MENU, Atspi.Role.MENU_ITEM}


def children_of(node):
    try:
        return [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except gi.repository.GLib.Error:
        return []


def front():
    """The screen brought to the front last: it is the last screen among its window's children."""
    app = application()
    if app is None:
        return None
    app.clear_cache()
    for window in children_of(app):
        names = [child.get_description() for child in children_of(window) if child is not None]
        screens = [name for name in names if name in SCREENS]
        if screens:
            return screens[-1]
    return None


def menus():
    app = application()
    if app is None:
        return []
    app.clear_cache()
    found = []

    def walk(node):
        try:
            if (node.get_role() in MENU_ROLES
                    and node.get_state_set().contains(Atspi.StateType.SHOWING)):
                found.append(f"{node.get_role_name()}: {node.get_name()}")
            children = children_to_search(node)
        except gi.repository.GLib.Error:
            return
        for child in children:
            if child is not None:
                walk(child)

    walk(app)
    return found


def answer(request):
    op = request["op"]
    if op == "present":
        return application() is not None
    if op == "read":
        return read(request["name"])
    if op == "extents":
        return extents(request["name"])
    if op == "having":
        return having(request["name"])
    if op == "showing":
        return showing(request["name"])
    if op == "cells":
        return cells(request["name"], request.get("first"))
    if op == "row_count":
        node = control(request["name"])
        table = node.get_table_iface() if node is not None else None
        return table.get_n_rows() if table is not None else None
    if op == "front":
        return front()
    if op == "menus":
        return menus()
    raise ValueError(f"unknown request {op}")


for line in sys.stdin:
    try:
        reply = {"ok": answer(json.loads(line))}
    except Exception as error:  # report to the harness, keep serving
        reply = {"error": f"{type(error).__name__}: {error}"}
    sys.stdout.write(json.dumps(reply, ensure_ascii=False) + "\n")
    sys.stdout.flush()
