"""The installed journal as a teacher starts it from the menu, with nothing named, under the
teacher's own account: it opens the class folder of /etc/tapotop/tapotop.conf and shows each
entry with its computer (read through AT-SPI); a class added on the tab "Классы" is saved in
the class folder's class list.

Arguments: the class folder, the computer's name, a class to add, then the surnames of the
computer's entries."""
import os
import sys

import tapotop_e2e

class_folder, host, new_class, *surnames = sys.argv[1:]
JOURNAL = os.environ.get("TAPOTOP_JOURNAL_BIN", "/usr/bin/tapotop-journal")
class_list = os.path.join(class_folder, "Классы.txt")
X_KEY_S = 39  # "ы" in the Russian group: the mnemonic of the tab "Класс&ы"
X_KEY_RETURN = 36


def saved_list():
    try:
        with open(class_list, encoding="utf-8") as f:
            return f.read()
    except FileNotFoundError:
        return ""


with tapotop_e2e.Program("installed_journal", binary=JOURNAL,
                         app_name="tapotop-journal") as journal:

    def shown():
        rows = {(row[0], row[8]) for row in journal.cells("Таблица") or [] if len(row) > 8}
        return all((surname, host) in rows for surname in surnames)

    journal.wait_until(shown, f"{surnames} of {host} in the table")
    journal.screenshot("class_folder")

    journal.set_group("ru")
    journal.press(f"{X_KEY_S}+alt")
    journal.wait_until(lambda: journal.showing("ДобавитьКласс"), "the tab of the class list")
    journal.click_control("ДобавитьКласс")
    journal.wait_until(journal.covering, "the dialog asking for the class's name")
    journal.type_keys(new_class, layout="ru")
    journal.press(X_KEY_RETURN)
    try:
        journal.wait_until(lambda: f"[{new_class}]" in saved_list(),
                           f"the class {new_class} in {class_list}")
    finally:
        journal.screenshot("class_list")
