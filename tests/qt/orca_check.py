#!/usr/bin/python3
"""What Orca speaks of the running Merrowin window, read from Orca's debug log.

Usage: orca_check.py ORCA_LOG WSJTX_LOG LINE

Orca runs with its speech going through speech-dispatcher to espeak-ng and a silent audio
device; it writes every utterance to ORCA_LOG as "SPEECH OUTPUT: '...'". Each case below does
what an operator does, with the keys, and waits for what Orca must say (or must not say).
LINE is a decode calling the own call, appended to the WSJT-X log WSJTX_LOG for the
announcement. Exits 0 when every case holds, 1 otherwise; every wait is bounded.
"""

import re
import subprocess
import sys
import time

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{")

failures = []


class Speech:
    """The utterances of Orca's log, read as they come."""

    def __init__(self, path):
        self.path = path
        self.heard = []
        self.offset = 0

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

    # 4: a decode that two rules list (own call and "*") is announced once.
    mark = speech.mark()
    with open(wsjtx_log, "ab") as out:
        out.write(line.encode("latin-1") + b"\r\n")
    words = " ".join(line.split()[7:])
    found = speech.wait_for(re.escape(words), mark, 50)
    if found is None:
        fail("4 announced once", "%r never announced" % words, speech, mark)
    else:
        time.sleep(2)
        times = sum(text.count(words) for text in speech.since(mark))
        if times != 1:
            fail("4 announced once", "%r said %d times" % (words, times), speech, mark)
        else:
            passed("4 announced once", speech.heard[found])

    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
