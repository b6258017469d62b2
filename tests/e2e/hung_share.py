"""A share whose server has stopped answering, as a hard-mounted NFS share is while its server is
away: a FUSE file system that answers no call. The calling thread waits in the kernel until the
share is taken away; as on NFS, only a fatal signal (the end of its process) ends the wait. The
calls are left unread for that: a FUSE call once read by its file system waits even through
SIGKILL, which no NFS call does."""
import ctypes
import os
import select
import struct
import sys

_FUSE_INIT = 26
# struct fuse_in_header: len, opcode, unique, nodeid, uid, gid, pid, two 16-bit fields.
_IN_HEADER = struct.Struct("<IIQQIIIHH")
# struct fuse_out_header: len, error, unique.
_OUT_HEADER = struct.Struct("<IiQ")
# struct fuse_init_out of protocol 7.31: major, minor, max_readahead, flags, max_background,
# congestion_threshold, max_write, time_gran, max_pages, map_alignment, flags2, unused[7].
_INIT_OUT = struct.Struct("<IIIIHHIIHHI28x")

_MOUNT = """
import ctypes, sys
libc = ctypes.CDLL(None, use_errno=True)
options = ("fd=%s,rootmode=40000,user_id=0,group_id=0" % sys.argv[2]).encode()
if libc.mount(b"tapotop-hung-share", sys.argv[1].encode(), b"fuse", 0, options) != 0:
    error = ctypes.get_errno()
    raise OSError(error, "mount fuse: " + __import__("os").strerror(error))
"""


class HungShare:
    """Mounted over `path` in the mount namespace of `computer`'s service only."""

    def __init__(self, computer, path):
        self.computer = computer
        self.path = path
        self.fd = os.open("/dev/fuse", os.O_RDWR)
        computer.in_namespace(sys.executable, "-c", _MOUNT, path, str(self.fd),
                              pass_fds=(self.fd,))
        self.mounted = True
        # The kernel's first request; answered, so that each call then waits as a request of
        # its own, where the test can see it.
        opcode, unique, _ = self._read(20)
        assert opcode == _FUSE_INIT, f"the share's first request is {opcode}, not INIT"
        reply = _INIT_OUT.pack(7, 31, 0, 0, 1, 1, 4096, 0, 0, 0, 0)
        os.write(self.fd, _OUT_HEADER.pack(_OUT_HEADER.size + len(reply), 0, unique) + reply)

    def _read(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return None
        request = os.read(self.fd, 1 << 20)
        length, opcode, unique = _IN_HEADER.unpack_from(request)[:3]
        return opcode, unique, request[_IN_HEADER.size:length]

    def call_waits(self, timeout):
        """Whether a call on the share waits for its answer within `timeout` seconds (it stays
        unread, and unanswered)."""
        ready, _, _ = select.select([self.fd], [], [], timeout)
        return bool(ready)

    def abort(self):
        """The share's server is gone for good: every call that waits on it fails, and so does
        every later one, while it stays mounted (a share mounted over it since is seen)."""
        os.close(self.fd)
        self.fd = -1

    def release(self):
        """The share is taken away: unmounted where it was, and every call that waits on it
        fails (the connection is aborted), as a hard NFS mount does when it is unmounted by
        force. The folder under it is seen again."""
        # Once the service has ended, the mount has gone with its mount namespace.
        if self.mounted and self.computer.process.poll() is None:
            self.computer.in_namespace("umount", "-l", self.path)
        self.mounted = False
        if self.fd >= 0:
            os.close(self.fd)
            self.fd = -1
