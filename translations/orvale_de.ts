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
    <name>orv::Convert</name>
    <message>
        <source>&apos;%1&apos; is not an Access database: only Access files (.mdb, .accdb) are converted.</source>
        <translation>„%1“ ist keine Access-Datenbank: Nur Access-Dateien (.mdb, .accdb) werden konvertiert.</translation>
    </message>
    <message>
        <source>No schema is named to convert into.</source>
        <translation>Es ist kein Schema angegeben, in das konvertiert werden soll.</translation>
    </message>
    <message>
        <source>The schema &apos;%1&apos; already holds %2 table(s) and view(s); it is replaced only when asked to.</source>
        <translation>Das Schema „%1“ enthält bereits %2 Tabelle(n) und Sicht(en); es wird nur auf Wunsch ersetzt.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is %2, not a file to convert into.</source>
        <translation>„%1“ ist %2, keine Datei, in die konvertiert werden kann.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; exists and is no SQLite database: it is left as it is.</source>
        <translation>„%1“ ist vorhanden und keine SQLite-Datenbank: Die Datei bleibt unverändert.</translation>
    </message>
    <message>
        <source>Cannot open &apos;%1&apos;</source>
        <translation>„%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot read what &apos;%1&apos; holds</source>
        <translation>Der Inhalt von „%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The SQLite file &apos;%1&apos; already holds %2 table(s) and %3 view(s); it is replaced only when asked to.</source>
        <translation>Die SQLite-Datei „%1“ enthält bereits %2 Tabelle(n) und %3 Sicht(en); sie wird nur auf Wunsch ersetzt.</translation>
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
    <name>orv::PostgreSQL</name>
    <message>
        <source>The PostgreSQL client library (%1) cannot be loaded: %2</source>
        <translation>Die PostgreSQL-Clientbibliothek (%1) kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>%1: the connection to the server was lost while the change was being committed, so whether it was made is not known; Refresh shows it.</source>
        <translation>%1: Die Verbindung zum Server ging verloren, während die Änderung festgeschrieben wurde; ob sie vorgenommen wurde, ist daher nicht bekannt. „Aktualisieren“ zeigt es.</translation>
    </message>
    <message>
        <source>process %1 of user &apos;%2&apos;, application &apos;%3&apos;</source>
        <translation>Prozess %1 des Benutzers „%2“, Anwendung „%3“</translation>
    </message>
    <message>
        <source>process %1 of user &apos;%2&apos;</source>
        <translation>Prozess %1 des Benutzers „%2“</translation>
    </message>
    <message>
        <source>process %1, application &apos;%2&apos;</source>
        <translation>Prozess %1, Anwendung „%2“</translation>
    </message>
    <message>
        <source>process %1</source>
        <translation>Prozess %1</translation>
    </message>
    <message>
        <source>%1: another session holds a lock on it%2, so nothing was changed. Try again once that session&apos;s transaction has ended.</source>
        <translation>%1: Eine andere Sitzung%2 hält eine Sperre darauf, daher wurde nichts geändert. Versuchen Sie es erneut, sobald die Transaktion dieser Sitzung beendet ist.</translation>
    </message>
    <message>
        <source>%1: another session holds a lock on it%2, and reading it waited %3 seconds. Try again once that session&apos;s transaction has ended.</source>
        <translation>%1: Eine andere Sitzung%2 hält eine Sperre darauf, und das Lesen hat %3 Sekunden gewartet. Versuchen Sie es erneut, sobald die Transaktion dieser Sitzung beendet ist.</translation>
    </message>
    <message>
        <source>%1: only its owner (or a member of the owning role) may change it.</source>
        <translation>%1: Nur sein Besitzer (oder ein Mitglied der besitzenden Rolle) darf es ändern.</translation>
    </message>
    <message>
        <source>%1: the new name is empty.</source>
        <translation>%1: Der neue Name ist leer.</translation>
    </message>
    <message>
        <source>%1: a name cannot hold control characters (tabs, line breaks).</source>
        <translation>%1: Ein Name darf keine Steuerzeichen (Tabulatoren, Zeilenumbrüche) enthalten.</translation>
    </message>
    <message>
        <source>%1: the server keeps names of at most %2 bytes.</source>
        <translation>%1: Der Server speichert Namen mit höchstens %2 Bytes.</translation>
    </message>
    <message>
        <source>This kind of object cannot be renamed.</source>
        <translation>Diese Art von Objekt kann nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>Cannot rename table &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>Die Tabelle „%1“ kann nicht in „%2“ umbenannt werden</translation>
    </message>
    <message>
        <source>Cannot rename view &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>Die Sicht „%1“ kann nicht in „%2“ umbenannt werden</translation>
    </message>
    <message>
        <source>%1: system tables are not renamed.</source>
        <translation>%1: Systemtabellen werden nicht umbenannt.</translation>
    </message>
    <message>
        <source>%1: a name with a &quot;.&quot; is written in double quotes, as &quot;a.b&quot;.</source>
        <translation>%1: Ein Name mit einem „.“ wird in doppelte Anführungszeichen gesetzt, etwa &quot;a.b&quot;.</translation>
    </message>
    <message>
        <source>%1: moving it to another schema is not offered here.</source>
        <translation>%1: Das Verschieben in ein anderes Schema wird hier nicht angeboten.</translation>
    </message>
    <message>
        <source>%1: within its schema it is named &apos;%2&apos;.</source>
        <translation>%1: Innerhalb seines Schemas heißt es „%2“.</translation>
    </message>
    <message>
        <source>%1: the search path finds another relation under that name first.</source>
        <translation>%1: Der Suchpfad findet unter diesem Namen zuerst eine andere Relation.</translation>
    </message>
    <message>
        <source>Cannot rename field &apos;%1&apos; of table &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Das Feld „%1“ der Tabelle „%2“ kann nicht in „%3“ umbenannt werden</translation>
    </message>
    <message>
        <source>%1: fields of system tables are not renamed.</source>
        <translation>%1: Felder von Systemtabellen werden nicht umbenannt.</translation>
    </message>
    <message>
        <source>Cannot rename index &apos;%1&apos; of table &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Der Index „%1“ der Tabelle „%2“ kann nicht in „%3“ umbenannt werden</translation>
    </message>
    <message>
        <source>%1: indexes of system tables are not renamed.</source>
        <translation>%1: Indizes von Systemtabellen werden nicht umbenannt.</translation>
    </message>
    <message>
        <source>%1 more</source>
        <translation>%1 weitere</translation>
    </message>
    <message>
        <source>%1: it is partitioned, and deleting it would delete its partition (%2) and every row in them. Detach or delete its partitions first.</source>
        <translation>%1: Sie ist partitioniert, und ihr Löschen würde ihre Partition (%2) mit allen Zeilen darin löschen. Trennen Sie zuerst ihre Partitionen ab (DETACH) oder löschen Sie sie.</translation>
    </message>
    <message>
        <source>%1: it is partitioned, and deleting it would delete its %2 partitions (%3) and every row in them. Detach or delete its partitions first.</source>
        <translation>%1: Sie ist partitioniert, und ihr Löschen würde ihre %2 Partitionen (%3) mit allen Zeilen darin löschen. Trennen Sie zuerst ihre Partitionen ab (DETACH) oder löschen Sie sie.</translation>
    </message>
    <message>
        <source>Cannot delete table &apos;%1&apos;</source>
        <translation>Die Tabelle „%1“ kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Cannot delete view &apos;%1&apos;</source>
        <translation>Die Sicht „%1“ kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Cannot delete field &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>Das Feld „%1“ der Tabelle „%2“ kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Cannot delete index &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>Der Index „%1“ der Tabelle „%2“ kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>%1: system tables are not deleted.</source>
        <translation>%1: Systemtabellen werden nicht gelöscht.</translation>
    </message>
    <message>
        <source>%1: fields of system tables are not deleted.</source>
        <translation>%1: Felder von Systemtabellen werden nicht gelöscht.</translation>
    </message>
    <message>
        <source>%1: indexes of system tables are not deleted.</source>
        <translation>%1: Indizes von Systemtabellen werden nicht gelöscht.</translation>
    </message>
    <message>
        <source>This kind of object cannot be deleted.</source>
        <translation>Diese Art von Objekt kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Cannot set the description of table &apos;%1&apos;</source>
        <translation>Die Beschreibung der Tabelle „%1“ kann nicht festgelegt werden</translation>
    </message>
    <message>
        <source>Cannot set the description of view &apos;%1&apos;</source>
        <translation>Die Beschreibung der Sicht „%1“ kann nicht festgelegt werden</translation>
    </message>
    <message>
        <source>Cannot set the description of field &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>Die Beschreibung des Feldes „%1“ der Tabelle „%2“ kann nicht festgelegt werden</translation>
    </message>
    <message>
        <source>Cannot set the description of index &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>Die Beschreibung des Index „%1“ der Tabelle „%2“ kann nicht festgelegt werden</translation>
    </message>
    <message>
        <source>Cannot set the description of the database</source>
        <translation>Die Beschreibung der Datenbank kann nicht festgelegt werden</translation>
    </message>
    <message>
        <source>%1: a description is text.</source>
        <translation>%1: Eine Beschreibung ist Text.</translation>
    </message>
    <message>
        <source>%1: it has no description.</source>
        <translation>%1: Es hat keine Beschreibung.</translation>
    </message>
    <message>
        <source>Cannot change the SQL of view &apos;%1&apos;</source>
        <translation>Das SQL der Sicht „%1“ kann nicht geändert werden</translation>
    </message>
    <message>
        <source>%1: the SQL must be text.</source>
        <translation>%1: Das SQL muss Text sein.</translation>
    </message>
    <message>
        <source>%1: a materialized view is made anew, not replaced.</source>
        <translation>%1: Eine materialisierte Sicht wird neu erstellt, nicht ersetzt.</translation>
    </message>
    <message>
        <source>%1: the SQL is empty.</source>
        <translation>%1: Das SQL ist leer.</translation>
    </message>
    <message>
        <source>Cannot read what the catalog holds</source>
        <translation>Der Inhalt des Katalogs kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The connection string cannot be read: a key without &quot;=&quot; or a value with an open quote.</source>
        <translation>Die Verbindungszeichenfolge kann nicht gelesen werden: ein Schlüssel ohne „=“ oder ein Wert mit offenem Anführungszeichen.</translation>
    </message>
    <message>
        <source>The connection string cannot be read: its password cannot be told from the rest.</source>
        <translation>Die Verbindungszeichenfolge kann nicht gelesen werden: ihr Kennwort lässt sich nicht vom Rest unterscheiden.</translation>
    </message>
    <message>
        <source>The connection string cannot be read: it holds a zero character.</source>
        <translation>Die Verbindungszeichenfolge kann nicht gelesen werden: sie enthält ein Nullzeichen.</translation>
    </message>
    <message>
        <source>Cannot open &apos;%1&apos;</source>
        <translation>„%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>the server is a hot standby (in recovery): it only allows reading</source>
        <translation>der Server ist ein Hot Standby (in der Wiederherstellung): er erlaubt nur das Lesen</translation>
    </message>
    <message>
        <source>the server makes every transaction read-only (default_transaction_read_only is on)</source>
        <translation>der Server macht jede Transaktion schreibgeschützt (default_transaction_read_only ist eingeschaltet)</translation>
    </message>
    <message>
        <source>Cannot read the state of &apos;%1&apos;</source>
        <translation>Der Zustand von „%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot list the tables of &apos;%1&apos;</source>
        <translation>Die Tabellen von „%1“ können nicht aufgelistet werden</translation>
    </message>
    <message>
        <source>Cannot list the views of &apos;%1&apos;</source>
        <translation>Die Sichten von „%1“ können nicht aufgelistet werden</translation>
    </message>
    <message>
        <source>Cannot read the fields of table &apos;%1&apos;</source>
        <translation>Die Felder der Tabelle „%1“ können nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot read the fields of &apos;%1&apos;</source>
        <translation>Die Felder von „%1“ können nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot read the statistics of &apos;%1&apos;</source>
        <translation>Die Statistiken von „%1“ können nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot read the indexes of table &apos;%1&apos;</source>
        <translation>Die Indizes der Tabelle „%1“ können nicht gelesen werden</translation>
    </message>
    <message>
        <source>This kind of object has no properties.</source>
        <translation>Diese Art von Objekt hat keine Eigenschaften.</translation>
    </message>
    <message>
        <source>Cannot look for table &apos;%1&apos;</source>
        <translation>Nach der Tabelle „%1“ kann nicht gesucht werden</translation>
    </message>
    <message>
        <source>Cannot look for view &apos;%1&apos;</source>
        <translation>Nach der Sicht „%1“ kann nicht gesucht werden</translation>
    </message>
    <message>
        <source>Cannot look for field &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>Nach dem Feld „%1“ der Tabelle „%2“ kann nicht gesucht werden</translation>
    </message>
    <message>
        <source>Cannot look for index &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>Nach dem Index „%1“ der Tabelle „%2“ kann nicht gesucht werden</translation>
    </message>
    <message>
        <source>%1: there is no table named &apos;%2&apos;.</source>
        <translation>%1: Es gibt keine Tabelle namens „%2“.</translation>
    </message>
    <message>
        <source>%1: there is no view named &apos;%2&apos;.</source>
        <translation>%1: Es gibt keine Sicht namens „%2“.</translation>
    </message>
    <message>
        <source>%1: there is no field named &apos;%2&apos;.</source>
        <translation>%1: Es gibt kein Feld namens „%2“.</translation>
    </message>
    <message>
        <source>%1: there is no index of table &apos;%2&apos; named &apos;%3&apos;.</source>
        <translation>%1: Die Tabelle „%2“ hat keinen Index namens „%3“.</translation>
    </message>
    <message>
        <source>Cannot read the description of table &apos;%1&apos;</source>
        <translation>Die Beschreibung der Tabelle „%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot read the description of view &apos;%1&apos;</source>
        <translation>Die Beschreibung der Sicht „%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot read the description of field &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>Die Beschreibung des Feldes „%1“ der Tabelle „%2“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot read the description of index &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>Die Beschreibung des Index „%1“ der Tabelle „%2“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot read the description of the database</source>
        <translation>Die Beschreibung der Datenbank kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot read the properties of &apos;%1&apos;</source>
        <translation>Die Eigenschaften von „%1“ können nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1: the database is not in the catalog.</source>
        <translation>%1: Die Datenbank steht nicht im Katalog.</translation>
    </message>
    <message>
        <source>Cannot read the size of the database</source>
        <translation>Die Größe der Datenbank kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot read the statistics of table &apos;%1&apos;</source>
        <translation>Die Statistiken der Tabelle „%1“ können nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot count the records of table &apos;%1&apos;</source>
        <translation>Die Datensätze der Tabelle „%1“ können nicht gezählt werden</translation>
    </message>
    <message>
        <source>Cannot read the properties of table &apos;%1&apos;</source>
        <translation>Die Eigenschaften der Tabelle „%1“ können nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1: it is gone.</source>
        <translation>%1: Es ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>Cannot read the size of table &apos;%1&apos;</source>
        <translation>Die Größe der Tabelle „%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot read the properties of view &apos;%1&apos;</source>
        <translation>Die Eigenschaften der Sicht „%1“ können nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot read the SQL of view &apos;%1&apos;</source>
        <translation>Das SQL der Sicht „%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot read the properties of field &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>Die Eigenschaften des Feldes „%1“ der Tabelle „%2“ können nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot read the properties of index &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>Die Eigenschaften des Index „%1“ der Tabelle „%2“ können nicht gelesen werden</translation>
    </message>
    <message>
        <source>the &apos;)&apos; at character %1 closes a bracket that was not opened</source>
        <translation>die Klammer „)“ an Position %1 schließt eine Klammer, die nicht geöffnet wurde</translation>
    </message>
    <message>
        <source>it ends too early</source>
        <translation>der Ausdruck endet zu früh</translation>
    </message>
    <message>
        <source>%1 at character %2</source>
        <translation>%1 an Position %2</translation>
    </message>
    <message>
        <source>The sort &apos;%1&apos; cannot be used: %2.</source>
        <translation>Die Sortierung „%1“ kann nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <source>The filter &apos;%1&apos; cannot be used: %2.</source>
        <translation>Der Filter „%1“ kann nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <source>Cannot open the record set &apos;%1&apos;</source>
        <translation>Das Recordset „%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>A table-type record set can only be opened on a table; &apos;%1&apos; is not one.</source>
        <translation>Ein Recordset vom Typ Tabelle kann nur für eine Tabelle geöffnet werden; „%1“ ist keine.</translation>
    </message>
    <message>
        <source>%1: the rows of EXPLAIN and SHOW come as the server gives them; they cannot be filtered or sorted.</source>
        <translation>%1: Die Zeilen von EXPLAIN und SHOW kommen so, wie der Server sie liefert; sie können weder gefiltert noch sortiert werden.</translation>
    </message>
    <message>
        <source>%1: the query is empty.</source>
        <translation>%1: Die Abfrage ist leer.</translation>
    </message>
    <message>
        <source>%1: only queries that read the database can be run here.</source>
        <translation>%1: Hier können nur Abfragen ausgeführt werden, die die Datenbank lesen.</translation>
    </message>
    <message>
        <source>Cannot find the table or query &apos;%1&apos;.</source>
        <translation>Die Tabelle oder Abfrage „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Cannot read the relationships of &apos;%1&apos;</source>
        <translation>Die Beziehungen von „%1“ können nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot read the relationships of table &apos;%1&apos;</source>
        <translation>Die Beziehungen der Tabelle „%1“ können nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1: stopped by the user.</source>
        <translation>%1: vom Benutzer angehalten.</translation>
    </message>
    <message>
        <source>Password for user &apos;%1&apos; on the server &apos;%2&apos; (database &apos;%3&apos;):</source>
        <translation>Kennwort für den Benutzer „%1“ auf dem Server „%2“ (Datenbank „%3“):</translation>
    </message>
    <message>
        <source>no answer from the server</source>
        <translation>keine Antwort vom Server</translation>
    </message>
    <message>
        <source>Cannot connect to &apos;%1&apos;</source>
        <translation>Keine Verbindung zu „%1“ möglich</translation>
    </message>
    <message>
        <source>%1: no password was given.</source>
        <translation>%1: Es wurde kein Kennwort angegeben.</translation>
    </message>
    <message>
        <source>%1: the connection to the server was lost, and connecting again failed: %2</source>
        <translation>%1: Die Verbindung zum Server ging verloren, und der erneute Verbindungsaufbau schlug fehl: %2</translation>
    </message>
    <message>
        <source>The connection to &apos;%1&apos; was lost and has been made again.</source>
        <translation>Die Verbindung zu „%1“ ging verloren und wurde wiederhergestellt.</translation>
    </message>
    <message>
        <source>%1: the connection is closed.</source>
        <translation>%1: Die Verbindung ist geschlossen.</translation>
    </message>
    <message>
        <source>%1: the connection to the server was lost (%2)</source>
        <translation>%1: Die Verbindung zum Server ging verloren (%2)</translation>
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
