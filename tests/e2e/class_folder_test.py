"""Three computers of a class writing into one class folder: three results services, each in a
UTS namespace of its own (its own host name) and a mount namespace of its own (its own local
results folder bound over the fixed path), take pupils' requests on their sockets as the
trainer sends them. The teacher's journal is open on the class folder and must show each new
entry, with its computer, within 5 s (read through AT-SPI).

Then the share goes away for two computers, in their own mount namespaces only: pc2 sees it
read-only, pc3 not at all (an empty file system over it, as when the share is not mounted).
Their entries are written locally and wait; once the share is back they arrive without another
pupil writing. At the end every class copy holds exactly its computer's local entries, each
once and in order, also after a computer's service was killed and started again."""
import os
import shutil
import time

import tapotop_e2e
from class_computer import Computer, class_share, poll

JOURNAL = os.environ["TAPOTOP_JOURNAL_BIN"]
HOSTS = ("pc1", "pc2", "pc3")
SHOWN_WITHIN = 5.0
# The service tries waiting entries again every 10 s.
RETRY_WITHIN = 10.0 + SHOWN_WITHIN + 5.0

root = os.path.join(tapotop_e2e.OUTPUT, "class_folder_files")
# A mistyped line is logged and stops nothing.
share, class_folder, config = class_share(
    root, "# the school's share\nclass_folder = {}\nclass_foldr = /elsewhere\n")


computers = {host: Computer(host, root, config, class_folder) for host in HOSTS}
uids = iter(range(61001, 61100))
written = {host: [] for host in HOSTS}


def write(host, number):
    surname = f"Ученик{host[-1]}-{number}"
    computers[host].write(surname, next(uids))
    written[host].append(surname)
    return surname


try:
    # The journal opens a class folder that holds at least one computer's results.
    write("pc1", 0)
    poll(lambda: computers["pc1"].class_files()[0], "pc1's first entry in the class folder", 10)
    with tapotop_e2e.Program("class_folder", binary=JOURNAL, args=["--class", class_folder],
                             app_name="tapotop-journal") as journal:

        def rows():
            return {(row[0], row[8]) for row in journal.cells("Таблица") or [] if len(row) > 8}

        def shown(surname, host, timeout=SHOWN_WITHIN):
            began = time.monotonic()
            poll(lambda: (surname, host) in rows(), f"{surname} of {host} in the journal",
                 timeout)
            return time.monotonic() - began

        # Every computer writes; the journal shows each entry with its computer, also from
        # computers whose folder it has not seen before.
        for host in HOSTS:
            surname = write(host, 1)
            print(f"{surname} of {host} shown after {shown(surname, host):.1f} s")
        journal.screenshot("three_computers")

        # The share goes away for pc2 (read-only) and pc3 (not there), in their namespaces only.
        computers["pc2"].in_namespace("mount", "--bind", "-o", "ro", share, share)
        computers["pc2"].in_namespace("mount", "-o", "remount,bind,ro", share)
        computers["pc3"].in_namespace("mount", "-t", "tmpfs", "-o", "size=64k", "none", share)
        before = {host: computers[host].class_files() for host in ("pc2", "pc3")}
        for number in (2, 3):
            for host in HOSTS:
                surname = write(host, number)
                if host == "pc1":
                    shown(surname, host)
        for host in ("pc2", "pc3"):
            assert computers[host].class_files() == before[host], f"{host} wrote while away"
            assert not os.path.exists(os.path.join(share, "class", "class")), "a stray folder"
        time.sleep(2)
        assert not {("Ученик2-2", "pc2"), ("Ученик3-3", "pc3")} & rows(), "shown while away"

        # The share comes back; nobody writes again, and the waiting entries arrive.
        computers["pc2"].in_namespace("umount", share)
        computers["pc3"].in_namespace("umount", share)
        began = time.monotonic()
        for host in ("pc2", "pc3"):
            for surname in written[host][1:]:
                shown(surname, host, timeout=RETRY_WITHIN - (time.monotonic() - began))
        print(f"waiting entries shown {time.monotonic() - began:.1f} s after the share came back")

        # A service killed and started again sends nothing twice, and goes on.
        computers["pc2"].kill()
        computers["pc2"].start()
        shown(write("pc2", 4), "pc2")
        journal.screenshot("after_the_share_came_back")

        with open(os.path.join(root, "pc1.log")) as f:
            assert "строка 3: неизвестный параметр «class_foldr»" in f.read(), "not logged"
        for host in HOSTS:
            local, copy = computers[host].local_files(), computers[host].class_files()
            # Both began empty, so the class copy is the local file byte for byte, and its
            # companion lines point at the same offsets.
            assert copy == local, f"{host}: class copy differs from the local file"
            entries = local[0].decode("cp1251")
            positions = [entries.find(s + "\r\n") for s in written[host]]
            assert all(p >= 0 for p in positions) and positions == sorted(positions), \
                f"{host}: {written[host]} not each once in order"
            assert all(entries.count(s + "\r\n") == 1 for s in written[host]), \
                f"{host}: an entry twice"
            assert local[1].count(b"\n") == len(written[host]), f"{host}: companion lines"
finally:
    for computer in computers.values():
        computer.stop()
