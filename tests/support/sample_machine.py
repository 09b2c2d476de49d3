# What the machine takes from a program while a test records its sound, sampled every
# millisecond until killed: a line "TIME WAITED CPU STOLEN STOLEN0 STOLEN1 ...": the system
# clock, the time thread TID has waited for a processor so far and the processor it is on, and
# the processor time the host has taken from this (virtual) machine, over all processors and
# from each (steal, counted by the system in whole ticks), all in ms but CPU.
# Usage: python3 sample_machine.py TID OUT
import os
import sys
import time

tick_ms = 1000 // os.sysconf("SC_CLK_TCK")
tid, out = sys.argv[1:]


def stolen():
    with open("/proc/stat") as f:
        lines = [line.split() for line in f if line.startswith("cpu")]
    return " ".join(str(int(f[8]) * tick_ms if len(f) > 8 else 0) for f in lines)


def thread():
    with open("/proc/%s/schedstat" % tid) as f:
        waited = int(f.read().split()[1])
    with open("/proc/%s/stat" % tid) as f:
        # The processor is field 39; the name (field 2) may hold spaces, so count from its end.
        cpu = f.read().rsplit(")", 1)[1].split()[36]
    return waited / 1e6, cpu


with open(out, "w") as log:
    while True:
        waited, cpu = thread()
        log.write("%.3f %.3f %s %s\n" % (time.time() * 1e3, waited, cpu, stolen()))
        log.flush()
        time.sleep(0.001)
