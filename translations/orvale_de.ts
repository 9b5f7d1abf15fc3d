<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string &apos;LTR&apos; in left-to-right languages or to &apos;RTL&apos; in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>orv::DBEngine</name>
    <message>
        <source>a directory</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a FIFO</source>
        <translation>eine FIFO (benannte Pipe)</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>eine Spezialdatei</translation>
    </message>
    <message>
        <source>The connection string cannot be read: a key without &quot;=&quot; or a value with an open quote.</source>
        <translation>Die Verbindungszeichenfolge kann nicht gelesen werden: ein Schlüssel ohne „=“ oder ein Wert mit offenem Anführungszeichen.</translation>
    </message>
    <message>
        <source>Could not find file &apos;%1&apos;.</source>
        <translation>Die Datei „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is %2, not a database file.</source>
        <translation>„%1“ ist %2, keine Datenbankdatei.</translation>
    </message>
    <message>
        <source>Cannot read the file &apos;%1&apos;.</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a database file this program can read (neither SQLite nor Access).</source>
        <translation>„%1“ ist keine Datenbankdatei, die dieses Programm lesen kann (weder SQLite noch Access).</translation>
    </message>
    <message>
        <source>not loaded yet</source>
        <comment>a library&apos;s version</comment>
        <translation>noch nicht geladen</translation>
    </message>
    <message>
        <source>public domain</source>
        <comment>a library&apos;s licence</comment>
        <translation>gemeinfrei</translation>
    </message>
    <message>
        <source>GNU LGPL 2 or later</source>
        <comment>a library&apos;s licence</comment>
        <translation>GNU LGPL 2 oder neuer</translation>
    </message>
    <message>
        <source>PostgreSQL Licence</source>
        <comment>a library&apos;s licence</comment>
        <translation>PostgreSQL-Lizenz</translation>
    </message>
</context>
<context>
    <name>orv::Dao</name>
    <message>
        <source>The property &apos;%1&apos; is read-only.</source>
        <translation>Die Eigenschaft „%1“ ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>Item not found in this collection: &apos;%1&apos;.</source>
        <translation>Element in dieser Auflistung nicht gefunden: „%1“.</translation>
    </message>
    <message>
        <source>Members of %1 cannot be deleted.</source>
        <translation>Elemente von %1 können nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Reading the records</source>
        <translation>Lesen der Datensätze</translation>
    </message>
    <message>
        <source>A table-type record set cannot be filtered or sorted.</source>
        <translation>Ein Recordset vom Typ Tabelle kann weder gefiltert noch sortiert werden.</translation>
    </message>
    <message>
        <source>Out of memory.</source>
        <translation>Nicht genügend Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>%1: out of memory.</source>
        <translation>%1: nicht genügend Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>Stopped before it finished.</source>
        <translation>Vor dem Abschluss angehalten.</translation>
    </message>
    <message>
        <source>Invalid use of Null</source>
        <translation>Unzulässige Verwendung von Null</translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation>Typen unverträglich</translation>
    </message>
</context>
<context>
    <name>orv::Data1</name>
    <message>
        <source>Invalid RecordsetType %1: use 0 (table), 1 (dynaset) or 2 (snapshot).</source>
        <translation>Ungültiger RecordsetType %1: 0 (Tabelle), 1 (Dynaset) oder 2 (Snapshot) verwenden.</translation>
    </message>
    <message>
        <source>Object required.</source>
        <translation>Objekt erforderlich.</translation>
    </message>
</context>
<context>
    <name>orv::DataGridView</name>
    <message>
        <source>: sorted ascending</source>
        <comment>after a column&apos;s name in its header&apos;s tip</comment>
        <translation>: aufsteigend sortiert</translation>
    </message>
    <message>
        <source>: sorted descending</source>
        <comment>after a column&apos;s name in its header&apos;s tip</comment>
        <translation>: absteigend sortiert</translation>
    </message>
</context>
<context>
    <name>orv::MainWindow</name>
    <message>
        <source>Selected item</source>
        <translation>Ausgewähltes Element</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Wert:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Kind:</source>
        <translation>Art:</translation>
    </message>
    <message>
        <source>(nothing selected)</source>
        <translation>(nichts ausgewählt)</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Ereignisse</translation>
    </message>
    <message>
        <source>ErrorReported  %1</source>
        <translation>ErrorReported  %1</translation>
    </message>
    <message>
        <source>Loading: %1 of %2 tables and queries</source>
        <translation>Laden: %1 von %2 Tabellen und Abfragen</translation>
    </message>
    <message>
        <source>Opening the database...</source>
        <translation>Die Datenbank wird geöffnet...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open Database...</source>
        <translation>Datenbank ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open Database</source>
        <translation>Datenbank öffnen</translation>
    </message>
    <message>
        <source>Databases (*.mdb *.accdb *.db *.sqlite *.sqlite3);;Access Databases (*.mdb *.accdb);;SQLite Databases (*.db *.sqlite *.sqlite3);;All Files (*)</source>
        <translation>Datenbanken (*.mdb *.accdb *.db *.sqlite *.sqlite3);;Access-Datenbanken (*.mdb *.accdb);;SQLite-Datenbanken (*.db *.sqlite *.sqlite3);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Re&amp;fresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About Orvale</source>
        <translation>Ü&amp;ber Orvale</translation>
    </message>
    <message>
        <source>About Orvale</source>
        <translation>Über Orvale</translation>
    </message>
    <message>
        <source>Show &amp;System Tables</source>
        <translation>&amp;Systemtabellen anzeigen</translation>
    </message>
    <message>
        <source>Allow &amp;Rename</source>
        <translation>&amp;Umbenennen erlauben</translation>
    </message>
    <message>
        <source>Allow &amp;Delete</source>
        <translation>&amp;Löschen erlauben</translation>
    </message>
    <message>
        <source>Allow &amp;Edit</source>
        <translation>&amp;Bearbeiten erlauben</translation>
    </message>
    <message>
        <source>System tables show after the next refresh.</source>
        <translation>Systemtabellen erscheinen nach dem nächsten Aktualisieren.</translation>
    </message>
    <message>
        <source>The last database, %1, is not there any more.</source>
        <translation>Die letzte Datenbank, %1, ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>The last database, %1, is %2 now, not a database file; it was not opened.</source>
        <translation>Die letzte Datenbank, %1, ist jetzt %2, keine Datenbankdatei; sie wurde nicht geöffnet.</translation>
    </message>
    <message>
        <source>No database is open: choose one with File &gt; Open Database, or drop its file here.</source>
        <translation>Keine Datenbank geöffnet: Wählen Sie eine mit Datei &gt; Datenbank öffnen, oder ziehen Sie ihre Datei hierher.</translation>
    </message>
    <message>
        <source>Opened %1: %2, %3.</source>
        <translation>%1 geöffnet: %2, %3.</translation>
    </message>
    <message>
        <source> Read-only: %1.</source>
        <translation> Schreibgeschützt: %1.</translation>
    </message>
    <message>
        <source>Orvale %1

A browser of database schemas: SQLite files, Access files and PostgreSQL databases.

Built on:
</source>
        <translation>Orvale %1

Ein Browser für Datenbankschemata: SQLite-Dateien, Access-Dateien und PostgreSQL-Datenbanken.

Aufgebaut auf:
</translation>
    </message>
    <message>
        <source>  Qt %1 (GNU LGPL 3)
</source>
        <translation>  Qt %1 (GNU LGPL 3)
</translation>
    </message>
    <message>
        <source>
Licence: %1</source>
        <translation>
Lizenz: %1</translation>
    </message>
    <message>
        <source>DatabaseName = %1</source>
        <translation>DatabaseName = %1</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>nicht lesbar: %1</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Anzahl:</translation>
    </message>
    <message>
        <source>Attributes:</source>
        <translation>Attribute:</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Connect:</source>
        <translation>Verbindung:</translation>
    </message>
    <message>
        <source>ItemSelected  %1  (%2)</source>
        <translation>ItemSelected  %1  (%2)</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (schreibgeschützt)</translation>
    </message>
    <message>
        <source>%1 — %2%3</source>
        <translation>%1 — %2%3</translation>
    </message>
    <message>
        <source>Record set viewer: %1.</source>
        <translation>Datensatzanzeige: %1.</translation>
    </message>
    <message>
        <source>Record set viewer: %1, %2.</source>
        <translation>Datensatzanzeige: %1, %2.</translation>
    </message>
    <message>
        <source>1 table</source>
        <translation>1 Tabelle</translation>
    </message>
    <message numerus="yes">
        <source>%1 tables</source>
        <comment>more than one, or none</comment>
        <translation>
            <numerusform>%1 Tabelle</numerusform>
            <numerusform>%1 Tabellen</numerusform>
        </translation>
    </message>
    <message>
        <source>1 query</source>
        <translation>1 Abfrage</translation>
    </message>
    <message numerus="yes">
        <source>%1 queries</source>
        <comment>more than one, or none</comment>
        <translation>
            <numerusform>%1 Abfrage</numerusform>
            <numerusform>%1 Abfragen</numerusform>
        </translation>
    </message>
    <message>
        <source>1 record</source>
        <translation>1 Datensatz</translation>
    </message>
    <message numerus="yes">
        <source>%1 records</source>
        <comment>more than one, or none</comment>
        <translation>
            <numerusform>%1 Datensatz</numerusform>
            <numerusform>%1 Datensätze</numerusform>
        </translation>
    </message>
    <message>
        <source>Table</source>
        <comment>an item&apos;s kind</comment>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>Query</source>
        <comment>an item&apos;s kind</comment>
        <translation>Abfrage</translation>
    </message>
    <message>
        <source>Field</source>
        <comment>an item&apos;s kind</comment>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Index</source>
        <comment>an item&apos;s kind</comment>
        <translation>Index</translation>
    </message>
    <message>
        <source>Property</source>
        <comment>an item&apos;s kind</comment>
        <translation>Eigenschaft</translation>
    </message>
    <message>
        <source>Collection</source>
        <comment>an item&apos;s kind</comment>
        <translation>Auflistung</translation>
    </message>
    <message>
        <source>Relation</source>
        <comment>an item&apos;s kind</comment>
        <translation>Beziehung</translation>
    </message>
    <message>
        <source>Boolean</source>
        <comment>a field&apos;s type</comment>
        <translation>Boolesch</translation>
    </message>
    <message>
        <source>Byte</source>
        <comment>a field&apos;s type</comment>
        <translation>Byte</translation>
    </message>
    <message>
        <source>Integer</source>
        <comment>a field&apos;s type</comment>
        <translation>Integer</translation>
    </message>
    <message>
        <source>Long</source>
        <comment>a field&apos;s type</comment>
        <translation>Long</translation>
    </message>
    <message>
        <source>Currency</source>
        <comment>a field&apos;s type</comment>
        <translation>Währung</translation>
    </message>
    <message>
        <source>Single</source>
        <comment>a field&apos;s type</comment>
        <translation>Single</translation>
    </message>
    <message>
        <source>Double</source>
        <comment>a field&apos;s type</comment>
        <translation>Double</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <comment>a field&apos;s type</comment>
        <translation>Datum/Uhrzeit</translation>
    </message>
    <message>
        <source>Binary</source>
        <comment>a field&apos;s type</comment>
        <translation>Binär</translation>
    </message>
    <message>
        <source>Text</source>
        <comment>a field&apos;s type</comment>
        <translation>Text</translation>
    </message>
    <message>
        <source>Long Binary</source>
        <comment>a field&apos;s type</comment>
        <translation>Long Binary</translation>
    </message>
    <message>
        <source>Memo</source>
        <comment>a field&apos;s type</comment>
        <translation>Memo</translation>
    </message>
    <message>
        <source>GUID</source>
        <comment>a field&apos;s type</comment>
        <translation>GUID</translation>
    </message>
    <message>
        <source>Big Integer</source>
        <comment>a field&apos;s type</comment>
        <translation>Große Ganzzahl</translation>
    </message>
    <message>
        <source>VarBinary</source>
        <comment>a field&apos;s type</comment>
        <translation>VarBinary</translation>
    </message>
    <message>
        <source>Char</source>
        <comment>a field&apos;s type</comment>
        <translation>Char</translation>
    </message>
    <message>
        <source>Numeric</source>
        <comment>a field&apos;s type</comment>
        <translation>Numerisch</translation>
    </message>
    <message>
        <source>Decimal</source>
        <comment>a field&apos;s type</comment>
        <translation>Dezimal</translation>
    </message>
    <message>
        <source>Float</source>
        <comment>a field&apos;s type</comment>
        <translation>Float</translation>
    </message>
    <message>
        <source>Time</source>
        <comment>a field&apos;s type</comment>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>TimeStamp</source>
        <comment>a field&apos;s type</comment>
        <translation>Zeitstempel</translation>
    </message>
    <message>
        <source>Attachment</source>
        <comment>a field&apos;s type</comment>
        <translation>Anlage</translation>
    </message>
    <message>
        <source>Multi-valued Byte</source>
        <comment>a field&apos;s type</comment>
        <translation>Mehrwertig Byte</translation>
    </message>
    <message>
        <source>Multi-valued Integer</source>
        <comment>a field&apos;s type</comment>
        <translation>Mehrwertig Integer</translation>
    </message>
    <message>
        <source>Multi-valued Long Integer</source>
        <comment>a field&apos;s type</comment>
        <translation>Mehrwertig Long Integer</translation>
    </message>
    <message>
        <source>Multi-valued Single</source>
        <comment>a field&apos;s type</comment>
        <translation>Mehrwertig Single</translation>
    </message>
    <message>
        <source>Multi-valued Double</source>
        <comment>a field&apos;s type</comment>
        <translation>Mehrwertig Double</translation>
    </message>
    <message>
        <source>Multi-valued Replication ID</source>
        <comment>a field&apos;s type</comment>
        <translation>Mehrwertig Replikations-ID</translation>
    </message>
    <message>
        <source>Multi-valued Decimal</source>
        <comment>a field&apos;s type</comment>
        <translation>Mehrwertig Dezimal</translation>
    </message>
    <message>
        <source>Multi-valued Text</source>
        <comment>a field&apos;s type</comment>
        <translation>Mehrwertig Text</translation>
    </message>
    <message>
        <source>Type %1</source>
        <comment>a field&apos;s type</comment>
        <translation>Typ %1</translation>
    </message>
    <message>
        <source>Filter tables and queries (Ctrl+F)</source>
        <translation>Tabellen und Abfragen filtern (Strg+F)</translation>
    </message>
    <message>
        <source>Filter tables and queries</source>
        <translation>Tabellen und Abfragen filtern</translation>
    </message>
    <message>
        <source>Counting records: %1 counted so far.</source>
        <translation>Datensätze werden gezählt: bisher %1 gezählt.</translation>
    </message>
    <message>
        <source>Counted the records of %1.</source>
        <translation>Die Datensätze von %1 wurden gezählt.</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Show &amp;Relationships</source>
        <translation>&amp;Beziehungen anzeigen</translation>
    </message>
    <message>
        <source>Show Record &amp;Counts</source>
        <translation>Datensatz&amp;anzahl anzeigen</translation>
    </message>
    <message>
        <source>Filter Matches Field &amp;Names</source>
        <translation>Filter findet &amp;Feldnamen</translation>
    </message>
    <message>
        <source>&amp;Browse Queries</source>
        <translation>Abfrage&amp;ergebnisse anzeigen</translation>
    </message>
    <message>
        <source>C&amp;ount All Records</source>
        <translation>Alle Datensätze &amp;zählen</translation>
    </message>
    <message>
        <source>&amp;Stop Counting</source>
        <translation>Zählen an&amp;halten</translation>
    </message>
    <message>
        <source>Counting stopped: %1 counted.</source>
        <translation>Zählen angehalten: %1 gezählt.</translation>
    </message>
    <message>
        <source>Key:</source>
        <translation>Schlüssel:</translation>
    </message>
    <message>
        <source>%1 (%2) refers to %3 (%4)</source>
        <translation>%1 (%2) verweist auf %3 (%4)</translation>
    </message>
    <message>
        <source>Rules:</source>
        <translation>Regeln:</translation>
    </message>
    <message>
        <source>on update %1, on delete %2%3</source>
        <translation>bei Aktualisierung %1, bei Löschung %2%3</translation>
    </message>
    <message>
        <source>; not enforced</source>
        <translation>; nicht erzwungen</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Fields:</source>
        <translation>Felder:</translation>
    </message>
    <message>
        <source>Unique:</source>
        <translation>Eindeutig:</translation>
    </message>
    <message>
        <source>Clear the filter</source>
        <translation>Filter leeren</translation>
    </message>
    <message>
        <source>Con&amp;vert Database...</source>
        <translation>Datenbank &amp;konvertieren...</translation>
    </message>
    <message>
        <source>none stated: the project has not declared a licence yet</source>
        <translation>keine angegeben: Das Projekt hat noch keine Lizenz festgelegt</translation>
    </message>
</context>
<context>
    <name>orv::NodeCommands</name>
    <message>
        <source>it is a delete query: it changes data instead of showing records</source>
        <translation>sie ist eine Löschabfrage: sie ändert Daten, statt Datensätze anzuzeigen</translation>
    </message>
    <message>
        <source>it is an update query: it changes data instead of showing records</source>
        <translation>sie ist eine Aktualisierungsabfrage: sie ändert Daten, statt Datensätze anzuzeigen</translation>
    </message>
    <message>
        <source>it is an append query: it changes data instead of showing records</source>
        <translation>sie ist eine Anfügeabfrage: sie ändert Daten, statt Datensätze anzuzeigen</translation>
    </message>
    <message>
        <source>it is a make-table query: it changes data instead of showing records</source>
        <translation>sie ist eine Tabellenerstellungsabfrage: sie ändert Daten, statt Datensätze anzuzeigen</translation>
    </message>
    <message>
        <source>it is a data-definition query: it changes the design instead of showing records</source>
        <translation>sie ist eine Datendefinitionsabfrage: sie ändert den Entwurf, statt Datensätze anzuzeigen</translation>
    </message>
    <message>
        <source>it is a pass-through query: it runs on its ODBC data source, which this program does not connect to</source>
        <translation>sie ist eine Pass-Through-Abfrage: sie läuft auf ihrer ODBC-Datenquelle, mit der sich dieses Programm nicht verbindet</translation>
    </message>
    <message>
        <source>it asks for parameters, which a record set cannot be given</source>
        <translation>sie fragt nach Parametern, die einem Recordset nicht übergeben werden können</translation>
    </message>
    <message>
        <source>The query &apos;%1&apos; cannot be browsed: %2.</source>
        <translation>Die Datensätze der Abfrage „%1“ können nicht angezeigt werden: %2.</translation>
    </message>
    <message>
        <source>Delete Table?</source>
        <translation>Tabelle löschen?</translation>
    </message>
    <message>
        <source>Delete QueryDef?</source>
        <translation>Abfrage löschen?</translation>
    </message>
    <message>
        <source>Delete Field?</source>
        <translation>Feld löschen?</translation>
    </message>
    <message>
        <source>Delete Index?</source>
        <translation>Index löschen?</translation>
    </message>
    <message>
        <source>No database is open.</source>
        <translation>Keine Datenbank geöffnet.</translation>
    </message>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>Unzulässiger Prozeduraufruf oder ungültiges Argument</translation>
    </message>
    <message>
        <source>&apos;%1&apos; Property is Read Only!</source>
        <translation>Die Eigenschaft „%1“ ist schreibgeschützt!</translation>
    </message>
</context>
<context>
    <name>orv::Orvale</name>
    <message>
        <source>fields: %1</source>
        <comment>the fields a filter matched, after a table&apos;s name</comment>
        <translation>Felder: %1</translation>
    </message>
    <message>
        <source>Microsoft Access Database (*.mdb)</source>
        <translation>Microsoft-Access-Datenbank (*.mdb)</translation>
    </message>
    <message>
        <source>Access 2007 Database (*.accdb)</source>
        <translation>Access-2007-Datenbank (*.accdb)</translation>
    </message>
    <message>
        <source>SQLite Database (*.db *.sqlite *.sqlite3)</source>
        <translation>SQLite-Datenbank (*.db *.sqlite *.sqlite3)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Open Database</source>
        <translation>Datenbank öffnen</translation>
    </message>
    <message>
        <source>No database is open.</source>
        <translation>Keine Datenbank geöffnet.</translation>
    </message>
    <message>
        <source>The table &apos;%1&apos; is not in the tree.</source>
        <translation>Die Tabelle „%1“ ist nicht im Baum.</translation>
    </message>
    <message>
        <source>The table &apos;%1&apos; is hidden by the filter.</source>
        <translation>Die Tabelle „%1“ ist durch den Filter ausgeblendet.</translation>
    </message>
</context>
<context>
    <name>orv::PopupMenu</name>
    <message>
        <source>&amp;Browse Records...</source>
        <translation>Datensätze &amp;anzeigen...</translation>
    </message>
    <message>
        <source>&amp;Go to Table</source>
        <translation>Zur &amp;Tabelle wechseln</translation>
    </message>
    <message>
        <source>&amp;Count Records</source>
        <translation>Datensätze &amp;zählen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Re&amp;fresh List</source>
        <translation>Liste a&amp;ktualisieren</translation>
    </message>
    <message>
        <source>&amp;Open Database...</source>
        <translation>Datenbank ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Con&amp;vert Database...</source>
        <translation>Datenbank kon&amp;vertieren...</translation>
    </message>
</context>
<context>
    <name>orv::RecordsetModel</name>
    <message>
        <source>%1, record %2</source>
        <comment>a grid cell&apos;s column and record number</comment>
        <translation>%1, Datensatz %2</translation>
    </message>
</context>
<context>
    <name>orv::TreeView</name>
    <message>
        <source>The node has been removed from the tree</source>
        <translation>Der Knoten wurde aus dem Baum entfernt</translation>
    </message>
    <message>
        <source>Object required</source>
        <translation>Objekt erforderlich</translation>
    </message>
    <message>
        <source>Element not found</source>
        <translation>Element nicht gefunden</translation>
    </message>
    <message>
        <source>Key is not unique in collection</source>
        <translation>Schlüssel ist in der Auflistung nicht eindeutig</translation>
    </message>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>Unzulässiger Prozeduraufruf oder ungültiges Argument</translation>
    </message>
    <message>
        <source>No label is being edited</source>
        <translation>Es wird keine Beschriftung bearbeitet</translation>
    </message>
</context>
<context>
    <name>orv::TreeWords</name>
    <message>
        <source>Fields</source>
        <comment>the folder of a table&apos;s fields</comment>
        <translation>Felder</translation>
    </message>
    <message>
        <source>Indexes</source>
        <comment>the folder of a table&apos;s indexes</comment>
        <translation>Indizes</translation>
    </message>
    <message>
        <source>Properties</source>
        <comment>the folder of an object&apos;s properties</comment>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Relations</source>
        <comment>the folder of a table&apos;s relationships</comment>
        <translation>Beziehungen</translation>
    </message>
    <message>
        <source>%1 Table</source>
        <comment>where an attached table comes from: ODBC Table, Microsoft Access Table</comment>
        <translation>%1-Tabelle</translation>
    </message>
    <message>
        <source>attached table</source>
        <translation>verknüpfte Tabelle</translation>
    </message>
    <message>
        <source>table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>query</source>
        <translation>Abfrage</translation>
    </message>
    <message>
        <source>fields folder</source>
        <translation>Ordner der Felder</translation>
    </message>
    <message>
        <source>field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>indexes folder</source>
        <translation>Ordner der Indizes</translation>
    </message>
    <message>
        <source>index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>properties folder</source>
        <translation>Ordner der Eigenschaften</translation>
    </message>
    <message>
        <source>property</source>
        <translation>Eigenschaft</translation>
    </message>
    <message>
        <source>relationships folder</source>
        <translation>Ordner der Beziehungen</translation>
    </message>
    <message>
        <source>relationship</source>
        <translation>Beziehung</translation>
    </message>
    <message>
        <source>source of the attached table</source>
        <translation>Quelle der verknüpften Tabelle</translation>
    </message>
    <message>
        <source>level %1</source>
        <translation>Ebene %1</translation>
    </message>
    <message>
        <source>%1, level %2</source>
        <comment>a node&apos;s kind and level</comment>
        <translation>%1, Ebene %2</translation>
    </message>
    <message>
        <source>Database schema</source>
        <translation>Datenbankschema</translation>
    </message>
</context>
<context>
    <name>orv::frmConvert</name>
    <message>
        <source>Convert Database</source>
        <translation>Datenbank konvertieren</translation>
    </message>
    <message>
        <source>a new SQLite file, or a PostgreSQL connection string</source>
        <translation>eine neue SQLite-Datei oder eine PostgreSQL-Verbindungszeichenfolge</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>&amp;Replace the tables and views the target holds</source>
        <translation>Tabellen und Sichten des Ziels &amp;ersetzen</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation>&amp;Konvertieren</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Anhalten</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Into:</source>
        <translation>&amp;Nach:</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>Sc&amp;hema:</source>
        <translation>Sc&amp;hema:</translation>
    </message>
    <message>
        <source>Convert Into</source>
        <translation>Konvertieren nach</translation>
    </message>
    <message>
        <source>SQLite Databases (*.db;*.sqlite;*.sqlite3)</source>
        <translation>SQLite-Datenbanken (*.db;*.sqlite;*.sqlite3)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Enter the SQLite file to make, or a PostgreSQL connection string, to convert the database into.</source>
        <translation>Geben Sie die SQLite-Datei ein, die erstellt werden soll, oder eine PostgreSQL-Verbindungszeichenfolge, in die die Datenbank konvertiert wird.</translation>
    </message>
    <message>
        <source>Done: %1</source>
        <comment>what the conversion made</comment>
        <translation>Fertig: %1</translation>
    </message>
    <message>
        <source>Stopped: nothing was written, %1 is as it was.</source>
        <translation>Angehalten: Nichts wurde geschrieben, %1 ist unverändert.</translation>
    </message>
    <message>
        <source>%1 Replace what it holds?</source>
        <comment>after why the target cannot take the tables</comment>
        <translation>%1 Den Inhalt des Ziels ersetzen?</translation>
    </message>
    <message>
        <source>Not converted: %1 holds tables already.</source>
        <translation>Nicht konvertiert: %1 enthält bereits Tabellen.</translation>
    </message>
    <message>
        <source>Not converted.</source>
        <translation>Nicht konvertiert.</translation>
    </message>
</context>
<context>
    <name>orv::frmDataGrid</name>
    <message>
        <source>You Cannot Filter a Table Recordset!</source>
        <translation>Ein Tabellen-Recordset kann nicht gefiltert werden!</translation>
    </message>
    <message>
        <source>You Cannot Sort a Table Recordset!</source>
        <translation>Ein Tabellen-Recordset kann nicht sortiert werden!</translation>
    </message>
    <message>
        <source>Enter Filter Expression:</source>
        <translation>Filterausdruck eingeben:</translation>
    </message>
    <message>
        <source>Enter Sort Column:</source>
        <translation>Sortierspalte eingeben:</translation>
    </message>
    <message>
        <source>&amp;Sort</source>
        <translation>&amp;Sortieren</translation>
    </message>
    <message>
        <source>&amp;Filter</source>
        <translation>&amp;Filtern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Record Set Viewer</source>
        <translation>Datensatzanzeige</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>Fehler:</translation>
    </message>
    <message>
        <source>SQL Statement</source>
        <translation>SQL-Anweisung</translation>
    </message>
    <message>
        <source>1 record</source>
        <translation>1 Datensatz</translation>
    </message>
    <message numerus="yes">
        <source>%1 records</source>
        <comment>more than one, or none</comment>
        <translation>
            <numerusform>%1 Datensatz</numerusform>
            <numerusform>%1 Datensätze</numerusform>
        </translation>
    </message>
    <message>
        <source>Commit changes?</source>
        <translation>Änderungen übernehmen?</translation>
    </message>
    <message>
        <source>Delete Current Row?</source>
        <translation>Aktuelle Zeile löschen?</translation>
    </message>
    <message>
        <source>Records</source>
        <comment>the record set viewer&apos;s grid, as a screen reader names it</comment>
        <translation>Datensätze</translation>
    </message>
</context>
<context>
    <name>orv::frmProperty</name>
    <message>
        <source>&amp;Enter property value:</source>
        <translation>&amp;Eigenschaftswert eingeben:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>%1 Property Value</source>
        <comment>the property value dialog&apos;s caption</comment>
        <translation>Wert der Eigenschaft %1</translation>
    </message>
    <message>
        <source>Object required</source>
        <translation>Objekt erforderlich</translation>
    </message>
</context>
</TS>
