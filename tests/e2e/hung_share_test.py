"""A class folder on a share that hangs never holds up a pupil, nor the service's end. The share
stops answering for one computer (every file call on it waits in the kernel, as on a hard NFS
mount whose server is away) while the computer's results service is sending to it: the pupils'
entries are still written to the local file and answered, request after request. Then the
service is stopped as systemd stops it (SIGTERM; it has no other way of ending but a broken
socket) while a pupil's request is half-way: that request is still answered and written, and
the service is gone soon after, its sending thread still stuck. Once the share is back and the
service started again, the waiting entries arrive in the class copy, each exactly once and in
order."""
import os
import signal
import socket
import subprocess

import tapotop_e2e
from class_computer import Computer, class_share, poll
from hung_share import HungShare
import results_client

# Generous bounds for "answered at all", "ended at all" and "arrived at all": the service tries
# waiting entries again every 10 s.
ANSWERED_WITHIN = 20
ENDED_WITHIN = 20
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
    assert hung.call_waits(ANSWERED_WITHIN), "the service never tried the hung share"
    # The sending thread waits in that call; the pupils do not.
    write("Третий")
    entries = local_entries()
    assert all(entries.count(s + "\r\n") == 1 for s in written), "the local file misses one"
    copy = computer.class_files()[0].decode("cp1251")
    assert "Первый\r\n" in copy and not any(s + "\r\n" in copy for s in written[1:]), \
        "an entry reached the class copy past the hung share"

    # A pupil's trainer is half-way through its request when systemd stops the service (the
    # test's own account stands for the pupil's).
    request = results_client.request("Четвёртый")
    begun = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    begun.settimeout(ANSWERED_WITHIN)
    begun.connect(computer.socket)
    begun.sendall(request[:20])
    computer.process.send_signal(signal.SIGTERM)
    poll(lambda: "остановка" in open(computer.log.name).read() or
         computer.process.poll() is not None, "the service to hear the stop", ENDED_WITHIN)
    try:
        begun.sendall(request[20:])
        begun.shutdown(socket.SHUT_WR)
        answer = b""
        while chunk := begun.recv(4096):
            answer += chunk
    except OSError as error:
        answer = f"no answer: {error!r}".encode()
    begun.close()
    assert answer.decode() == "записано\n", \
        f"the request begun before the stop was cut off: {answer.decode()!r}"
    written.append("Четвёртый")
    try:
        computer.process.wait(ENDED_WITHIN)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"the service was still there {ENDED_WITHIN} s after SIGTERM, "
                             "waiting on the hung share") from None
    print(f"the service ended with status {computer.process.returncode}")
    entries = local_entries()
    assert all(entries.count(s + "\r\n") == 1 for s in written), "the local file misses one"

    hung.release()
    computer.start()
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
