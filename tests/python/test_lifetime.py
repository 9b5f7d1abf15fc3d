"""Ownership across the boundary: the widget belongs to its Qt parent, the
data-access objects to the library (a Python object holds a share), the
dialog service to the host. Nothing is deleted twice, nothing used after it
is gone, and the interpreter ends cleanly whatever is still alive."""

import gc
import os
import subprocess
import sys
import textwrap

import pytest
from PyQt6 import sip
from PyQt6.QtWidgets import QWidget

import orvale
from orvale import Orvale, TreeKey


def test_a_control_deleted_with_its_parent_is_not_deleted_again(app, sample_db):
    parent = QWidget()
    control = Orvale(parent)
    control.setDatabaseName(sample_db)
    control.selectNode(TreeKey.table("customers"))
    table = control.selectedItem()
    sip.delete(parent)  # Qt deletes the control with it
    assert sip.isdeleted(control)
    with pytest.raises(RuntimeError):
        control.databaseName()
    del control
    gc.collect()
    # What the control handed out is the library's, and lives on.
    assert table.name() == "customers"
    assert "email" in [f.name() for f in table.fields().items()]
    assert table.database().openRecordset(table.name()).rowCount() > 0


def test_a_control_owned_by_python_goes_with_its_python_object(app, sample_db):
    control = Orvale()
    control.setDatabaseName(sample_db)
    database = control.currentDatabase()
    del control
    gc.collect()
    assert database.tableDefs().item("customers").name() == "customers"


def test_the_service_is_kept_while_the_control_names_it(app, service, sample_db):
    control = Orvale()
    control.setDialogService(service)
    service.answer("open", sample_db)
    del service
    gc.collect()
    control.setDatabaseName("/nowhere/missing.db")  # asks the service for another file
    assert control.databaseName() == sample_db
    assert control.dialogService().asked[0][0] == "open"


def test_a_service_destroyed_first_is_forgotten(app, service):
    control = Orvale()
    control.setDialogService(service)
    sip.delete(service)  # the host destroys it while the control still names it
    assert isinstance(control.dialogService(), orvale.QtDialogs)


def test_one_library_object_is_one_python_value(app, sample_db):
    db = orvale.openDatabase(sample_db)
    first = db.tableDefs().item("customers")
    again = db.tableDefs().items()[[t.name() for t in db.tableDefs().items()].index("customers")]
    assert first == again and hash(first) == hash(again)
    assert first != db.tableDefs().item("orders")
    assert {first, again} == {first}


# Scripts that end the interpreter with the widget, the service and the
# objects still alive (no cleanup of their own); each must end with status 0.
ENDINGS = {
    "everything_alive": """
        control = Orvale()
        control.setDialogService(service)
        control.setDatabaseName(db)
        control.show()
        control.selectNode(TreeKey.field("customers", "email"))
        kept = [control.selectedItem(), control.currentDatabase().openRecordset("orders")]
        """,
    "objects_outlive_a_deleted_control": """
        control = Orvale()
        control.setDatabaseName(db)
        control.selectNode(TreeKey.table("customers"))
        kept = control.selectedItem()
        sip.delete(control)
        """,
    "service_deleted_before_the_control": """
        control = Orvale()
        control.setDialogService(service)
        sip.delete(service)
        control.setDatabaseName(db)
        """,
    "application_deleted_first": """
        control = Orvale()
        control.setDialogService(service)
        control.setDatabaseName(db)
        kept = control.currentDatabase().tableDefs().items()
        del control
        sip.delete(app)
        """,
}


@pytest.mark.parametrize("ending", sorted(ENDINGS))
def test_the_interpreter_ends_cleanly(ending, sample_db, tmp_path):
    script = tmp_path / "host.py"
    script.write_text(textwrap.dedent("""
        import sys
        from PyQt6 import sip
        from PyQt6.QtWidgets import QApplication, QMessageBox
        import orvale
        from orvale import Orvale, TreeKey

        class Service(orvale.DialogService):
            def message(self, parent, text, icon, buttons):
                return QMessageBox.StandardButton.Ok

        app = QApplication([])
        service = Service()
        db = sys.argv[1]
        """) + textwrap.dedent(ENDINGS[ending]) + "\nprint('end')\n")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    run = subprocess.run([sys.executable, str(script), sample_db], capture_output=True, text=True, env=env,
                         timeout=120)
    assert run.returncode == 0, run.stderr
    assert run.stdout.strip() == "end"
    for sign in ("Segmentation", "Fatal Python", "double free", "AddressSanitizer", "corrupted"):
        assert sign not in run.stderr, run.stderr
