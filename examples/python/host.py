#!/usr/bin/env python3
"""A Python host of the Orvale control, run against the installed package.

    host.py FILE            a window holding the control on FILE
    host.py FILE --tour [ACCESS]
                            what examples/host's tour does, without any window
                            or modal box: the library's version; FILE's customers
                            table read without the widget; the control asking
                            through the host's service and reporting every
                            failure by signal; nodes found and selected by key;
                            relationships and record counts; the tree's state,
                            filter included, taken to another control; FILE
                            refused by the conversion, and ACCESS converted

It prints what it sees on standard output, one line each. (PYTHONPATH names
<prefix>/lib/python3/dist-packages when the prefix is not a standard one.)
"""

import os
import sys
import tempfile

from PyQt6.QtCore import QEvent, QEventLoop, QObject
from PyQt6.QtWidgets import QApplication, QDialog, QMessageBox

import orvale
from orvale import DaoType, DialogService, Orvale, TreeKey

TYPE_NAMES = {DaoType.Boolean: "Boolean", DaoType.Long: "Long", DaoType.Currency: "Currency",
              DaoType.Date: "Date", DaoType.Text: "Text"}
BUTTONS = [QMessageBox.StandardButton.Ok, QMessageBox.StandardButton.Yes, QMessageBox.StandardButton.No,
           QMessageBox.StandardButton.Cancel]


def say(line):
    print(line, flush=True)


class HostDialogs(DialogService):
    """The host's answers: a missing file is answered with the file the host
    wants shown; every other question is declined."""

    def __init__(self, file_to_offer):
        super().__init__()
        self.file_to_offer = file_to_offer

    def message(self, parent, text, icon, buttons):
        names = "|".join(b.name for b in BUTTONS if buttons & b)
        say(f"asked message {icon.name} {names} {text}")
        return QMessageBox.StandardButton.No if buttons & QMessageBox.StandardButton.No \
            else QMessageBox.StandardButton.Ok

    def getOpenFileName(self, parent, caption, filter, options):
        say(f"asked open {caption} -> {self.file_to_offer}")
        return self.file_to_offer

    def inputBox(self, parent, prompt):
        say(f"asked input {prompt}")
        return ""

    def passwordBox(self, parent, prompt):
        say(f"asked password {prompt}")
        return None

    def beep(self):
        say("asked beep")

    def showModal(self, form):
        say(f"asked form {form.objectName()}")
        form.reject()

    def popupMenu(self, menu):
        say("asked menu")


class DialogWatch(QObject):
    """Counts the dialogs that appear on screen: the tour expects none."""
    shown = 0

    def eventFilter(self, watched, event):
        if event.type() == QEvent.Type.Show and isinstance(watched, QDialog):
            self.shown += 1
        return False


def describe_field(field):
    kind = TYPE_NAMES.get(field.type(), f"type {field.type()}")
    return f"{kind}, size {field.size()}, {'required' if field.required() else 'optional'}"


def describe_index(index):
    text = "(" + " ".join(("-" if c.descending else "+") + c.name for c in index.columns()) + ")"
    if index.primary():
        text += " primary"
    elif index.unique():
        text += " unique"
    return text


def describe_count(control, table):
    count, estimated = control.recordCount(table)
    return "unknown" if count < 0 else f"{count}{' estimated' if estimated else ''}"


def tour(app, file, access):
    watch = DialogWatch()
    app.installEventFilter(watch)
    say(f"version {orvale.ORVALE_VERSION_STRING} (library {orvale.libraryVersion()})")

    # A table's typed schema, read without the widget.
    table = orvale.openDatabase(file).tableDefs().item("customers")
    say(f"table {table.name()}")
    for field in table.fields().items():
        say(f"  field {field.name()}: {describe_field(field)}")
    for index in table.indexes().items():
        say(f"  index {index.name()} {describe_index(index)}")

    dialogs = HostDialogs(file)
    control = Orvale()
    control.setDialogService(dialogs)
    control.errorReported.connect(lambda e: say(f"errorReported {e.number} {e.description}"))

    def selected(name, item, kind):
        line = f"itemSelected {name} {kind.name}"
        if isinstance(item, orvale.Field):
            line += ": " + describe_field(item)
        say(line)
    control.itemSelected.connect(selected)

    # A missing file: the failure is reported, then the host is asked for
    # another file and offers its own.
    control.setDatabaseName(file + ".missing")
    say("tree " + " ".join(n.text() for n in control.topLevelNodes()[:3]) + " ...")
    control.selectNode(TreeKey.field("customers", "email"))
    index = control.findNode(TreeKey.index("customers", "customers_region_name"))
    say(f"found {index.text()} ({index.kind().name}) under {index.parent().key()}")

    # Each table's relationships, and the tables' record counts: estimated as
    # the tree loads, then counted exactly in the background.
    control.setShowRelations(True)
    control.setShowCounts(True)
    control.refresh()
    control.selectNode(TreeKey.relations("customers"))
    for r in control.selectedItem().items():
        holding = ", ".join(c.foreignName for c in r.fields())
        referred = ", ".join(c.name for c in r.fields())
        say(f"relation {r.name()}: {r.foreignTable()} ({holding}) refers to {r.table()} ({referred}), "
            f"node {control.nodeFromObject(r).key()}")
    say(f"records customers {describe_count(control, 'customers')}")
    control.countRecords()
    while control.isCounting():
        app.processEvents(QEventLoop.ProcessEventsFlag.WaitForMoreEvents, 50)
    say(f"records customers {describe_count(control, 'customers')}")

    # The tree's state, filter included, taken to another control.
    control.setFilter("cust*")
    state = control.saveState()
    other = Orvale()
    other.setDialogService(dialogs)
    other.setShowRelations(True)
    other.setDatabaseName(file)
    other.restoreState(state)
    say(f"restored filter {other.filter()}, selected {other.selectedNode().key()}")

    # A file that is no database: reported, and shown through the host's service.
    control.setDatabaseName(__file__)
    say(f"tree {len(control.topLevelNodes())} nodes")

    # Converting: only an Access file converts; the one given after --tour
    # becomes a new SQLite file.
    with tempfile.TemporaryDirectory() as scratch:
        target = os.path.join(scratch, "converted.db")
        try:
            orvale.convert(file, target)
            say("convert done")
        except orvale.OrvaleError as e:
            say(f"convert {e.number}")
        if access:
            options = orvale.ConvertOptions()
            options.setProgress(lambda p: p.rowsDone <= p.rowsTotal)
            report = orvale.convert(access, target, options)
            say(f"converted {os.path.basename(access)}: {report.summary()}")

    say(f"dialogs shown {watch.shown}")
    return 0 if watch.shown == 0 else 1


def main():
    app = QApplication(sys.argv)
    file = sys.argv[1] if len(sys.argv) > 1 else ""
    if "--tour" in sys.argv:
        access = sys.argv[3] if len(sys.argv) > 3 else ""
        return tour(app, file, access)
    control = Orvale()
    control.itemSelected.connect(lambda name, item, kind: say(f"itemSelected {name} {kind.name}"))
    control.setDatabaseName(file)
    control.show()
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())
