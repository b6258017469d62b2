"""A pupil's side of the results service, for the package test.

  results_client.py send <socket> <surname> [extra]   one request as the trainer sends it
                                                      (extra: a forged variant), print the answer
  results_client.py raw <socket>                      the request read from standard input
  results_client.py half <socket>                     half a request, then stop (SIGSTOP)
  results_client.py class <socket> <account>...       (root) one request from each account at
                                                      once; prints the seconds until all answered
"""
import os
import signal
import socket
import sys
import time

TALLIES = "2000 0 300 400\n" + "0 0 0 0\n" * 6


def request(surname, extra=""):
    text = "tapotop-results 1\n" + surname + "\n" + TALLIES
    if extra == "two entries":
        text += "Иванов\n" + TALLIES
    elif extra == "a date":
        text = "tapotop-results 1\n01.12.2009 9:05:30\n" + surname + "\n" + TALLIES
    return text.encode()


def exchange(path, data, wait=20):
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as client:
        client.settimeout(wait)
        client.connect(path)
        client.sendall(data)
        client.shutdown(socket.SHUT_WR)
        answer = b""
        while chunk := client.recv(4096):
            answer += chunk
        return answer.decode()


def main():
    command, path = sys.argv[1], sys.argv[2]
    if command == "send":
        extra = sys.argv[4] if len(sys.argv) > 4 else ""
        answer = exchange(path, request(sys.argv[3], extra))
    elif command == "raw":
        answer = exchange(path, sys.stdin.buffer.read())
    elif command == "half":
        client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        client.connect(path)
        client.sendall(request("Полу")[:20])
        print("sent half", os.getpid(), flush=True)
        os.kill(os.getpid(), signal.SIGSTOP)
        return 0
    elif command == "class":
        import pwd
        start_r, start_w = os.pipe()
        children = []
        for account in sys.argv[3:]:
            entry = pwd.getpwnam(account)
            pid = os.fork()
            if pid == 0:
                os.close(start_w)
                os.setgroups([])
                os.setgid(entry.pw_gid)
                os.setuid(entry.pw_uid)
                os.read(start_r, 1)  # every pupil leaves at the same moment
                answer = exchange(path, request("Ученик" + account[-2:]))
                os._exit(0 if answer == "записано\n" else 1)
            children.append(pid)
        os.close(start_r)
        time.sleep(0.5)  # every child is waiting at the start
        began = time.monotonic()
        os.close(start_w)
        failed = sum(os.waitpid(pid, 0)[1] != 0 for pid in children)
        print(f"{len(children)} pupils at once: {time.monotonic() - began:.3f} s, "
              f"{failed} not written")
        return 0 if failed == 0 else 1
    print(answer, end="")
    return 0 if answer == "записано\n" else 1


if __name__ == "__main__":
    sys.exit(main())
