"""The table of physical keys that the program's key tests read (tests/data/keyboard.md) against
the live X server with the layouts us,ru: for every key in it, the character each layout types
plain and with Shift must be what the server's own key map gives. The server is the oracle; the
table in the repository is only its copy."""
import ctypes
import os
import re

import tapotop_e2e

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "keyboard.md")
KEY_A = 38  # the key of "a" and "ф" tells the groups apart
# With Num Lock off, Shift on these keypad keys is the server's passing Num Lock (their digit
# or decimal sign); the table lists the keypad as the program takes it, Num Lock off, no Shift.
KEYPAD_SHIFTED = {87: ("1", "1"), 90: ("0", "0"), 91: (".", ",")}
XKB = ctypes.CDLL("libxkbcommon.so.0")
XKB.xkb_keysym_to_utf32.argtypes = [ctypes.c_uint32]
XKB.xkb_keysym_to_utf32.restype = ctypes.c_uint32


def cell_character(cell):
    """A character cell of the table: the character, or None for "—"."""
    cell = cell.strip()
    for fence in ("```", "`"):
        if len(cell) >= 2 * len(fence) and cell.startswith(fence) and cell.endswith(fence):
            cell = cell[len(fence):-len(fence)].strip()
            break
    cell = cell.replace("\\|", "|")
    if cell == "—":
        return None
    if cell == "space":
        return " "
    if re.fullmatch(r"U\+[0-9a-f]{4}", cell):
        return chr(int(cell[2:], 16))
    assert len(cell) == 1, f"not a character cell: {cell!r}"
    return cell


def table_rows():
    """(X key code, {column: character}) for every row of the table of characters."""
    with open(TABLE, encoding="utf-8") as f:
        lines = f.read().splitlines()
    start = next(i for i, line in enumerate(lines) if line.startswith("| X keycode | keysym"))
    rows = []
    for line in lines[start + 2:]:
        if not line.startswith("|"):
            break
        cells = re.split(r"(?<!\\)\|", line)[1:-1]
        code = int(cells[0])
        rows.append((code, {"us": cell_character(cells[3]), "us+Shift": cell_character(cells[4]),
                            "ru": cell_character(cells[5]), "ru+Shift": cell_character(cells[6])}))
    return rows


def server_characters(app):
    """{key code: {column: character}} from the server's key map."""
    keysyms = {}
    for line in app._xtool("keysyms").splitlines():
        code, *syms = line.split()
        syms = [int(sym, 16) for sym in syms]
        # XKB's own rules for a key with fewer groups or levels: a key of one group types the
        # same in every group, and a key of one level the same with Shift.
        if syms[2] == syms[3] == 0:
            syms[2:4] = syms[0:2]
        for plain in (0, 2):
            if syms[plain + 1] == 0:
                syms[plain + 1] = syms[plain]
        keysyms[int(code)] = syms
    a_key = keysyms[KEY_A]
    us = 0 if a_key[0] == ord("a") else 1
    assert a_key[2 * (1 - us)] == 0x6c6, "no group with Cyrillic_ef on the key of a"  # ф

    def char(sym):
        code_point = XKB.xkb_keysym_to_utf32(sym)
        return chr(code_point) if code_point else None

    return {code: {"us": char(syms[2 * us]), "us+Shift": char(syms[2 * us + 1]),
                   "ru": char(syms[2 * (1 - us)]), "ru+Shift": char(syms[2 * (1 - us) + 1])}
            for code, syms in keysyms.items()}


with tapotop_e2e.Program("keyboard_table") as app:
    rows = table_rows()
    assert len(rows) > 50, f"only {len(rows)} rows read from {TABLE}"
    server = server_characters(app)
    for code, (us, ru) in KEYPAD_SHIFTED.items():
        assert (server[code]["us+Shift"], server[code]["ru+Shift"]) == (us, ru), server[code]
    wrong = [f"key {code} {column}: table {want!r}, server {server[code][column]!r}"
             for code, columns in rows for column, want in columns.items()
             if server[code][column] != want
             and not (code in KEYPAD_SHIFTED and column.endswith("+Shift"))]
    assert not wrong, "\n".join(wrong)
