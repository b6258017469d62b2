"""A class folder on a share that hangs never holds up a pupil. The share stops answering for one
computer (every file call on it waits in the kernel, as on a hard NFS mount whose server is away)
while the computer's results service is sending to it: the pupils' entries are still written to
the local file and answered, request after request. Once the share is taken away and the class
folder under it is there again, the waiting entries arrive in the class copy, each exactly once
and in order."""
import os
import shutil

import tapotop_e2e
from class_computer import Computer, class_share, poll
from hung_share import HungShare

# Generous bounds for "answered at all" and "arrived at all": the service tries waiting entries
# again every 10 s.
ANSWERED_WITHIN = 20
ARRIVED_WITHIN = 10 + 20

root = os.path.join(tapotop_e2e.OUTPUT, "hung_share_files")
share, class_folder, config = class_share(root)

computer = Computer("pc1", root, config, class_folder)
hung = None
written = []
uids = iter(range(62001, 62100))


def write(surname):
    computer.write(surname, next(uids), wait=ANSWERED_WITHIN)
    written.append(surname)


def local_entries():
    return computer.local_files()[0].decode("cp1251")


try:
    write("Первый")
    poll(lambda: computer.class_files()[0], "the first entry in the class copy", ARRIVED_WITHIN)

    hung = HungShare(computer, share)
    write("Второй")
    call = hung.next_call(ANSWERED_WITHIN)
    assert call is not None, "the service never tried the hung share"
    print(f"the service's call on the share waits: {call}")
    # The sending thread waits in that call; the pupils do not.
    write("Третий")
    write("Четвёртый")
    entries = local_entries()
    assert all(entries.count(s + "\r\n") == 1 for s in written), "the local file misses one"
    copy = computer.class_files()[0].decode("cp1251")
    assert "Первый\r\n" in copy and not any(s + "\r\n" in copy for s in written[1:]), \
        "an entry reached the class copy past the hung share"

    hung.release()
    poll(lambda: computer.class_files() == computer.local_files(),
         "the waiting entries in the class copy", ARRIVED_WITHIN)
    # Both began empty, so the class copy is the local file byte for byte.
    entries = computer.class_files()[0].decode("cp1251")
    positions = [entries.find(s + "\r\n") for s in written]
    assert all(p >= 0 for p in positions) and positions == sorted(positions), \
        f"{written} not in order"
    assert all(entries.count(s + "\r\n") == 1 for s in written), "an entry twice"
    assert computer.class_files()[1].count(b"\n") == len(written), "companion lines"
finally:
    if hung is not None:
        hung.release()
    computer.stop()
