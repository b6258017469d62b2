"""The teacher's journal at the class's smallest screen (1024×768 under IceWM, with its taskbar)
used from the keyboard: a class folder of three computers and one damaged computer file (saved
as UTF-8 by another editor), so the strip of unread lines is on show too. The keyboard layout is
the Russian one, as after typing a surname: Alt with a letter reaches its control, and Ctrl+P
still prints.

The print dialog's title bar is cut by the window manager at this width, so the page count is
told also in the window's status line while the dialog is open; the teacher who cancels gets
the line back as it was, and one who prints gets the pages on the printer (a private CUPS with
a PDF printer)."""
import os
import re
import subprocess

import cups_server
import tapotop_e2e

JOURNAL = os.environ["TAPOTOP_JOURNAL_BIN"]
COMPUTERS = ("комп01", "комп02", "комп03")
ENTRIES_EACH = 120
PUPILS = ("Петрова", "Сидоров", "Кузнецова", "Смирнов", "Попова", "Лебедев")


def entry(day, minute, surname, speed):
    return (f"\r\n{day:02d}.03.2024 9:{minute:02d}:00{surname}\r\n"
            f" Ру2: зн {speed * 5} ош {speed % 7} вр 300 сек, скор {speed} зн / мин;\r\n")


root = os.path.join(tapotop_e2e.OUTPUT, "journal_desk_files")
class_folder = os.path.join(root, "класс")
os.makedirs(class_folder, exist_ok=True)
for number, computer in enumerate(COMPUTERS):
    os.makedirs(os.path.join(class_folder, computer), exist_ok=True)
    text = "".join(entry(1 + i // 6, i % 60, PUPILS[(i + number) % len(PUPILS)], 20 + i % 90)
                   for i in range(ENTRIES_EACH))
    with open(os.path.join(class_folder, computer, "Трен.txt"), "wb") as f:
        f.write(text.encode("cp1251"))
os.makedirs(os.path.join(class_folder, "комп04"), exist_ok=True)
with open(os.path.join(class_folder, "комп04", "Трен.txt"), "wb") as f:
    f.write(entry(5, 0, "Морозова", 40).encode("utf-8"))
SUMMARY = f"Файлов: 4, записей: {len(COMPUTERS) * ENTRIES_EACH}, не прочитано строк: 3"


def window_name(journal, window):
    return subprocess.run(["xprop", "-id", window, "_NET_WM_NAME"], env=journal.env,
                          capture_output=True, text=True, check=True).stdout


with cups_server.PrivateCups(os.path.join(root, "cups")) as cups:
    os.environ["CUPS_SERVER"] = cups.socket  # the journal's default printer is the test's
    with tapotop_e2e.Program("journal_desk", binary=JOURNAL, args=["--class", class_folder],
                             app_name="tapotop-journal", window_manager="icewm") as journal:
        journal.wait_for("Итоги", SUMMARY)
        assert journal.showing("НеПрочитано"), "the unread strip is on show"
        journal.set_group("ru")
        # Alt with the key of "д" and of "с": a period of days from a date typed in; the key
        # of "с" is also the Latin C's, which no other caption takes.
        journal.press("46+alt")
        assert journal.having("focused") == ["Дни"], journal.having("focused")
        journal.type_keys("П", layout="ru")
        journal.wait_for("Дни", "Период")
        journal.press("54+alt")
        assert journal.having("focused") == ["С"], journal.having("focused")
        journal.type_keys("01032024", layout="ru")
        journal.wait_for("С", "01.03.2024")
        journal.press(23)  # Tab from the year: to the last day of the period
        assert journal.having("focused") == ["По"], journal.having("focused")
        journal.type_keys("10032024", layout="ru")
        journal.wait_for("По", "10.03.2024")
        journal.press(23)
        journal.wait_until(lambda: journal.row_count("Таблица") == len(COMPUTERS) * 60,
                           "the rows of 1–10 March")
        journal.press("46+alt")
        journal.type_keys("В", layout="ru")  # "Все дни" again
        journal.wait_until(lambda: journal.row_count("Таблица") == len(COMPUTERS) * ENTRIES_EACH,
                           "every row again")
        journal.press("26+alt")  # Alt+У: the pupil list
        focused = journal.having("focused")
        assert focused == ["Ученик"], focused

        def print_dialog():
            return journal.wait_until(lambda: journal.menus(), "the print dialog")[0]

        def no_dialog():
            journal.wait_until(lambda: not journal.menus(), "the print dialog closed")

        journal.press("33+ctrl")  # Ctrl+P, the key of "з" in the Russian layout
        dialog = print_dialog()
        status = journal.wait_until(
            lambda: (lambda s: s if s and s.startswith("К печати") else None)(
                journal.read("Итоги")), "the page count in the status line")
        pages = re.fullmatch(r"К печати: строк (\d+), страниц (\d+)\. Выберите принтер и "
                             r"страницы в окне печати\.", status)
        assert pages and int(pages[1]) == len(COMPUTERS) * ENTRIES_EACH, status
        pages = int(pages[2])
        assert pages > 1, status
        title = window_name(journal, dialog[0])
        assert f"Страниц: {pages}, строк: " in title, title
        journal.screenshot("print_dialog")
        journal.press(9)  # Escape: nothing printed, the status line as it was
        no_dialog()
        journal.wait_for("Итоги", SUMMARY)
        assert journal.having("focused") == focused, journal.having("focused")
        assert cups.spooled_documents() == [], "nothing was printed"

        journal.press("33+ctrl")
        print_dialog()
        journal.press(36)  # Return: "Печать" on the default printer
        no_dialog()
        journal.wait_for("Итоги", f"Таблица отправлена на принтер «tapotop-pdf» (страниц: "
                                  f"{pages})", timeout=60)
        sheet = cups.wait_for_spooled_document()
        info = subprocess.run(["pdfinfo", sheet], capture_output=True, text=True,
                              check=True).stdout
        assert re.search(rf"^Pages:\s+{pages}$", info, re.M), info
        journal.screenshot("printed")
