#!/usr/bin/python3
"""Presses and releases keys, half a second apart, as a remote desktop client of GNOME's
compositor does: through mutter's RemoteDesktop service on the session bus of
DBUS_SESSION_BUS_ADDRESS. Usage: press_keys.py KEYSYM... (X keysyms, such as 0xff0d)."""
import sys
import time

from gi.repository import Gio, GLib

SERVICE = "org.gnome.Mutter.RemoteDesktop"
SESSION = SERVICE + ".Session"
SHIFT_KEY = 0xFFE1
TIMEOUT_MS = 5000


def main(keysyms):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)

    def call(path, interface, method, args=None, reply=None):
        reply_type = GLib.VariantType(reply) if reply else None
        return bus.call_sync(SERVICE, path, interface, method, args, reply_type,
                             Gio.DBusCallFlags.NONE, TIMEOUT_MS, None)

    # The session lasts as long as this connection.
    (session,) = call("/org/gnome/Mutter/RemoteDesktop", SERVICE, "CreateSession", reply="(o)")
    call(session, SESSION, "Start")
    # The session's first key is lost while its virtual keyboard comes up: a Shift goes first.
    for keysym in [SHIFT_KEY] + keysyms:
        for pressed in (True, False):
            call(session, SESSION, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, pressed)))
        time.sleep(0.5)
    call(session, SESSION, "Stop")


if __name__ == "__main__":
    main([int(keysym, 16) for keysym in sys.argv[1:]])
