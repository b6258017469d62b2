"""A class computer for the tests of the class folder: its results service in a UTS namespace
of its own (its own host name) and a mount namespace of its own (its own local results folder
bound over the fixed path the service is built with), taking pupils' requests on its socket as
the trainer sends them."""
import os
import shutil
import signal
import subprocess
import time

import results_client

SERVICE = os.environ["TAPOTOP_SERVICE_BIN"]
LOCAL_RESULTS = os.environ["TAPOTOP_SERVICE_RESULTS"]


def class_share(root, settings="class_folder = {}\n"):
    """A fresh `root` holding a share with a class folder in it, and a settings file written from
    `settings` with the class folder in place of {}: (share, class folder, settings file)."""
    shutil.rmtree(root, ignore_errors=True)
    share = os.path.join(root, "share")
    class_folder = os.path.join(share, "class")
    os.makedirs(class_folder)
    config = os.path.join(root, "tapotop.conf")
    with open(config, "w") as f:
        f.write(settings.format(class_folder))
    return share, class_folder, config


def poll(condition, what, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError(f"timed out after {timeout} s waiting for {what}")


def read_pair(folder):
    """The results file of a folder and its companion, empty where missing."""
    def read(name):
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            return b""
        with open(path, "rb") as f:
            return f.read()
    return read("Трен.txt"), read("Трен.txt.кто")


class Computer:
    """One class computer; `root` holds its local folder, socket and log, `config` names the
    class folder."""

    def __init__(self, host, root, config, class_folder):
        self.host = host
        self.root = root
        self.config = config
        self.class_folder = class_folder
        self.local = os.path.join(root, host)
        os.makedirs(self.local)
        os.chmod(self.local, 0o2750)
        os.makedirs(os.path.dirname(LOCAL_RESULTS), exist_ok=True)
        self.socket = os.path.join(root, host + ".socket")
        self.log = open(os.path.join(root, host + ".log"), "a")
        self.process = None
        self.start()

    def start(self):
        if os.path.exists(self.socket):
            os.remove(self.socket)
        script = ('hostname "$1" && mount --bind "$2" "$3" && '
                  'exec "$4" --listen "$5" --config "$6"')
        self.process = subprocess.Popen(
            ["unshare", "--uts", "--mount", "--propagation", "private", "sh", "-c", script, "sh",
             self.host, self.local, os.path.dirname(LOCAL_RESULTS), SERVICE, self.socket,
             self.config],
            stdout=self.log, stderr=self.log)
        poll(lambda: os.path.exists(self.socket), f"the socket of {self.host}", 20)

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()

    def in_namespace(self, *command, **options):
        subprocess.run(["nsenter", "-t", str(self.process.pid), "-m", *command], check=True,
                       **options)

    def write(self, surname, uid, wait=20):
        """A pupil's trainer on this computer hands in a run (each pupil has an account of his
        own: the service takes one entry per account every 10 s). The answer must come within
        `wait` seconds."""
        reader, writer = os.pipe()
        pid = os.fork()
        if pid == 0:
            os.close(reader)
            try:
                os.setgroups([])
                os.setgid(uid)
                os.setuid(uid)
                answer = results_client.exchange(self.socket, results_client.request(surname),
                                                 wait)
            except OSError as error:  # a timeout among them
                answer = f"no answer: {error!r}"
            os.write(writer, answer.encode())
            os._exit(0)
        os.close(writer)
        answer = b""
        while chunk := os.read(reader, 4096):
            answer += chunk
        os.close(reader)
        os.waitpid(pid, 0)
        assert answer.decode() == "записано\n", f"{self.host}: {answer.decode()!r}"

    def local_files(self):
        return read_pair(self.local)

    def class_files(self):
        return read_pair(os.path.join(self.class_folder, self.host))

    def stop(self):
        if self.process and self.process.poll() is None:
            self.kill()
        self.log.close()
