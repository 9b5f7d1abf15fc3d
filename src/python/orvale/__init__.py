"""Orvale, the embeddable database-schema browser, for PyQt6 programs.

    from orvale import Orvale, DialogService, openDatabase

The widget Orvale, the dialog service a host subclasses to answer the
control's questions, the data-access objects (Database, TableDef, Field ...)
and openDatabase(), the tree's node handles and keys (TreeNode, TreeKey), the
property stores and the version. A failed call of a data-access object raises
OrvaleError, with the error's number, engineCode and description.
"""

from PyQt6 import QtWidgets as _QtWidgets  # noqa: F401 (PyQt6's own modules first)

from . import _orvale
from ._orvale import orv as _orv

OrvaleError = _orvale.OrvaleError
ORVALE_VERSION_STRING = _orvale.ORVALE_VERSION_STRING
ORVALE_VERSION = _orvale.ORVALE_VERSION
ORVALE_VERSION_MAJOR = _orvale.ORVALE_VERSION_MAJOR
ORVALE_VERSION_MINOR = _orvale.ORVALE_VERSION_MINOR
ORVALE_VERSION_PATCH = _orvale.ORVALE_VERSION_PATCH

# The C++ namespace orv, flat: orvale.Orvale is orv::Orvale.
__all__ = ["OrvaleError", "ORVALE_VERSION_STRING", "ORVALE_VERSION", "ORVALE_VERSION_MAJOR",
           "ORVALE_VERSION_MINOR", "ORVALE_VERSION_PATCH"]
for _name in dir(_orv):
    if not _name.startswith("_"):
        globals()[_name] = getattr(_orv, _name)
        __all__.append(_name)
del _name
