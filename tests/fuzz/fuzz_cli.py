#!/usr/bin/env python3
"""Fuzzes tonvera-cli's options and input readers.

Runs a build of tonvera-cli (best the sanitizer build: cmake --preset
sanitize) on random command lines made from every command's options (read
from its --help) with values chosen to break range checks and decoders, and
on random input files for render, check and groups --words. A run is a
finding when it ends by a signal or an exit status other than 0, 1 or 2,
when a sanitizer reports, when it outlasts the time limit, or when a refusal
(status 2) writes anything or says it in more than one line. Each finding
is printed as a line for tests/fuzz/corpus/cases.txt to start from, with
its input file copied beside it.

  tests/fuzz/fuzz_cli.py build-sanitize/cli/tonvera-cli [RUNS [SEED]]
"""

import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

COMMANDS = ["render", "play", "groups", "check", "train", "progress"]

VALUES = [
    "nan", "-nan", "NaN", "inf", "-inf", "infinity", "1e400", "1e-400", "-0", "0", "1", "2",
    "5", "9", "10", "11", "20", "60", "61", "100", "300", "3000", "5000", "10000", "10001",
    "-1", "4294967296", "18446744073709551616", "99999999999999999999", "0x10", "1.5", " 5",
    "5 ", "+5", "3-7", "7-3", "5-5", "10-", "-5", "1-11", "20-nan", "nan-20", "50,", ",10",
    "50,nan", "50,inf", "nan,10", "100,600", "1,1", "1s", "0s", "90s", "5m", "10h", "11h",
    "1h", "36001s", "s", "m", "9999999999h", "K", "KM", "km", "\u041a\u041c", "<AR>", "<",
    ">", "E" * 5000, "\ufeff", "\ufeffK", "-", "--", "=", "x.wav", "x.flac", "x.ogg",
    "x.mp3", "x.svg", "x.png", "x.txt", "/dev/full", "/dev/null", "/nonexistent/x.wav",
    "itu", "ru", "ITU", "classic", "standard", "digits", "letters", "mixed", "cp1251",
    "utf-8", "auto", "windows-1251", "\x1b[31m", "\t", "\u0085",
]
RAW_VALUES = [b"\xef\xbb\xbf", b"\xff\xfe", b"\xfe\xff", b"\xff\xfe\x00\x00",
              b"\x00\x00\xfe\xff", b"\xff", b"\xc3", b"\xca\xcc", b"\xed\xa0\x80",
              b"\xf4\x90\x80\x80", b"\xc0\x80"]

SEED_INPUTS = [
    b"", b"KMURE  SNAPT  ", "\u041a\u041c\u0423  \u041f\u0410\u0420\u0418\u0416".encode(),
    b"\xef\xbb\xbfKM KM", b"\xff\xfeK\x00M\x00", b"\xfe\xff\x00K\x00M", b"\xff\xfe\x00\x00K\x00\x00\x00",
    b"\x00\x00\xfe\xffK", b"\xff\xfeK", b"\xca\xcc\xd3  \xcf\xc0", b"<AR> <SK> <", b"E" * 20000,
    b"\r\n\r\n", b"\x00\x01\x02", b"CQ CQ DE R3ABC/P K",
]


def Options(cli, command):
    help_text = subprocess.run([cli, command, "--help"], capture_output=True).stdout
    options = []
    for line in help_text.decode("utf-8", "replace").splitlines():
        found = re.match(r"^\s+(?:-\w, )?--([a-z-]+)( [A-Z])?", line)
        if found and found.group(1) not in ("help", "version"):
            options.append((found.group(1), bool(found.group(2))))
    return options


def Mutated(data, rng):
    data = bytearray(data)
    for _ in range(rng.randint(1, 4)):
        choice = rng.randrange(5)
        position = rng.randint(0, len(data))
        if choice == 0:
            data[position:position] = bytes([rng.randrange(256)])
        elif choice == 1 and data:
            del data[min(position, len(data) - 1)]
        elif choice == 2:
            data[position:position] = rng.choice(RAW_VALUES)
        elif choice == 3 and data:
            data[position:position] = data[: rng.randint(1, len(data))]
        else:
            data = data[:position]
    return bytes(data)


def Value(rng):
    if rng.random() < 0.15:
        return rng.choice(RAW_VALUES)
    value = rng.choice(VALUES).encode()
    return Mutated(value, rng) if rng.random() < 0.2 and value else value


def CommandLine(options, command, rng, folder):
    args = [command.encode()]
    for name, takes_value in rng.sample(options, min(len(options), rng.randint(0, 3))):
        args.append(b"--" + name.encode())
        if takes_value:
            args.append(Value(rng))
    stdin = Mutated(rng.choice(SEED_INPUTS), rng) if rng.random() < 0.5 else rng.choice(SEED_INPUTS)
    input_file = os.path.join(folder, "input.txt")
    with open(input_file, "wb") as out:
        out.write(Mutated(rng.choice(SEED_INPUTS), rng))
    if command == "render" and rng.random() < 0.5:
        args += [b"-o", b"out.wav", input_file.encode()]
    elif command == "check":
        args += [input_file.encode(), b"-"]
    elif command == "groups" and rng.random() < 0.3:
        args += [b"--words", input_file.encode(), b"--duration", rng.choice([b"5s", b"1m"])]
    return [arg for arg in args if b"\x00" not in arg], stdin, input_file


def Finding(run, timed_out):
    err = run.stderr if run else b""
    if timed_out:
        return "timeout"
    if run.returncode < 0 or run.returncode not in (0, 1, 2):
        return "status %d" % run.returncode
    for report in (b"AddressSanitizer", b"LeakSanitizer", b"runtime error:"):
        if report in err:
            return report.decode()
    if run.returncode == 2 and (run.stdout or err.count(b"\n") != 1):
        return "refusal not in one line"
    return None


def Escaped(arg):
    return "".join(chr(b) if 0x20 < b < 0x7F and b != 0x5C else "\\x%02X" % b for b in arg)


def main():
    cli = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 500
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    options = {command: Options(cli, command) for command in COMMANDS}
    findings = {}
    statuses = {}
    for number in range(runs):
        with tempfile.TemporaryDirectory() as folder:
            command = rng.choice(COMMANDS)
            args, stdin, input_file = CommandLine(options[command], command, rng, folder)
            environment = dict(os.environ, XDG_DATA_HOME=os.path.join(folder, "data"),
                               PULSE_SERVER=os.path.join(folder, "no-server"), LC_ALL="C.UTF-8",
                               ASAN_OPTIONS="detect_leaks=1",
                               UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
            run, timed_out = None, False
            try:
                run = subprocess.run([cli.encode()] + args, input=stdin, capture_output=True,
                                     cwd=folder, env=environment, timeout=30)
            except subprocess.TimeoutExpired:
                timed_out = True
            kind = Finding(run, timed_out)
            status = "timeout" if timed_out else run.returncode
            statuses[status] = statuses.get(status, 0) + 1
            if not kind:
                continue
            key = (kind, command, tuple(arg.split(b"=")[0] for arg in args if arg.startswith(b"--")))
            if key in findings:
                continue
            kept = "finding-%d.txt" % len(findings)
            shutil.copy(input_file, kept)
            findings[key] = kept
            print("# %s (run %d, input %s, stdin %r)" % (kind, number, kept, stdin[:60]))
            print("Finding%d\t?\t?\t%s" % (len(findings), "\t".join(Escaped(arg) for arg in args)))
            if run:
                print("#   " + run.stderr.decode("utf-8", "replace").strip().replace("\n", "\n#   ")[:2000])
            sys.stdout.flush()
    print("# %d runs, %d findings; exit statuses: %s" % (runs, len(findings), statuses))


if __name__ == "__main__":
    main()
