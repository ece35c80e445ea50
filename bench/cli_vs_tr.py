"""zebrin-encode against tr on the same file, in one run.

    /usr/bin/python3 bench/cli_vs_tr.py ZEBRIN_ENCODE [RUNS] [LIMIT]

The file is 1,000,000 lines of 10 digits (11 MB). tr a-z A-Z and
zebrin-encode --checksum read it from standard input and write to /dev/null
in turn, RUNS times each (default 11); the figures are the medians of the
processor time (user and system, so other programs on the machine count
less than in wall time), of the wall time and of the peak resident size
(/usr/bin/time). Then one line of 100,000,000 bytes, whose peak
resident size is compared with its length.

Prints table rows for scripts/bench (tab-separated, "row" first) and exits
with 1, after the rows, when the encoder takes more than LIMIT (default 3)
times tr's processor time.
"""
import os
import statistics
import sys
import tempfile
import time


def run(argv, stdin_path):
    """(processor seconds, wall seconds, peak KiB) of one run of argv.

    The peak comes from /usr/bin/time, which runs the program: a process
    forked from this interpreter would count the interpreter's pages as its
    own until it starts the program. The processor time is wait4's for
    /usr/bin/time and the program together (time's own share is a fraction
    of a millisecond, the same for every program)."""
    with tempfile.NamedTemporaryFile("r") as peak, open(stdin_path, "rb") as stdin, \
            open(os.devnull, "wb") as devnull:
        start = time.perf_counter()
        pid = os.fork()
        if pid == 0:
            try:
                os.dup2(stdin.fileno(), 0)
                os.dup2(devnull.fileno(), 1)
                os.execv("/usr/bin/time", ["/usr/bin/time", "-f", "%M", "-o", peak.name] + argv)
            finally:
                os._exit(127)
        _, status, usage = os.wait4(pid, 0)
        wall = time.perf_counter() - start
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit("%s failed with status %d" % (" ".join(argv), os.waitstatus_to_exitcode(status)))
        kib = int(peak.read().split()[-1])
    return usage.ru_utime + usage.ru_stime, wall, kib


def row(name, n, median, note=""):
    print("row\t%s\t%s\t%s\t\t%s" % (name, n, median, note))


def main():
    encoder = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 11
    limit = float(sys.argv[3]) if len(sys.argv) > 3 else 3.0
    tr = "/usr/bin/tr"
    with tempfile.TemporaryDirectory() as work:
        lines = os.path.join(work, "lines.txt")
        with open(lines, "w") as f:
            f.writelines("%010d\n" % (i * 7919 % 10000000000) for i in range(1000000))
        # Alternating, so a busy moment of the machine falls on both.
        samples = {"tr": [], "enc": []}
        for _ in range(runs):
            samples["tr"].append(run([tr, "a-z", "A-Z"], lines))
            samples["enc"].append(run([encoder, "--checksum"], lines))
        med = {k: [statistics.median(s[i] for s in v) for i in range(3)] for k, v in samples.items()}
        (tr_cpu, tr_wall, tr_kib), (enc_cpu, enc_wall, enc_kib) = med["tr"], med["enc"]
        row("tr a-z A-Z, 1000000 lines of 10 chars (11 MB)", runs, "%.1f ms" % (tr_cpu * 1e3),
            "processor time; wall %.1f ms; peak RSS %d KiB" % (tr_wall * 1e3, tr_kib))
        row("zebrin-encode --checksum, same file", runs, "%.1f ms" % (enc_cpu * 1e3),
            "processor time; wall %.1f ms; peak RSS %d KiB" % (enc_wall * 1e3, enc_kib))
        ratio = enc_cpu / tr_cpu if tr_cpu > 0 else float("inf")
        row("zebrin-encode / tr processor time", "-", "%.2fx" % ratio,
            "wall %.2fx; aim <= 2x, fails above %gx" % (enc_wall / tr_wall, limit))
        row("zebrin-encode / tr peak memory", "-", "%.2fx" % (enc_kib / tr_kib), "aim <= 1.2x")
        os.remove(lines)

        # One line of 100 MB: held once, encoded in pieces.
        size = 100 * 1000 * 1000
        long_line = os.path.join(work, "line.txt")
        with open(long_line, "wb") as f:
            piece = b"CODE 39-ABC.$/+%" * 62500  # 1 MB
            for _ in range(size // len(piece)):
                f.write(piece)
            f.write(b"\n")
        cpu, wall, kib = run([encoder, "--checksum"], long_line)
        row("zebrin-encode --checksum, one line of 100 MB", 1, "%.2f s" % cpu,
            "processor time; wall %.2f s; peak RSS %d KiB, %.2fx the line; aim < 1.5x" % (wall, kib, kib * 1024 / size))

    if ratio > limit:
        print("zebrin-encode takes %.2fx the processor time of tr on the same file, above the limit of %gx"
              % (ratio, limit), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
