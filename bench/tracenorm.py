#!/usr/bin/env python3
"""Compares the request traces of two runs of the same test (bench/tracecheck.sh).

    tracenorm.py BASE_FOLDER CURRENT_FOLDER

Each folder holds the .trace files the virtual cables wrote (VALVORA_CABLE_TRACE,
docs/virtual-cable.md), one per cable. Both are normalized into BASE_FOLDER.norm
and CURRENT_FOLDER.norm, then compared line by line. Prints one summary line;
on a difference also the first differing line with its context and where it
came from, and exits with 1.

Normalizing takes out what depends on timing, not on the program's logic:
- status (0x10) and live data (0x20) requests without data: the polling, whose
  count depends on how long everything took;
- runs of identical frames collapse into one: progress requests (0x33, 0x43
  without data) repeat until the cable is done, as many times as that takes;
- the date and time in the read request (0x33 with 17 bytes), when it is one;
- only where a cable's frames differ otherwise, the duties of a sweep: the
  throttle test's host sends the duty of its schedule at each of its ticks,
  so the values in between depend on when the ticks came; three or more PWM
  requests (0x01 with a duty) that rise or fall all the way are compared as
  "ramp up/down, about A% to B%" (ends to the nearest 5 %).
Everything else is kept: each frame as "<code> <data>", the cables in the
order they started, each with its arguments (folders cut to their last part).
Cables that a test runs side by side may start in either order: when the
cables differ only in their order, that is no difference.
"""

import os
import re
import sys

PWM = 0x01
STATUS = 0x10
LIVE_DATA = 0x20
READ_FLASH = 0x33
READ_FLASH_LEN = 17
DATE = re.compile(rb"\d\d\.\d\d\.\d{4} \d\d:\d\d")


def frame_text(frame):
    """The normalized text of one frame, or None for a frame that is left out."""
    code, length = frame[1], frame[2]
    data = frame[3:3 + length]
    if length == 0 and code in (STATUS, LIVE_DATA):
        return None
    if code == READ_FLASH and length == READ_FLASH_LEN and DATE.fullmatch(data[1:]):
        return "%02x %02x<date dd.MM.yyyy hh:mm>" % (code, data[0])
    return "%02x %s" % (code, data.hex()) if data else "%02x" % code


def arguments_text(header):
    words = header[len("# "):].split()
    return " ".join(os.path.basename(w.rstrip("/")) if "/" in w else w for w in words)


def duty_of(frame):
    """The duty in tenths of a per cent of a PWM request that sets one."""
    if frame[1] == PWM and frame[2] == 2:
        return frame[3] | frame[4] << 8
    return None


def collapse_ramps(items):
    """Stretches of three or more duty requests that rise or fall all the way
    become one line; lone steps between two duties stay as they are."""
    out, i = [], 0
    while i < len(items):
        j = i + 1
        if items[i][2] is not None:
            while (j < len(items) and items[j][2] is not None
                   and (j == i + 1 or (items[j][2] > items[j - 1][2])
                        == (items[i + 1][2] > items[i][2]))
                   and items[j][2] != items[j - 1][2]):
                j += 1
        if j - i >= 3:
            first, last = items[i][2], items[j - 1][2]
            text = "%02x ramp %s, about %d%% to %d%%" % (
                PWM, "up" if last > first else "down",
                5 * round(first / 50), 5 * round(last / 50))
            out.append((text, "%s to %s" % (items[i][1], items[j - 1][1].split(":")[-1]), None))
        else:
            out.extend(items[i:j])
        i = j
    return out


def normalize(folder):
    """One block of (line, origin) pairs per cable, in the order the cables
    started, and the number of frames read."""
    blocks, frames = [], 0
    names = sorted(n for n in os.listdir(folder) if n.endswith(".trace"))
    for number, name in enumerate(names, 1):
        items = []
        with open(os.path.join(folder, name), encoding="ascii") as trace:
            for row, raw in enumerate(trace, 1):
                raw = raw.rstrip("\n")
                origin, duty = "%s:%d" % (name, row), None
                if raw.startswith("#"):
                    text = "== cable: %s" % arguments_text(raw)
                else:
                    fields = raw.split(" ")
                    if len(fields) == 3 and fields[1] == "skipped":
                        text = "skipped %s bytes" % fields[2]
                    else:
                        frames += 1
                        frame = bytes.fromhex(fields[1])
                        text, duty = frame_text(frame), duty_of(frame)
                        if text is None:
                            continue
                items.append((text, origin, duty))
        blocks.append(items)
    return blocks, frames


def lines(items, ramps):
    """A cable's normalized lines with their origins: runs of identical lines
    collapsed, and with `ramps` the sweeps too."""
    block = []
    for text, origin, _ in collapse_ramps(items) if ramps else items:
        if not block or block[-1][0] != text:
            block.append((text, origin))
    return block


def texts(block):
    return [text for text, _ in block]


def show_difference(base, cur):
    """Prints the first differing line of two blocks with the lines around it."""
    a, b = texts(base), texts(cur)
    first = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
    print("first difference at line %d of the cable's normalized frames:" % (first + 1))
    for title, folder, block in (("before", sys.argv[1], base), ("after", sys.argv[2], cur)):
        print("  %s (%s):" % (title, folder))
        for i in range(max(0, first - 8), min(len(block), first + 6)):
            text, origin = block[i]
            print("   %s %5d  %-44s %s" % (">" if i == first else " ", i + 1, text, origin))
        if first >= len(block):
            print("   > %5d  (the cable's frames end here)" % (first + 1))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sides = []
    for folder in sys.argv[1:]:
        folder = folder.rstrip("/")
        blocks, frames = normalize(folder)
        with open(folder + ".norm", "w", encoding="ascii") as out:
            for items in blocks:
                out.writelines(text + "\n" for text, _ in lines(items, False))
        sides.append((blocks, frames))
    (base, base_frames), (cur, cur_frames) = sides
    print("cables %d / %d, frames %d / %d, after normalizing %d / %d (before / after)"
          % (len(base), len(cur), base_frames, cur_frames,
             sum(len(lines(b, False)) for b in base), sum(len(lines(c, False)) for c in cur)))
    if not base and not cur:
        print("no cable traced anything")
        return 2
    # Each cable before is paired with the first cable after that saw the same
    # frames: cables that a test runs side by side start in either order.
    # The exact duties count first; a sweep's only where they differ.
    unmatched, left, swept, moved = list(range(len(cur))), [], 0, False
    for i, block in enumerate(base):
        for ramps in (False, True):
            mine = texts(lines(block, ramps))
            match = next((j for j in unmatched if texts(lines(cur[j], ramps)) == mine), None)
            if match is not None:
                break
        if match is None:
            left.append(i)
            continue
        moved |= match != unmatched[0]
        swept += ramps
        unmatched.remove(match)
    if swept:
        print("%d cable(s) the same only with their sweeps collapsed" % swept)
    if moved and not left:
        print("the cables started in another order")
    if not left and not unmatched:
        return 0
    print("%d cable(s) before and %d after without an equal partner"
          % (len(left), len(unmatched)))
    print("cable %s before, cable %s after, counted in the order they started:"
          % (left[0] + 1 if left else "-", unmatched[0] + 1 if unmatched else "-"))
    show_difference(lines(base[left[0]], False) if left else [],
                    lines(cur[unmatched[0]], False) if unmatched else [])
    return 1


if __name__ == "__main__":
    sys.exit(main())
