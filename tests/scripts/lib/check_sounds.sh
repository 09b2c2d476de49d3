# shellcheck shell=bash
# The check of a recording of the game's sound, shared by the desktop's recorded-sound test and
# the page's (tests/web/check_recording.sh): sourced, never run; not a test (CTest takes only the
# scripts directly in tests/scripts/). The page's tone log names neither its thread's waits
# nor its processors, its samples are of the renderer's main thread, and it has no
# screenshots (an empty file).
#
# Frequencies within 2 %, durations within 2 ms. A 100 Hz stretch of a drop also holds while
# the program draws (the cell before the first high tone; two cells after each 30 ms wait), so
# it may run up to DRAW_MS longer. When the 100 Hz before a drop's first high tone is too short
# to measure, that tone takes it in; when nothing comes between two drops (the computer answers
# within a sample), it joins the 100 Hz that ends the drop before.
#
# A busy machine may hold the program up: a wait that ends late, drawing that is not run, or a
# frame the X server is too busy to take (short of a processor, or taking one of our
# screenshots), makes the program hold a tone longer, and it sounds longer. Four records tell
# such a stall from a fault, all on the system clock in ms:
# - the game's tone log, a line a change in the order the program made them: time, Hz, the
#   time its thread had waited for a processor so far, read just before the stamp and again
#   after it (a wait that comes between a stamp and the program's next wait lengthens the tone
#   that stamp begins, not the one it ends), how far its waits since the last change ended
#   later than it could make up for (its slip), the processor it ran on, and the time it has
#   been held so far while it had work to do (outside its sleeps, the clock less the processor
#   time it was given);
# - the time Xvfb (for the page: the main thread of its renderer) had waited for a processor
#   and the processor it was on, and the processor time the host had taken from each of this
#   machine's processors (steal, in whole 10 ms ticks), sampled every millisecond
#   (tests/support/sample_machine.py);
# - the times of our screenshots.
# A tone may be longer than it should by at most the time the program and the X server waited
# for a processor while the program held it, the length of a screenshot taken meanwhile, and
# the slip of its waits and the time its work was held beyond its waits for a processor, where
# the host's record shows it took the program's processor (for the page, which cannot name it,
# any processor its thread ran on): a sleeper woken late, or a thread that gets no processor
# time while no wait for one is counted, is on a virtual machine the host running something
# else on that processor. The host's
# record of a processor is brought up to date only at its next tick once it runs again, and is
# read in whole ticks, so the record is looked at from a tick before the tone to 30 ms after
# it, and must show at least the slip less one tick, and at least one tick. A tone shorter
# than it should be, a wrong pitch, or a longer one with no stall to explain it, is a fault.
DRAW_MS=8

check_sounds() {  # check_sounds RUNS ROWS LOG XWAITS SHOTS: ROWS the landing rows in order, one a line
  awk -v draw="$DRAW_MS" '
    function near(hz, want) { return hz >= want * 0.98 && hz <= want * 1.02 }
    function lasts(ms, want, extra) { return ms >= want - 2 && ms <= want + 2 + extra }
    function bad(what) { printf "FAIL: %s\n", what; failed = 1 }
    function skip_silence() { while (pos <= n && hz[pos] == 0) pos++ }
    function run_text(i) { return i > n ? "the end" : sprintf("%.1f Hz for %.2f ms at %.0f ms", hz[i], ms[i], at[i]) }
    # The time Xvfb waited for a processor up to clock time t (ms): its record at the first
    # sample from t on.
    function x_waited(t) { return xs == 0 ? 0 : xw[sample_at(t)] }
    # The index of the first sample from clock time t on.
    function sample_at(t,   lo, hi, mid) {
      lo = 1
      hi = xs
      while (lo < hi) {
        mid = int((lo + hi) / 2)
        if (xt[mid] < t) lo = mid + 1; else hi = mid
      }
      return lo
    }
    # The processor time the virtual machine lost to its host between log lines a and b, over
    # all processors and in whole 10 ms ticks: too coarse to excuse a tone, but it names the
    # likely cause of one held longer while no thread of ours waited.
    function stolen(a, b) {
      if (xs == 0 || a > m || b > m) return 0
      return xst[sample_at(logt[b])] - xst[sample_at(logt[a] - 1)]
    }
    # What the host took from processor p (ms, whole ticks) between clock times t0 and t1.
    function stolen_from(p, t0, t1,   f0, f1) {
      split(xline[sample_at(t0)], f0, " ")
      split(xline[sample_at(t1)], f1, " ")
      return (5 + p in f1) && (5 + p in f0) ? f1[5 + p] - f0[5 + p] : 0
    }
    # The most the host took from any processor the program ran on from log line a to b, from a
    # tick before line a to 30 ms after line b. Where the log does not name the processors (the
    # page), those the sampled thread ran on meanwhile.
    function taken(a, b,   k, t0, t1, most, got, on, p) {
      if (xs == 0) return 0
      t0 = logt[a] - 10
      t1 = logt[b] + 30
      for (k = a; k <= b; k++) if (cpu[k] >= 0) on[cpu[k]] = 1
      if (length(on) == 0) for (k = sample_at(t0); k <= xs && xt[k] <= t1; k++) on[xcpu[k]] = 1
      for (p in on) {
        got = stolen_from(p, t0, t1)
        if (got > most) most = got
      }
      return most
    }
    # How far the waits of the program slipped while it made the tone from log line a to b.
    function slipped(a, b,   k, total) {
      for (k = a + 1; k <= b && k <= m; k++) total += slip[k]
      return total
    }
    # The time the host may have taken from the program while it made the tone from log line a
    # to b: the slip of its waits, and the time it was held while it had work to do beyond its
    # counted waits for a processor.
    function host_held(a, b,   working) {
      working = held[a] >= 0 && held[b] >= 0 ? held[b] - held[a] - own_wait(a, b) : 0
      return slipped(a, b) + (working > 0 ? working : 0)
    }
    # That time, where the record of the host explains it (0 when it does not).
    function excused_slip(a, b,   h) {
      if (a > m || b > m) return 0
      h = host_held(a, b)
      return h > 0 && taken(a, b) >= 10 && taken(a, b) >= h - 10 ? h : 0
    }
    # The screenshots taken between clock times t0 and t1: their whole length.
    function shots_between(t0, t1,   k, total) {
      for (k = 1; k <= shots; k++) if (shot_end[k] > t0 && shot_begin[k] < t1) total += shot_end[k] - shot_begin[k]
      return total
    }
    # The time the program and the X server were held up between log lines a and b. For the
    # program, from its count read before stamp a to the one read after stamp b; for the X
    # server, from the sample before the first change on.
    function stall(a, b) {
      if (a > m || b > m) return 0
      return own_wait(a, b) + x_waited(logt[b]) - x_waited(logt[a] - 1) + shots_between(logt[a], logt[b])
    }
    function own_wait(a, b) {
      return before[a] >= 0 && after[b] >= 0 ? after[b] - before[a] : 0
    }
    # Run i lasts `want` ms (plus up to `extra`), or longer by no more than the program was held
    # up while it made the tone, from log line a to log line b.
    function fits(i, want, extra, a, b,   allowed) {
      if (lasts(ms[i], want, extra)) return 1
      allowed = stall(a, b) + excused_slip(a, b)
      if (!lasts(ms[i], want, extra + allowed)) return 0
      stalls++
      stalled = stalled sprintf("\n      %.1f Hz for %.2f ms at %.0f ms: the program was held up %.2f ms%s", hz[i], ms[i], at[i], allowed, slip_text(a, b))
      return 1
    }
    function slip_text(a, b) {
      if (a > m || b > m || host_held(a, b) == 0) return ""
      return sprintf(", of which %.2f ms its waits slipped or its work was held while the host took %d ms from its processor", host_held(a, b), taken(a, b))
    }
    function why_not(i, a, b,   text) {
      text = stall(a, b) > 0 ? sprintf(" (the program was held up %.2f ms)", stall(a, b)) : ""
      if (slip_text(a, b) != "") text = text " (" substr(slip_text(a, b), 3) ")"
      if (stolen(a, b) > 0) text = text sprintf(" (the host took %d ms of processor time meanwhile)", stolen(a, b))
      return text
    }
    # The next log lines are the pitches given, from line c on (always so without a log).
    function logged(pitches,   k, p, count) {
      if (m == 0) return 1
      count = split(pitches, p, " ")
      for (k = 1; k <= count; k++) if (c + k - 1 > m || loghz[c + k - 1] != p[k]) return 0
      return 1
    }
    # The next runs as one drop that passes `rows` rows: "" when they are, else what is wrong.
    # A 100 Hz tone of under 10 ms (a period) shows one edge at most: its pitch is not measured.
    function drop(rows,   k, want, pitches) {
      pitches = "100"
      for (k = 0; k < rows; k++) pitches = pitches " " (1900 - 100 * k) " 100"
      if (!logged(pitches " 0")) return "the tone log does not hold a drop of " rows " rows at line " c
      skip_silence()
      # Before the first high tone the 100 Hz holds only while one cell is drawn: a fragment of
      # under a millisecond, shorter than a period, measures as any pitch or as silence.
      while (rows > 0 && pos < n && ms[pos] < 1 && !near(hz[pos], 1900)) pos++
      if (rows == 0) {  # a tone that lasts as long as drawing one cell, if it shows at all
        if (pos <= n && hz[pos] != 0 && (near(hz[pos], 100) || ms[pos] < 10) &&
            fits(pos, 0, draw, c, c + 1)) pos++
        c += 2
        return ""
      }
      if ((near(hz[pos], 100) || ms[pos] < 10) && pos < n && near(hz[pos + 1], 1900)) {
        if (!fits(pos, 0, draw, c, c + 1)) return "a first 100 Hz of " ms[pos] " ms" why_not(pos, c, c + 1)
        pos++
      }
      c++
      for (k = 0; k < rows; k++) {
        want = 1900 - 100 * k
        if (!near(hz[pos], want) || !fits(pos, 40, k == 0 ? draw : 0, k == 0 ? c - 1 : c, c + 1))
          return sprintf("row %d: %s, not %d Hz for 40 ms%s", k, run_text(pos), want, why_not(pos, k == 0 ? c - 1 : c, c + 1))
        if (!near(hz[pos + 1], 100) || !fits(pos + 1, 30, draw, c + 1, c + 2))
          return sprintf("after row %d: %s, not 100 Hz for 30 ms%s", k, run_text(pos + 1), why_not(pos + 1, c + 1, c + 2))
        period[++periods] = ms[pos] + ms[pos + 1]
        pos += 2
        c += 2
      }
      c++
      return ""
    }
    function fanfare(   k, pitches) {
      pitches = ""
      for (k = 1; k <= 14; k++) pitches = pitches (100 * k) " 100 "
      if (!logged(pitches "0")) return "the tone log does not hold a fanfare at line " c
      skip_silence()
      # Its first step is 100 Hz, like the tone after it: one run of 80 ms.
      if (!near(hz[pos], 100) || !fits(pos, 80, 0, c, c + 2))
        return sprintf("begins with %s, not 100 Hz for 80 ms%s", run_text(pos), why_not(pos, c, c + 2))
      pos++
      c += 2
      for (k = 2; k <= 14; k++) {
        if (!near(hz[pos], 100 * k) || !fits(pos, 40, 0, c, c + 1))
          return sprintf("step %d: %s, not %d Hz for 40 ms%s", k, run_text(pos), 100 * k, why_not(pos, c, c + 1))
        if (!near(hz[pos + 1], 100) || !fits(pos + 1, 40, 0, c + 1, c + 2))
          return sprintf("after step %d: %s, not 100 Hz for 40 ms%s", k, run_text(pos + 1), why_not(pos + 1, c + 1, c + 2))
        pos += 2
        c += 2
      }
      c++
      return ""
    }
    FILENAME == ARGV[1] { rows[++drops] = $1; next }
    FILENAME == ARGV[2] {
      logt[++m] = $1; loghz[m] = $2; before[m] = $3; after[m] = $4
      slip[m] = NF >= 5 ? $5 : 0
      cpu[m] = NF >= 6 ? $6 : -1
      held[m] = NF >= 7 ? $7 : -1
      next
    }
    FILENAME == ARGV[3] { xt[++xs] = $1; xw[xs] = $2; xcpu[xs] = $3; xst[xs] = $4; xline[xs] = $0; next }
    FILENAME == ARGV[4] { shot_begin[++shots] = $1 * 1000; shot_end[shots] = $2 * 1000; next }
    { at[++n] = $1; ms[n] = $2; hz[n] = $3 }
    END {
      pos = 1
      c = 1
      for (r = 1; r <= drops && !failed; r++) {
        why = drop(rows[r])
        if (why != "") bad(sprintf("drop %d (to row %d): %s", r, rows[r], why))
      }
      if (failed) exit 1
      lo = hi = period[1]
      for (k = 1; k <= periods; k++) {
        sum += period[k]
        if (period[k] < lo) lo = period[k]
        if (period[k] > hi) hi = period[k]
      }
      printf "ok:   %d drops: each row passed sounds 1900 - 100 r Hz for 40 ms, then 100 Hz for 30 ms (a row takes %.1f ms on average, %.1f to %.1f)\n", drops, sum / periods, lo, hi
      why = fanfare()
      if (why != "") { bad("the fanfare: " why); exit 1 }
      print "ok:   then the fanfare: 14 steps of 40 ms up to 1400 Hz, 100 Hz for 40 ms after each"
      # While it waits after a game the program now and then plays the fanfare again.
      for (skip_silence(); pos <= n; skip_silence()) {
        from = pos
        why = fanfare()
        if (why != "") { bad("after the fanfare, at " at[from] " ms: " why); exit 1 }
        print "ok:   the fanfare again, played while the program waited after the game"
      }
      if (hz[n] != 0) { bad("the recording does not end in silence"); exit 1 }
      printf "ok:   then silence to the end (%.0f ms)\n", ms[n]
      if (c <= m) { bad(sprintf("the tone log holds %d changes more than the recording sounds", m - c + 1)); exit 1 }
      if (stalls > 0) printf "ok:   %d tone(s) held longer while the machine held the program up:%s\n", stalls, stalled
    }' "$2" "$3" "$4" "$5" "$1"
}
