#!/usr/bin/python3
"""A desktop portal for the shortcut client's own test, on the session bus it is given.

Usage: fake_portal.py offers|refuses|absent
  offers:  GlobalShortcuts version 1 binds every shortcut it is asked for
  refuses: the same interface, whose BindShortcuts the user cancels
  absent:  the portal object without GlobalShortcuts
The control interface org.scrivlet.FakePortal answers the triggers asked for and how many
requests it has answered, and sends Activated for a shortcut id.
"""
import sys

from gi.repository import Gio, GLib

PATH = "/org/freedesktop/portal/desktop"
SHORTCUTS = """
<node>
  <interface name="org.freedesktop.portal.GlobalShortcuts">
    <method name="CreateSession">
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
    <method name="BindShortcuts">
      <arg type="o" name="session_handle" direction="in"/>
      <arg type="a(sa{sv})" name="shortcuts" direction="in"/>
      <arg type="s" name="parent_window" direction="in"/>
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="request_handle" direction="out"/>
    </method>
    <signal name="Activated">
      <arg type="o" name="session_handle"/>
      <arg type="s" name="shortcut_id"/>
      <arg type="t" name="timestamp"/>
      <arg type="a{sv}" name="options"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>
"""
CONTROL = """
<node>
  <interface name="org.scrivlet.FakePortal">
    <method name="Triggers">
      <arg type="a{ss}" name="triggers" direction="out"/>
    </method>
    <method name="Answered">
      <arg type="u" name="count" direction="out"/>
    </method>
    <method name="Activate">
      <arg type="s" name="shortcut_id" direction="in"/>
    </method>
  </interface>
</node>
"""

mode = sys.argv[1]
triggers = {}
sessions = []
answered = [0]


def sender_part(sender):
    return sender[1:].replace(".", "_")


def respond(bus, sender, token, response, results):
    path = f"{PATH}/request/{sender_part(sender)}/{token}"

    def send():
        bus.emit_signal(sender, path, "org.freedesktop.portal.Request", "Response",
                        GLib.Variant("(ua{sv})", (response, results)))
        answered[0] += 1
        return GLib.SOURCE_REMOVE

    # After the method's reply, as a portal answers once the user has chosen.
    GLib.idle_add(send)
    return path


def on_shortcuts_call(bus, sender, path, interface, method, parameters, invocation):
    if method == "CreateSession":
        options = parameters.unpack()[0]
        session = f"{PATH}/session/{sender_part(sender)}/{options['session_handle_token']}"
        sessions.append(session)
        handle = respond(bus, sender, options["handle_token"], 0,
                         {"session_handle": GLib.Variant("s", session)})
    else:
        session, shortcuts, _parent, options = parameters.unpack()
        for shortcut_id, properties in shortcuts:
            triggers[shortcut_id] = properties.get("preferred_trigger", "")
        if mode == "refuses" or session not in sessions:
            handle = respond(bus, sender, options["handle_token"], 1, {})
        else:
            bound = [(shortcut_id, {"trigger_description": GLib.Variant("s", trigger)})
                     for shortcut_id, trigger in triggers.items()]
            handle = respond(bus, sender, options["handle_token"], 0,
                             {"shortcuts": GLib.Variant("a(sa{sv})", bound)})
    invocation.return_value(GLib.Variant("(o)", (handle,)))


def on_control_call(bus, sender, path, interface, method, parameters, invocation):
    if method == "Triggers":
        invocation.return_value(GLib.Variant("(a{ss})", (triggers,)))
        return
    if method == "Answered":
        invocation.return_value(GLib.Variant("(u)", (answered[0],)))
        return
    for session in sessions:
        bus.emit_signal(None, PATH, "org.freedesktop.portal.GlobalShortcuts", "Activated",
                        GLib.Variant("(osta{sv})", (session, parameters.unpack()[0], 1, {})))
    invocation.return_value(None)


def on_bus(bus, _name):
    if mode != "absent":
        bus.register_object(PATH, Gio.DBusNodeInfo.new_for_xml(SHORTCUTS).interfaces[0],
                            on_shortcuts_call, lambda *_: GLib.Variant("u", 1), None)
    bus.register_object(PATH, Gio.DBusNodeInfo.new_for_xml(CONTROL).interfaces[0],
                        on_control_call, None, None)


Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.portal.Desktop",
                 Gio.BusNameOwnerFlags.NONE, on_bus, None, lambda *_: sys.exit(1))
GLib.MainLoop().run()
