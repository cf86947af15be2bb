#!/usr/bin/python3
"""A peer on a sway IPC socket that answers the window's commands as CASE says, for the tests
of what the window makes of a socket that floods, lies or stops. Listens on SOCKET, takes one
connection, and writes to LOG "connected", then each command it reads, one a line."""
import socket
import struct
import sys
import time

usage = "usage: fake_sway_ipc.py SOCKET LOG CASE"
if len(sys.argv) != 4:
    sys.exit(usage)
path, log_path, case = sys.argv[1:]
MAGIC = b"i3-ipc"
HEADER = struct.Struct("=6sII")
SUCCESS = b'{"success":true}'


def message(payload, length=None, magic=MAGIC, kind=0):
    return HEADER.pack(magic, len(payload) if length is None else length, kind) + payload


def successes(count):
    return b"[" + b",".join([SUCCESS] * count) + b"]"


def results(command):
    """One success for each of the command's commands, as sway answers."""
    return successes(command.count(b",") + 1)


# The answer to one command alone, as to every move but the first.
ONE_RESULT = successes(1)


log = open(log_path, "w", buffering=1)


def read_command(peer):
    header = peer.recv(HEADER.size, socket.MSG_WAITALL)
    if len(header) < HEADER.size:
        sys.exit(0)  # the window hung up
    _, length, _ = HEADER.unpack(header)
    command = peer.recv(length, socket.MSG_WAITALL)
    log.write(command.decode(errors="replace") + "\n")
    return command


def hold(peer):
    """Keeps the connection without a word, until the window hangs up or the test ends."""
    while peer.recv(4096):
        pass
    sys.exit(0)


# The replies that come unasked answer one command each, as a plain move's reply does: only
# that nothing asked for them tells them apart.
def flood(peer):
    peer.sendall(message(results(read_command(peer))))
    replies = message(ONE_RESULT) * 64
    while True:
        peer.sendall(replies)


def twice(peer):
    while True:
        peer.sendall(message(results(read_command(peer))) + message(ONE_RESULT))


def answer_once_with(reply):
    def answer(peer):
        read_command(peer)
        peer.sendall(reply)
        hold(peer)

    return answer


def answer_each_with(reply):
    def answer(peer):
        while True:
            read_command(peer)
            peer.sendall(reply)

    return answer


def read_tick(peer):
    """The two moves of the first tick, so that the window hangs up on no move of its own."""
    read_command(peer)
    read_command(peer)


def close_mid_message(peer):
    read_tick(peer)
    peer.sendall(message(ONE_RESULT)[:HEADER.size + 4])
    peer.close()
    time.sleep(3600)


def never_reads(peer):
    time.sleep(3600)


def never_answers(peer):
    while True:
        read_command(peer)


def refuses_then_closes(peer):
    read_tick(peer)
    refusal = b'[{"success":false,"parse_error":false,"error":"bad\\n\\u001b[31mred"}]'
    peer.sendall(message(refusal))
    peer.close()
    time.sleep(3600)


def succeeds_without_moving(peer):
    while True:
        peer.sendall(message(results(read_command(peer))))


cases = {
    "flood": flood,
    "unsolicited": twice,
    "huge-length": answer_once_with(HEADER.pack(MAGIC, 0xFFFFFFF0, 0) + SUCCESS),
    "bad-magic": answer_once_with(message(ONE_RESULT, magic=b"i3-ipX")),
    "close-mid-message": close_mid_message,
    "never-reads": never_reads,
    "never-answers": never_answers,
    "refuses-then-closes": refuses_then_closes,
    "success-without-moving": succeeds_without_moving,
    "no-results": answer_each_with(message(b"[]")),
    "one-result-for-two": answer_each_with(message(ONE_RESULT)),
    "three-results-for-two": answer_each_with(message(successes(3))),
    # Longer than an error line shows, a two-byte character where the 80th byte falls.
    "long-not-a-list": answer_once_with(message(b'{"result":"' + "\u00e9".encode() * 100 + b'"}')),
}
if case not in cases:
    sys.exit(usage)
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(path)
server.listen(1)
peer, _ = server.accept()
log.write("connected\n")
try:
    cases[case](peer)
except (BrokenPipeError, ConnectionResetError):
    pass  # the window hung up, as it should once it has had enough
