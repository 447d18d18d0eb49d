"""Readers and makers of the tests' media: screenshots and pictures, captured sound, test tones, and the
ALSA set-ups that capture a program's sound or give it no device."""

import os
import struct
import subprocess


def asound_capture(path):
    """ALSA's default device as its file plugin over a null slave: every sound played lands in `path`."""
    return (
        "pcm.!default {\n"
        "  type file\n"
        "  slave { pcm \"null\" }\n"
        f"  file \"{path}\"\n"
        "  format \"wav\"\n"
        "}\n"
        "pcm.null { type null }\n"
    )


# ALSA pointed nowhere: no card, so Wine finds no wave output device.
ASOUND_NO_DEVICE = "pcm.!default { type hw card 31 }\nctl.!default { type hw card 31 }\n"



def make_tone(path, seconds=1.0, frequency=440):
    """A sine tone as WAV, or as MP3 when `path` ends in .mp3 (in any case), made with sox and lame."""
    wav = path if not path.lower().endswith(".mp3") else path + ".wav"
    subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", str(seconds), "sine",
                    str(frequency), "vol", "0.5"], check=True, timeout=60)
    if wav != path:
        subprocess.run(["lame", "--quiet", wav, path], check=True, timeout=60)
        os.remove(wav)
    return path



def read_image(path):
    """Decodes any picture ImageMagick reads into (width, height, rows of (r, g, b)) with 8-bit channels."""
    r = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True, timeout=60)
    data = r.stdout
    # P6 header: magic, width, height, maxval, each separated by whitespace.
    fields = []
    i = 0
    while len(fields) < 4:
        while data[i:i + 1].isspace():
            i += 1
        j = i
        while not data[j:j + 1].isspace():
            j += 1
        fields.append(data[i:j])
        i = j
    i += 1
    width, height = int(fields[1]), int(fields[2])
    pixels = data[i:]
    rows = []
    for y in range(height):
        row = pixels[y * width * 3:(y + 1) * width * 3]
        rows.append(list(zip(row[0::3], row[1::3], row[2::3])))
    return width, height, rows



def read_wav_frames(path):
    """(rate, channels, samples as floats -1..1 in interleaved order) of a captured WAV.

    ALSA's file plugin writes its RIFF header when it opens the file and may never fix the sizes, so the data
    chunk runs to the end of the file whatever its header says.
    """
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 12 or data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        return 0, 0, []
    pos = 12
    fmt = None
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = pos + 8
        if tag == b"fmt ":
            fmt = struct.unpack("<HHIIHH", data[body:body + 16])
            if fmt[0] == 0xFFFE and size >= 40:  # WAVE_FORMAT_EXTENSIBLE: the real tag is in the sub-format
                fmt = (struct.unpack("<H", data[body + 24:body + 26])[0],) + fmt[1:]
        elif tag == b"data":
            samples = data[body:]
            break
        pos = body + size + (size & 1)
    else:
        return 0, 0, []
    tag, channels, rate, _, _, bits = fmt
    width = bits // 8
    count = len(samples) // width
    floats = struct.unpack(f"<{count}f", samples[:count * 4]) if bits == 32 else ()
    peak = max(map(abs, floats), default=0.0)
    # The file plugin labels 32-bit float samples as integer PCM. Integers read as floats come out either
    # vanishingly small or huge, so ordinary sample values mean float data.
    if bits == 32 and (tag == 3 or (peak == peak and 1e-6 < peak <= 1.5)):
        values = floats
    elif bits == 16:
        values = [v / 32768.0 for v in struct.unpack(f"<{count}h", samples[:count * 2])]
    elif bits == 32:
        values = [v / 2147483648.0 for v in struct.unpack(f"<{count}i", samples[:count * 4])]
    elif bits == 24:
        values = [int.from_bytes(samples[i:i + 3], "little", signed=True) / 8388608.0
                  for i in range(0, count * 3, 3)]
    elif bits == 8:
        values = [(b - 128) / 128.0 for b in samples[:count]]
    else:
        raise ValueError(f"unsupported WAV format {tag}/{bits}")
    return rate, channels, values



def loud_seconds(path, threshold=0.05, window_ms=10):
    """Seconds of the capture whose RMS over 10 ms windows exceeds `threshold` (of full scale)."""
    rate, channels, values = read_wav_frames(path)
    if not rate or not channels:
        return 0.0
    step = max(1, rate * window_ms // 1000) * channels
    loud = 0
    for start in range(0, len(values) - step + 1, step):
        chunk = values[start:start + step]
        if (sum(v * v for v in chunk) / len(chunk)) ** 0.5 > threshold:
            loud += 1
    return loud * window_ms / 1000.0
