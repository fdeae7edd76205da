#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Merrowin contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""What Orca speaks of the running Merrowin window, read from Orca's debug log.

Usage: orca_check.py ORCA_LOG WSJTX_LOG LINE LATER_LINE

Orca runs with its speech going through speech-dispatcher to espeak-ng and a silent audio
device; it writes every utterance to ORCA_LOG as "SPEECH OUTPUT: '...'". Each case below does
what an operator does, with the keys, and waits for what Orca must say (or must not say).
LINE is a decode calling the own call, appended to the WSJT-X log WSJTX_LOG for the
announcement; LATER_LINE another decode, appended while the operator moves in the listing.
The configuration chooser offers two configurations. What Orca cannot show (the states of a
closed pop-up list, the row under the focus) is read over AT-SPI with pyatspi. Exits 0 when
every case holds, 1 otherwise; every wait is bounded.
"""

import re
import subprocess
import sys
import time

import pyatspi

from atspi_tree import descendants

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{")
# Orca stops what it is saying: after a key press (the line before names what the key did), or
# for an event of the application, which cuts off what the operator was hearing.
INTERRUPT = "DEFAULT: Interrupting presentation"
KEY_HANDLED = "CONSUME:"
APPLICATION = "Merrowin -WSJTX band activity viewer"

failures = []


class Speech:
    """The utterances of Orca's log, read as they come."""

    def __init__(self, path):
        self.path = path
        self.heard = []
        self.offset = 0
        # Where each application event cut speech off: the number of utterances before it.
        self.cuts = []
        self.previous_line = ""

    def read(self):
        with open(self.path, "rb") as log:
            log.seek(self.offset)
            data = log.read()
        # Only whole lines: a line being written is read the next time.
        end = data.rfind(b"\n") + 1
        self.offset += end
        for line in data[:end].decode("utf-8", "replace").splitlines():
            match = SPEECH.search(line)
            if match:
                self.heard.append(match.group(1))
            elif INTERRUPT in line and KEY_HANDLED not in self.previous_line:
                self.cuts.append(len(self.heard))
            if line.strip():
                self.previous_line = line
        return self.heard

    def mark(self):
        self.read()
        return len(self.heard)

    def wait_for(self, pattern, since, seconds):
        """The first utterance from `since` on that matches `pattern`, or None after `seconds`."""
        wanted = re.compile(pattern)
        deadline = time.monotonic() + seconds
        while True:
            for index, text in enumerate(self.read()[since:], since):
                if wanted.search(text):
                    return index
            if time.monotonic() > deadline:
                return None
            time.sleep(0.2)

    def since(self, mark):
        return self.read()[mark:]


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "150", *keys], check=True)


def fail(name, message, speech, mark):
    failures.append(name)
    print("orca_check: FAILED %s: %s" % (name, message), file=sys.stderr)
    print("orca_check:   Orca said %r" % speech.since(mark)[-12:], file=sys.stderr)


def passed(name, what):
    print("orca_check: %s: %r" % (name, what))


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APPLICATION:
            return app
    return None


def named(prefix, role=None):
    """The first object whose name starts with `prefix` (and whose role is `role`), or None."""
    app = application()
    if app is None:
        return None
    for node in descendants(app):
        if node.name and node.name.startswith(prefix) and role in (None, node.getRoleName()):
            return node
    return None


def second_of_minute():
    """The second the window shows (Label6), or None."""
    label = named("Second of the minute: ")
    if label is None:
        return None
    try:
        return int(label.name.rsplit(" ", 1)[1])
    except ValueError:
        return None


def wait_for_second(wanted, seconds=40):
    """Waits until the window next comes to a second whose remainder by 15 is `wanted`: the
    second it shows now does not count."""
    deadline = time.monotonic() + seconds
    left = False
    while time.monotonic() < deadline:
        second = second_of_minute()
        if second is not None and second % 15 != wanted:
            left = True
        elif second is not None and left:
            return True
        time.sleep(0.1)
    return False


# The schedule's slots within each 15 seconds: the copy, then the reload that rebuilds.
COPY_SLOT = 3
RELOAD_SLOT = 4

# What Orca says of a control the focus lands on: its name and role.
CONTROL = re.compile(r"( push button| text| check box| slider| combo box| spin button|^table with)")


def settle(speech, mark, seconds=10):
    """Waits until Orca has named the control the focus went to and then said nothing more for a
    moment."""
    deadline = time.monotonic() + seconds
    count = -1
    while time.monotonic() < deadline:
        heard = speech.read()
        named = any(CONTROL.search(text) for text in heard[mark:])
        if named and len(heard) == count:
            return
        count = len(heard)
        time.sleep(0.6)


def tab_to(speech, name, role):
    """Tabs until Orca names the control; the index of that utterance, or None."""
    wanted = re.compile(r"^%s %s\b" % (re.escape(name), role))
    for _ in range(40):
        mark = speech.mark()
        key("Tab")
        # One Tab at a time: the next only once Orca has read where this one went.
        settle(speech, mark)
        for index, text in enumerate(speech.since(mark), mark):
            if wanted.search(text):
                return index
    return None


def expect_value(speech, name, case, value):
    """Tabs to the text field `name` and expects its value spoken whole."""
    mark = speech.mark()
    found = tab_to(speech, name, "text")
    if found is None:
        fail(case, "Tab never reached %r" % name, speech, mark)
        return
    # Orca reads the line at the caret with the name, and again with the selection.
    whole = r"^%s(\.| selected\.?)?$" % re.escape(value)
    if speech.wait_for(whole, mark, 5) is None:
        fail(case, "%r not spoken whole (%r)" % (name, value), speech, mark)
    else:
        passed(case, "%s %s" % (name, value))


def press(speech, name, case, pattern, forbidden=None, seconds=15):
    """Tabs to the button `name`, presses it with Space and expects `pattern` said (with None,
    waits `seconds`) and nothing that matches `forbidden`."""
    mark = speech.mark()
    if tab_to(speech, name, "push button") is None:
        fail(case, "Tab never reached %r" % name, speech, mark)
        return
    mark = speech.mark()
    key("space")
    if pattern is None:
        time.sleep(seconds)
        found = None
    else:
        found = speech.wait_for(pattern, mark, seconds)
        if found is None:
            fail(case, "nothing like %r said" % pattern, speech, mark)
            return
    said = speech.since(mark)
    if forbidden and any(re.search(forbidden, text) for text in said):
        fail(case, "said %r" % forbidden, speech, mark)
        return
    passed(case, speech.heard[found] if found is not None else "nothing %r" % forbidden)


def chooser(speech):
    """2: the chooser's value is said with it, and its new value when an arrow changes it."""
    mark = speech.mark()
    found = tab_to(speech, "WSJT-X configuration", "combo box")
    if found is None:
        fail("2 chooser", "Tab never reached the chooser", speech, mark)
        return
    if speech.wait_for(r"^Default\.?$", found, 5) is None:
        fail("2 chooser", "its value 'Default' not said", speech, mark)
        return
    mark = speech.mark()
    key("Down")
    if speech.wait_for(r"\bRig2\b", mark, 15) is None:
        fail("2 chooser", "the new value 'Rig2' not said", speech, mark)
        return
    mark = speech.mark()
    key("Up")
    if speech.wait_for(r"\bDefault\b", mark, 15) is None:
        fail("2 chooser", "the value 'Default' not said again", speech, mark)
        return
    passed("2 chooser", "Default, Rig2, Default")


def closed_list(speech):
    """8: the chooser's list opened and closed; no item of it reports being focused or showing."""
    mark = speech.mark()
    key("alt+Down")
    if speech.wait_for(r"List with 2 items", mark, 10) is None:
        fail("8 closed list", "the list did not open", speech, mark)
        return
    key("Escape")
    mark = speech.mark()
    key("Tab")
    settle(speech, mark)
    app = application()
    stale = []
    for node in descendants(app) if app is not None else []:
        if node.getRoleName() != "list item":
            continue
        states = node.getState()
        if states.contains(pyatspi.STATE_FOCUSED) or states.contains(pyatspi.STATE_SHOWING):
            stale.append(node.name)
    if app is None or stale:
        fail("8 closed list", "items still focused or showing: %r" % stale, speech, mark)
    else:
        passed("8 closed list", "no item left focused or showing")


def row_of_focused_cell():
    """The listing's row (from 1, as Orca counts) of its focused cell, read over AT-SPI."""
    table = named("Listing", "table")
    if table is None:
        return None
    grid = table.queryTable()
    for row in range(grid.nRows):
        for column in range(grid.nColumns):
            cell = grid.getAccessibleAt(row, column)
            if cell is not None and cell.getState().contains(pyatspi.STATE_FOCUSED):
                return row + 1, grid.nRows
    return None


def listing(speech, later_line, wsjtx_log):
    """6: entering the listing says its current cell's row, the newest decode; Down says the
    next one. 5: arrows just before and just after a refresh are said in full, the
    announcement waits for them, and Where Am I gives the row under the focus."""
    newest = newest_time(wsjtx_log)
    mark = speech.mark()
    found = None
    for _ in range(40):
        step = speech.mark()
        key("Tab")
        settle(speech, step)
        found = speech.wait_for(r"^table with", step, 0)
        if found is not None:
            break
    # Row 1 is the header; the newest decode is row 2.
    if found is None or speech.wait_for(r"^%s\.$" % newest, found, 5) is None or \
            row_of_focused_cell() is None or row_of_focused_cell()[0] != 2:
        fail("6 entering the listing", "the newest decode %r not said in row 2 (row %r)" %
             (newest, row_of_focused_cell()), speech, mark)
        return
    passed("6 entering the listing", newest)
    mark = speech.mark()
    key("Down")
    said = speech.wait_for(r"^\d{6}_\d{6}\.$", mark, 5)
    settle(speech, mark)
    row = row_of_focused_cell()
    if said is None or row is None or row[0] != 3:
        fail("6 first down", "row %r, expected the next decode in row 3" % (row,), speech, mark)
    else:
        passed("6 first down", speech.heard[said])
    mark = speech.mark()
    key("Up")
    settle(speech, mark)

    # Appended before the copy slot; an arrow half a second before the reload that lists it,
    # and one right after its announcement.
    wait_for_second(COPY_SLOT - 2)
    with open(wsjtx_log, "ab") as out:
        out.write(later_line.encode("latin-1") + b"\r\n")
    wait_for_second(COPY_SLOT)
    time.sleep(0.5)
    mark = speech.mark()
    cuts = len(speech.cuts)
    key("Down")
    announced = speech.wait_for(r"^notification .*new decode", mark, 20)
    if announced is None:
        fail("5 refresh", "no announcement of the new decode", speech, mark)
        return
    # Down: Orca keeps the row number it last read, which the inserted row has moved, and reads
    # only the cell when an arrow lands on that number again.
    time.sleep(0.3)
    after = speech.mark()
    key("Down")
    row_said = speech.wait_for(r"^\d{6}_\d{6}\.$", after, 5)
    settle(speech, after)
    heard = speech.since(mark)
    rows = [text for text in heard if re.fullmatch(r"\d{6}_\d{6}\.", text)]
    if speech.cuts[cuts:]:
        fail("5 refresh", "speech cut off by the window at %r" % speech.cuts[cuts:], speech, mark)
    elif len(rows) < 2 or row_said is None:
        fail("5 refresh", "an arrow's row not said (%r)" % rows, speech, mark)
    else:
        passed("5 refresh", rows)
    expected = row_of_focused_cell()
    mark = speech.mark()
    key("KP_Enter")
    where = speech.wait_for(r"\brow \d+ of \d+\b", mark, 10)
    if expected is None or where is None or \
            "row %d of %d" % expected not in speech.heard[where]:
        fail("5 where am i", "expected row %r" % (expected,), speech, mark)
    else:
        passed("5 where am i", speech.heard[where])


def newest_time(wsjtx_log):
    """The date and time of the newest decode of the log."""
    with open(wsjtx_log, "rb") as log:
        lines = [line for line in log.read().decode("latin-1").splitlines() if line.strip()]
    return lines[-1].split()[0]


def main():
    speech = Speech(sys.argv[1])
    wsjtx_log, line = sys.argv[2], sys.argv[3]
    line_count = sum(1 for _ in open(wsjtx_log, "rb"))

    # 7: the start is spoken: the window's title, then the focused field with its value.
    mark = 0
    title = speech.wait_for(r"^Merrowin : Reverse order", mark, 40)
    focused = speech.wait_for(r"^Own call text\.$", mark, 20)
    if title is None or focused is None:
        fail("7 start", "title or focused field not spoken", speech, mark)
    else:
        passed("7 start", speech.heard[title])

    # The keys go to the window.
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Merrowin : ",
                    "windowactivate", "--sync"], check=False)

    # 1: every value whole, one character included.
    if speech.wait_for(r"^TARVEK\.$", mark, 5) is None:
        fail("1 own call", "'TARVEK' not spoken whole", speech, mark)
    else:
        passed("1 own call", "TARVEK")
    expect_value(speech, "Search list", "1 one character", "*")
    expect_value(speech, "Lines in the log", "1 line count", str(line_count))

    # 9: results said aloud.
    press(speech, "Snapshot", "9 snapshot", r"Snapshot saved: \d{8}_\d{6}\.csv")
    press(speech, "Process", "9 process", r"\b\d+ decodes? listed\b", forbidden=r"new decode")

    # 3: Reset Wild brings nothing new from the log.
    press(speech, "Reset Wild", "3 reset wild", None, forbidden=r"new decode", seconds=4)

    chooser(speech)
    closed_list(speech)

    # 4 and 10: with the focus on "Lines checked", a decode that two rules list (own call and
    # "*") is announced once, and the new count is said once; the next refresh, with nothing
    # new, says nothing.
    mark = speech.mark()
    if tab_to(speech, "Lines checked", "text") is None:
        fail("10 lines checked", "Tab never reached 'Lines checked'", speech, mark)
    wait_for_second(COPY_SLOT + 1)
    mark = speech.mark()
    with open(wsjtx_log, "ab") as out:
        out.write(line.encode("latin-1") + b"\r\n")
    words = " ".join(line.split()[7:])
    found = speech.wait_for(re.escape(words), mark, 50)
    if found is None:
        fail("4 announced once", "%r never announced" % words, speech, mark)
    else:
        # Through the next copy and reload, which bring nothing new.
        wait_for_second(COPY_SLOT + 1)
        wait_for_second(RELOAD_SLOT + 1)
        said = speech.since(mark)
        times = sum(text.count(words) for text in said)
        if times != 1:
            fail("4 announced once", "%r said %d times" % (words, times), speech, mark)
        else:
            passed("4 announced once", speech.heard[found])
        counts = [text for text in said if re.fullmatch(r"\d+\.?", text)]
        if counts != [str(line_count + 1)]:
            fail("10 lines checked", "counts said %r, expected %r once" %
                 (counts, str(line_count + 1)), speech, mark)
        else:
            passed("10 lines checked", counts)

    listing(speech, later_line=sys.argv[4], wsjtx_log=wsjtx_log)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
