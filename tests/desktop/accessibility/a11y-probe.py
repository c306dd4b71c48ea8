#!/usr/bin/python3
"""What the desktop tests ask of the accessibility registry, as a screen
reader asks it (pyatspi over the session's AT-SPI bus):

  a11y-probe.py apps                   the names of the registered applications
  a11y-probe.py tree APP               every object of APP's windows, one JSON
                                       object a line (the window's name, role,
                                       name, description, showing, focusable,
                                       focused); children of an object that is
                                       not showing are left out
  a11y-probe.py press APP ROLE NAME    the action "Press" of the first showing
                                       object of APP with that role and name
  a11y-probe.py listen APP             prints "ready", then one line a focus
                                       change or name change of APP's objects:
                                       "focus<TAB>role<TAB>name<TAB>description"
                                       or "name<TAB>role<TAB>name"; runs until
                                       killed or its input closes

Exit status 0 when the request was carried out, 1 when APP or the object
is not there, 2 for a wrong request.
"""
import json
import sys
import threading

import pyatspi
from gi.repository import GLib


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def states(obj):
    try:
        return obj.getState()
    except Exception:
        return None


def walk(obj, window, out):
    state = states(obj)
    if state is None:
        return
    showing = state.contains(pyatspi.STATE_SHOWING)
    out.append({
        "window": window,
        "role": obj.getRoleName(),
        "name": obj.name or "",
        "description": obj.description or "",
        "showing": showing,
        "focusable": state.contains(pyatspi.STATE_FOCUSABLE),
        "focused": state.contains(pyatspi.STATE_FOCUSED),
    })
    if not showing:
        return
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            walk(child, window, out)


def tree(app):
    out = []
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None:
            walk(window, window.name or "", out)
    for row in out:
        print(json.dumps(row, ensure_ascii=False))
    return 0


def find(obj, role, name):
    state = states(obj)
    if state is None or not state.contains(pyatspi.STATE_SHOWING):
        return None
    if obj.getRoleName() == role and obj.name == name:
        return obj
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            found = find(child, role, name)
            if found is not None:
                return found
    return None


def press(app, role, name):
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        target = find(window, role, name) if window is not None else None
        if target is None:
            continue
        # A button's "Press", a radio button's or check box's "Toggle".
        action = target.queryAction()
        names = [action.getName(k) for k in range(action.nActions)]
        for wanted in ("Press", "Toggle"):
            if wanted in names:
                return 0 if action.doAction(names.index(wanted)) else 1
    return 1


def listen(app_name):
    def ours(event):
        try:
            return event.host_application.name == app_name
        except Exception:
            return False

    def on_focus(event):
        if event.detail1 == 1 and ours(event):
            source = event.source
            print("focus\t%s\t%s\t%s" % (source.getRoleName(), source.name or "",
                                          source.description or ""), flush=True)

    def on_name(event):
        if ours(event):
            source = event.source
            print("name\t%s\t%s" % (source.getRoleName(), source.name or ""), flush=True)

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")

    # Ends with its input (the test that started it went away).
    def wait_for_input_end():
        sys.stdin.read()
        GLib.idle_add(pyatspi.Registry.stop)

    threading.Thread(target=wait_for_input_end, daemon=True).start()
    print("ready", flush=True)
    pyatspi.Registry.start()
    return 0


def main(argv):
    if len(argv) >= 2 and argv[1] == "apps":
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None:
                print(app.name)
        return 0
    if len(argv) == 3 and argv[1] == "listen":
        return listen(argv[2])
    if len(argv) < 3:
        return 2
    app = application(argv[2])
    if app is None:
        return 1
    if argv[1] == "tree" and len(argv) == 3:
        return tree(app)
    if argv[1] == "press" and len(argv) == 5:
        return press(app, argv[3], argv[4])
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
