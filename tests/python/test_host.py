"""A Python host of the control, as a PyQt6 program writes one: the widget
embedded offscreen, the database named, the selection heard with live typed
objects, every question answered by the host's own service, records read."""

import datetime
import decimal
import os
import subprocess

import pytest
from PyQt6.QtCore import QLocale, Qt
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QMessageBox, QPushButton, QTreeView, QVBoxLayout, QWidget

import orvale
from orvale import ItemType, Orvale, TreeKey


@pytest.fixture
def host(app, service):
    window = QWidget()
    layout = QVBoxLayout(window)
    control = Orvale()
    layout.addWidget(control)
    control.setDialogService(service)
    window.resize(400, 600)
    window.show()
    yield control
    window.close()
    window.deleteLater()


def heard(signal):
    calls = []
    signal.connect(lambda *args: calls.append(args))
    return calls


def test_embeds_and_tells_the_selection_with_live_typed_objects(host, sample_db):
    loads = heard(host.loadFinished)
    names = heard(host.databaseNameChanged)
    selected = heard(host.itemSelected)
    classic = heard(host.ItemSelected)

    host.setDatabaseName(sample_db)
    assert loads == [(True,)]
    assert names == [(sample_db,)]
    assert host.databaseName() == sample_db == host.property("databaseName")
    assert [n.text() for n in host.topLevelNodes()[:3]] == ["Properties", "regions", "customers"]

    assert host.selectNode(TreeKey.field("customers", "email"))
    name, field, kind = selected[-1]
    assert (name, kind) == ("email", ItemType.Field)
    assert isinstance(field, orvale.Field)
    assert (field.type(), field.size(), field.required()) == (orvale.DaoType.Text, 120, False)
    assert field == host.selectedItem()
    assert classic[-1][2] == Orvale.orvItemType.orvField
    assert host.nodeFromObject(field).key() == TreeKey.field("customers", "email")

    host.selectNode(TreeKey.index("customers", "customers_region_name"))
    index = host.selectedItem()
    assert isinstance(index, orvale.Index)
    assert [(c.name, c.descending) for c in index.columns()] == [("region_id", False), ("name", False)]

    table = host.objectFromNode(host.node(TreeKey.table("customers")))
    assert isinstance(table, orvale.TableDef)
    assert table.database() == host.currentDatabase()
    assert "email" in [f.name() for f in table.fields().items()]


def test_relations_and_their_nodes_lead_to_each_other(host, sample_db):
    host.setShowRelations(True)
    host.setDatabaseName(sample_db)
    relation = host.currentDatabase().tableDefs().item("orders").relations().items()[0]
    assert isinstance(relation, orvale.Relation)
    assert (relation.table(), relation.foreignTable()) == ("customers", "orders")
    assert [(c.name, c.foreignName) for c in relation.fields()] == [("customer_id", "customer_id")]
    node = host.nodeFromObject(relation)
    assert node.key() == TreeKey.relation("orders", relation.name())
    assert node.kind() == ItemType.Relation
    assert host.objectFromNode(node) == relation
    assert Orvale.classicItemType(ItemType.Relation) == Orvale.orvItemType.orvRelation.value


def test_the_flags_tell_a_change_only_when_there_is_one(host):
    changes = heard(host.allowEditChanged)
    classic = heard(host.AllowEditChanged)
    host.setAllowEdit(True)
    host.setAllowEdit(True)
    host.setProperty("allowEdit", False)
    assert changes == [(True,), (False,)]
    assert len(classic) == 3
    assert host.allowEdit() is False


def test_a_failure_is_reported_as_an_error_and_told_through_the_service(host, service, tmp_path):
    junk = tmp_path / "notes.txt"
    junk.write_text("Not a database at all, but long enough for every engine to look at.\n")
    errors = heard(host.errorReported)
    host.setDatabaseName(str(junk))
    assert errors[0][0].number == orvale.ErrorNumber.NotADatabase
    kind, text, icon, buttons = service.asked[0]
    assert (kind, text) == ("message", errors[0][0].description)
    assert (icon, buttons) == (QMessageBox.Icon.NoIcon, QMessageBox.StandardButton.Ok)


def test_every_question_goes_to_the_hosts_service(host, service, sample_copy, sample_db):
    # A missing file: the host is asked for another one, in Qt's terms.
    service.answer("open", sample_copy)
    host.setDatabaseName(sample_copy + ".missing")
    assert service.asked[0] == ("open", "Open Database",
                                "Microsoft Access Database (*.mdb);;Access 2007 Database (*.accdb);;"
                                "SQLite Database (*.db *.sqlite *.sqlite3);;All Files (*)")
    assert host.databaseName() == sample_copy
    tree = host.findChild(QTreeView)

    # Delete asks for a confirmation; No keeps the table.
    host.setAllowDelete(True)
    host.selectNode(TreeKey.table("payments"))
    QTest.keyClick(tree, Qt.Key.Key_Delete)
    kind, text, icon, buttons = service.asked[-1]
    assert (kind, text) == ("message", "Delete Table?")
    assert icon == QMessageBox.Icon.Question
    assert buttons == QMessageBox.StandardButton.Yes | QMessageBox.StandardButton.No
    assert host.node(TreeKey.table("payments")).isValid()

    # The popup menu, then the viewer, whose Filter asks for the expression.
    service.answer("menu", "mnuDBPUBrowse")
    service.forms.append(lambda form: form.findChild(QPushButton, "cmdFilter").click())
    QTest.keyClick(tree, Qt.Key.Key_Menu)
    assert service.asked[-3:] == [("menu", ["mnuDBPUBrowse", "mnuDBPUDelete", "mnuDBPURefresh"]),
                                  ("form", "frmDataGrid"), ("input", "Enter Filter Expression:")]

    # Enter on a property opens the property dialog.
    host.setAllowEdit(True)
    host.selectNode(TreeKey.tableProperty("customers", "Name"))
    QTest.keyClick(tree, Qt.Key.Key_Return)
    assert service.asked[-1] == ("form", "frmProperty")



def test_a_server_asks_its_password_through_the_service(host, service):
    tool = os.environ.get("ORVALE_TEST_PGSERVER", "")
    if not os.path.isfile(tool):
        pytest.skip("the tests' PostgreSQL server tool is not built (ORVALE_TEST_PGSERVER)")
    # The server's own programs get nothing preloaded (the sanitizers' runtime
    # is for this interpreter, which is not instrumented).
    env = {k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}
    with subprocess.Popen([tool, "CREATE TABLE people (id integer PRIMARY KEY, name text)"], env=env,
                          stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, encoding="utf-8") as server:
        word, _, rest = server.stdout.readline().rstrip("\n").partition(" ")
        if word == "skip":
            if os.environ.get("ORVALE_PG_REQUIRED"):
                pytest.fail("PostgreSQL is required but cannot run: " + rest)
            pytest.skip("PostgreSQL cannot run here: " + rest)
        assert word == "connection", rest
        password = server.stdout.readline().rstrip("\n").partition(" ")[2]
        service.answer("password", password)
        loads = heard(host.loadFinished)
        host.setDatabaseName(rest)
        assert service.kinds() == ["password"]
        assert loads == [(True,)]
        assert host.node(TreeKey.table("people")).isValid()
        assert password not in host.databaseName()
        server.stdin.close()


def test_records_are_read_with_their_values_typed(sample_db):
    db = orvale.openDatabase(sample_db)
    records = db.openRecordset(
        "SELECT customer_id, name, credit_limit, created_on, active FROM customers ORDER BY customer_id",
        orvale.Recordset.Type.Snapshot)
    assert [c.name for c in records.fields()] == ["customer_id", "name", "credit_limit", "created_on", "active"]
    assert records.rowCount() > 10
    rows = records.fetch(0, 2)
    assert len(rows) == 2
    customer_id, name, credit, created, active = rows[0]
    assert isinstance(customer_id, int) and isinstance(name, str)
    assert isinstance(credit, (decimal.Decimal, float, int))
    assert isinstance(created, (datetime.datetime, str))
    assert active in (True, False, 0, 1)

    table = db.tableDefs().item("customers")
    assert table.database() == db
    assert table.database().openRecordset(table.name()).rowCount() == records.rowCount()


def test_a_failed_call_raises_with_the_error(sample_db):
    db = orvale.openDatabase(sample_db)
    with pytest.raises(orvale.OrvaleError) as caught:
        db.tableDefs().item("no such table")
    assert caught.value.number == orvale.ErrorNumber.ItemNotFound
    assert "no such table" in caught.value.description
    with pytest.raises(orvale.OrvaleError) as missing:
        orvale.openDatabase("/nowhere/missing.db")
    assert missing.value.number == orvale.ErrorNumber.FileNotFound


def test_the_version_of_the_headers_and_of_the_library(app):
    assert orvale.libraryVersion() == orvale.ORVALE_VERSION_STRING
    assert orvale.libraryVersionNumber() == orvale.ORVALE_VERSION


def test_the_control_speaks_the_language_the_host_installs(host):
    tree = host.findChild(QTreeView)
    try:
        assert orvale.installTranslations(QLocale("de_DE")) == "de"
        QApplication.processEvents()  # the widgets hear the change through posted events
        assert tree.accessibleName() == "Datenbankschema"
    finally:
        assert orvale.installTranslations(QLocale("en_US")) == ""
        QApplication.processEvents()
    assert tree.accessibleName() == "Database schema"
