<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string &apos;LTR&apos; in left-to-right languages or to &apos;RTL&apos; in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::MainWindow</name>
    <message>
        <source>Selected item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kind:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(nothing selected)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ErrorReported  %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading: %1 of %2 tables and queries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening the database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open Database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Databases (*.mdb *.accdb *.db *.sqlite *.sqlite3);;Access Databases (*.mdb *.accdb);;SQLite Databases (*.db *.sqlite *.sqlite3);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;fresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Orvale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Orvale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;System Tables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow &amp;Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow &amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow &amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System tables show after the next refresh.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last database, %1, is not there any more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last database, %1, is %2 now, not a database file; it was not opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No database is open: choose one with File &gt; Open Database, or drop its file here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opened %1: %2, %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Read-only: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvale %1

A browser of database schemas: SQLite files, Access files and PostgreSQL databases.

Built on:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Qt %1 (GNU LGPL 3)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Licence: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DatabaseName = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ItemSelected  %1  (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — %2%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record set viewer: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record set viewer: %1, %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
