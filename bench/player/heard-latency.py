#!/usr/bin/env python3
"""How long a player takes to make a request heard: listens to a PulseAudio
monitor source live, waits until sound plays, runs the request's command and
prints the milliseconds from starting it until the sink falls silent.

  heard-latency.py MONITOR -- COMMAND [ARG...]

Prints "ms=N", or "ms=n/a" when no sound played first or the sink never fell
silent within 5 s. The figure includes starting COMMAND (the same for every
player, a few ms) and the capture's own latency (2 ms pieces)."""
import os
import subprocess
import sys
import time

RATE = 8000
PIECE = 16  # samples: 2 ms
SILENT = 60  # of 32767: below anything the test tone makes, above dither


def loudest(piece):
    return max(abs(int.from_bytes(piece[i:i + 2], "little", signed=True)) for i in range(0, len(piece), 2))


def main():
    split = sys.argv.index("--")
    monitor, command = sys.argv[1], sys.argv[split + 1:]
    capture = subprocess.Popen(
        ["parec", "-d", monitor, "--format=s16le", "--channels=1", f"--rate={RATE}", "--raw", "--latency-msec=2"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = capture.stdout.fileno()

    def read_piece():
        piece = b""
        while len(piece) < PIECE * 2:
            more = os.read(out, PIECE * 2 - len(piece))
            if not more:
                return None
            piece += more
        return piece

    try:
        deadline = time.monotonic() + 5
        loud = 0
        while loud < 10:  # 20 ms of sound in a row: the player plays
            piece = read_piece()
            if piece is None or time.monotonic() > deadline:
                print("ms=n/a")
                return
            loud = loud + 1 if loudest(piece) > 10 * SILENT else 0
        # Drain what was captured meanwhile, so the next pieces are fresh.
        os.set_blocking(out, False)
        try:
            while os.read(out, 65536):
                pass
        except BlockingIOError:
            pass
        os.set_blocking(out, True)
        asked = time.monotonic()
        subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        silent = 0
        while True:
            piece = read_piece()
            now = time.monotonic()
            if piece is None or now - asked > 5:
                print("ms=n/a")
                return
            # Silence for 10 ms in a row; its first piece is when it began.
            silent = silent + 1 if loudest(piece) < SILENT else 0
            if silent == 1:
                began = now
            if silent == 5:
                print(f"ms={(began - asked) * 1000:.1f}")
                return
    finally:
        capture.kill()
        capture.wait()


main()
