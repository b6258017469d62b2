"""The teacher's journal open on a class folder whose share stops answering (every file call on it
waits in the kernel, as on a hard NFS mount whose server is away): the window still answers the
teacher. A filter can be changed, the rows read before stay, and the message line says the class
folder does not answer. When the share answers again the window says so no more and shows new
entries by itself. Closing the window while a look at the share is stuck ends the program.

The journal runs in a mount namespace of its own, where the share that never answers is mounted
over the class folder; the class computer's results service goes on writing into the real one."""
import os

import tapotop_e2e
from class_computer import Computer, class_share, poll
from hung_share import HungShare

JOURNAL = os.environ["TAPOTOP_JOURNAL_BIN"]
# Generous bounds for "said at all", "shown at all" and "ended at all", not speed figures.
SAID_WITHIN = 20
SHOWN_WITHIN = 20
ENDED_WITHIN = 20
NOT_ANSWERING = "Папка класса не отвечает"
DOWN, RETURN = 116, 36

root = os.path.join(tapotop_e2e.OUTPUT, "journal_hung_share_files")
share, class_folder, config = class_share(root)
computer = Computer("pc1", root, config, class_folder)
uids = iter(range(63001, 63100))


class JournalNamespace:
    """The journal's own mount namespace, where HungShare mounts the share that hangs."""

    def __init__(self, journal):
        self.process = journal._app

    def in_namespace(self, *command, **options):
        Computer.in_namespace(self, *command, **options)


hungs = []


def hang():
    """The share stops answering (a share that never answers is mounted over the class folder);
    the window says so in words and keeps its rows."""
    hungs.append(HungShare(namespace, class_folder))
    assert hungs[-1].call_waits(SAID_WITHIN), "the journal never looked at the hung share"
    journal.wait_until(lambda: NOT_ANSWERING in message(),
                       "the message that the class folder does not answer", SAID_WITHIN)
    assert class_folder in message(), message()
    assert "Первый" in pupils(), "the rows read before are gone"


try:
    computer.write("Первый", next(uids))
    poll(lambda: computer.class_files()[0], "the first entry in the class folder", SHOWN_WITHIN)
    with tapotop_e2e.Program(
            "journal_hung_share", binary="unshare",
            args=["--mount", "--propagation", "private", JOURNAL, "--class", class_folder],
            app_name="tapotop-journal") as journal:

        def pupils():
            return {row[0] for row in journal.cells("Таблица") or [] if row}

        def message():
            return journal.read("Сообщение") or ""

        journal.wait_until(lambda: "Первый" in pupils(), "the first entry in the journal")
        namespace = JournalNamespace(journal)

        print("-- the share hangs")
        hang()
        # The teacher changes a filter: the window answers and filters the rows it has.
        journal.click_control("Компьютер")
        journal.press(DOWN, RETURN)
        journal.wait_for("Компьютер", "pc1")
        assert "Первый" in pupils(), "the rows of pc1 are gone"
        journal.screenshot("share_hung")

        print("-- the share answers again")
        # Unmounted: the calls waiting on it fail. The window says so no more, and a new entry
        # shows by itself.
        hungs.pop().release()
        journal.wait_until(lambda: NOT_ANSWERING not in message(),
                           "the message to go once the share answers", SAID_WITHIN)
        computer.write("Второй", next(uids))
        journal.wait_until(lambda: {"Первый", "Второй"} <= pupils(),
                           "the new entry after the share came back", SHOWN_WITHIN)

        print("-- the share hangs during a reading")
        hang()
        # Another share that never answers over the folder holding it (a mount over the one
        # that hangs would wait too), then the first one's server gone for good: the look that
        # waited fails, the class folder is read again, and the reading waits.
        hungs.append(HungShare(namespace, share))
        hungs[0].abort()
        assert hungs[-1].call_waits(SAID_WITHIN), "the journal never read the folder again"
        journal.wait_until(lambda: NOT_ANSWERING in message(),
                           "the message that the class folder does not answer", SAID_WITHIN)
        assert {"Первый", "Второй"} <= pupils(), "the rows read before are gone"

        # Closed while a reading and a look are stuck in the kernel: the program still ends.
        journal.close_window()
        status = journal.wait_for_end(ENDED_WITHIN)
        assert status == 0, f"the journal ended with status {status}"
finally:
    for share_that_hangs in reversed(hungs):
        share_that_hangs.release()
    computer.stop()
