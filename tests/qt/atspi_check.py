#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Merrowin contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running Merrowin window over AT-SPI, as a screen reader does.

Usage: atspi_check.py LOG LINE

Checks every control's accessible name and role, the listing's column headers, then appends
LINE (a decode calling the own call) to the WSJT-X log LOG and waits for the window to announce
it: an object of the notification role that shows itself with the decode as its name, which
Orca speaks. Exits 0 when all of it holds, 1 otherwise; gives up after a bounded time.
"""

import sys

import pyatspi
from gi.repository import GLib

from atspi_tree import descendants

APPLICATION = "Merrowin -WSJTX band activity viewer"

# Each control a screen reader meets, by its accessible name, and the role it is read as.
CONTROLS = {
    "Own call": "text",
    "Own call active": "check box",
    "CQ only": "check box",
    "Search list": "text",
    "Search list active": "check box",
    "Auto refresh": "check box",
    "Lines in the log": "text",
    "Lines checked": "text",
    "Snapshot": "push button",
    "WSJT-X configuration": "combo box",
    "Last set threshold in dB": "text",
    "High threshold in dB": "slider",
    "Low threshold in dB": "slider",
    "Reset Wild": "push button",
    "Process": "push button",
    "Listing font size": "spin button",
    "Search field date and time": "check box",
    "Search field frequency": "check box",
    "Search field Tx or Rx": "check box",
    "Search field mode": "check box",
    "Search field level": "check box",
    "Search field time offset": "check box",
    "Search field audio frequency": "check box",
    "Search field Call 1": "check box",
    "Search field Call 2": "check box",
    "Search field Grid/Rpt": "check box",
    "Listing": "table",
}
HEADERS = ["Match", "Date_Time", "Freq", "TRx", "Mode", "Rcvd", "DT", "AudFreq", "Call 1",
           "Call 2", "Grid/Rpt"]
FIND_SECONDS = 30
# The schedule copies the log and lists it within one 15-second cycle of the minute.
ANNOUNCE_SECONDS = 45

failures = []


def fail(message):
    failures.append(message)
    print("atspi_check: " + message, file=sys.stderr)


def find_application():
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == APPLICATION:
            return application
    return None


def spoken_name(node):
    """The name a screen reader gives: its label's where a label names it, else its own."""
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name
    return node.name


def check_controls(application):
    nodes = descendants(application)
    # Labels that name a control are read with it, not as objects of their own.
    found = {}
    for node in nodes:
        if node.getRoleName() != "label":
            found.setdefault(spoken_name(node), []).append(node)
    for name, role in CONTROLS.items():
        objects = found.get(name, [])
        if len(objects) != 1:
            fail("%d objects named %r, expected one" % (len(objects), name))
        elif objects[0].getRoleName() != role:
            fail("%r is a %s, expected a %s" % (name, objects[0].getRoleName(), role))
        else:
            print("atspi_check: %s %r" % (role, name))
    # The square and the label that show a state say it in their names (the second once the
    # first tick has shown it).
    for name in ("Activity: ", "Second of the minute"):
        states = [node.name for node in nodes if node.name.startswith(name)]
        if states:
            print("atspi_check: %r" % states[0])
        else:
            fail("no object named %r..." % name)
    return found


def check_headers(table):
    headers = [table.getColumnHeader(column).name for column in range(table.nColumns)]
    if headers != HEADERS:
        fail("column headers %r, expected %r" % (headers, HEADERS))
    else:
        print("atspi_check: column headers " + ", ".join(headers))


def await_announcement(log, line):
    heard = []
    loop = GLib.MainLoop()

    def on_showing(event):
        if event.detail1 and event.source.getRoleName() == "notification":
            heard.append(event.source.name)
            print("atspi_check: notification %r" % event.source.name)
            if line_words in event.source.name:
                loop.quit()

    fields = line.split()
    line_words = " ".join(fields[7:])
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")

    def append():
        with open(log, "ab") as out:
            out.write(line.encode("latin-1") + b"\r\n")
        return False

    GLib.timeout_add_seconds(1, append)
    GLib.timeout_add_seconds(ANNOUNCE_SECONDS, loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_showing, "object:state-changed:showing")
    if not any(line_words in text for text in heard):
        fail("no announcement of %r within %ds (heard %r)" % (line_words, ANNOUNCE_SECONDS, heard))


def main():
    log, line = sys.argv[1], sys.argv[2]
    application = None
    for _ in range(FIND_SECONDS * 2):
        application = find_application()
        if application is not None and application.childCount > 0:
            break
        GLib.usleep(500000)
    if application is None:
        fail("the window is not on the AT-SPI bus")
        return 1
    found = check_controls(application)
    tables = found.get("Listing", [])
    if tables:
        check_headers(tables[0].queryTable())
    await_announcement(log, line)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
