# Holds a mutter remote-desktop session open until killed: its virtual keyboard, once a key
# went through it, is the seat's keyboard, without which Wayland clipboard clients refuse
# to run ("This seat has no keyboard"). Prints "ready" once it is.
from gi.repository import Gio, GLib

BUS_NAME = "org.gnome.Mutter.RemoteDesktop"
SESSION = "org.gnome.Mutter.RemoteDesktop.Session"
SHIFT = 0xFFE1

bus = Gio.bus_get_sync(Gio.BusType.SESSION)


def call(path, interface, method, args=None, reply=None):
    return bus.call_sync(
        BUS_NAME, path, interface, method, args, reply, Gio.DBusCallFlags.NONE, -1, None
    )


session = call(
    "/org/gnome/Mutter/RemoteDesktop",
    BUS_NAME,
    "CreateSession",
    reply=GLib.VariantType("(o)"),
).unpack()[0]
call(session, SESSION, "Start")
for pressed in (True, False):
    call(session, SESSION, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (SHIFT, pressed)))
print("ready", flush=True)
GLib.MainLoop().run()
