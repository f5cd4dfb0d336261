#!/usr/bin/python3
# A recording notification service for the whole-app tests. It owns org.freedesktop.Notifications
# on the session bus of DBUS_SESSION_BUS_ADDRESS and writes one JSON line to stdout per call it
# takes ({"ready": true} once it owns the name). Each JSON line on stdin has it emit a signal:
#   {"signal": "ActionInvoked", "id": 1, "action": "default"}
#   {"signal": "NotificationClosed", "id": 1, "reason": 2}
# It ends when stdin closes.
import json
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
INTERFACE = NAME
INTROSPECTION = f"""<node><interface name="{INTERFACE}">
  <method name="Notify">
    <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
    <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
    <arg type="a{{sv}}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
  </method>
  <method name="CloseNotification"><arg type="u" direction="in"/></method>
  <method name="GetCapabilities"><arg type="as" direction="out"/></method>
  <method name="GetServerInformation">
    <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
  </method>
  <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
  <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
</interface></node>"""
SIGNALS = {"ActionInvoked": ("(us)", ("id", "action")), "NotificationClosed": ("(uu)", ("id", "reason"))}


def report(record):
    print(json.dumps(record, ensure_ascii=False), flush=True)


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    ids = iter(range(1, 1 << 31))

    def on_call(_bus, sender, _path, _interface, method, parameters, invocation):
        args = parameters.unpack()
        if method == "Notify":
            app, replaces, icon, summary, body, actions, hints, timeout = args
            nid = next(ids)
            report({"call": "Notify", "id": nid, "sender": sender, "app": app, "replaces": replaces, "icon": icon,
                    "summary": summary, "body": body, "actions": actions, "timeout": timeout})
            invocation.return_value(GLib.Variant("(u)", (nid,)))
        elif method == "CloseNotification":
            report({"call": "CloseNotification", "id": args[0], "sender": sender})
            invocation.return_value(None)
        elif method == "GetCapabilities":
            invocation.return_value(GLib.Variant("(as)", (["body", "actions"],)))
        else:
            invocation.return_value(GLib.Variant("(ssss)", ("vantu-test", "vantu", "1", "1.2")))

    node = Gio.DBusNodeInfo.new_for_xml(INTROSPECTION)
    bus.register_object(PATH, node.interfaces[0], on_call, None, None)
    # 4: do not queue behind another owner; 1: we are the primary owner.
    (answer,) = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                              GLib.Variant("(su)", (NAME, 4)), GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, -1,
                              None).unpack()
    if answer != 1:
        report({"error": f"RequestName answered {answer}"})
        return 1
    report({"ready": True})

    loop = GLib.MainLoop()

    def on_input(channel, condition):
        line = channel.readline()
        if not line:
            loop.quit()
            return False
        command = json.loads(line)
        signature, members = SIGNALS[command["signal"]]
        bus.emit_signal(None, PATH, INTERFACE, command["signal"],
                        GLib.Variant(signature, tuple(command[m] for m in members)))
        bus.flush_sync(None)
        report({"emitted": command["signal"], "id": command["id"]})
        return True

    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.IN | GLib.IOCondition.HUP, on_input)
    loop.run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
