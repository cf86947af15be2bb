#!/usr/bin/python3
"""The accessibility tests' AT-SPI client: looks at apology-generator (or the application that
APOLOGY_ATSPI_APP names, such as a browser showing the web edition) as a screen reader does,
on the accessibility bus of the session in DBUS_SESSION_BUS_ADDRESS. Each command waits for
what it needs against a deadline and fails with a one-line message.

  tree            the window and everything in it: depth, role, name, description, a line each
  watch N         the label's changes and each announcement, until N announcements came:
                  "label TEXT" and "announcement TEXT LABEL-TEXT" (tab-separated), the label's
                  text as read when the announcement arrived
  press NAME      performs the press action of the push button named NAME
  alert           the name of the application's alert (its message box), once it is open
  focused         the role and name of the object that has the keyboard focus
  extents         "role x y width height" in screen pixels, for the window and its children
  live N          the one live region in the application's documents (a browser's pages):
                  "live ROLE ID POLITENESS ATOMIC", then "text TEXT" for its text now and at
                  each of its next N changes
"""
import faulthandler
import os
import sys
import time

import pyatspi
from gi.repository import GLib

APP_NAME = os.environ.get("APOLOGY_ATSPI_APP", "apology-generator")
DEADLINE_S = 20


def fail(message):
    print(f"atspi.py: {message}", file=sys.stderr)
    sys.exit(1)


def until(find, what):
    """Calls find every 0.1 s until it returns something, for at most DEADLINE_S seconds."""
    deadline = time.monotonic() + DEADLINE_S
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    fail(f"no {what} within {DEADLINE_S} s")


def application():
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APP_NAME:
                return app
        return None

    return until(find, f'application "{APP_NAME}" on the accessibility bus')


def descendants(obj, depth=0):
    yield depth, obj
    for child in obj:
        if child is not None:
            yield from descendants(child, depth + 1)


def role(obj):
    return obj.getRoleName()


def window(app, alert):
    return until(lambda: next((w for w in app if w is not None and (role(w) == "alert") == alert),
                              None), "alert" if alert else "window of the application")


def form(app):
    return window(app, alert=False)


def tree():
    for depth, obj in descendants(form(application())):
        print(depth, role(obj), obj.name, obj.description, sep="\t")


def watch(count):
    label = next(o for _, o in descendants(form(application())) if role(o) == "label")
    announcements = 0

    def on_event(event):
        nonlocal announcements
        source = event.source
        if event.type.startswith("object:property-change:accessible-name") and source == label:
            print("label", source.name, sep="\t", flush=True)
        elif event.type.startswith("object:state-changed:showing") and \
                role(source) == "notification" and event.detail1 == 1:
            print("announcement", source.name, label.name, sep="\t", flush=True)
            announcements += 1
            if announcements == count:
                pyatspi.Registry.stop()

    listen(on_event, ["object:property-change:accessible-name", "object:state-changed:showing"],
           count, lambda: f"{announcements} announcements")


def listen(on_event, events, count, seen):
    """Hands on_event each of the events until it stops the loop; fails, saying what it has seen,
    where it has not within a limit for count ticks."""
    def too_late():
        pyatspi.Registry.stop()
        fail(f"{seen()} of the {count} awaited within {limit_s} s")

    # Ticks come every 2.5 s: a generous limit for the count, on a busy machine.
    limit_s = 10 + 5 * count
    GLib.timeout_add_seconds(limit_s, too_late)
    pyatspi.Registry.registerEventListener(on_event, *events)
    pyatspi.Registry.start()


def live(count):
    app = application()

    def find():
        documents = [obj for _, obj in descendants(app) if role(obj) == "document web"]
        found = [obj for document in documents for _, obj in descendants(document)
                 if "live" in attributes(obj)]
        return found if len(found) == 1 else None

    region = until(find, "one live region in a document")[0]
    attrs = attributes(region)
    print("live", role(region), attrs.get("id", ""), attrs["live"], attrs.get("atomic", "false"),
          sep="\t", flush=True)
    texts = [text_of(region)]
    print("text", texts[0], sep="\t", flush=True)

    def on_event(event):
        if event.source != region:
            return
        now = text_of(region)
        # A new text comes as its removal and then its insertion: the empty text between is no change.
        if now and now != texts[-1]:
            texts.append(now)
            print("text", now, sep="\t", flush=True)
            if len(texts) > count:
                pyatspi.Registry.stop()

    listen(on_event, ["object:text-changed", "object:children-changed"], count,
           lambda: f"{len(texts) - 1} changes of the live region")


def attributes(obj):
    return dict(pair.split(":", 1) for pair in obj.getAttributes())


def text_of(obj):
    return obj.queryText().getText(0, -1)


def press(name):
    app = application()

    def find():
        for top in app:
            for _, obj in descendants(top):
                if role(obj) == "push button" and obj.name == name:
                    return obj
        return None

    action = until(find, f'push button "{name}"').queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail(f'push button "{name}" has no press action, only {names}')
    action.doAction(names.index("Press"))


def alert():
    print(window(application(), alert=True).name)


def focused():
    def find():
        # Containers of the focused control may carry the state too: the innermost counts.
        found = None
        for top in application():
            for _, obj in descendants(top):
                if obj.getState().contains(pyatspi.STATE_FOCUSED):
                    found = obj
        return found

    obj = until(find, "object with the keyboard focus")
    print(role(obj), obj.name, sep="\t")


def extents():
    top = form(application())
    for obj in [top] + [child for child in top if child is not None]:
        box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(role(obj), box.x, box.y, box.width, box.height)


def main(args):
    commands = {"tree": tree, "watch": lambda: watch(int(args[1])),
                "press": lambda: press(args[1]), "alert": alert, "focused": focused, "extents": extents,
                "live": lambda: live(int(args[1]))}
    if not args or args[0] not in commands:
        fail(f"usage: atspi.py {'|'.join(commands)} [ARG]")
    commands[args[0]]()


if __name__ == "__main__":
    faulthandler.enable()  # a crash in the bindings says where, for the test to show
    main(sys.argv[1:])
