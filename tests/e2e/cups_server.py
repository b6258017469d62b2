"""A CUPS print server of one test alone, with a cups-pdf printer as its default.

    with cups_server.PrivateCups(folder) as cups:
        os.environ["CUPS_SERVER"] = cups.socket   # before the program starts
        ...
        pdf = cups.wait_for_spooled_document()

The server listens only on a socket in the test's folder; jobs are kept in its spool folder,
so the test reads exactly the document the program sent.
"""

import glob
import os
import pwd
import shutil
import signal
import subprocess
import time

import tapotop_e2e

PPD = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"


class PrivateCups:
    def __init__(self, folder, printer="tapotop-pdf"):
        self.folder = os.path.abspath(folder)
        self.printer = printer
        self.socket = os.path.join(self.folder, "cups.sock")
        self.spool = os.path.join(self.folder, "spool")
        self._process = None

    def __enter__(self):
        shutil.rmtree(self.folder, ignore_errors=True)
        for sub in ["etc", "etc/ppd", "spool", "spool/tmp", "cache", "state", "log"]:
            os.makedirs(os.path.join(self.folder, sub))
        # The server drops to lp for filters; they need to reach the spool.
        for path in [self.folder] + [os.path.join(self.folder, s)
                                      for s in ["spool", "spool/tmp", "cache", "state"]]:
            os.chmod(path, 0o755 if path == self.folder else 0o777)
        etc = os.path.join(self.folder, "etc")
        log = os.path.join(self.folder, "log")
        with open(os.path.join(etc, "cupsd.conf"), "w") as f:
            f.write(f"""Listen {self.socket}
LogLevel debug
PreserveJobFiles Yes
PreserveJobHistory Yes
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
""")
        with open(os.path.join(etc, "cups-files.conf"), "w") as f:
            printcap = os.path.join(self.folder, "state", "printcap")
            f.write(f"""ServerRoot {etc}
RequestRoot {self.spool}
TempDir {os.path.join(self.spool, "tmp")}
CacheDir {os.path.join(self.folder, "cache")}
StateDir {os.path.join(self.folder, "state")}
ErrorLog {os.path.join(log, "error_log")}
AccessLog {os.path.join(log, "access_log")}
PageLog {os.path.join(log, "page_log")}
ServerBin /usr/lib/cups
DataDir /usr/share/cups
Sandboxing Relaxed
Printcap {printcap}
""")
        self._process = subprocess.Popen(
            ["cupsd", "-f", "-c", os.path.join(etc, "cupsd.conf"),
             "-s", os.path.join(etc, "cups-files.conf")],
            stdout=subprocess.DEVNULL, stderr=open(os.path.join(log, "cupsd.stderr"), "w"),
            preexec_fn=tapotop_e2e._die_with_parent)
        self._started = time.time()
        env = dict(os.environ, CUPS_SERVER=self.socket)
        # lpstat -r exits 0 also when it finds no scheduler; only its words tell.
        deadline = time.monotonic() + 15
        while subprocess.run(["lpstat", "-r"], env=env, capture_output=True,
                             text=True).stdout.strip() != "scheduler is running":
            if self._process.poll() is not None or time.monotonic() > deadline:
                raise AssertionError("cupsd did not start: see " + log)
            time.sleep(0.1)
        self._admin(env, ["-p", self.printer, "-v", "cups-pdf:/", "-P", PPD, "-E"], deadline)
        self._admin(env, ["-d", self.printer], deadline)
        return self

    def _admin(self, env, args, deadline):
        """lpadmin, asked again while the new server is still settling in."""
        while True:
            result = subprocess.run(["lpadmin", *args], env=env, capture_output=True, text=True)
            if result.returncode == 0:
                return
            if self._process.poll() is not None or time.monotonic() > deadline:
                raise AssertionError(f"lpadmin {' '.join(args)}: {result.stderr.strip()}")
            time.sleep(0.2)

    def __exit__(self, *exc):
        self.wait_for_jobs_done()
        self._remove_cups_pdf_output()
        if self._process is not None and self._process.poll() is None:
            self._process.send_signal(signal.SIGTERM)
            try:
                self._process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        return False

    def spooled_documents(self):
        """The documents of all jobs sent so far, as the program handed them over."""
        return sorted(glob.glob(os.path.join(self.spool, "d*-*")))

    def wait_for_spooled_document(self, timeout=20.0):
        deadline = time.monotonic() + timeout
        while not self.spooled_documents():
            if time.monotonic() > deadline:
                raise AssertionError("no print job reached the print server")
            time.sleep(0.1)
        return self.spooled_documents()[-1]

    def wait_for_jobs_done(self, timeout=30.0):
        """Waits until the printer has worked off every job (cups-pdf has written its file)."""
        env = dict(os.environ, CUPS_SERVER=self.socket)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pending = subprocess.run(["lpstat", "-W", "not-completed", "-o"], env=env,
                                     capture_output=True, text=True)
            if pending.returncode == 0 and not pending.stdout.strip():
                return True
            time.sleep(0.2)
        return False

    def _remove_cups_pdf_output(self):
        """cups-pdf writes its copy into the job owner's home (~/PDF); the copies of this
        server's jobs are removed again, so a test run leaves nothing behind."""
        home = pwd.getpwuid(os.getuid()).pw_dir
        for path in glob.glob(os.path.join(home, "PDF", "*-job_*.pdf")):
            if os.path.getmtime(path) >= self._started - 1:
                os.remove(path)
