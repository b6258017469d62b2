"""A class folder on a share that hangs never holds up a pupil, nor the service's end. The share
stops answering for one computer (every file call on it waits in the kernel, as on a hard NFS
mount whose server is away) while the computer's results service is sending to it: the pupils'
entries are still written to the local file and answered, request after request. Then the
service is made to end in each way it has (it has no idle end): stopped as systemd stops it
(SIGTERM), and with its listening socket shut down under it; each time while a pupil's request
is half-way. That request is still answered and written, and the service is gone soon after,
its sending thread still stuck. Once the share is back and the service started again, the
waiting entries arrive in the class copy, each exactly once and in order."""
import ctypes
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
surnames = iter(["Второй", "Третий", "Четвёртый", "Пятый", "Шестой", "Седьмой"])


def write(surname):
    computer.write(surname, next(uids), wait=ANSWERED_WITHIN)
    written.append(surname)


def local_entries():
    return computer.local_files()[0].decode("cp1251")


def service_log():
    with open(computer.log.name) as log:
        return log.read()


def connect_as(uid):
    """A connection to the service, made as the account `uid` (the kernel tells the service
    who connected)."""
    connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    connection.settimeout(ANSWERED_WITHIN)
    os.setegid(uid)
    os.seteuid(uid)
    try:
        connection.connect(computer.socket)
    finally:
        os.seteuid(0)
        os.setegid(0)
    return connection


def shut_listening_socket():
    """Shuts the service's listening socket down through a copy of its descriptor, taken with
    pidfd_getfd(2): the socket fails under the service."""
    with open("/proc/net/unix") as table:
        inode = next(line.split()[6] for line in table
                     if line.split()[7:] == [computer.socket] and line.split()[5] == "01")
    pid = computer.process.pid
    number = next(int(fd) for fd in os.listdir(f"/proc/{pid}/fd")
                  if os.readlink(f"/proc/{pid}/fd/{fd}") == f"socket:[{inode}]")
    pidfd = os.pidfd_open(pid)
    libc = ctypes.CDLL(None, use_errno=True)
    pidfd_getfd = 438  # the same number on every architecture
    fd = libc.syscall(pidfd_getfd, pidfd, number, 0)
    os.close(pidfd)
    assert fd >= 0, f"pidfd_getfd: {os.strerror(ctypes.get_errno())}"
    with socket.socket(fileno=fd) as listening:
        listening.shutdown(socket.SHUT_RDWR)


ENDS = (("SIGTERM, as systemd stops it", lambda: computer.process.send_signal(signal.SIGTERM)),
        ("its listening socket shut down", shut_listening_socket))

try:
    write("Первый")
    poll(lambda: computer.class_files()[0], "the first entry in the class copy", ARRIVED_WITHIN)

    for how, end in ENDS:
        print(f"-- ended by {how}")
        hung = HungShare(computer, share)
        write(next(surnames))
        assert hung.call_waits(ANSWERED_WITHIN), "the service never tried the hung share"
        # A pupil's trainer has begun its request; the sending thread waits in its call, and
        # another pupil is answered.
        half_way = next(surnames)
        request = results_client.request(half_way)
        begun = connect_as(next(uids))
        begun.sendall(request[:20])
        write(next(surnames))
        entries = local_entries()
        assert all(entries.count(s + "\r\n") == 1 for s in written), "the local file misses one"
        copy = computer.class_files()[0].decode("cp1251")
        assert "Первый\r\n" in copy and not any(s + "\r\n" in copy for s in written[-2:]), \
            "an entry reached the class copy past the hung share"

        stops_heard = service_log().count("остановка")
        end()
        poll(lambda: service_log().count("остановка") > stops_heard or
             computer.process.poll() is not None, "the service to hear its end", ENDED_WITHIN)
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
            f"{how}: the request begun before was cut off: {answer.decode()!r}"
        written.append(half_way)
        try:
            computer.process.wait(ENDED_WITHIN)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the service was still there {ENDED_WITHIN} s after {how}, "
                                 "waiting on the hung share") from None
        print(f"the service ended with status {computer.process.returncode}")
        entries = local_entries()
        assert all(entries.count(s + "\r\n") == 1 for s in written), "the local file misses one"

        hung.release()
        hung = None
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
