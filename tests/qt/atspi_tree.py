# SPDX-FileCopyrightText: 2026 Merrowin contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The AT-SPI tree of an application, as the checks of tests/qt walk it."""


def descendants(node, found=None):
    """Every object under `node`, depth first. A table's cells are reached through its table
    interface, not by a walk of every row."""
    if found is None:
        found = []
    for child in node:
        if child is None:
            continue
        found.append(child)
        if child.getRoleName() != "table":
            descendants(child, found)
    return found
