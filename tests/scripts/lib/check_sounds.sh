# shellcheck shell=bash
# The check of a recording of the game's real sound, shared by the desktop's recorded-sound test
# and the page's (tests/web/check_recording.sh): sourced, never run; not a test (CTest takes
# only the scripts directly in tests/scripts/).
#
# It checks what a real device can show. Every tone length is proven to the sample on the
# virtual clock (tests/sound_samples_test.cpp); here the machine may hold the program up at any
# moment, and a tone it holds up sounds longer. So: the pitches come in order (within 2 %), no
# tone is shorter than the program holds it (less half a millisecond of measuring), nearly every
# tone (all but one in LATE_SHARE) is at most SLACK_MS longer, and none is more than LONGEST_MS
# longer. A hold-up is a rare event even on a loaded machine: with every processor busy
# (stress-ng --cpu 0) a few tones of a game were seen held up to 85 ms longer, once 608 ms; a
# fault of the sound's path would lengthen many.
#
# Every drop falls from 1900 Hz in steps of 100 Hz, 40 ms a row passed with 100 Hz for 30 ms
# between; the game ends with the fanfare (100 x i Hz for 40 ms, 100 Hz for 40 ms after each, i
# from 1 to 14), which the program may play again while it waits; silence follows. Silence comes
# only between effects.
#
# The 100 Hz before a drop's first high tone holds only while one cell is drawn: a fragment that
# may measure as any pitch (under a period of 100 Hz) or not show at all. When no silence comes
# between two effects, their 100 Hz tones sound as one.
SLACK_MS=25
LATE_SHARE=20
LONGEST_MS=1000

check_sounds() {  # check_sounds RUNS ROWS: ROWS the landing rows in order, one a line
  awk -v slack="$SLACK_MS" -v late_share="$LATE_SHARE" -v longest_ms="$LONGEST_MS" '
    function near(f, want) { return f >= want * 0.98 && f <= want * 1.02 }
    function item(f, held, optional) { want[++items] = f; least[items] = held; opt[items] = optional }
    function gap() { want[++items] = -1 }
    # Consecutive items of the same pitch sound as one tone.
    function tone(f, held) {
      if (items > 0 && want[items] == f && !opt[items]) { least[items] += held; return }
      item(f, held, 0)
    }
    function drop(rows,   r) {
      gap()
      item(100, 0, 1)
      for (r = 0; r < rows; r++) { tone(1900 - 100 * r, 40); tone(100, 30) }
    }
    function fanfare(   i) {
      gap()
      for (i = 1; i <= 14; i++) { tone(100 * i, 40); tone(100, 40) }
    }
    function run_text(p) { return p > n ? "the end" : sprintf("%.1f Hz for %.2f ms at %.0f ms", hz[p], ms[p], at[p]) }
    function sounds_as(p, f) { return p <= n && hz[p] != 0 && (near(hz[p], f) || f == 100 && ms[p] < 10) }
    # Matches items from i on against the runs from pos on; "" when they fit, else why not.
    function fit(i,   lo) {
      for (; i <= items; i++) {
        if (want[i] < 0) { while (pos <= n && hz[pos] == 0) pos++; continue }
        if (opt[i] && !sounds_as(pos, 100)) continue
        if (!sounds_as(pos, want[i])) return sprintf("%s, not %d Hz", run_text(pos), want[i])
        lo = least[i]
        # With no silence before the next run, this tone runs on into the next effect'"'"'s first.
        while (want[i + 1] < 0 && want[i + 2] == 100 && pos < n && hz[pos + 1] != 0) { i += 2; lo += least[i] }
        if (ms[pos] < lo - 0.5) return sprintf("%s: shorter than the %d ms held", run_text(pos), lo)
        if (ms[pos] > lo + longest_ms) return sprintf("%s: more than %d ms longer than the %d ms held", run_text(pos), longest_ms, lo)
        if (ms[pos] - lo > longest) longest = ms[pos] - lo
        if (ms[pos] - lo > slack) late++
        tones++
        pos++
      }
      return ""
    }
    FILENAME == ARGV[1] { rows[++drops] = $1; next }
    { at[++n] = $1; ms[n] = $2; hz[n] = $3 }
    END {
      for (d = 1; d <= drops; d++) drop(rows[d])
      fanfare()
      pos = 1
      why = fit(1)
      if (why != "") { printf "FAIL: the %d drops and the fanfare: %s\n", drops, why; exit 1 }
      printf "ok:   %d drops, each row passed 1900 - 100 r Hz for 40 ms and 100 Hz for 30 ms, then the fanfare: 14 steps of 40 ms up to 1400 Hz, 100 Hz for 40 ms after each\n", drops
      # While it waits after a game the program now and then plays the fanfare again.
      for (again = 0; pos < n; again++) {
        items = 0
        fanfare()
        why = fit(1)
        if (why != "") { printf "FAIL: after the game, fanfare %d: %s\n", again + 1, why; exit 1 }
      }
      if (again > 0) printf "ok:   the fanfare again %d time(s), played while the program waited after the game\n", again
      if (pos != n || hz[n] != 0) { printf "FAIL: the recording does not end in silence after the fanfare: %s\n", run_text(pos); exit 1 }
      printf "ok:   then silence to the end (%.0f ms)\n", ms[n]
      if (late * late_share > tones) { printf "FAIL: %d of %d tones more than %d ms longer than held\n", late, tones, slack; exit 1 }
      printf "ok:   %d tones, none shorter than held, %d more than %d ms longer, the longest %.2f ms longer\n", tones, late, slack, longest
    }' "$2" "$1"
}
