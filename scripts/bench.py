#!/usr/bin/env python3
"""Speed and memory of zar9conv beside a loop around the ffmpeg program.

Each row converts one generated input with both, in turn, several times, with the codec settings that our encoders
are handed and the same scaler (bicubic). It prints the medians of the ratios ours / ffmpeg's of wall time and of
peak memory (the largest resident set of the process, or of any of the runs), and the PSNR and size of both
outputs. A ratio counts only where our PSNR is at most 0.3 dB below ffmpeg's and the sizes lie within 5%; other
rows are marked. Our MPEG-family encoders work in fewer slices than ffmpeg's, each slice costing some quality, so
their PSNR may well lie above.

Other work on the machine flatters a pipeline of threads against the ffmpeg program, so each row also gives the load
average (one minute) before and after it, and the load that others put on the machine while it ran: the processors
that were busy on average with anything but the two tools. A row where that was above 2 is marked as measured under
load. The load average after a row counts the row's own work too.

Rows 6 to 10 time a stretch of two seconds at the start of a large file, where opening the file is most of the work:
an Ogg file of about 1 GB with Theora and Vorbis, and Matroska files of 10 and 60 minutes that ffmpeg wrote. Beside
the times they give the bytes that each program read, as the system counts those that it was asked for.

The PSNR of a picture is ffmpeg's psnr filter against the source scaled by the same method, frame by frame in
order. That of sound is the level of the difference from the source below full scale. The inputs and outputs stay
in build/bench. Run from ./test.sh bench, which builds zar9conv first.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ZAR9CONV = ROOT / "build/release/bin/zar9conv"
LOADED = 2  # processors kept busy by others, beyond which a row is marked
WORK = ROOT / "build/bench"
RATE = 25
CLIPS = 50
FFMPEG = ["ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y"]

# The AVI and MP4 examples with the picture stretched to 720p.
PROFILE = """<CQelvoBEProfile sName="{name}" m_nSchemaVersion="3">
  <m_CmFile>
    <eContainerFormat dwUserChoice="{container}" />
    <sFileExt value="{ext}" />
    <eResizeMode dwUserChoice="1" />
    <m_CmVideo>
      <vEncoders m_lChoice="0" m_vsItemsName="v0000{video};A_Z">
        <v0000{video}>
          <iBitrate value="2500" />
          <iResize_width value="1280" />
          <iResize_height value="720" />{video_extra}
        </v0000{video}>
      </vEncoders>
    </m_CmVideo>
    <m_CmAudio>
      <vEncoders m_lChoice="0" m_vsItemsName="v0000{audio};A_Z">
        <v0000{audio}>
          <vBitrate vlValues="{audio_kbits};" />
          <vSampletrate vlValues="{audio_rate};" />
        </v0000{audio}>
      </vEncoders>
    </m_CmAudio>
  </m_CmFile>
</CQelvoBEProfile>
"""
AVC_FLAGS_OFF = "".join(f'\n          <{flag} value="false" />' for flag in (
    "bLossless", "bNoiseReduction", "bPSNRCalculation", "bSSIMCalculation", "bNoFastPSkip", "bNoDctDecimate",
    "bP8x8MV"))
PROFILES = {
    "avi720.xml": PROFILE.format(name="AVI 720p", container=0, ext="avi", video="CQelvoBECmVideoSettingZAR9",
                                 video_extra="", audio="CQelvoBECmAudioSettingsLameEncoder", audio_kbits=192,
                                 audio_rate=44100),
    "mp4720.xml": PROFILE.format(name="MP4 720p", container=4, ext="mp4", video="ZAR9x2PropertyAVCProfile",
                                 video_extra=AVC_FLAGS_OFF, audio="CQelvoBECmAudioSettingsAACEncoder",
                                 audio_kbits=160, audio_rate=48000),
}

# What our encoders are handed for these profiles, as ffmpeg's options.
# MPEG-4: FFmpeg's own effort (quality "medium"), no B-frames, key frames every 300, DX50, and a bitrate tolerance of
# half a second (the usual, for the settings' rate deviation of 0.5).
AVI_720P = ["-vf", "scale=1280:720:flags=bicubic", "-c:v", "mpeg4", "-b:v", "2500k", "-bt", "1250k", "-g", "300",
            "-vtag", "DX50", "-c:a", "libmp3lame", "-b:a", "192k", "-ar", "44100"]
# MPEG-2 for DVD at a constant rate: groups of 15 with two B-frames, the main level's buffer, and the DVD muxer's
# packets and rate with a decoder delay of 0.7 s. The picture is 16:9 already, so letterboxing only stretches it.
DVD = ["-vf", "scale=720:576:flags=bicubic,setsar=64/45", "-c:v", "mpeg2video", "-b:v", "6000k", "-minrate", "6000k",
       "-maxrate", "6000k", "-bufsize", "1835008", "-bt", "3000k", "-g", "15", "-bf", "2", "-c:a", "mp2",
       "-b:a", "224k", "-ar", "48000", "-ac", "2", "-f", "dvd", "-packetsize", "2048", "-muxrate", "10080000",
       "-muxdelay", "0.7"]
# H.264: the example's settings come to x264's defaults (preset medium) at 2500 kbit/s; the bench compares the
# option texts that x264 writes into both streams.
MP4_720P = ["-vf", "scale=1280:720:flags=bicubic", "-c:v", "libx264", "-b:v", "2500k", "-c:a", "aac", "-b:a", "160k",
            "-ar", "48000"]
MP3 = ["-c:a", "libmp3lame", "-b:a", "192k", "-ar", "44100"]


def generate(path, seconds, video=True):
    """Moving test pictures with two tones, as 1080p H.264/AAC; or the tones alone, with a little noise, as WAV."""
    if path.exists():
        return path
    tones = f"aevalsrc=0.3*sin(2*PI*(220+20*sin(t))*t)+0.1*sin(2*PI*3000*t)|0.3*sin(2*PI*330*t)+0.02*random(0):s={{}}:d={seconds}"
    if video:
        inputs = ["-f", "lavfi", "-i", f"testsrc2=size=1920x1080:rate={RATE}:duration={seconds}",
                  "-f", "lavfi", "-i", tones.format(48000)]
        codecs = ["-c:v", "libx264", "-preset", "veryfast", "-crf", "20", "-g", str(2 * RATE), "-pix_fmt", "yuv420p",
                  "-c:a", "aac", "-b:a", "192k"]
    else:
        inputs, codecs = ["-f", "lavfi", "-i", tones.format(44100)], ["-c:a", "pcm_s16le"]
    subprocess.run(FFMPEG + inputs + codecs + [str(path)], check=True)
    return path


def generate_clips(count):
    """`count` two-second clips, cut from one longer file at its key frames; more than 50 are links to those."""
    folder = WORK / f"clips{count}"
    if not folder.exists():
        source = generate(WORK / "clips.mp4", 2 * CLIPS)
        folder.mkdir()
        subprocess.run(FFMPEG + ["-i", str(source), "-c", "copy", "-f", "segment", "-segment_time", "2",
                                 "-reset_timestamps", "1", str(folder / "clip%03d.mp4")], check=True)
        for number in range(CLIPS, count):
            os.link(folder / f"clip{number % CLIPS:03d}.mp4", folder / f"clip{number:03d}.mp4")
    return sorted(folder.glob("clip*.mp4"))


def generate_ogg(path, megabytes):
    """Theora and Vorbis of at least that size: 20 s of noisy pictures, encoded once and copied end to end."""
    if path.exists():
        return path
    seed = WORK / "ogg-seed.ogg"
    if not seed.exists():
        subprocess.run(FFMPEG + ["-f", "lavfi", "-i", f"testsrc2=s=640x360:r={RATE}:d=20,noise=alls=40:allf=t",
                                 "-f", "lavfi", "-i", "sine=f=440:d=20", "-c:v", "libtheora", "-q:v", "10",
                                 "-c:a", "libvorbis", str(seed)], check=True)
    copies = -(-megabytes * 10**6 // seed.stat().st_size)
    subprocess.run(FFMPEG + ["-stream_loop", str(copies - 1), "-i", str(seed), "-c", "copy", str(path)], check=True)
    return path


def generate_matroska(path, minutes, codecs):
    """Matroska as ffmpeg writes it, of about 1.1 Mbit/s: a minute of pictures and tones, encoded once and copied
    end to end."""
    if path.exists():
        return path
    seed = WORK / f"{codecs[1]}-seed.mkv"
    if not seed.exists():
        subprocess.run(FFMPEG + ["-f", "lavfi", "-i", f"testsrc2=s=640x360:r={RATE}:d=60", "-f", "lavfi", "-i",
                                 "sine=f=440:d=60", *codecs, "-b:v", "1M", "-b:a", "128k", str(seed)], check=True)
    subprocess.run(FFMPEG + ["-stream_loop", str(minutes - 1), "-i", str(seed), "-c", "copy", str(path)], check=True)
    return path


def busy_seconds():
    """The processor time that the whole machine has been busy, in seconds."""
    ticks = Path("/proc/stat").read_text().split("\n", 1)[0].split()[1:]
    user, nice, system, _, _, irq, softirq = map(int, ticks[:7])
    return (user + nice + system + irq + softirq) / os.sysconf("SC_CLK_TCK")


def bytes_read(pid):
    """What a process that has ended, and has not been waited for, read through the system, in bytes."""
    io = Path(f"/proc/{pid}/io").read_text()
    return int(re.search(r"^rchar: (\d+)", io, re.MULTILINE).group(1))


def measure(commands):
    """Runs the commands one after the other: the sums of their wall and processor times in seconds, their largest
    peak in MB, and the sum of the bytes that they read."""
    wall, cpu, peak, read = 0.0, 0.0, 0, 0
    with open(WORK / "log.txt", "ab") as log:
        for command in commands:
            start = time.perf_counter()
            process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
            os.waitid(os.P_PID, process.pid, os.WEXITED | os.WNOWAIT)
            wall += time.perf_counter() - start
            read += bytes_read(process.pid)
            _, status, usage = os.wait4(process.pid, 0)
            process.returncode = os.waitstatus_to_exitcode(status)
            if process.returncode:
                sys.exit(f"failed ({process.returncode}): {' '.join(map(str, command))}; see {WORK / 'log.txt'}")
            cpu += usage.ru_utime + usage.ru_stime
            peak = max(peak, usage.ru_maxrss // 1024)
    return wall, peak, cpu, read


def video_psnr(output, source, size):
    graph = (f"[0:v]settb=1/{RATE},setpts=N[a];[1:v]scale={size}:flags=bicubic,settb=1/{RATE},setpts=N[b];"
             "[a][b]psnr")
    text = subprocess.run(["ffmpeg", "-hide_banner", "-nostdin", "-i", str(output), "-i", str(source),
                           "-lavfi", graph, "-f", "null", "-"], capture_output=True, text=True).stderr
    return float(re.search(r"PSNR .* average:([\d.]+|inf)", text).group(1))


def sound_psnr(output, source):
    graph = "[0:a][1:a]amerge=inputs=2,pan=stereo|c0=c0-c2|c1=c1-c3,astats=measure_perchannel=none"
    text = subprocess.run(["ffmpeg", "-hide_banner", "-nostdin", "-i", str(output), "-i", str(source),
                           "-lavfi", graph, "-f", "null", "-"], capture_output=True, text=True).stderr
    return -float(re.search(r"RMS level dB: (-?[\d.]+)", text).group(1))


def x264_options(path):
    match = re.search(rb"x264 - core .*? options: ([^\0]*)", path.read_bytes()[:1 << 20])
    return match and match.group(1)


class Row:
    def __init__(self, name, inputs, profile, ext, ffmpeg, size=None, target=None):
        self.name, self.inputs, self.profile, self.ext = name, inputs, profile, ext
        self.ffmpeg, self.size, self.target = ffmpeg, size, target
        self.folder = WORK / re.sub(r"\W+", "-", name).strip("-")

    def outputs(self, tool):
        return [self.folder / tool / f"{source.stem}.{self.ext}" for source in self.inputs]

    def ours(self):
        (self.folder / "ours").mkdir(parents=True, exist_ok=True)
        output = self.folder / "ours" if len(self.inputs) > 1 else self.outputs("ours")[0]
        return [[ZAR9CONV, *self.inputs, "--profile", self.profile, "-o", output]]

    def theirs(self):
        (self.folder / "ffmpeg").mkdir(parents=True, exist_ok=True)
        return [FFMPEG + ["-i", str(source)] + self.ffmpeg + [str(output)]
                for source, output in zip(self.inputs, self.outputs("ffmpeg"))]

    def quality(self, tool):
        pairs = list(zip(self.outputs(tool), self.inputs))
        psnrs = [video_psnr(out, src, self.size) if self.size else sound_psnr(out, src) for out, src in pairs]
        return statistics.mean(psnrs), sum(out.stat().st_size for out, _ in pairs)


def run_row(row, runs):
    """Prints the row's figures and returns the load that others put on the machine meanwhile."""
    times, peaks, ours, theirs = [], [], [], []
    load_before, busy_before = os.getloadavg()[0], busy_seconds()
    for _ in range(runs):
        for tool, commands, figures in (("ours", row.ours(), ours), ("ffmpeg", row.theirs(), theirs)):
            for output in row.outputs(tool):
                output.unlink(missing_ok=True)
            figures.append(measure(commands))
        times.append(ours[-1][0] / theirs[-1][0])
        peaks.append(ours[-1][1] / theirs[-1][1])
    load_after, busy = os.getloadavg()[0], busy_seconds() - busy_before
    walls, cpus = (sum(figure[index] for figure in ours + theirs) for index in (0, 2))
    others = max(0.0, busy - cpus) / walls
    (psnr, size), (their_psnr, their_size) = row.quality("ours"), row.quality("ffmpeg")
    fair = psnr >= their_psnr - 0.3 and abs(size / their_size - 1) <= 0.05
    a, b = x264_options(row.outputs("ours")[0]), x264_options(row.outputs("ffmpeg")[0])
    if a != b:
        print(f"  {row.name}: x264 was given other options by us:\n    ours   {a}\n    ffmpeg {b}")
        fair = False
    median = lambda figures, index: statistics.median(figure[index] for figure in figures)
    marks = ("" if fair else "*") + ("!" if others > LOADED else "")
    print(f"{row.name:44} {statistics.median(times):5.2f}{marks:2} {row.target:>5} "
          f"{statistics.median(peaks):5.2f} {median(ours, 0):6.1f} {median(theirs, 0):6.1f} "
          f"{median(ours, 1):5} {median(theirs, 1):5} {psnr:6.2f} {their_psnr:6.2f} "
          f"{size / 1e6:7.2f} {their_size / 1e6:7.2f} {load_before:5.1f} {load_after:5.1f} {others:6.1f}", flush=True)
    return others


class Stretch:
    """The first seconds of a source in the AVI example of row 1, where opening the source is most of the work."""

    def __init__(self, name, source, profile, seconds=2):
        self.name, self.source, self.profile, self.seconds = name, source, profile, seconds
        self.folder = WORK / re.sub(r"\W+", "-", name).strip("-")

    def output(self, tool):
        return self.folder / f"{tool}.avi"

    def command(self, tool):
        self.folder.mkdir(parents=True, exist_ok=True)
        self.output(tool).unlink(missing_ok=True)
        if tool == "ours":
            return [ZAR9CONV, self.source, "--to", str(self.seconds), "--profile", self.profile, "-o",
                    self.output(tool)]
        return FFMPEG + ["-i", str(self.source), "-t", str(self.seconds)] + AVI_720P + [str(self.output(tool))]


def run_stretch(row, runs):
    """Prints the row's figures and returns the load that others put on the machine meanwhile."""
    ours, theirs = [], []
    load_before, busy_before = os.getloadavg()[0], busy_seconds()
    for _ in range(runs):
        ours.append(measure([row.command("ours")]))
        theirs.append(measure([row.command("ffmpeg")]))
    load_after, busy = os.getloadavg()[0], busy_seconds() - busy_before
    walls, cpus = (sum(figure[index] for figure in ours + theirs) for index in (0, 2))
    others = max(0.0, busy - cpus) / walls
    median = lambda figures, index: statistics.median(figure[index] for figure in figures)
    mark = "!" if others > LOADED else ""
    print(f"{row.name:44} {median(ours, 0) / median(theirs, 0):5.2f}{mark:2} {median(ours, 0):6.2f} "
          f"{median(theirs, 0):6.2f} {median(ours, 3) / 1e6:8.1f} {median(theirs, 3) / 1e6:8.1f} "
          f"{row.source.stat().st_size / 1e6:8.1f} {load_before:5.1f} {load_after:5.1f} {others:6.1f}", flush=True)
    return others


def growth(profile, film):
    """Our peak memory for the work of row 1 on a film ten times longer, and for ten times the jobs of row 5."""
    cases = (("30 s", film), ("300 s", [generate(WORK / "long.mp4", 300)]),
             (f"{CLIPS} jobs", generate_clips(CLIPS)), (f"{10 * CLIPS} jobs", generate_clips(10 * CLIPS)))
    peaks = []
    for name, inputs in cases:
        row = Row(f"growth {name}", inputs, profile, "avi", [])
        peaks.append(statistics.median(measure(row.ours())[1] for _ in range(3)))
        print(f"peak memory of ours, {name:9} {peaks[-1]:5} MB", flush=True)
    print(f"growth (aim: below +10%): {peaks[1] / peaks[0] - 1:+.0%} for the longer input; over {10 * CLIPS} jobs "
          f"{peaks[3] / peaks[2] - 1:+.0%} on {CLIPS} jobs and {peaks[3] / peaks[0] - 1:+.0%} on one")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=5, help="runs of each tool per row (5)")
    parser.add_argument("--rows", default="123456789a", help="which rows, by number, a for 10 (123456789a)")
    parser.add_argument("--growth", action="store_true", help="also the growth of our peak memory with a ten times "
                        "longer input and over 500 jobs")
    arguments = parser.parse_args()

    WORK.mkdir(parents=True, exist_ok=True)
    for name, text in PROFILES.items():
        (WORK / name).write_text(text)
    avi, mp4 = str(WORK / "avi720.xml"), str(WORK / "mp4720.xml")
    film = lambda: [generate(WORK / "film.mp4", 30)]
    rows = {
        "1": lambda: Row("30 s 1080p to 720p MPEG-4/MP3 in AVI", film(), avi, "avi", AVI_720P, "1280:720", "0.55"),
        "2": lambda: Row("30 s 1080p to DVD MPEG-2/layer II", film(), "dvd", "mpg", DVD, "720:576", "0.55"),
        "3": lambda: Row("30 s 1080p to 720p H.264/AAC in MP4", film(), mp4, "mp4", MP4_720P, "1280:720", "0.90"),
        "4": lambda: Row("10 min of WAV to MP3", [generate(WORK / "talk.wav", 600, video=False)], "mp3", "mp3", MP3,
                         target="0.94"),
        "5": lambda: Row(f"{CLIPS} clips of 2 s, as row 1: a batch / runs", generate_clips(CLIPS), avi, "avi",
                         AVI_720P, "1280:720", "0.37"),
    }
    mpeg4 = ["-c:v", "mpeg4", "-c:a", "libmp3lame"]
    h264 = ["-c:v", "libx264", "-preset", "veryfast", "-c:a", "aac"]
    stretches = {
        "6": lambda: Stretch("2 s of 1 GB of Theora/Vorbis in Ogg", generate_ogg(WORK / "large.ogg", 1000), avi),
        "7": lambda: Stretch("2 s of 10 min of MPEG-4/MP3 in Matroska",
                             generate_matroska(WORK / "mpeg4-10.mkv", 10, mpeg4), avi),
        "8": lambda: Stretch("2 s of 10 min of H.264/AAC in Matroska",
                             generate_matroska(WORK / "h264-10.mkv", 10, h264), avi),
        "9": lambda: Stretch("2 s of 60 min of MPEG-4/MP3 in Matroska",
                             generate_matroska(WORK / "mpeg4-60.mkv", 60, mpeg4), avi),
        "a": lambda: Stretch("2 s of 60 min of H.264/AAC in Matroska",
                             generate_matroska(WORK / "h264-60.mkv", 60, h264), avi),
    }
    first_load = os.getloadavg()[0]
    print(f"{os.cpu_count()} processors, load {first_load:.1f}; medians of {arguments.runs} runs; "
          f"* marks a ratio that does not count, ! one measured under load (others above {LOADED})")
    if any(number in rows for number in arguments.rows):
        print(f"{'work':44} {'time':>7} {'aim':>5} {'peak':>5} {'ours s':>6} {'ff s':>6} {'ours':>5} {'ff MB':>5} "
              f"{'PSNR':>6} {'ff dB':>6} {'ours MB':>7} {'ff MB':>7} {'load':>5} {'after':>5} {'others':>6}")
    others = [run_row(rows[number](), arguments.runs) for number in arguments.rows if number in rows]
    if any(number in stretches for number in arguments.rows):
        print(f"{'work':44} {'time':>7} {'ours s':>6} {'ff s':>6} {'ours MB':>8} {'ff MB':>8} {'file MB':>8} "
              f"{'load':>5} {'after':>5} {'others':>6}  (MB read)")
    others += [run_stretch(stretches[number](), arguments.runs) for number in arguments.rows if number in stretches]
    if others:
        print(f"load average {first_load:.1f} before the first row, and at most {max(others):.1f} processors busy with "
              "other work during a row")
    if arguments.growth:
        growth(avi, film())


if __name__ == "__main__":
    main()
