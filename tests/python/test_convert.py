"""orvale.convert from Python: an Access file into a new SQLite file, with the
report, the options and the progress callback, which can stop it, and whose
exception stops it and is raised."""

import sqlite3

import pytest

import orvale


def tables_of(path):
    with sqlite3.connect(path) as db:
        return sorted(r[0] for r in db.execute("SELECT name FROM sqlite_schema WHERE type = 'table'"))


def test_an_access_file_becomes_an_sqlite_file_with_its_report(access_fixture, tmp_path):
    target = str(tmp_path / "nwind.db")
    seen = []
    options = orvale.ConvertOptions()
    assert (options.schema(), options.replace()) == ("public", False)
    options.setProgress(lambda p: seen.append((p.stage, p.rowsDone, p.rowsTotal)) or True)
    report = orvale.convert(access_fixture("nwind.mdb"), target, options)

    assert (report.tables(), report.rows(), report.views(), report.keptQueries(), report.linkedTables()) \
        == (11, 4032, 18, 4, 0)
    assert report.target() == target
    assert report.notes() == sum(1 for e in report.entries() if e.note)
    first = report.entries()[0]
    assert first.kind == "table" and first.became.startswith(f'table "{first.object}", ')
    assert report.text().splitlines()[0] == "kind\tobject\tbecame\tnote"
    assert len(report.text().splitlines()) == len(report.entries()) + 1
    assert report.summary().startswith("11 table(s) with 4032 row(s), 18 view(s)")
    assert all(done <= total for _, done, total in seen)
    assert "orvale_conversion_report" in tables_of(target)
    with sqlite3.connect(target) as db:
        assert db.execute("SELECT count(*) FROM orvale_conversion_report").fetchone()[0] == len(report.entries())

    # The same target again: refused, unless replacing is asked for.
    with pytest.raises(orvale.OrvaleError) as refused:
        orvale.convert(access_fixture("nwind.mdb"), target)
    assert refused.value.number == 3012
    options.setReplace(True)
    options.setProgress(None)
    assert orvale.convert(access_fixture("nwind.mdb"), target, options).tables() == 11


def test_a_progress_callback_stops_the_conversion_and_its_exception_is_raised(access_fixture, tmp_path):
    stopped = tmp_path / "stopped.db"
    options = orvale.ConvertOptions()
    options.setProgress(lambda p: False)
    with pytest.raises(orvale.OrvaleError) as error:
        orvale.convert(access_fixture("big_v2000.mdb"), str(stopped), options)
    assert error.value.number == 3059
    assert not stopped.exists(), "a file the conversion made goes again"

    calls = []

    def fails(progress):
        calls.append(progress.stage)
        raise ValueError("the host's own failure")

    options.setProgress(fails)
    with pytest.raises(ValueError, match="the host's own failure"):
        orvale.convert(access_fixture("big_v2000.mdb"), str(stopped), options)
    assert len(calls) == 1, "once it raised, the callback is not called again"
    assert not stopped.exists()


def test_what_cannot_be_converted_raises_the_library_error(access_fixture, sample_db, tmp_path):
    with pytest.raises(orvale.OrvaleError) as missing:
        orvale.convert(str(tmp_path / "missing.mdb"), str(tmp_path / "out.db"))
    assert missing.value.number == 3024
    with pytest.raises(orvale.OrvaleError) as not_access:
        orvale.convert(sample_db, str(tmp_path / "out.db"))
    assert not_access.value.number == 3343
