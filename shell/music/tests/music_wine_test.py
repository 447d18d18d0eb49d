"""The music module on real winmm under Wine, judged by what was heard: ALSA's file plugin pipes every sound
to a reader that takes it no faster than a sound card would (paced_capture.py), so the captured loudness has
wall-clock times that line up with the times the probe program prints for each of its calls."""

import os
import subprocess
import unittest

from bounds import bound
from wine_session import test_program, work_dir
from wine_test_case import WineTestCase

HERE = os.path.dirname(os.path.abspath(__file__))
LOUD = 0.05     # rms of a block that is heard
STRONG = 0.4    # rms of the test tone's first 0.3 s (amplitude 0.9); the remaining 0.7 s are at 0.25 (rms 0.18)
QUIET = 0.02    # rms below which a block counts as silence


def probe_path():
    return test_program("shell/music", "tobrelle-music-probe.exe")


def paced_asound(folder):
    os.makedirs(folder, exist_ok=True)
    return (
        "pcm.!default {\n"
        "  type file\n"
        "  slave { pcm \"null\" }\n"
        f"  file \"|python3 {os.path.join(HERE, 'paced_capture.py')} {folder}\"\n"
        "  format \"wav\"\n"
        "}\n"
        "pcm.null { type null }\n"
    )


def make_marked_tone(folder, name):
    """A 1 s, 440 Hz tone whose first 0.3 s are loud and the rest soft, so that its start can be told
    from its middle; as name.wav and name.mp3."""
    os.makedirs(folder, exist_ok=True)
    strong, soft = os.path.join(folder, "strong.wav"), os.path.join(folder, "soft.wav")
    wav, mp3 = os.path.join(folder, name + ".wav"), os.path.join(folder, name + ".mp3")
    for args in (["sox", "-n", "-r", "44100", "-c", "2", "-b", "16", strong, "synth", "0.3", "sine", "440", "vol", "0.9"],
                 ["sox", "-n", "-r", "44100", "-c", "2", "-b", "16", soft, "synth", "0.7", "sine", "440", "vol", "0.25"],
                 ["sox", strong, soft, wav],
                 ["lame", "--quiet", wav, mp3]):
        subprocess.run(args, check=True, timeout=60)
    return wav, mp3


class Run:
    """One run of the probe: its printed calls with their times, and the sound captured meanwhile."""

    def __init__(self, session, args, capture=None, timeout=60):
        p = session.start(probe_path(), args)
        self.rc = p.wait(timeout)
        with open(p.log_path, "rb") as f:
            self.raw = f.read()
        self.events = []
        for line in self.raw.decode("latin-1").splitlines():
            stamp, _, text = line.strip().partition(" ")
            if stamp.isdigit():
                self.events.append((int(stamp) / 1000.0, text))
        self.blocks = []
        if capture:
            for name in sorted(os.listdir(capture)):
                with open(os.path.join(capture, name)) as f:
                    for line in f.read().splitlines()[1:]:
                        t, rms = line.split()
                        self.blocks.append((float(t), float(rms)))
            self.blocks.sort()

    def times(self, prefix):
        return [t for t, text in self.events if text.startswith(prefix)]

    def texts(self, prefix):
        return [text for _, text in self.events if text.startswith(prefix)]

    def loud_seconds(self, start, end):
        return sum(0.01 for t, r in self.blocks if start <= t < end and r > LOUD)

    def first(self, start, end, level):
        return next((t for t, r in self.blocks if start <= t < end and r > level), None)

    def last(self, start, end, level):
        return next((t for t, r in reversed(self.blocks) if start <= t < end and r > level), None)

    def loudest_after(self, start):
        return max((r for t, r in self.blocks if t >= start), default=0.0)

    def strong_onsets(self, start, end):
        """How often the tone's loud beginning starts within the span."""
        count, before = 0, False
        for t, r in self.blocks:
            if start <= t < end:
                now = r > STRONG
                count += now and not before
                before = now
        return count


class MusicCase(WineTestCase):
    """Sessions that end before what was heard is judged: the capture is whole once the session has closed."""

    SESSION = dict(locale="ja", sound=False)
    OWN_SESSION = False


class MusicWithSound(MusicCase):
    @classmethod
    def setUpClass(cls):
        cls.files = os.path.join(work_dir(), "my music")  # a blank in the path
        cls.wav, cls.mp3 = make_marked_tone(cls.files, "marked")

    def sound_session(self, name):
        self.capture = os.path.join(work_dir(), name + "-capture")
        if os.path.isdir(self.capture):
            for f in os.listdir(self.capture):
                os.remove(os.path.join(self.capture, f))
        return self.make_session(name, asound=paced_asound(self.capture))

    def test_an_mp3_plays_is_heard_again_from_its_start_and_falls_silent_on_close(self):
        with self.sound_session("mp3") as s:
            path = s.unix_to_windows(self.mp3)
            run = Run(s, ["mp3", path, "2", str(int(bound(12) * 1000))], self.capture)
        self.assertEqual(run.rc, 0, run.raw)
        self.assertEqual(run.texts("mci [open")[0], f'mci [open "{path}" type MPEGVideo Alias MP3Play] 0 -> 0 []')
        plays = run.times("mci [play MP3Play")
        close = run.times("close")[0]
        # A 1 s file on one-second ticks until it has started twice more (each pass takes as long as the
        # machine needs to decode and play it): the start and two restarts.
        self.assertEqual(len(plays), 3, run.events)
        ends = plays[1:] + [close]
        # Every pass that had time to be heard before the close is heard from its start, once.
        for i, (play, end) in enumerate(zip(plays[:-1], ends[:-1])):
            onset = run.first(play, end, STRONG)
            self.assertIsNotNone(onset, f"pass {i} never heard from its start")
            # Bounds leave room for a busy machine: what they tell apart is "from its start" and "never".
            self.assertLessEqual(onset - play, bound(1.5), f"pass {i} heard late")
            self.assertGreater(run.loud_seconds(play, end), 0.5, f"pass {i} cut short")
            self.assertLess(run.loud_seconds(play, end), 1.3, f"pass {i} played more than once")
        for i in range(len(plays) - 2):
            silence = run.first(plays[i + 1], ends[i + 1], STRONG) - run.last(plays[i], plays[i + 1], LOUD)
            self.assertLess(silence, bound(2.0), f"restart {i + 1} came late")
        # "stopped" is the truth: nothing is heard from that answer until the restart.
        for t, text in run.events:
            if text.startswith("mci [status MP3Play mode]") and text.endswith("[stopped]"):
                restart = next(p for p in plays if p >= t)  # the same millisecond as the answer, often
                # The capture hears a buffer's worth later than the device answers.
                self.assertIsNone(run.first(t + 0.3, restart, LOUD), f"sound after 'stopped' at {t}")
        self.assertLess(run.loudest_after(close + 0.6), QUIET, "still heard after CloseMp3")
        self.assertEqual(run.texts("mci [stop MP3Play]")[-1], "mci [stop MP3Play] 0 -> 0 []")
        self.assertEqual(run.texts("mci [close MP3Play]"), ["mci [close MP3Play] 0 -> 0 []"])

    def test_a_wav_loops_until_stop_wav(self):
        with self.sound_session("wav") as s:
            path = s.unix_to_windows(self.wav)
            # Long enough for three passes after a start that a slow machine may take its time over.
            run = Run(s, ["wav", path, str(int(bound(3.5) * 1000))], self.capture)
        self.assertEqual(run.rc, 0, run.raw)
        start, stop = run.times("start")[0], run.times("stop")[0]
        # A 1 s file heard from its start again and again, with hardly a gap, for the whole time.
        self.assertGreaterEqual(run.strong_onsets(start, stop + 0.3), 3)
        first = run.first(start, stop, LOUD)
        self.assertIsNotNone(first)
        self.assertLess(first - start, bound(2.0))
        self.assertGreater(run.loud_seconds(first, stop), 0.85 * (stop - first))
        self.assertLess(run.loudest_after(stop + 0.7), QUIET, "still heard after StopWav")
        self.assertEqual(run.texts("playsound"), [f"playsound [{path}] 9 -> 1", "playsound [(null)] 0 -> 1"])

    def test_without_a_wave_device_the_wav_loop_does_nothing_and_stopping_is_harmless(self):
        with self.make_session("no-device") as s:
            run = Run(s, ["wav", s.unix_to_windows(self.wav), "1000"])
        self.assertEqual(run.rc, 0, run.raw)
        self.assertEqual(run.texts("wavedevices"), ["wavedevices 0"])
        self.assertEqual(run.texts("playsound"), ["playsound [(null)] 0 -> 1"])


class MciChannelOnWinmm(MusicCase):
    def test_failures_come_back_as_readable_text_and_error_codes(self):
        with self.make_session("channel") as s:
            run = Run(s, ["query", "", "status MP3Play mode"])
        self.assertEqual(run.rc, 0, run.raw)
        # "コマンド文字列が指定されていません" in code page 932, and no MCI call for the empty command.
        message = "コマンド文字列が指定されていません".encode("cp932")
        self.assertIn(b" send -1 [" + message + b"]", run.raw)
        sends = run.texts("send ")
        queries = run.texts("query ")
        self.assertEqual(queries[0], "query [Error:-1]")
        code = int(sends[1].split(" ")[1])
        self.assertNotEqual(code, 0)
        self.assertGreater(len(sends[1]), len(f"send {code} []"), "no system text for the error")
        self.assertEqual(queries[1], f"query [Error:{code}]")
        self.assertEqual(len(run.texts("mci [")), 2)  # the one real command, once per operation

    def test_cd_supervision_ends_at_the_first_tick_without_a_drive(self):
        with self.make_session("cd") as s:
            run = Run(s, ["cd", "3"])
        self.assertEqual(run.rc, 0, run.raw)
        commands = [text.split("]")[0][len("mci ["):] for text in run.texts("mci [")]
        self.assertEqual(commands, ["open cdaudio", "set cdaudio time format tmsf", "status cdaudio current track"])
        self.assertEqual(run.texts("supervise"), ["supervise 0"])


if __name__ == "__main__":
    unittest.main()
