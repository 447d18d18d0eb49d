"""A sound sink that keeps real time, for ALSA's file plugin (`file "|python3 paced_capture.py DIR"`).

ALSA's null device takes samples as fast as a program writes them, so a plain capture's timeline is
not wall time. This reader takes the WAV stream the file plugin pipes to it no faster than it would
play: each 10 ms block is stamped with the wall-clock time at which it would be heard and the reader
then waits until that block has "played". The writer blocks on the full pipe meanwhile, as it would
on a sound card. Blocks that arrive late start a new stretch at their arrival time, as a card would
play them after an underrun.

Writes DIR/capture-<ns>-<pid>.log: a header line "format <tag> <rate> <channels> <bits>", then one
line "<unix seconds> <rms 0..1>" per 10 ms block.
"""

import array
import os
import struct
import sys
import time


def read_exactly(stream, count):
    data = b""
    while len(data) < count:
        chunk = stream.read(count - len(data))
        if not chunk:
            break
        data += chunk
    return data


def read_header(stream):
    """(tag, rate, channels, bits) from the RIFF header, leaving the stream at the first sample."""
    riff = read_exactly(stream, 12)
    if len(riff) < 12 or riff[:4] != b"RIFF" or riff[8:12] != b"WAVE":
        return None
    fmt = None
    while True:
        head = read_exactly(stream, 8)
        if len(head) < 8:
            return None
        tag, size = head[:4], struct.unpack("<I", head[4:])[0]
        if tag == b"data":
            return fmt
        body = read_exactly(stream, size + (size & 1))
        if tag == b"fmt ":
            code, channels, rate, _, _, bits = struct.unpack("<HHIIHH", body[:16])
            if code == 0xFFFE and size >= 40:
                code = struct.unpack("<H", body[24:26])[0]
            fmt = (code, rate, channels, bits)


def float_view(block):
    """The block as 32-bit floats when that is what it holds, else None.

    The file plugin labels 32-bit float samples as integer PCM. Integer samples read as floats come out
    either vanishingly small or huge, so a block whose floats are ordinary sample values is float data.
    """
    values = array.array("f")
    values.frombytes(block[: len(block) // 4 * 4])
    peak = max((abs(v) for v in values), default=0.0)
    return values if peak == peak and 1e-6 < peak <= 1.5 else None


def rms(block, code, bits):
    floats = float_view(block) if bits == 32 else None
    if floats is not None:
        values, scale = floats, 1.0
    elif bits == 16:
        values = array.array("h")
        values.frombytes(block[: len(block) // 2 * 2])
        scale = 32768.0
    elif bits == 32:
        values = array.array("i")
        values.frombytes(block[: len(block) // 4 * 4])
        scale = 2147483648.0
    else:
        return 0.0
    if not values:
        return 0.0
    return (sum(v * v for v in values) / len(values)) ** 0.5 / scale


def main():
    out_dir = sys.argv[1]
    stream = sys.stdin.buffer
    fmt = read_header(stream)
    path = os.path.join(out_dir, f"capture-{time.time_ns()}-{os.getpid()}.log")
    with open(path, "w") as log:
        if fmt is None:
            log.write("format none\n")
            return
        code, rate, channels, bits = fmt
        log.write(f"format {code} {rate} {channels} {bits}\n")
        log.flush()
        block_bytes = max(1, rate // 100) * channels * (bits // 8)
        block_seconds = block_bytes / (rate * channels * (bits // 8))
        heard_at = time.time()
        while True:
            block = read_exactly(stream, block_bytes)
            if not block:
                break
            heard_at = max(heard_at, time.time())
            log.write(f"{heard_at:.3f} {rms(block, code, bits):.4f}\n")
            log.flush()
            heard_at += block_seconds * len(block) / block_bytes
            delay = heard_at - time.time()
            if delay > 0:
                time.sleep(delay)


if __name__ == "__main__":
    main()
