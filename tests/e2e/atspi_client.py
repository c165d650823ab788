"""Reads and presses a program's accessible objects through AT-SPI, for the
suite: one JSON request a line on standard input, one JSON answer a line on
standard output. The bindings are Debian packages, so it runs under
Debian's /usr/bin/python3, whatever python3 runs the suite."""

import json
import sys

import pyatspi


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def actions(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(index) for index in range(action.nActions)]


def describe(accessible):
    """The object with its children, and theirs."""
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return {"role": accessible.getRoleName(), "name": accessible.name, "description": accessible.description,
            "bounds": [extents.x, extents.y, extents.width, extents.height], "actions": actions(accessible),
            "focused": accessible.getState().contains(pyatspi.STATE_FOCUSED),
            "children": [describe(child) for child in accessible]}


def windows(pid):
    """The application's windows with their children, or [] while it has
    not joined the registry."""
    app = application(pid)
    if app is None:
        return []
    return [describe(window) for window in app]


def child_at(pid, window, x, y):
    """The innermost object of the window at a point of the screen, or
    None: walked down as a reader walks, one level at a time."""
    found = None
    accessible = application(pid).getChildAtIndex(window)
    while accessible is not None:
        accessible = accessible.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
        if accessible is not None:
            found = accessible
    return describe(found) if found is not None else None


def press(pid, window, path):
    """Presses the object reached from the window by the child indices of path."""
    accessible = application(pid).getChildAtIndex(window)
    for child in path:
        accessible = accessible.getChildAtIndex(child)
    action = accessible.queryAction()
    for index in range(action.nActions):
        if action.getName(index).lower() == "press":
            return action.doAction(index)
    raise LookupError(f"no press action on {accessible.name!r}: {actions(accessible)}")


REQUESTS = {"windows": windows, "child_at": child_at, "press": press}


def main():
    pyatspi.Registry.getDesktop(0).childCount  # brings the registry up
    print(json.dumps({"ready": True}), flush=True)
    for line in sys.stdin:
        request = json.loads(line)
        try:
            answer = {"ok": REQUESTS[request["do"]](**request.get("with", {}))}
        except Exception as error:  # reported to the suite, which fails the test with it
            answer = {"error": f"{type(error).__name__}: {error}"}
        print(json.dumps(answer, ensure_ascii=False), flush=True)


if __name__ == "__main__":
    main()
