"""What the Python tests share: one QApplication (offscreen, as the suite
runs every widget), the sample database, copies of it to change, and a
dialog service that answers every question from a script and records it."""

import os
import shutil

import pytest
from PyQt6.QtWidgets import QApplication, QMessageBox

import orvale


@pytest.fixture(scope="session")
def app():
    instance = QApplication.instance() or QApplication(["orvale-python-tests"])
    yield instance


@pytest.fixture(scope="session")
def sample_db():
    path = os.environ.get("ORVALE_SAMPLE_DB", "")
    if not os.path.isfile(path):
        pytest.skip("the sample database is not built (ORVALE_SAMPLE_DB)")
    return path


@pytest.fixture(scope="session")
def access_fixture():
    """The path of a real Access file of the fixtures folder (ORVALE_FIXTURES,
    else the build's default), the tests skipped when it is absent."""
    folder = os.environ.get("ORVALE_FIXTURES") or os.environ.get("ORVALE_FIXTURES_DEFAULT", "")
    if not os.path.isfile(os.path.join(folder, "access", "nwind.mdb")):
        pytest.skip(f"Access fixtures not found in '{folder}' (set ORVALE_FIXTURES to the folder holding access/)")
    return lambda name: os.path.join(folder, "access", name)


@pytest.fixture
def sample_copy(sample_db, tmp_path):
    copy = tmp_path / "sample.db"
    shutil.copyfile(sample_db, copy)
    return str(copy)


class ScriptedService(orvale.DialogService):
    """Answers each question with the next answer given for its kind, or as a
    person pressing Cancel or No would; records every question as a line."""

    def __init__(self):
        super().__init__()
        self.asked = []
        self.answers = {}
        self.forms = []  # what to do with each form shown: a function of the form

    def answer(self, kind, value):
        self.answers.setdefault(kind, []).append(value)

    def _next(self, kind, default):
        queue = self.answers.get(kind, [])
        return queue.pop(0) if queue else default

    def message(self, parent, text, icon, buttons):
        self.asked.append(("message", text, icon, buttons))
        default = QMessageBox.StandardButton.No if buttons & QMessageBox.StandardButton.No \
            else QMessageBox.StandardButton.Ok
        return self._next("message", default)

    def getOpenFileName(self, parent, caption, filter, options):
        self.asked.append(("open", caption, filter))
        return self._next("open", "")

    def inputBox(self, parent, prompt):
        self.asked.append(("input", prompt))
        return self._next("input", "")

    def passwordBox(self, parent, prompt):
        self.asked.append(("password", prompt))
        return self._next("password", None)

    def beep(self):
        self.asked.append(("beep",))

    def showModal(self, dialog):
        self.asked.append(("form", dialog.objectName()))
        act = self.forms.pop(0) if self.forms else None
        if act:
            act(dialog)
        dialog.reject()

    def popupMenu(self, menu):
        shown = [a.objectName() for a in menu.actions() if a.isVisible() and not a.isSeparator()]
        self.asked.append(("menu", shown))
        choice = self._next("menu", None)
        for action in menu.actions():
            if action.objectName() == choice and action.isVisible() and action.isEnabled():
                action.trigger()

    def kinds(self):
        return [q[0] for q in self.asked]


@pytest.fixture
def service():
    return ScriptedService()
