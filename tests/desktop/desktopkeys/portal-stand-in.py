#!/usr/bin/env python3
# A small stand-in for the desktop portal's GlobalShortcuts interface on
# the test's private session bus, where xdg-desktop-portal-kde and a Plasma
# session cannot run. It answers CreateSession and BindShortcuts through
# Request objects as the portal does, gives each shortcut its preferred
# trigger, and emits Activated when the test presses a key through its own
# interface (org.tovixlanch.test.PortalStandIn).
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
REQUEST = "org.freedesktop.portal.Request"
SESSION = "org.freedesktop.portal.Session"
TEST = "org.tovixlanch.test.PortalStandIn"


def sender_part(sender):
    return sender[1:].replace(".", "_")


class Request(dbus.service.Object):
    def __init__(self, bus, path):
        super().__init__(bus, path)

    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass


class Session(dbus.service.Object):
    def __init__(self, portal, bus, path, sender):
        super().__init__(bus, path)
        self.portal = portal
        self.path = path
        self.sender = sender
        self.shortcuts = {}

    @dbus.service.method(SESSION, in_signature="", out_signature="")
    def Close(self):
        self.portal.log.append("Close " + self.path)
        self.portal.sessions.pop(self.path, None)
        self.remove_from_connection()

    @dbus.service.signal(SESSION, signature="a{sv}")
    def Closed(self, details):
        pass


class Portal(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.bus = bus
        self.sessions = {}
        self.log = []
        # Requests are kept until their answer has gone out.
        self.requests = []
        bus.add_signal_receiver(self.name_owner_changed, "NameOwnerChanged",
                                "org.freedesktop.DBus")

    def name_owner_changed(self, name, old, new):
        # A session ends with the connection that made it.
        if name.startswith(":") and not new:
            for path, session in list(self.sessions.items()):
                if session.sender == name:
                    self.log.append("Gone " + path)
                    self.sessions.pop(path)
                    session.remove_from_connection()

    def answer(self, sender, token, results):
        path = "%s/request/%s/%s" % (PATH, sender_part(sender), token)
        request = Request(self.bus, path)
        self.requests.append(request)

        def respond():
            request.Response(dbus.UInt32(0), results)
            request.remove_from_connection()
            self.requests.remove(request)
            return False

        GLib.idle_add(respond)
        return dbus.ObjectPath(path)

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, prop):
        if interface == SHORTCUTS and prop == "version":
            return dbus.UInt32(1)
        raise dbus.exceptions.DBusException("no such property",
                                            name="org.freedesktop.DBus.Error.InvalidArgs")

    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o",
                         sender_keyword="sender")
    def CreateSession(self, options, sender=None):
        token = str(options["handle_token"])
        path = "%s/session/%s/%s" % (PATH, sender_part(sender),
                                     str(options["session_handle_token"]))
        self.sessions[path] = Session(self, self.bus, path, sender)
        self.log.append("CreateSession " + path)
        return self.answer(sender, token, {"session_handle": dbus.String(path)})

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent, options, sender=None):
        bound = []
        entry = self.sessions[str(session)]
        entry.shortcuts = {}
        for shortcut_id, properties in shortcuts:
            trigger = str(properties.get("preferred_trigger", ""))
            entry.shortcuts[str(shortcut_id)] = trigger
            self.log.append("Bind %s %s %s" % (shortcut_id, trigger, properties["description"]))
            bound.append(dbus.Struct((shortcut_id, {
                "description": properties["description"],
                "trigger_description": dbus.String(trigger.replace("CTRL", "Ctrl")
                                                   .replace("ALT", "Alt")),
            }), signature="sa{sv}"))
        return self.answer(sender, str(options["handle_token"]),
                           {"shortcuts": dbus.Array(bound, signature="(sa{sv})")})

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session, shortcut_id, timestamp, options):
        pass

    # The test's own side.
    @dbus.service.method(TEST, in_signature="s", out_signature="b")
    def Press(self, shortcut_id):
        for path, session in self.sessions.items():
            if shortcut_id in session.shortcuts:
                self.Activated(dbus.ObjectPath(path), shortcut_id, dbus.UInt64(0),
                               dbus.Dictionary({}, signature="sv"))
                return True
        return False

    @dbus.service.method(TEST, in_signature="", out_signature="as")
    def Log(self):
        return self.log


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Portal(bus)
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    loop = GLib.MainLoop()
    # Ends with the test: standard input closes when the test does.
    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_HUP | GLib.IO_IN,
                      lambda *args: loop.quit() or False)
    loop.run()
    del name, portal


if __name__ == "__main__":
    main()
