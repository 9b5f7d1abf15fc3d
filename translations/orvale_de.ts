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
    <name>orv::Access</name>
    <message>
        <source>it nests too deeply to be written (more than %1 characters)</source>
        <translation>es ist zu tief verschachtelt, um geschrieben zu werden (mehr als %1 Zeichen)</translation>
    </message>
    <message>
        <source>it asks for parameters (PARAMETERS), which a record set cannot be given</source>
        <translation>es fragt nach Parametern (PARAMETERS), die einem Recordset nicht übergeben werden können</translation>
    </message>
    <message>
        <source>it is a crosstab query (TRANSFORM ... PIVOT)</source>
        <translation>es ist eine Kreuztabellenabfrage (TRANSFORM ... PIVOT)</translation>
    </message>
    <message>
        <source>it is an action or data-definition statement, which would change the file; only SELECT statements can be browsed</source>
        <translation>es ist eine Aktions- oder Datendefinitionsanweisung, die die Datei ändern würde; nur SELECT-Anweisungen können angezeigt werden</translation>
    </message>
    <message>
        <source>it is nested too deeply</source>
        <translation>es ist zu tief verschachtelt</translation>
    </message>
    <message>
        <source>Syntax error in &apos;%1&apos;: %2.</source>
        <translation>Syntaxfehler in „%1“: %2.</translation>
    </message>
    <message>
        <source>it ends too early</source>
        <translation>es endet zu früh</translation>
    </message>
    <message>
        <source>unexpected &apos;%1&apos; at position %2</source>
        <translation>unerwartetes „%1“ an Position %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is missing at the end</source>
        <translation>„%1“ fehlt am Ende</translation>
    </message>
    <message>
        <source>&apos;%1&apos; expected at position %2 instead of &apos;%3&apos;</source>
        <translation>„%1“ an Position %2 erwartet statt „%3“</translation>
    </message>
    <message>
        <source>Between needs And</source>
        <translation>Between erfordert And</translation>
    </message>
    <message>
        <source>Is must be followed by Null or Not Null</source>
        <translation>auf Is muss Null oder Not Null folgen</translation>
    </message>
    <message>
        <source>it refers to [%1], but a default value cannot refer to fields</source>
        <translation>es verweist auf [%1], doch ein Standardwert kann nicht auf Felder verweisen</translation>
    </message>
    <message>
        <source>the table has no field [%1]</source>
        <translation>die Tabelle hat kein Feld [%1]</translation>
    </message>
    <message>
        <source>[%1] has no field [%2]</source>
        <translation>[%1] hat kein Feld [%2]</translation>
    </message>
    <message>
        <source>[%1] names no table or query it reads</source>
        <translation>[%1] bezeichnet keine Tabelle oder Abfrage, die es liest</translation>
    </message>
    <message>
        <source>[%1] could be a field of more than one table it reads</source>
        <translation>[%1] könnte ein Feld mehrerer Tabellen sein, die es liest</translation>
    </message>
    <message>
        <source>it refers to [%1], which no table or query it reads has (Access would ask for it as a parameter)</source>
        <translation>es verweist auf [%1], das keine der gelesenen Tabellen oder Abfragen hat (Access würde danach als Parameter fragen)</translation>
    </message>
    <message>
        <source>it refers to a form ([Forms]!...), which only Access itself can evaluate</source>
        <translation>es verweist auf ein Formular ([Forms]!...), das nur Access selbst auswerten kann</translation>
    </message>
    <message>
        <source>the name &apos;%1&apos; has too many parts</source>
        <translation>der Name „%1“ hat zu viele Teile</translation>
    </message>
    <message>
        <source>a field&apos;s rule names only the table&apos;s own fields</source>
        <translation>die Regel eines Felds nennt nur die eigenen Felder der Tabelle</translation>
    </message>
    <message>
        <source>#%1# is not a date</source>
        <translation>#%1# ist kein Datum</translation>
    </message>
    <message>
        <source>IIf needs 3 arguments, not %1</source>
        <translation>IIf erfordert 3 Argumente, nicht %1</translation>
    </message>
    <message>
        <source>it uses the function %1(), which this program cannot evaluate</source>
        <translation>es verwendet die Funktion %1(), die dieses Programm nicht auswerten kann</translation>
    </message>
    <message>
        <source>%1() does not take %2 arguments</source>
        <translation>%1() nimmt keine %2 Argumente</translation>
    </message>
    <message>
        <source>ORDER must be followed by BY</source>
        <translation>auf ORDER muss BY folgen</translation>
    </message>
    <message>
        <source>The attachment field &apos;%1&apos; cannot be sorted: it holds files, which have no order.</source>
        <translation>Das Anlagefeld „%1“ kann nicht sortiert werden: Es enthält Dateien, die keine Reihenfolge haben.</translation>
    </message>
    <message>
        <source>The multi-valued field &apos;%1&apos; cannot be sorted: a record holds several values in it.</source>
        <translation>Das mehrwertige Feld „%1“ kann nicht sortiert werden: Ein Datensatz enthält darin mehrere Werte.</translation>
    </message>
    <message>
        <source>The field &apos;%1&apos; holds the version history of an append-only memo field and cannot be sorted.</source>
        <translation>Das Feld „%1“ enthält den Versionsverlauf eines Memofelds mit „Nur anfügen“ und kann nicht sortiert werden.</translation>
    </message>
    <message>
        <source>a SELECT is missing</source>
        <translation>ein SELECT fehlt</translation>
    </message>
    <message>
        <source>SELECT expected instead of &apos;%1&apos;</source>
        <translation>SELECT erwartet statt „%1“</translation>
    </message>
    <message>
        <source>TOP needs a number</source>
        <translation>TOP erfordert eine Zahl</translation>
    </message>
    <message>
        <source>it uses TOP ... PERCENT</source>
        <translation>es verwendet TOP ... PERCENT</translation>
    </message>
    <message>
        <source>AS must be followed by a name</source>
        <translation>auf AS muss ein Name folgen</translation>
    </message>
    <message>
        <source>it is a make-table query (SELECT ... INTO), which would change the file</source>
        <translation>es ist eine Tabellenerstellungsabfrage (SELECT ... INTO), die die Datei ändern würde</translation>
    </message>
    <message>
        <source>it reads from another database (IN &apos;...&apos;)</source>
        <translation>es liest aus einer anderen Datenbank (IN &apos;...&apos;)</translation>
    </message>
    <message>
        <source>GROUP must be followed by BY</source>
        <translation>auf GROUP muss BY folgen</translation>
    </message>
    <message>
        <source>%1 must be followed by JOIN</source>
        <translation>auf %1 muss JOIN folgen</translation>
    </message>
    <message>
        <source>a JOIN needs ON</source>
        <translation>ein JOIN erfordert ON</translation>
    </message>
    <message>
        <source>a table name is missing at the end</source>
        <translation>am Ende fehlt ein Tabellenname</translation>
    </message>
    <message>
        <source>a table name expected instead of &apos;%1&apos;</source>
        <translation>ein Tabellenname erwartet statt „%1“</translation>
    </message>
    <message>
        <source>tables cannot be named here</source>
        <translation>hier können keine Tabellen genannt werden</translation>
    </message>
    <message>
        <source>cannot be run over a read-only copy of the file</source>
        <translation>kann nicht auf einer schreibgeschützten Kopie der Datei ausgeführt werden</translation>
    </message>
    <message>
        <source>#%1# is not a time</source>
        <translation>#%1# ist keine Uhrzeit</translation>
    </message>
    <message>
        <source>The expression is empty.</source>
        <translation>Der Ausdruck ist leer.</translation>
    </message>
    <message>
        <source>The sort expression is empty.</source>
        <translation>Der Sortierausdruck ist leer.</translation>
    </message>
    <message>
        <source>The rule is empty.</source>
        <translation>Die Regel ist leer.</translation>
    </message>
    <message>
        <source>The default value is empty.</source>
        <translation>Der Standardwert ist leer.</translation>
    </message>
    <message>
        <source>a name opened with [ at position %1 is not closed with ]</source>
        <translation>ein mit [ an Position %1 geöffneter Name ist nicht mit ] geschlossen</translation>
    </message>
    <message>
        <source>an empty name [] at position %1</source>
        <translation>ein leerer Name [] an Position %1</translation>
    </message>
    <message>
        <source>the text starting at position %1 is not closed with %2</source>
        <translation>der Text ab Position %1 ist nicht mit %2 geschlossen</translation>
    </message>
    <message>
        <source>the date starting at position %1 is not closed with #</source>
        <translation>das Datum ab Position %1 ist nicht mit # geschlossen</translation>
    </message>
    <message>
        <source>&apos;%1&apos; at position %2 is not a number</source>
        <translation>„%1“ an Position %2 ist keine Zahl</translation>
    </message>
    <message>
        <source>&apos;%1&apos; at position %2 is not a hexadecimal number</source>
        <translation>„%1“ an Position %2 ist keine Hexadezimalzahl</translation>
    </message>
    <message>
        <source>the character &apos;%1&apos; at position %2 is not allowed here</source>
        <translation>das Zeichen „%1“ an Position %2 ist hier nicht erlaubt</translation>
    </message>
    <message>
        <source>The database file &apos;%1&apos; cannot be read: its table of objects is unreadable (%2)</source>
        <translation>Die Datenbankdatei „%1“ kann nicht gelesen werden: Ihre Objekttabelle ist unlesbar (%2)</translation>
    </message>
    <message>
        <source>The database file &apos;%1&apos; cannot be read: its table of objects lacks the columns Id, ParentId, Name, Type and Flags.</source>
        <translation>Die Datenbankdatei „%1“ kann nicht gelesen werden: Ihrer Objekttabelle fehlen die Spalten Id, ParentId, Name, Type und Flags.</translation>
    </message>
    <message>
        <source>The database file &apos;%1&apos; cannot be read: its table of objects is empty.</source>
        <translation>Die Datenbankdatei „%1“ kann nicht gelesen werden: Ihre Objekttabelle ist leer.</translation>
    </message>
    <message>
        <source>The query table of &apos;%1&apos; lacks the columns Attribute and ObjectId.</source>
        <translation>Der Abfragetabelle von „%1“ fehlen die Spalten Attribute und ObjectId.</translation>
    </message>
    <message>
        <source>The relationships of &apos;%1&apos; cannot be read: MSysRelationships lacks the columns they are stored in.</source>
        <translation>Die Beziehungen von „%1“ können nicht gelesen werden: MSysRelationships fehlen die Spalten, in denen sie gespeichert sind.</translation>
    </message>
    <message>
        <source>The table of complex columns of &apos;%1&apos; lacks the columns ComplexID, ConceptualTableID, FlatTableID, ComplexTypeObjectID and ColumnName.</source>
        <translation>Der Tabelle der komplexen Spalten von „%1“ fehlen die Spalten ComplexID, ConceptualTableID, FlatTableID, ComplexTypeObjectID und ColumnName.</translation>
    </message>
    <message>
        <source>the database</source>
        <translation>der Datenbank</translation>
    </message>
    <message>
        <source>table &apos;%1&apos;</source>
        <translation>Tabelle „%1“</translation>
    </message>
    <message>
        <source>query &apos;%1&apos;</source>
        <translation>Abfrage „%1“</translation>
    </message>
    <message>
        <source>field &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>Feld „%1“ der Tabelle „%2“</translation>
    </message>
    <message>
        <source>index &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>Index „%1“ der Tabelle „%2“</translation>
    </message>
    <message>
        <source>the object &apos;%1&apos;</source>
        <translation>dem Objekt „%1“</translation>
    </message>
    <message>
        <source>the Access database &apos;%1&apos; is in the Access 97 (Jet 3) format, which this program keeps read-only</source>
        <translation>die Access-Datenbank „%1“ liegt im Format von Access 97 (Jet 3) vor, das dieses Programm schreibgeschützt lässt</translation>
    </message>
    <message>
        <source>the Access database &apos;%1&apos; is encrypted, which this program keeps read-only</source>
        <translation>die Access-Datenbank „%1“ ist verschlüsselt, was dieses Programm schreibgeschützt lässt</translation>
    </message>
    <message>
        <source>the file &apos;%1&apos; cannot be written</source>
        <translation>die Datei „%1“ kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the folder &apos;%1&apos; cannot be written, and the file&apos;s journal and lock file go there</source>
        <translation>der Ordner „%1“ kann nicht geschrieben werden, und dorthin kommen das Journal und die Sperrdatei der Datei</translation>
    </message>
    <message>
        <source>This object has no properties.</source>
        <translation>Dieses Objekt hat keine Eigenschaften.</translation>
    </message>
    <message>
        <source>Cannot rename %1 to &apos;%2&apos;: %3.</source>
        <translation>Umbenennen von %1 in „%2“ nicht möglich: %3.</translation>
    </message>
    <message>
        <source>Cannot delete %1: %2.</source>
        <translation>Löschen von %1 nicht möglich: %2.</translation>
    </message>
    <message>
        <source>Cannot change the property &apos;%1&apos; of %2: %3.</source>
        <translation>Die Eigenschaft „%1“ von %2 kann nicht geändert werden: %3.</translation>
    </message>
    <message>
        <source>The stored properties of &apos;%1&apos; cannot be read: %2</source>
        <translation>Die gespeicherten Eigenschaften von „%1“ können nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The linked table &apos;%1&apos; refers to &apos;%2&apos;, which cannot be found (also looked for &apos;%3&apos; in &apos;%4&apos;).</source>
        <translation>Die verknüpfte Tabelle „%1“ verweist auf „%2“, das nicht gefunden wird (auch „%3“ in „%4“ wurde gesucht).</translation>
    </message>
    <message>
        <source>The linked table &apos;%1&apos; cannot be read from &apos;%2&apos;: %3</source>
        <translation>Die verknüpfte Tabelle „%1“ kann nicht aus „%2“ gelesen werden: %3</translation>
    </message>
    <message>
        <source>The linked table &apos;%1&apos; refers to table &apos;%2&apos;, which &apos;%3&apos; does not have.</source>
        <translation>Die verknüpfte Tabelle „%1“ verweist auf die Tabelle „%2“, die es in „%3“ nicht gibt.</translation>
    </message>
    <message>
        <source>The fields and indexes of the ODBC-linked table &apos;%1&apos; are defined by its data source (%2), which this program does not connect to.</source>
        <translation>Die Felder und Indizes der ODBC-verknüpften Tabelle „%1“ werden von ihrer Datenquelle (%2) festgelegt, mit der sich dieses Programm nicht verbindet.</translation>
    </message>
    <message>
        <source>The records of the ODBC-linked table &apos;%1&apos; live in its data source (%2), which this program does not connect to.</source>
        <translation>Die Datensätze der ODBC-verknüpften Tabelle „%1“ liegen in ihrer Datenquelle (%2), mit der sich dieses Programm nicht verbindet.</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; has queries but no query table.</source>
        <translation>Die Datenbank „%1“ hat Abfragen, aber keine Abfragetabelle.</translation>
    </message>
    <message>
        <source>The database this property belongs to is closed.</source>
        <translation>Die Datenbank, zu der diese Eigenschaft gehört, ist geschlossen.</translation>
    </message>
    <message>
        <source>No current record: the value of field &apos;%1&apos; exists only in a record set.</source>
        <translation>Kein aktueller Datensatz: Der Wert des Felds „%1“ existiert nur in einem Recordset.</translation>
    </message>
    <message>
        <source>Cannot set the property &apos;Type&apos; of %1: a new type would have every row of the table written again, which this program does not do.</source>
        <translation>Die Eigenschaft „Type“ von %1 kann nicht gesetzt werden: Ein neuer Typ würde jede Zeile der Tabelle neu schreiben lassen, was dieses Programm nicht tut.</translation>
    </message>
    <message>
        <source>The definition of index &apos;%1&apos; of table &apos;%2&apos; cannot be read reliably: %3.</source>
        <translation>Die Definition des Index „%1“ der Tabelle „%2“ kann nicht zuverlässig gelesen werden: %3.</translation>
    </message>
    <message>
        <source>The query &apos;%1&apos; refers to itself through other queries.</source>
        <translation>Die Abfrage „%1“ verweist über andere Abfragen auf sich selbst.</translation>
    </message>
    <message>
        <source>The database engine cannot find the input table or query &apos;%1&apos;.</source>
        <translation>Das Datenbankmodul kann die Eingabetabelle oder -abfrage „%1“ nicht finden.</translation>
    </message>
    <message>
        <source>a crosstab query</source>
        <translation>eine Kreuztabellenabfrage</translation>
    </message>
    <message>
        <source>a delete query</source>
        <translation>eine Löschabfrage</translation>
    </message>
    <message>
        <source>an update query</source>
        <translation>eine Aktualisierungsabfrage</translation>
    </message>
    <message>
        <source>an append query</source>
        <translation>eine Anfügeabfrage</translation>
    </message>
    <message>
        <source>a make-table query</source>
        <translation>eine Tabellenerstellungsabfrage</translation>
    </message>
    <message>
        <source>a data-definition query</source>
        <translation>eine Datendefinitionsabfrage</translation>
    </message>
    <message>
        <source>a pass-through query</source>
        <translation>eine Pass-Through-Abfrage</translation>
    </message>
    <message>
        <source>not a select query</source>
        <translation>keine Auswahlabfrage</translation>
    </message>
    <message>
        <source>The query &apos;%1&apos; is %2; only select and union queries can be browsed.</source>
        <translation>Die Abfrage „%1“ ist %2; nur Auswahl- und Union-Abfragen können angezeigt werden.</translation>
    </message>
    <message>
        <source>The query &apos;%1&apos; cannot be run here: %2</source>
        <translation>Die Abfrage „%1“ kann hier nicht ausgeführt werden: %2</translation>
    </message>
    <message>
        <source>The property &apos;%1&apos; is gone.</source>
        <translation>Die Eigenschaft „%1“ gibt es nicht mehr.</translation>
    </message>
    <message>
        <source>The filter &apos;%1&apos; cannot be used: %2.</source>
        <translation>Der Filter „%1“ kann nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <source>The sort &apos;%1&apos; cannot be used: %2.</source>
        <translation>Die Sortierung „%1“ kann nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <source>Could not find file &apos;%1&apos;.</source>
        <translation>Die Datei „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Cannot open the database file &apos;%1&apos;.</source>
        <translation>Die Datenbankdatei „%1“ kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The database file &apos;%1&apos; is damaged: its header is inconsistent.</source>
        <translation>Die Datenbankdatei „%1“ ist beschädigt: Ihr Header ist widersprüchlich.</translation>
    </message>
    <message>
        <source>The database file &apos;%1&apos; is cut off: it has no page %2.</source>
        <translation>Die Datenbankdatei „%1“ ist abgeschnitten: Sie hat keine Seite %2.</translation>
    </message>
    <message>
        <source>The database file &apos;%1&apos; cannot be read (page %2).</source>
        <translation>Die Datenbankdatei „%1“ kann nicht gelesen werden (Seite %2).</translation>
    </message>
    <message>
        <source>The table &apos;%1&apos; cannot be read: %2.</source>
        <translation>Die Tabelle „%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>its definition is damaged</source>
        <translation>ihre Definition ist beschädigt</translation>
    </message>
    <message>
        <source>its page map is empty</source>
        <translation>ihre Seitenzuordnung ist leer</translation>
    </message>
    <message>
        <source>its columns are damaged</source>
        <translation>ihre Spalten sind beschädigt</translation>
    </message>
    <message>
        <source>its column list is inconsistent</source>
        <translation>ihre Spaltenliste ist widersprüchlich</translation>
    </message>
    <message>
        <source>column &apos;%1&apos; is inconsistent</source>
        <translation>die Spalte „%1“ ist widersprüchlich</translation>
    </message>
    <message>
        <source>The table &apos;%1&apos; cannot be read: page %2 of the file cannot be read.</source>
        <translation>Die Tabelle „%1“ kann nicht gelesen werden: Seite %2 der Datei ist nicht lesbar.</translation>
    </message>
    <message>
        <source>The value of column &apos;%1&apos; in row %2 cannot be read: the file is damaged.</source>
        <translation>Der Wert der Spalte „%1“ in Zeile %2 kann nicht gelesen werden: Die Datei ist beschädigt.</translation>
    </message>
    <message>
        <source>The value of column &apos;%1&apos; in row %2</source>
        <translation>Der Wert der Spalte „%1“ in Zeile %2</translation>
    </message>
    <message>
        <source>The value of column &apos;%1&apos; in row %2 is cut off: the file is damaged.</source>
        <translation>Der Wert der Spalte „%1“ in Zeile %2 ist abgeschnitten: Die Datei ist beschädigt.</translation>
    </message>
    <message>
        <source>No column %1.</source>
        <translation>Keine Spalte %1.</translation>
    </message>
    <message>
        <source>No current record.</source>
        <translation>Kein aktueller Datensatz.</translation>
    </message>
    <message>
        <source>Row %1 of the table cannot be read: the file is damaged.</source>
        <translation>Zeile %1 der Tabelle kann nicht gelesen werden: Die Datei ist beschädigt.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not an Access database file.</source>
        <translation>„%1“ ist keine Access-Datenbankdatei.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; uses an Access file format this program does not know (version %2).</source>
        <translation>„%1“ verwendet ein Access-Dateiformat, das dieses Programm nicht kennt (Version %2).</translation>
    </message>
    <message>
        <source>The database file &apos;%1&apos; is damaged: it is cut off (%2 bytes, not a whole number of %3-byte pages).</source>
        <translation>Die Datenbankdatei „%1“ ist beschädigt: Sie ist abgeschnitten (%2 Bytes, keine ganze Zahl von Seiten zu je %3 Bytes).</translation>
    </message>
    <message>
        <source>The database file &apos;%1&apos; is encrypted; this program cannot read encrypted files.</source>
        <translation>Die Datenbankdatei „%1“ ist verschlüsselt; dieses Programm kann keine verschlüsselten Dateien lesen.</translation>
    </message>
    <message>
        <source>The database file &apos;%1&apos; is protected by a database password; this program cannot open password-protected files.</source>
        <translation>Die Datenbankdatei „%1“ ist durch ein Datenbankkennwort geschützt; dieses Programm kann keine kennwortgeschützten Dateien öffnen.</translation>
    </message>
    <message>
        <source>Cannot read the file &apos;%1&apos;: %2</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The definition of table &apos;%1&apos; is damaged: %2.</source>
        <translation>Die Definition der Tabelle „%1“ ist beschädigt: %2.</translation>
    </message>
    <message>
        <source>its first page is not a table definition</source>
        <translation>ihre erste Seite ist keine Tabellendefinition</translation>
    </message>
    <message>
        <source>it claims %1 columns and %2 indexes</source>
        <translation>sie gibt %1 Spalten und %2 Indizes an</translation>
    </message>
    <message>
        <source>its column list is cut off</source>
        <translation>ihre Spaltenliste ist abgeschnitten</translation>
    </message>
    <message>
        <source>its column names are cut off</source>
        <translation>ihre Spaltennamen sind abgeschnitten</translation>
    </message>
    <message>
        <source>its index list is cut off</source>
        <translation>ihre Indexliste ist abgeschnitten</translation>
    </message>
    <message>
        <source>its index names are cut off</source>
        <translation>ihre Indexnamen sind abgeschnitten</translation>
    </message>
    <message>
        <source>it refers to index data number %1, which the table does not have</source>
        <translation>er verweist auf die Indexdaten Nummer %1, die die Tabelle nicht hat</translation>
    </message>
    <message>
        <source>it refers to column number %1, which the table does not have</source>
        <translation>er verweist auf die Spalte Nummer %1, die die Tabelle nicht hat</translation>
    </message>
    <message>
        <source>it has no key columns</source>
        <translation>er hat keine Schlüsselspalten</translation>
    </message>
    <message>
        <source>an Access name cannot be empty</source>
        <translation>ein Access-Name darf nicht leer sein</translation>
    </message>
    <message>
        <source>an Access name is at most %1 characters long; this one has %2</source>
        <translation>ein Access-Name ist höchstens %1 Zeichen lang; dieser hat %2</translation>
    </message>
    <message>
        <source>an Access name cannot contain control characters (codes 0 to 31)</source>
        <translation>ein Access-Name darf keine Steuerzeichen enthalten (Codes 0 bis 31)</translation>
    </message>
    <message>
        <source>an Access name cannot contain a period (.), an exclamation point (!), an accent grave (`) or brackets ([ ]); this one has &apos;%1&apos;</source>
        <translation>ein Access-Name darf keinen Punkt (.), kein Ausrufezeichen (!), keinen Gravis (`) und keine eckigen Klammern ([ ]) enthalten; dieser enthält „%1“</translation>
    </message>
    <message>
        <source>an Access name cannot begin with a space</source>
        <translation>ein Access-Name darf nicht mit einem Leerzeichen beginnen</translation>
    </message>
    <message>
        <source>the file is cut off (it lists page %1, and the file has %2 pages)</source>
        <translation>die Datei ist abgeschnitten (sie führt Seite %1 auf, und die Datei hat %2 Seiten)</translation>
    </message>
    <message>
        <source>The definition of table &apos;%1&apos; is damaged: it refers to page %2, which the file does not have.</source>
        <translation>Die Definition der Tabelle „%1“ ist beschädigt: Sie verweist auf Seite %2, die die Datei nicht hat.</translation>
    </message>
    <message>
        <source>The definition of table &apos;%1&apos; is damaged: its pages come back to page %2.</source>
        <translation>Die Definition der Tabelle „%1“ ist beschädigt: Ihre Seiten führen zurück zu Seite %2.</translation>
    </message>
    <message>
        <source>The definition of table &apos;%1&apos; is damaged: page %2 is not part of a table definition.</source>
        <translation>Die Definition der Tabelle „%1“ ist beschädigt: Seite %2 gehört zu keiner Tabellendefinition.</translation>
    </message>
    <message>
        <source>its definition is cut off</source>
        <translation>ihre Definition ist abgeschnitten</translation>
    </message>
    <message>
        <source>the file is damaged (its page map, row %1 of page %2, is missing)</source>
        <translation>die Datei ist beschädigt (ihre Seitenzuordnung, Zeile %1 der Seite %2, fehlt)</translation>
    </message>
    <message>
        <source>the file is damaged (its page map is cut off)</source>
        <translation>die Datei ist beschädigt (ihre Seitenzuordnung ist abgeschnitten)</translation>
    </message>
    <message>
        <source>the file is damaged (page %1, a page of its page map, holds something else)</source>
        <translation>die Datei ist beschädigt (Seite %1, eine Seite ihrer Seitenzuordnung, enthält etwas anderes)</translation>
    </message>
    <message>
        <source>the file is damaged (its page map is of no known kind)</source>
        <translation>die Datei ist beschädigt (ihre Seitenzuordnung ist von keiner bekannten Art)</translation>
    </message>
    <message>
        <source>the file is damaged (page %1, one of its data pages, is no data page)</source>
        <translation>die Datei ist beschädigt (Seite %1, eine ihrer Datenseiten, ist keine Datenseite)</translation>
    </message>
    <message>
        <source>the file is damaged (page %1, one of its data pages, belongs to another table)</source>
        <translation>die Datei ist beschädigt (Seite %1, eine ihrer Datenseiten, gehört zu einer anderen Tabelle)</translation>
    </message>
    <message>
        <source>%1 cannot be read: the file is damaged (page %2, which holds it, is no page of long values).</source>
        <translation>%1 kann nicht gelesen werden: Die Datei ist beschädigt (Seite %2, die den Wert enthält, ist keine Seite für lange Werte).</translation>
    </message>
    <message>
        <source>The stored properties are damaged: %1.</source>
        <translation>Die gespeicherten Eigenschaften sind beschädigt: %1.</translation>
    </message>
    <message>
        <source>The value of the property &apos;%1&apos; is too long to be stored (%2 bytes, at most %3).</source>
        <translation>Der Wert der Eigenschaft „%1“ ist zu lang, um gespeichert zu werden (%2 Bytes, höchstens %3).</translation>
    </message>
    <message>
        <source>they are of the Access 97 kind, which is not written</source>
        <translation>sie sind von der Art aus Access 97, die nicht geschrieben wird</translation>
    </message>
    <message>
        <source>they do not start with a known signature</source>
        <translation>sie beginnen nicht mit einer bekannten Signatur</translation>
    </message>
    <message>
        <source>a chunk header is cut off</source>
        <translation>ein Abschnittskopf ist abgeschnitten</translation>
    </message>
    <message>
        <source>a chunk claims %1 bytes</source>
        <translation>ein Abschnitt gibt %1 Bytes an</translation>
    </message>
    <message>
        <source>a part of them has two lists of names</source>
        <translation>ein Teil davon hat zwei Namenslisten</translation>
    </message>
    <message>
        <source>the list of names is cut off</source>
        <translation>die Namensliste ist abgeschnitten</translation>
    </message>
    <message>
        <source>a property name is cut off</source>
        <translation>ein Eigenschaftsname ist abgeschnitten</translation>
    </message>
    <message>
        <source>a block header is cut off</source>
        <translation>ein Blockkopf ist abgeschnitten</translation>
    </message>
    <message>
        <source>a block name is cut off</source>
        <translation>ein Blockname ist abgeschnitten</translation>
    </message>
    <message>
        <source>an entry of &apos;%1&apos; is cut off</source>
        <translation>ein Eintrag von „%1“ ist abgeschnitten</translation>
    </message>
    <message>
        <source>an entry of &apos;%1&apos; claims %2 bytes</source>
        <translation>ein Eintrag von „%1“ gibt %2 Bytes an</translation>
    </message>
    <message>
        <source>an entry of &apos;%1&apos; names property number %2 of %3</source>
        <translation>ein Eintrag von „%1“ nennt die Eigenschaft Nummer %2 von %3</translation>
    </message>
    <message>
        <source>the query &apos;%1&apos; cannot be rewritten safely: %2</source>
        <translation>die Abfrage „%1“ kann nicht sicher umgeschrieben werden: %2</translation>
    </message>
    <message>
        <source>its SQL cannot be read (%1)</source>
        <translation>ihr SQL kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>it calls something else %1 (an alias)</source>
        <translation>sie nennt etwas anderes %1 (einen Alias)</translation>
    </message>
    <message>
        <source>it is a data-definition query whose SQL names %1</source>
        <translation>sie ist eine Datendefinitionsabfrage, deren SQL %1 nennt</translation>
    </message>
    <message>
        <source>it calls its table &apos;%1&apos; %2 (an alias)</source>
        <translation>sie nennt ihre Tabelle „%1“ %2 (einen Alias)</translation>
    </message>
    <message>
        <source>it is a data-definition query whose SQL names %1 of &apos;%2&apos;</source>
        <translation>sie ist eine Datendefinitionsabfrage, deren SQL %1 von „%2“ nennt</translation>
    </message>
    <message>
        <source>a part of the union names %1</source>
        <translation>ein Teil der Union nennt %1</translation>
    </message>
    <message>
        <source>a subquery in it names %1</source>
        <translation>eine Unterabfrage darin nennt %1</translation>
    </message>
    <message>
        <source>%1 is also one of its parameters</source>
        <translation>%1 ist auch einer ihrer Parameter</translation>
    </message>
    <message>
        <source>%1 is also the name of one of its columns</source>
        <translation>%1 ist auch der Name einer ihrer Spalten</translation>
    </message>
    <message>
        <source>the bare name %1 may mean a field of &apos;%2&apos;, whose fields cannot be told</source>
        <translation>der bloße Name %1 kann ein Feld von „%2“ meinen, dessen Felder sich nicht bestimmen lassen</translation>
    </message>
    <message>
        <source>the bare name %1 may also mean the field of &apos;%2&apos;</source>
        <translation>der bloße Name %1 kann auch das Feld von „%2“ meinen</translation>
    </message>
    <message>
        <source>Counting the records failed</source>
        <translation>Das Zählen der Datensätze ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Reading the record set failed</source>
        <translation>Das Lesen des Recordsets ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Running the query failed</source>
        <translation>Das Ausführen der Abfrage ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Cannot create the in-memory copy for records.</source>
        <translation>Die Kopie im Arbeitsspeicher für die Datensätze kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot prepare the in-memory copy for records.</source>
        <translation>Die Kopie im Arbeitsspeicher für die Datensätze kann nicht vorbereitet werden.</translation>
    </message>
    <message>
        <source>Copying table &apos;%1&apos; failed: %2</source>
        <translation>Das Kopieren der Tabelle „%1“ ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>Copying table &apos;%1&apos; failed</source>
        <translation>Das Kopieren der Tabelle „%1“ ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Copying the values of &apos;%1&apos; failed</source>
        <translation>Das Kopieren der Werte von „%1“ ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>The query &apos;%1&apos; cannot be run: %2.</source>
        <translation>Die Abfrage „%1“ kann nicht ausgeführt werden: %2.</translation>
    </message>
    <message>
        <source>The filter or sort cannot be applied to &apos;%1&apos;</source>
        <translation>Filter oder Sortierung können nicht auf „%1“ angewendet werden</translation>
    </message>
    <message>
        <source>Reading &apos;%1&apos; failed</source>
        <translation>Das Lesen von „%1“ ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>The statement cannot be run</source>
        <translation>Die Anweisung kann nicht ausgeführt werden</translation>
    </message>
    <message>
        <source>Item not found in this collection: &apos;%1&apos;.</source>
        <translation>Element in dieser Auflistung nicht gefunden: „%1“.</translation>
    </message>
    <message>
        <source>it claims %1 bytes of %2</source>
        <translation>sie gibt %1 Bytes von %2 an</translation>
    </message>
    <message>
        <source>its index counts are cut off</source>
        <translation>ihre Indexzahlen sind abgeschnitten</translation>
    </message>
    <message>
        <source>its list of long-value columns has no end</source>
        <translation>ihre Liste der Spalten mit langen Werten hat kein Ende</translation>
    </message>
    <message>
        <source>its list of long-value columns is cut off</source>
        <translation>ihre Liste der Spalten mit langen Werten ist abgeschnitten</translation>
    </message>
    <message>
        <source>its table of objects lacks the column %1</source>
        <translation>ihrer Objekttabelle fehlt die Spalte %1</translation>
    </message>
    <message>
        <source>the table of objects lacks the column %1.</source>
        <translation>der Objekttabelle fehlt die Spalte %1.</translation>
    </message>
    <message>
        <source>there is no table named &apos;%1&apos;.</source>
        <translation>es gibt keine Tabelle namens „%1“.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a linked table: its design belongs to its source.</source>
        <translation>„%1“ ist eine verknüpfte Tabelle: Ihr Entwurf gehört zu ihrer Quelle.</translation>
    </message>
    <message>
        <source>it belongs to a system table.</source>
        <translation>es gehört zu einer Systemtabelle.</translation>
    </message>
    <message>
        <source>the stored properties of &apos;%1&apos; cannot be read: %2</source>
        <translation>die gespeicherten Eigenschaften von „%1“ können nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the file has queries but no query table</source>
        <translation>die Datei hat Abfragen, aber keine Abfragetabelle</translation>
    </message>
    <message>
        <source>the query &apos;%1&apos; cannot take its new SQL: %2</source>
        <translation>die Abfrage „%1“ kann ihr neues SQL nicht aufnehmen: %2</translation>
    </message>
    <message>
        <source>the indexes of %1 would not read right: %2</source>
        <translation>die Indizes von %1 würden nicht richtig gelesen: %2</translation>
    </message>
    <message>
        <source>Cannot rename %1 to &apos;%2&apos;</source>
        <translation>Umbenennen von %1 in „%2“ nicht möglich</translation>
    </message>
    <message>
        <source>Cannot delete %1</source>
        <translation>Löschen von %1 nicht möglich</translation>
    </message>
    <message>
        <source>Cannot set the property &apos;%1&apos; of %2</source>
        <translation>Die Eigenschaft „%1“ von %2 kann nicht gesetzt werden</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not %2.</source>
        <translation>„%1“ ist kein gültiger Wert: erwartet wird %2.</translation>
    </message>
    <message>
        <source>%1 is out of the range of %2 (%3 to %4).</source>
        <translation>%1 liegt außerhalb des zulässigen Bereichs (%3 bis %4): erwartet wird %2.</translation>
    </message>
    <message>
        <source>True or False</source>
        <translation>True oder False</translation>
    </message>
    <message>
        <source>a Byte</source>
        <translation>ein Byte-Wert</translation>
    </message>
    <message>
        <source>an Integer</source>
        <translation>ein Integer-Wert</translation>
    </message>
    <message>
        <source>a Long Integer</source>
        <translation>ein Long-Integer-Wert</translation>
    </message>
    <message>
        <source>a Currency amount</source>
        <translation>ein Währungsbetrag</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>eine Zahl</translation>
    </message>
    <message>
        <source>a date</source>
        <translation>ein Datum</translation>
    </message>
    <message>
        <source>the value is %1 characters long; the property holds at most %2.</source>
        <translation>der Wert ist %1 Zeichen lang; die Eigenschaft fasst höchstens %2.</translation>
    </message>
    <message>
        <source>the property &apos;%1&apos; is read-only.</source>
        <translation>die Eigenschaft „%1“ ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>there is no field named &apos;%1&apos;.</source>
        <translation>es gibt kein Feld namens „%1“.</translation>
    </message>
    <message>
        <source>only a text field&apos;s size can change without every row being written again.</source>
        <translation>nur die Größe eines Textfelds kann sich ändern, ohne dass jede Zeile neu geschrieben wird.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a number of characters.</source>
        <translation>„%1“ ist keine Anzahl von Zeichen.</translation>
    </message>
    <message>
        <source>a text field holds 1 to %1 characters.</source>
        <translation>ein Textfeld fasst 1 bis %1 Zeichen.</translation>
    </message>
    <message>
        <source>1 row holds longer text than %1 characters.</source>
        <translation>1 Zeile enthält längeren Text als %1 Zeichen.</translation>
    </message>
    <message>
        <source>%1 rows hold longer text than %2 characters.</source>
        <translation>%1 Zeilen enthalten längeren Text als %2 Zeichen.</translation>
    </message>
    <message>
        <source>a calculated or complex field cannot be required.</source>
        <translation>ein berechnetes oder komplexes Feld kann nicht erforderlich sein.</translation>
    </message>
    <message>
        <source>1 row holds Null in it.</source>
        <translation>1 Zeile enthält in diesem Feld Null.</translation>
    </message>
    <message>
        <source>%1 rows hold Null in it.</source>
        <translation>%1 Zeilen enthalten in diesem Feld Null.</translation>
    </message>
    <message>
        <source>only text and memo fields hold zero-length text.</source>
        <translation>nur Text- und Memofelder enthalten Text der Länge null.</translation>
    </message>
    <message>
        <source>1 row holds zero-length text in it.</source>
        <translation>1 Zeile enthält in diesem Feld Text der Länge null.</translation>
    </message>
    <message>
        <source>%1 rows hold zero-length text in it.</source>
        <translation>%1 Zeilen enthalten in diesem Feld Text der Länge null.</translation>
    </message>
    <message>
        <source>the file has no summary information object to hold it.</source>
        <translation>die Datei hat kein Objekt für Zusammenfassungsinformationen, das sie aufnehmen könnte.</translation>
    </message>
    <message>
        <source>it is a system table.</source>
        <translation>sie ist eine Systemtabelle.</translation>
    </message>
    <message>
        <source>there is no query named &apos;%1&apos;.</source>
        <translation>es gibt keine Abfrage namens „%1“.</translation>
    </message>
    <message>
        <source>MSysComplexColumns cannot be read.</source>
        <translation>MSysComplexColumns kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>it is part of the relationship %1; delete the relationship first.</source>
        <translation>Teil der Beziehung %1; löschen Sie zuerst die Beziehung.</translation>
    </message>
    <message>
        <source>the table&apos;s validation rule</source>
        <translation>die Gültigkeitsregel der Tabelle</translation>
    </message>
    <message>
        <source>the calculated field &apos;%1&apos;</source>
        <translation>das berechnete Feld „%1“</translation>
    </message>
    <message>
        <source>it is the table&apos;s only field.</source>
        <translation>es ist das einzige Feld der Tabelle.</translation>
    </message>
    <message>
        <source>it is part of the index %1; delete the index first.</source>
        <translation>es gehört zum Index %1; löschen Sie zuerst den Index.</translation>
    </message>
    <message>
        <source>%1 uses it.</source>
        <translation>es wird noch verwendet (%1).</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>it is an append-only memo field, whose history lives in a field of its own; turn AppendOnly off in Access first.</source>
        <translation>es ist ein Memofeld mit „Nur anfügen“, dessen Verlauf in einem eigenen Feld liegt; schalten Sie AppendOnly zuerst in Access aus.</translation>
    </message>
    <message>
        <source>there is no index named &apos;%1&apos;.</source>
        <translation>es gibt keinen Index namens „%1“.</translation>
    </message>
    <message>
        <source>it is the index of the relationship &apos;%1&apos;; delete the relationship first.</source>
        <translation>er ist der Index der Beziehung „%1“; löschen Sie zuerst die Beziehung.</translation>
    </message>
    <message>
        <source>the relationship %1 needs it; delete the relationship first.</source>
        <translation>die Beziehung %1 benötigt ihn; löschen Sie zuerst die Beziehung.</translation>
    </message>
    <message>
        <source>of another table</source>
        <translation>einer anderen Tabelle</translation>
    </message>
    <message>
        <source>the definition of &apos;%1&apos; is inconsistent.</source>
        <translation>die Definition von „%1“ ist widersprüchlich.</translation>
    </message>
    <message>
        <source>the page map of index &apos;%1&apos;</source>
        <translation>die Seitenzuordnung des Index „%1“</translation>
    </message>
    <message>
        <source>the database cannot be deleted.</source>
        <translation>die Datenbank kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>a query</source>
        <translation>eine Abfrage</translation>
    </message>
    <message>
        <source>a table</source>
        <translation>eine Tabelle</translation>
    </message>
    <message>
        <source>there is already %1 named &apos;%2&apos; (Access does not tell names apart by case, and tables and queries share their names).</source>
        <translation>es gibt bereits %1 namens „%2“ (Access unterscheidet Namen nicht nach Groß- und Kleinschreibung, und Tabellen und Abfragen teilen sich ihre Namen).</translation>
    </message>
    <message>
        <source>the table already has a field named &apos;%1&apos; (Access does not tell names apart by case).</source>
        <translation>die Tabelle hat bereits ein Feld namens „%1“ (Access unterscheidet Namen nicht nach Groß- und Kleinschreibung).</translation>
    </message>
    <message>
        <source>it is a multi-valued, attachment or version history field, whose values live in a hidden table named after it.</source>
        <translation>es ist ein mehrwertiges Feld, ein Anlagefeld oder ein Feld für den Versionsverlauf, dessen Werte in einer ausgeblendeten Tabelle liegen, die nach ihm benannt ist.</translation>
    </message>
    <message>
        <source>it is an append-only memo field, whose history lives in a hidden table named after it.</source>
        <translation>es ist ein Memofeld mit „Nur anfügen“, dessen Verlauf in einer ausgeblendeten Tabelle liegt, die nach ihm benannt ist.</translation>
    </message>
    <message>
        <source>%1 cannot be rewritten safely (%2).</source>
        <translation>%1 kann nicht sicher umgeschrieben werden (%2).</translation>
    </message>
    <message>
        <source>the expression of the calculated field &apos;%1&apos;</source>
        <translation>der Ausdruck des berechneten Felds „%1“</translation>
    </message>
    <message>
        <source>it is the index of the relationship &apos;%1&apos;, which bears the relationship&apos;s name.</source>
        <translation>er ist der Index der Beziehung „%1“, der den Namen der Beziehung trägt.</translation>
    </message>
    <message>
        <source>the table already has an index named &apos;%1&apos; (Access does not tell names apart by case).</source>
        <translation>die Tabelle hat bereits einen Index namens „%1“ (Access unterscheidet Namen nicht nach Groß- und Kleinschreibung).</translation>
    </message>
    <message>
        <source>the database cannot be renamed.</source>
        <translation>die Datenbank kann nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>%1 finds that the file %2.</source>
        <translation>%1 stellt fest, dass die Datei %2.</translation>
    </message>
    <message>
        <source>this program&apos;s reader</source>
        <translation>Der eigene Leser dieses Programms</translation>
    </message>
    <message>
        <source>does not open: %1</source>
        <translation>sich nicht öffnen lässt: %1</translation>
    </message>
    <message>
        <source>has a catalog that cannot be read: %1</source>
        <translation>einen Katalog hat, der nicht gelesen werden kann: %1</translation>
    </message>
    <message>
        <source>lists %1 objects where %2 were meant</source>
        <translation>%1 Objekte auflistet, wo %2 gemeint waren</translation>
    </message>
    <message>
        <source>has no object number %1 (&apos;%2&apos;)</source>
        <translation>kein Objekt Nummer %1 („%2“) hat</translation>
    </message>
    <message>
        <source>names object number %1 &apos;%2&apos; where &apos;%3&apos; was meant</source>
        <translation>das Objekt Nummer %1 „%2“ nennt, wo „%3“ gemeint war</translation>
    </message>
    <message>
        <source>holds other stored properties of &apos;%1&apos; than were written</source>
        <translation>andere gespeicherte Eigenschaften von „%1“ enthält, als geschrieben wurden</translation>
    </message>
    <message>
        <source>has a definition of &apos;%1&apos; that cannot be read: %2</source>
        <translation>eine Definition von „%1“ hat, die nicht gelesen werden kann: %2</translation>
    </message>
    <message>
        <source>gives &apos;%1&apos; the fields %2 where %3 were meant</source>
        <translation>„%1“ die Felder %2 gibt, wo %3 gemeint waren</translation>
    </message>
    <message>
        <source>gives &apos;%1&apos; the indexes %2 where %3 were meant</source>
        <translation>„%1“ die Indizes %2 gibt, wo %3 gemeint waren</translation>
    </message>
    <message>
        <source>has query rows that cannot be read: %1</source>
        <translation>Abfragezeilen hat, die nicht gelesen werden können: %1</translation>
    </message>
    <message>
        <source>holds other rows of the query &apos;%1&apos; than were written</source>
        <translation>andere Zeilen der Abfrage „%1“ enthält, als geschrieben wurden</translation>
    </message>
    <message>
        <source>gives the query &apos;%1&apos; the SQL &quot;%2&quot; where &quot;%3&quot; was meant</source>
        <translation>der Abfrage „%1“ das SQL „%2“ gibt, wo „%3“ gemeint war</translation>
    </message>
    <message>
        <source>has relationships that cannot be read: %1</source>
        <translation>Beziehungen hat, die nicht gelesen werden können: %1</translation>
    </message>
    <message>
        <source>holds other relationships than were written</source>
        <translation>andere Beziehungen enthält, als geschrieben wurden</translation>
    </message>
    <message>
        <source>does not open</source>
        <translation>sich nicht öffnen lässt</translation>
    </message>
    <message>
        <source>has a table of objects that cannot be read</source>
        <translation>eine Objekttabelle hat, die nicht gelesen werden kann</translation>
    </message>
    <message>
        <source>lists other objects than were meant</source>
        <translation>andere Objekte auflistet, als gemeint waren</translation>
    </message>
    <message>
        <source>cannot read the definition of &apos;%1&apos;</source>
        <translation>die Definition von „%1“ nicht lesen lässt</translation>
    </message>
    <message>
        <source>cannot read the query rows</source>
        <translation>die Abfragezeilen nicht lesen lässt</translation>
    </message>
    <message>
        <source>cannot read the relationships</source>
        <translation>die Beziehungen nicht lesen lässt</translation>
    </message>
    <message>
        <source>Type mismatch in +</source>
        <translation>Typen unverträglich in +</translation>
    </message>
    <message>
        <source>Type mismatch in Mod</source>
        <translation>Typen unverträglich in Mod</translation>
    </message>
    <message>
        <source>Type mismatch in \</source>
        <translation>Typen unverträglich in \</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Überlauf</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>Division durch null</translation>
    </message>
    <message>
        <source>Type mismatch in ^</source>
        <translation>Typen unverträglich in ^</translation>
    </message>
    <message>
        <source>Invalid procedure call: Left with a negative length</source>
        <translation>Ungültiger Prozeduraufruf: Left mit negativer Länge</translation>
    </message>
    <message>
        <source>Invalid procedure call: Right with a negative length</source>
        <translation>Ungültiger Prozeduraufruf: Right mit negativer Länge</translation>
    </message>
    <message>
        <source>Invalid procedure call: Mid starts at 1</source>
        <translation>Ungültiger Prozeduraufruf: Mid beginnt bei 1</translation>
    </message>
    <message>
        <source>Invalid procedure call: Mid with a negative length</source>
        <translation>Ungültiger Prozeduraufruf: Mid mit negativer Länge</translation>
    </message>
    <message>
        <source>Invalid procedure call: InStr starts at 1</source>
        <translation>Ungültiger Prozeduraufruf: InStr beginnt bei 1</translation>
    </message>
    <message>
        <source>Type mismatch: not a date</source>
        <translation>Typen unverträglich: kein Datum</translation>
    </message>
    <message>
        <source>Invalid procedure call: DateSerial</source>
        <translation>Ungültiger Prozeduraufruf: DateSerial</translation>
    </message>
    <message>
        <source>Type mismatch: not a number</source>
        <translation>Typen unverträglich: keine Zahl</translation>
    </message>
    <message>
        <source>Invalid procedure call: Sqr of a negative number</source>
        <translation>Ungültiger Prozeduraufruf: Sqr einer negativen Zahl</translation>
    </message>
    <message>
        <source>Invalid procedure call: Asc of empty text</source>
        <translation>Ungültiger Prozeduraufruf: Asc eines leeren Texts</translation>
    </message>
    <message>
        <source>Invalid procedure call: Chr</source>
        <translation>Ungültiger Prozeduraufruf: Chr</translation>
    </message>
    <message>
        <source>The Access library (%1) cannot be loaded: %2</source>
        <translation>Die Access-Bibliothek (%1) kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>cannot be loaded</source>
        <comment>a library&apos;s version</comment>
        <translation>kann nicht geladen werden</translation>
    </message>
</context>
<context>
    <name>orv::AccessStore</name>
    <message>
        <source>The database &apos;%1&apos; is open in %2; it cannot be changed until it is closed there.</source>
        <translation>Die Datenbank „%1“ ist in Gebrauch (%2); sie kann erst geändert werden, wenn sie dort geschlossen ist.</translation>
    </message>
    <message>
        <source>a user</source>
        <translation>ein Benutzer</translation>
    </message>
    <message>
        <source> on computer %1</source>
        <translation> auf dem Computer %1</translation>
    </message>
    <message>
        <source>another program</source>
        <translation>ein anderes Programm</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; cannot be changed: its folder does not let Access&apos;s lock file &apos;%2&apos; be made (%3)</source>
        <translation>Die Datenbank „%1“ kann nicht geändert werden: Ihr Ordner lässt die Sperrdatei „%2“ von Access nicht anlegen (%3)</translation>
    </message>
    <message>
        <source>The index key of column &apos;%1&apos; cannot be made: %2.</source>
        <translation>Der Indexschlüssel der Spalte „%1“ kann nicht gebildet werden: %2.</translation>
    </message>
    <message>
        <source>The text &apos;%1&apos; holds the character &apos;%2&apos; (U+%3), whose place in Access&apos;s sort order this program does not know; it is not written.</source>
        <translation>Der Text „%1“ enthält das Zeichen „%2“ (U+%3), dessen Platz in der Sortierreihenfolge von Access dieses Programm nicht kennt; er wird nicht geschrieben.</translation>
    </message>
    <message>
        <source>The text &apos;%1&apos; mixes accented letters with apostrophes or hyphens, whose combined index key this program does not make; it is not written.</source>
        <translation>Der Text „%1“ mischt Buchstaben mit Akzenten mit Apostrophen oder Bindestrichen, deren gemeinsamen Indexschlüssel dieses Programm nicht bildet; er wird nicht geschrieben.</translation>
    </message>
    <message>
        <source>A value of column &apos;%1&apos; is %2 bytes long, where its type takes %3.</source>
        <translation>Ein Wert der Spalte „%1“ ist %2 Bytes lang, während ihr Typ %3 belegt.</translation>
    </message>
    <message>
        <source>its value is not 16 bytes</source>
        <translation>ihr Wert ist nicht 16 Bytes lang</translation>
    </message>
    <message>
        <source>keys of a descending text index are not made by this program</source>
        <translation>Schlüssel eines absteigenden Textindex bildet dieses Programm nicht</translation>
    </message>
    <message>
        <source>its sort order %1 (version %2) is not known to this program</source>
        <translation>ihre Sortierreihenfolge %1 (Version %2) kennt dieses Programm nicht</translation>
    </message>
    <message>
        <source>keys of its type (%1) are not made by this program</source>
        <translation>Schlüssel ihres Typs (%1) bildet dieses Programm nicht</translation>
    </message>
    <message>
        <source>An index refers to column number %1, which the table does not have.</source>
        <translation>Ein Index verweist auf die Spalte Nummer %1, die die Tabelle nicht hat.</translation>
    </message>
    <message>
        <source>%1 is damaged: %2.</source>
        <translation>%1 ist beschädigt: %2.</translation>
    </message>
    <message>
        <source>it refers to page %1, which the file does not have</source>
        <translation>er verweist auf Seite %1, die die Datei nicht hat</translation>
    </message>
    <message>
        <source>page %1 is not an index page</source>
        <translation>Seite %1 ist keine Indexseite</translation>
    </message>
    <message>
        <source>the entry map of page %1 is inconsistent</source>
        <translation>die Eintragsübersicht der Seite %1 ist widersprüchlich</translation>
    </message>
    <message>
        <source>page %1 claims a prefix longer than its first entry</source>
        <translation>Seite %1 gibt ein Präfix an, das länger als ihr erster Eintrag ist</translation>
    </message>
    <message>
        <source>an entry of page %1 is too short</source>
        <translation>ein Eintrag der Seite %1 ist zu kurz</translation>
    </message>
    <message>
        <source>the entries of page %1 are out of order</source>
        <translation>die Einträge der Seite %1 sind nicht in der richtigen Reihenfolge</translation>
    </message>
    <message>
        <source>the free space of page %1 is wrong</source>
        <translation>der freie Platz der Seite %1 ist falsch angegeben</translation>
    </message>
    <message>
        <source>Index &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>Index „%1“ der Tabelle „%2“</translation>
    </message>
    <message>
        <source>%1 is damaged: its tree is too deep.</source>
        <translation>%1 ist beschädigt: Sein Baum ist zu tief.</translation>
    </message>
    <message>
        <source>%1 is damaged: page %2 is reached twice.</source>
        <translation>%1 ist beschädigt: Seite %2 wird zweimal erreicht.</translation>
    </message>
    <message>
        <source>%1 is damaged: page %2 belongs to another table.</source>
        <translation>%1 ist beschädigt: Seite %2 gehört zu einer anderen Tabelle.</translation>
    </message>
    <message>
        <source>%1 is damaged: leaf page %2 is empty.</source>
        <translation>%1 ist beschädigt: Blattseite %2 ist leer.</translation>
    </message>
    <message>
        <source>%1 is damaged: page %2 is out of order.</source>
        <translation>%1 ist beschädigt: Seite %2 ist nicht in der richtigen Reihenfolge.</translation>
    </message>
    <message>
        <source>%1 is damaged: node page %2 is empty.</source>
        <translation>%1 ist beschädigt: Knotenseite %2 ist leer.</translation>
    </message>
    <message>
        <source>%1 is damaged: an entry of page %2 does not match the page below it.</source>
        <translation>%1 ist beschädigt: Ein Eintrag der Seite %2 passt nicht zu der Seite darunter.</translation>
    </message>
    <message>
        <source>%1 is damaged: leaf page %2 is not linked to its neighbours.</source>
        <translation>%1 ist beschädigt: Blattseite %2 ist nicht mit ihren Nachbarn verknüpft.</translation>
    </message>
    <message>
        <source>The page map of %1</source>
        <translation>Die Seitenzuordnung von %1</translation>
    </message>
    <message>
        <source>%1 would need an inner page split, which this program does not do; compact the database in Access first.</source>
        <translation>%1 müsste eine innere Seite teilen, was dieses Programm nicht tut; komprimieren Sie die Datenbank zuerst in Access.</translation>
    </message>
    <message>
        <source>%1 already holds the entry being added.</source>
        <translation>%1 enthält den hinzuzufügenden Eintrag bereits.</translation>
    </message>
    <message>
        <source>%1 is unique and already holds this value.</source>
        <translation>%1 ist eindeutig und enthält diesen Wert bereits.</translation>
    </message>
    <message>
        <source>%1 would lose an inner page, which this program does not do; compact the database in Access first.</source>
        <translation>%1 würde eine innere Seite verlieren, was dieses Programm nicht tut; komprimieren Sie die Datenbank zuerst in Access.</translation>
    </message>
    <message>
        <source>%1 is damaged: it lacks the entry of a row (page %2, row %3).</source>
        <translation>%1 ist beschädigt: Ihm fehlt der Eintrag einer Zeile (Seite %2, Zeile %3).</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; was left half-changed by an interrupted change, and its journal &apos;%2&apos;, which would undo it, is damaged (%3); the database is not opened. Keep both files for recovery.</source>
        <translation>Die Datenbank „%1“ wurde von einer unterbrochenen Änderung halb geändert zurückgelassen, und ihr Journal „%2“, das sie rückgängig machen würde, ist beschädigt (%3); die Datenbank wird nicht geöffnet. Bewahren Sie beide Dateien für die Wiederherstellung auf.</translation>
    </message>
    <message>
        <source>it is of format %1</source>
        <translation>es hat das Format %1</translation>
    </message>
    <message>
        <source>its pages are of %1 bytes, the database&apos;s of %2</source>
        <translation>seine Seiten haben %1 Bytes, die der Datenbank %2</translation>
    </message>
    <message>
        <source>it is cut off</source>
        <translation>der Inhalt ist abgeschnitten</translation>
    </message>
    <message>
        <source>record %1 fails its checksum</source>
        <translation>Eintrag %1 besteht seine Prüfsumme nicht</translation>
    </message>
    <message>
        <source>it names page %1, beyond the file</source>
        <translation>es nennt Seite %1, jenseits des Dateiendes</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; is being changed by %2 at this moment; it can be opened once that change is done.</source>
        <translation>Die Datenbank „%1“ wird gerade geändert (%2); sie kann geöffnet werden, sobald diese Änderung abgeschlossen ist.</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; was left half-changed by an interrupted change; its journal &apos;%2&apos; would undo that, but the file cannot be written (%3). It is not opened: make the file and its folder writable and open it again.</source>
        <translation>Die Datenbank „%1“ wurde von einer unterbrochenen Änderung halb geändert zurückgelassen; ihr Journal „%2“ würde das rückgängig machen, aber die Datei kann nicht geschrieben werden (%3). Sie wird nicht geöffnet: Machen Sie die Datei und ihren Ordner beschreibbar und öffnen Sie sie erneut.</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; was left half-changed by an interrupted change, and undoing it from its journal failed: %2 It is not opened.</source>
        <translation>Die Datenbank „%1“ wurde von einer unterbrochenen Änderung halb geändert zurückgelassen, und das Rückgängigmachen aus ihrem Journal ist fehlgeschlagen: %2 Sie wird nicht geöffnet.</translation>
    </message>
    <message>
        <source>The database file &apos;%1&apos; is damaged: it refers to page %2, which the file does not have (it has %3 pages).</source>
        <translation>Die Datenbankdatei „%1“ ist beschädigt: Sie verweist auf Seite %2, die die Datei nicht hat (sie hat %3 Seiten).</translation>
    </message>
    <message>
        <source>The value &apos;%1&apos; does not suit column &apos;%2&apos;.</source>
        <translation>Der Wert „%1“ passt nicht zur Spalte „%2“.</translation>
    </message>
    <message>
        <source>The value for column &apos;%1&apos; %2.</source>
        <translation>Der Wert für die Spalte „%1“ %2.</translation>
    </message>
    <message>
        <source>A row of table &apos;%1&apos; is damaged: %2.</source>
        <translation>Eine Zeile der Tabelle „%1“ ist beschädigt: %2.</translation>
    </message>
    <message>
        <source>it is %1 bytes long</source>
        <translation>sie ist %1 Bytes lang</translation>
    </message>
    <message>
        <source>its null mask does not fit it</source>
        <translation>ihre Nullmaske passt nicht hinein</translation>
    </message>
    <message>
        <source>its table of variable columns does not fit it</source>
        <translation>ihre Tabelle der variablen Spalten passt nicht hinein</translation>
    </message>
    <message>
        <source>its variable data ends outside it</source>
        <translation>ihre variablen Daten enden außerhalb von ihr</translation>
    </message>
    <message>
        <source>its variable columns overlap</source>
        <translation>ihre variablen Spalten überlappen sich</translation>
    </message>
    <message>
        <source>column &apos;%1&apos; lies outside it</source>
        <translation>die Spalte „%1“ liegt außerhalb von ihr</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>it is said to be on page %1, which the file does not have</source>
        <translation>der Verweis zeigt auf Seite %1, die die Datei nicht hat</translation>
    </message>
    <message>
        <source>page %1 is not a long-value page</source>
        <translation>Seite %1 ist keine Seite für lange Werte</translation>
    </message>
    <message>
        <source>page %1 has no row %2</source>
        <translation>Seite %1 hat keine Zeile %2</translation>
    </message>
    <message>
        <source>its field is %1 bytes long</source>
        <translation>das Feld des Werts ist %1 Bytes lang</translation>
    </message>
    <message>
        <source>its kind is unknown</source>
        <translation>die Art des Werts ist unbekannt</translation>
    </message>
    <message>
        <source>its pages form a loop</source>
        <translation>die Seiten des Werts bilden eine Schleife</translation>
    </message>
    <message>
        <source>a part of it is cut off</source>
        <translation>ein Teil des Werts ist abgeschnitten</translation>
    </message>
    <message>
        <source>it ends before its length</source>
        <translation>der Wert endet vor seiner Länge</translation>
    </message>
    <message>
        <source>%1 is damaged: its value of column &apos;%2&apos; is too short.</source>
        <translation>%1 ist beschädigt: Der Wert der Spalte „%2“ ist zu kurz.</translation>
    </message>
    <message>
        <source>%1 (column &apos;%2&apos;)</source>
        <translation>%1 (Spalte „%2“)</translation>
    </message>
    <message>
        <source>must lie between %1 and %2</source>
        <translation>muss zwischen %1 und %2 liegen</translation>
    </message>
    <message>
        <source>does not fit a Currency</source>
        <translation>passt nicht in den Typ Currency</translation>
    </message>
    <message>
        <source>is longer than its %1 characters</source>
        <translation>ist länger als die %1 Zeichen der Spalte</translation>
    </message>
    <message>
        <source>is longer than its %1 bytes</source>
        <translation>ist länger als die %1 Bytes der Spalte</translation>
    </message>
    <message>
        <source>Values of column &apos;%1&apos; (type %2) cannot be written.</source>
        <translation>Werte der Spalte „%1“ (Typ %2) können nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Table &apos;%1&apos; is damaged: %2.</source>
        <translation>Die Tabelle „%1“ ist beschädigt: %2.</translation>
    </message>
    <message>
        <source>a row points to page %1, which the file does not have</source>
        <translation>eine Zeile verweist auf Seite %1, die die Datei nicht hat</translation>
    </message>
    <message>
        <source>page %1 is not one of its data pages</source>
        <translation>Seite %1 ist keine ihrer Datenseiten</translation>
    </message>
    <message>
        <source>a moved row on page %1 lost its pointer</source>
        <translation>eine verschobene Zeile auf Seite %1 hat ihren Verweis verloren</translation>
    </message>
    <message>
        <source>a row on page %1 moved too many times</source>
        <translation>eine Zeile auf Seite %1 wurde zu oft verschoben</translation>
    </message>
    <message>
        <source>The page map of table &apos;%1&apos;</source>
        <translation>Die Seitenzuordnung der Tabelle „%1“</translation>
    </message>
    <message>
        <source>Table &apos;%1&apos; is damaged: the row table of page %2 is inconsistent.</source>
        <translation>Die Tabelle „%1“ ist beschädigt: Die Zeilentabelle der Seite %2 ist widersprüchlich.</translation>
    </message>
    <message>
        <source>Table &apos;%1&apos; is damaged: a moved row cannot be found.</source>
        <translation>Die Tabelle „%1“ ist beschädigt: Eine verschobene Zeile ist nicht auffindbar.</translation>
    </message>
    <message>
        <source>The definition of table &apos;%1&apos; is damaged: it refers to page %2, which the file does not have.</source>
        <translation>Die Definition der Tabelle „%1“ ist beschädigt: Sie verweist auf Seite %2, die die Datei nicht hat.</translation>
    </message>
    <message>
        <source>The definition of table &apos;%1&apos; is damaged: page %2 is not part of a table definition.</source>
        <translation>Die Definition der Tabelle „%1“ ist beschädigt: Seite %2 gehört zu keiner Tabellendefinition.</translation>
    </message>
    <message>
        <source>The definition of table &apos;%1&apos; is damaged: %2.</source>
        <translation>Die Definition der Tabelle „%1“ ist beschädigt: %2.</translation>
    </message>
    <message>
        <source>it claims %1 columns and %2 indexes</source>
        <translation>sie gibt %1 Spalten und %2 Indizes an</translation>
    </message>
    <message>
        <source>its column list is cut off</source>
        <translation>ihre Spaltenliste ist abgeschnitten</translation>
    </message>
    <message>
        <source>its column names are cut off</source>
        <translation>ihre Spaltennamen sind abgeschnitten</translation>
    </message>
    <message>
        <source>its index list is cut off</source>
        <translation>ihre Indexliste ist abgeschnitten</translation>
    </message>
    <message>
        <source>an index refers to column number %1, which the table does not have</source>
        <translation>ein Index verweist auf die Spalte Nummer %1, die die Tabelle nicht hat</translation>
    </message>
    <message>
        <source>its index names are cut off</source>
        <translation>ihre Indexnamen sind abgeschnitten</translation>
    </message>
    <message>
        <source>its list of long-value pages is cut off</source>
        <translation>ihre Liste der Seiten mit langen Werten ist abgeschnitten</translation>
    </message>
    <message>
        <source>the row table of page %1 is inconsistent</source>
        <translation>die Zeilentabelle der Seite %1 ist widersprüchlich</translation>
    </message>
    <message>
        <source>Row %1 of page %2 of table &apos;%3&apos; is deleted.</source>
        <translation>Zeile %1 der Seite %2 der Tabelle „%3“ ist gelöscht.</translation>
    </message>
    <message>
        <source>The free-space map of %1</source>
        <translation>Die Freiraumzuordnung von %1</translation>
    </message>
    <message>
        <source>column &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>Spalte „%1“ der Tabelle „%2“</translation>
    </message>
    <message>
        <source>The long values of %1 have no page map of their own; this program does not write them.</source>
        <translation>Die langen Werte von %1 haben keine eigene Seitenzuordnung; dieses Programm schreibt sie nicht.</translation>
    </message>
    <message>
        <source>the long values of %1</source>
        <translation>die langen Werte von %1</translation>
    </message>
    <message>
        <source>its definition is shorter than it claims</source>
        <translation>ihre Definition ist kürzer als angegeben</translation>
    </message>
    <message>
        <source>its definition is cut off</source>
        <translation>ihre Definition ist abgeschnitten</translation>
    </message>
    <message>
        <source>table &apos;%1&apos;</source>
        <translation>Tabelle „%1“</translation>
    </message>
    <message>
        <source>The free-space map of table &apos;%1&apos;</source>
        <translation>Die Freiraumzuordnung der Tabelle „%1“</translation>
    </message>
    <message>
        <source>its page map names page %1, beyond the end of the file (%2 pages)</source>
        <translation>ihre Seitenzuordnung nennt Seite %1, jenseits des Dateiendes (%2 Seiten)</translation>
    </message>
    <message>
        <source>an index starts at page %1, which the file does not have</source>
        <translation>ein Index beginnt auf Seite %1, die die Datei nicht hat</translation>
    </message>
    <message>
        <source>page %1, where an index starts, is not one of its index pages</source>
        <translation>Seite %1, auf der ein Index beginnt, ist keine ihrer Indexseiten</translation>
    </message>
    <message>
        <source>an index of table &apos;%1&apos;</source>
        <translation>einem Index der Tabelle „%1“</translation>
    </message>
    <message>
        <source>Table &apos;%1&apos; has no column %2.</source>
        <translation>Die Tabelle „%1“ hat keine Spalte %2.</translation>
    </message>
    <message>
        <source>A row of table &apos;%1&apos;</source>
        <translation>Eine Zeile der Tabelle „%1“</translation>
    </message>
    <message>
        <source>The value for column &apos;%1&apos; must be binary.</source>
        <translation>Der Wert für die Spalte „%1“ muss binär sein.</translation>
    </message>
    <message>
        <source>The row does not match the columns of table &apos;%1&apos;.</source>
        <translation>Die Zeile passt nicht zu den Spalten der Tabelle „%1“.</translation>
    </message>
    <message>
        <source>The row of table &apos;%1&apos; would be %2 bytes long; a row holds at most %3.</source>
        <translation>Die Zeile der Tabelle „%1“ wäre %2 Bytes lang; eine Zeile fasst höchstens %3.</translation>
    </message>
    <message>
        <source>A row of table &apos;%1&apos; is too short to point to where it would move.</source>
        <translation>Eine Zeile der Tabelle „%1“ ist zu kurz, um auf ihren neuen Platz zu verweisen.</translation>
    </message>
    <message>
        <source>An index of table &apos;%1&apos; lacks the entry of the row on page %2, row %3.</source>
        <translation>Einem Index der Tabelle „%1“ fehlt der Eintrag der Zeile auf Seite %2, Zeile %3.</translation>
    </message>
    <message>
        <source>An index of table &apos;%1&apos; holds %2 entries for %3 rows.</source>
        <translation>Ein Index der Tabelle „%1“ enthält %2 Einträge für %3 Zeilen.</translation>
    </message>
    <message>
        <source>A table definition needs a page.</source>
        <translation>Eine Tabellendefinition benötigt eine Seite.</translation>
    </message>
    <message>
        <source>The new definition of table &apos;%1&apos; is not made of definition pages.</source>
        <translation>Die neue Definition der Tabelle „%1“ besteht nicht aus Definitionsseiten.</translation>
    </message>
    <message>
        <source>This change of the Access file is finished; begin another one.</source>
        <translation>Diese Änderung der Access-Datei ist abgeschlossen; beginnen Sie eine neue.</translation>
    </message>
    <message>
        <source>Could not find file &apos;%1&apos;.</source>
        <translation>Die Datei „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; cannot be changed: the file is read-only.</source>
        <translation>Die Datenbank „%1“ kann nicht geändert werden: Die Datei ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; cannot be changed: its folder &apos;%2&apos; is read-only.</source>
        <translation>Die Datenbank „%1“ kann nicht geändert werden: Ihr Ordner „%2“ ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; cannot be changed: the file is read-only (%2)</source>
        <translation>Die Datenbank „%1“ kann nicht geändert werden: Die Datei ist schreibgeschützt (%2)</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; is an Access 97 (Jet 3) file, which this program only reads.</source>
        <translation>Die Datenbank „%1“ ist eine Access-97-Datei (Jet 3), die dieses Programm nur liest.</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; is encrypted, which this program only reads.</source>
        <translation>Die Datenbank „%1“ ist verschlüsselt, und dieses Programm liest sie nur.</translation>
    </message>
    <message>
        <source>The database header page is never written.</source>
        <translation>Die Kopfseite der Datenbank wird nie geschrieben.</translation>
    </message>
    <message>
        <source>A page of %1 bytes cannot be written to a file of %2-byte pages.</source>
        <translation>Eine Seite von %1 Bytes kann nicht in eine Datei mit Seiten von %2 Bytes geschrieben werden.</translation>
    </message>
    <message>
        <source>Page %1 is beyond the end of the file.</source>
        <translation>Seite %1 liegt hinter dem Ende der Datei.</translation>
    </message>
    <message>
        <source>Page %1 cannot be freed.</source>
        <translation>Seite %1 kann nicht freigegeben werden.</translation>
    </message>
    <message>
        <source>Nothing was changed: %1</source>
        <translation>Es wurde nichts geändert: %1</translation>
    </message>
    <message>
        <source>%1 The file could not be restored at once (%2); it will be restored from its journal when it is next opened.</source>
        <translation>%1 Die Datei konnte nicht sofort wiederhergestellt werden (%2); sie wird beim nächsten Öffnen aus ihrem Journal wiederhergestellt.</translation>
    </message>
    <message>
        <source>%1 Nothing was changed.</source>
        <translation>%1 Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The changed file did not read back as it should: %1</source>
        <translation>Die geänderte Datei ließ sich nicht wie erwartet zurücklesen: %1</translation>
    </message>
    <message>
        <source>page %1, which should hold it, is not a data page</source>
        <translation>Seite %1, die sie enthalten sollte, ist keine Datenseite</translation>
    </message>
    <message>
        <source>row %1 of page %2 does not hold it</source>
        <translation>Zeile %1 der Seite %2 enthält sie nicht</translation>
    </message>
    <message>
        <source>it is only %1 bytes long</source>
        <translation>sie ist nur %1 Bytes lang</translation>
    </message>
    <message>
        <source>it names map page %1, which the file does not have</source>
        <translation>sie nennt die Zuordnungsseite %1, die die Datei nicht hat</translation>
    </message>
    <message>
        <source>page %1 is not a page of it</source>
        <translation>Seite %1 gehört nicht zu ihr</translation>
    </message>
    <message>
        <source>its type %1 is unknown</source>
        <translation>ihr Typ %1 ist unbekannt</translation>
    </message>
    <message>
        <source>%1 cannot record page %2: the file is too large for it.</source>
        <translation>%1 kann Seite %2 nicht verzeichnen: Die Datei ist dafür zu groß.</translation>
    </message>
    <message>
        <source>The free page map of &apos;%1&apos;</source>
        <translation>Die Freiseitenzuordnung von „%1“</translation>
    </message>
    <message>
        <source>The free page map of &apos;%1&apos; has no page for page %2 yet; this program does not add one.</source>
        <translation>Die Freiseitenzuordnung von „%1“ hat noch keine Seite für Seite %2; dieses Programm fügt keine hinzu.</translation>
    </message>
    <message>
        <source>Cannot read &apos;%1&apos;: %2.</source>
        <translation>„%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>Cannot read the size of &apos;%1&apos;: %2.</source>
        <translation>Die Größe von „%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: %2.</source>
        <translation>„%1“ kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Cannot cut &apos;%1&apos;: %2.</source>
        <translation>„%1“ kann nicht gekürzt werden: %2.</translation>
    </message>
    <message>
        <source>Cannot sync &apos;%1&apos;: %2.</source>
        <translation>„%1“ kann nicht auf den Datenträger geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Cannot lock &apos;%1&apos;: %2.</source>
        <translation>„%1“ kann nicht gesperrt werden: %2.</translation>
    </message>
    <message>
        <source>Cannot unlock &apos;%1&apos;: %2.</source>
        <translation>„%1“ kann nicht entsperrt werden: %2.</translation>
    </message>
    <message>
        <source>Cannot test the locks of &apos;%1&apos;: %2.</source>
        <translation>Die Sperren von „%1“ können nicht geprüft werden: %2.</translation>
    </message>
    <message>
        <source>Cannot open &apos;%1&apos;: %2.</source>
        <translation>„%1“ kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Cannot remove &apos;%1&apos;: %2.</source>
        <translation>„%1“ kann nicht entfernt werden: %2.</translation>
    </message>
    <message>
        <source>Cannot open the folder &apos;%1&apos;: %2.</source>
        <translation>Der Ordner „%1“ kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Cannot sync the folder &apos;%1&apos;: %2.</source>
        <translation>Der Ordner „%1“ kann nicht auf den Datenträger geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>the disk is full (%1)</source>
        <translation>der Datenträger ist voll (%1)</translation>
    </message>
    <message>
        <source>the file ends at byte %1</source>
        <translation>die Datei endet bei Byte %1</translation>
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
    <message>
        <source>No current record: a field&apos;s value can only be read in a record set.</source>
        <translation>Kein aktueller Datensatz: Der Wert eines Felds kann nur in einem Recordset gelesen werden.</translation>
    </message>
    <message>
        <source>table &apos;%1&apos;</source>
        <translation>Tabelle „%1“</translation>
    </message>
    <message>
        <source>view &apos;%1&apos;</source>
        <translation>Sicht „%1“</translation>
    </message>
    <message>
        <source>field &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>Feld „%1“ der Tabelle „%2“</translation>
    </message>
    <message>
        <source>index &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>Index „%1“ der Tabelle „%2“</translation>
    </message>
    <message>
        <source>the database</source>
        <translation>die Datenbank</translation>
    </message>
    <message>
        <source>The database is no longer open.</source>
        <translation>Die Datenbank ist nicht mehr geöffnet.</translation>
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
    <name>orv::SchemaTree</name>
    <message>
        <source>Key is not unique in collection</source>
        <translation>Schlüssel ist in der Auflistung nicht eindeutig</translation>
    </message>
</context>
<context>
    <name>orv::Sqlite</name>
    <message>
        <source>there is already an index named &apos;%1&apos;.</source>
        <translation>Es gibt bereits einen Index namens „%1“.</translation>
    </message>
    <message>
        <source>there is already a view named &apos;%1&apos;.</source>
        <translation>Es gibt bereits eine Sicht namens „%1“.</translation>
    </message>
    <message>
        <source>there is already a table named &apos;%1&apos;.</source>
        <translation>Es gibt bereits eine Tabelle namens „%1“.</translation>
    </message>
    <message>
        <source>there is already a %1 named &apos;%2&apos;.</source>
        <translation>Es gibt bereits ein Objekt vom Typ %1 namens „%2“.</translation>
    </message>
    <message>
        <source>Cannot rename %1</source>
        <translation>%1 kann nicht umbenannt werden</translation>
    </message>
    <message>
        <source>the new name is empty.</source>
        <translation>Der neue Name ist leer.</translation>
    </message>
    <message>
        <source>a name cannot contain a null character.</source>
        <translation>Ein Name darf kein Nullzeichen enthalten.</translation>
    </message>
    <message>
        <source>a name cannot contain control characters (tabs, line breaks and the like).</source>
        <translation>Ein Name darf keine Steuerzeichen enthalten (Tabulatoren, Zeilenumbrüche und dergleichen).</translation>
    </message>
    <message>
        <source>The database cannot be renamed.</source>
        <translation>Die Datenbank kann nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>names beginning with &apos;sqlite_&apos; are kept for the engine&apos;s own tables.</source>
        <translation>Namen, die mit „sqlite_“ beginnen, sind den eigenen Tabellen des Datenbankmoduls vorbehalten.</translation>
    </message>
    <message>
        <source>Cannot rename table &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>Die Tabelle „%1“ kann nicht in „%2“ umbenannt werden</translation>
    </message>
    <message>
        <source>it is a system table.</source>
        <translation>Das ist eine Systemtabelle.</translation>
    </message>
    <message>
        <source>Cannot rename field &apos;%1&apos; of table &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Das Feld „%1“ der Tabelle „%2“ kann nicht in „%3“ umbenannt werden</translation>
    </message>
    <message>
        <source>there is no field named &apos;%1&apos;.</source>
        <translation>Es gibt kein Feld namens „%1“.</translation>
    </message>
    <message>
        <source>it belongs to a system table.</source>
        <translation>Es gehört zu einer Systemtabelle.</translation>
    </message>
    <message>
        <source>the table already has a field named &apos;%1&apos;.</source>
        <translation>Die Tabelle hat bereits ein Feld namens „%1“.</translation>
    </message>
    <message>
        <source>Cannot rename view &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>Die Sicht „%1“ kann nicht in „%2“ umbenannt werden</translation>
    </message>
    <message>
        <source>its stored SQL cannot be read.</source>
        <translation>Das gespeicherte SQL kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>the trigger &apos;%1&apos; uses it.</source>
        <translation>Der Trigger „%1“ greift darauf zu.</translation>
    </message>
    <message>
        <source>the stored SQL of one of its triggers cannot be read.</source>
        <translation>Das gespeicherte SQL eines ihrer Trigger kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>the view &apos;%1&apos; would no longer work (%2)</source>
        <translation>Die Sicht „%1“ würde nicht mehr funktionieren (%2)</translation>
    </message>
    <message>
        <source>Cannot rename index &apos;%1&apos; of table &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Der Index „%1“ der Tabelle „%2“ kann nicht in „%3“ umbenannt werden</translation>
    </message>
    <message>
        <source>the engine made it for a constraint of the table, and its name cannot change.</source>
        <translation>Das Datenbankmodul hat ihn für eine Einschränkung der Tabelle angelegt, sein Name kann sich nicht ändern.</translation>
    </message>
    <message>
        <source>Cannot delete %1</source>
        <translation>%1 kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>other tables refer to it with foreign keys: %1.</source>
        <translation>Andere Tabellen verweisen mit Fremdschlüsseln darauf: %1.</translation>
    </message>
    <message>
        <source>the engine made it for a constraint of the table; it goes only with the table.</source>
        <translation>Das Datenbankmodul hat ihn für eine Einschränkung der Tabelle angelegt; er verschwindet nur mit der Tabelle.</translation>
    </message>
    <message>
        <source>The database cannot be deleted from itself.</source>
        <translation>Die Datenbank kann nicht aus sich selbst gelöscht werden.</translation>
    </message>
    <message>
        <source>Cannot read the statistics of table &apos;%1&apos;</source>
        <translation>Die Statistik der Tabelle „%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot count the records of table &apos;%1&apos;</source>
        <translation>Die Datensätze der Tabelle „%1“ können nicht gezählt werden</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be used: %2.</source>
        <translation>„%1“ kann nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <source>1 value would change (%1 to %2)</source>
        <translation>1 Wert würde sich ändern (%1 zu %2)</translation>
    </message>
    <message>
        <source>%1 values would change, such as %2 to %3</source>
        <translation>%1 Werte würden sich ändern, etwa %2 zu %3</translation>
    </message>
    <message>
        <source>the design of a virtual table is its module&apos;s.</source>
        <translation>Den Entwurf einer virtuellen Tabelle bestimmt ihr Modul.</translation>
    </message>
    <message>
        <source>the engine keeps the design of its own tables.</source>
        <translation>Den Entwurf seiner eigenen Tabellen bestimmt das Datenbankmodul selbst.</translation>
    </message>
    <message>
        <source>its stored SQL cannot be read clause by clause.</source>
        <translation>Das gespeicherte SQL kann nicht Klausel für Klausel gelesen werden.</translation>
    </message>
    <message>
        <source>Cannot set the property &apos;%1&apos; of %2</source>
        <translation>Die Eigenschaft „%1“ (%2) kann nicht festgelegt werden</translation>
    </message>
    <message>
        <source>%1. Change the type of field &apos;%2&apos; to %3 all the same?</source>
        <translation>%1. Den Typ des Felds „%2“ trotzdem in %3 ändern?</translation>
    </message>
    <message>
        <source>%1 (the field&apos;s values changed meanwhile).</source>
        <translation>%1 (die Werte des Felds haben sich inzwischen geändert).</translation>
    </message>
    <message>
        <source>the primary key of a table WITHOUT ROWID is always required.</source>
        <translation>Der Primärschlüssel einer Tabelle WITHOUT ROWID ist immer erforderlich.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not True or False.</source>
        <translation>„%1“ ist weder True noch False.</translation>
    </message>
    <message>
        <source>it is empty (Null) in %1.</source>
        <translation>Das Feld ist in %1 leer (Null).</translation>
    </message>
    <message>
        <source>a generated field has no default.</source>
        <translation>Ein berechnetes Feld hat keinen Standardwert.</translation>
    </message>
    <message>
        <source>a default is given as the SQL of its value, such as 0 or &apos;none&apos;.</source>
        <translation>Ein Standardwert wird als SQL seines Werts angegeben, etwa 0 oder &apos;none&apos;.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not one expression.</source>
        <translation>„%1“ ist nicht ein einzelner Ausdruck.</translation>
    </message>
    <message>
        <source>it is the table&apos;s rowid (INTEGER PRIMARY KEY), whose type cannot change.</source>
        <translation>Das ist die rowid der Tabelle (INTEGER PRIMARY KEY), deren Typ sich nicht ändern kann.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a type number such as 4 (Long) or 10 (Text).</source>
        <translation>„%1“ ist keine Typnummer wie 4 (Long) oder 10 (Text).</translation>
    </message>
    <message>
        <source>the fields of a STRICT table are 4 (INTEGER), 7 (REAL), 10 (TEXT), 11 (BLOB) or 20 (ANY).</source>
        <translation>Die Felder einer STRICT-Tabelle sind 4 (INTEGER), 7 (REAL), 10 (TEXT), 11 (BLOB) oder 20 (ANY).</translation>
    </message>
    <message>
        <source>no SQLite type is shown as type %1.</source>
        <translation>Kein SQLite-Typ wird als Typ %1 angezeigt.</translation>
    </message>
    <message>
        <source>as INTEGER the table&apos;s only key field would become its rowid.</source>
        <translation>Als INTEGER würde das einzige Schlüsselfeld der Tabelle zu ihrer rowid.</translation>
    </message>
    <message>
        <source>the type %1 cannot hold the values of %2.</source>
        <translation>Der Typ %1 kann die Werte von %2 nicht aufnehmen.</translation>
    </message>
    <message>
        <source>its declared type carries no size.</source>
        <translation>Sein deklarierter Typ hat keine Größe.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a whole number written in digits (such as 40).</source>
        <translation>„%1“ ist keine in Ziffern geschriebene ganze Zahl (wie 40).</translation>
    </message>
    <message>
        <source>a size is a whole number from 1.</source>
        <translation>Eine Größe ist eine ganze Zahl ab 1.</translation>
    </message>
    <message>
        <source>the field has more than one CHECK constraint.</source>
        <translation>Das Feld hat mehr als eine CHECK-Einschränkung.</translation>
    </message>
    <message>
        <source>a rule is given as an SQL expression.</source>
        <translation>Eine Regel wird als SQL-Ausdruck angegeben.</translation>
    </message>
    <message>
        <source>the rule fails for %1.</source>
        <translation>Die Regel ist für %1 nicht erfüllt.</translation>
    </message>
    <message>
        <source>the text must be text.</source>
        <translation>Der Text muss ein Text sein.</translation>
    </message>
    <message>
        <source>the field has no ValidationRule for the text to go with.</source>
        <translation>Das Feld hat keine ValidationRule, zu der der Text gehören könnte.</translation>
    </message>
    <message>
        <source>its table&apos;s stored SQL cannot say it.</source>
        <translation>Das gespeicherte SQL seiner Tabelle kann das nicht ausdrücken.</translation>
    </message>
    <message>
        <source>there is no such index.</source>
        <translation>Einen solchen Index gibt es nicht.</translation>
    </message>
    <message>
        <source>Cannot set the property &apos;Unique&apos; of %1</source>
        <translation>Die Eigenschaft „Unique“ (%1) kann nicht festgelegt werden</translation>
    </message>
    <message>
        <source>the engine made it for a constraint of the table, which keeps it unique.</source>
        <translation>Das Datenbankmodul hat ihn für eine Einschränkung der Tabelle angelegt, die ihn eindeutig hält.</translation>
    </message>
    <message>
        <source>%1 hold the same values as another row.</source>
        <translation>Dieselben Werte wie in einer anderen Zeile stehen in %1.</translation>
    </message>
    <message>
        <source>only a UNIQUE constraint of a rowid table without a primary key, or its primary key, turns into the other.</source>
        <translation>Nur eine UNIQUE-Einschränkung einer rowid-Tabelle ohne Primärschlüssel oder ihr Primärschlüssel wird zum jeweils anderen.</translation>
    </message>
    <message>
        <source>an index made by CREATE INDEX cannot be the table&apos;s primary key.</source>
        <translation>Ein mit CREATE INDEX angelegter Index kann nicht der Primärschlüssel der Tabelle sein.</translation>
    </message>
    <message>
        <source>a table WITHOUT ROWID cannot be without its primary key.</source>
        <translation>Eine Tabelle WITHOUT ROWID kann nicht ohne ihren Primärschlüssel sein.</translation>
    </message>
    <message>
        <source>the table has a primary key already.</source>
        <translation>Die Tabelle hat bereits einen Primärschlüssel.</translation>
    </message>
    <message>
        <source>as the primary key its INTEGER field would become the table&apos;s rowid.</source>
        <translation>Als Primärschlüssel würde sein INTEGER-Feld zur rowid der Tabelle.</translation>
    </message>
    <message>
        <source>Cannot set the property &apos;Primary&apos; of %1</source>
        <translation>Die Eigenschaft „Primary“ (%1) kann nicht festgelegt werden</translation>
    </message>
    <message>
        <source>Could not find file &apos;%1&apos;.</source>
        <translation>Die Datei „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>the file is opened for reading only</source>
        <translation>Die Datei ist nur zum Lesen geöffnet</translation>
    </message>
    <message>
        <source>the file &apos;%1&apos; cannot be written</source>
        <translation>In die Datei „%1“ kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the folder &apos;%1&apos; cannot be written, and SQLite keeps the file&apos;s journal there</source>
        <translation>In den Ordner „%1“ kann nicht geschrieben werden, und SQLite legt dort das Journal der Datei ab</translation>
    </message>
    <message>
        <source>Cannot open the database &apos;%1&apos;</source>
        <translation>Die Datenbank „%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot open &apos;%1&apos;</source>
        <translation>„%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot read the database &apos;%1&apos;</source>
        <translation>Die Datenbank „%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Opening &apos;%1&apos; was stopped.</source>
        <translation>Das Öffnen von „%1“ wurde angehalten.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a readable SQLite database (%2).</source>
        <translation>„%1“ ist keine lesbare SQLite-Datenbank (%2).</translation>
    </message>
    <message>
        <source>SQLite can only read it</source>
        <translation>SQLite kann sie nur lesen</translation>
    </message>
    <message>
        <source>%1: the database &apos;%2&apos; is read-only: %3.</source>
        <translation>%1: Die Datenbank „%2“ ist schreibgeschützt: %3.</translation>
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
        <source>Cannot read the indexes of table &apos;%1&apos;</source>
        <translation>Die Indizes der Tabelle „%1“ können nicht gelesen werden</translation>
    </message>
    <message>
        <source>This kind of object has no properties.</source>
        <translation>Diese Art von Objekt hat keine Eigenschaften.</translation>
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
        <source>%1: there is no index named &apos;%2&apos;.</source>
        <translation>%1: Es gibt keinen Index namens „%2“.</translation>
    </message>
    <message>
        <source>%1: there is no %2 named &apos;%3&apos;.</source>
        <translation>%1: Es gibt kein Objekt vom Typ %2 namens „%3“.</translation>
    </message>
    <message>
        <source>%1: there is no index of table &apos;%2&apos; named &apos;%3&apos;.</source>
        <translation>%1: Die Tabelle „%2“ hat keinen Index namens „%3“.</translation>
    </message>
    <message>
        <source>Cannot look up %1</source>
        <translation>%1 kann nicht nachgeschlagen werden</translation>
    </message>
    <message>
        <source>%1: its columns cannot be read.</source>
        <translation>%1: Die Spalten können nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1: the database file &apos;%2&apos; was deleted or moved by another program after it was opened, so nothing was changed. Refresh the list.</source>
        <translation>%1: Die Datenbankdatei „%2“ wurde nach dem Öffnen von einem anderen Programm gelöscht oder verschoben, daher wurde nichts geändert. Aktualisieren Sie die Liste.</translation>
    </message>
    <message>
        <source>%1: the database file &apos;%2&apos; was replaced by another program after it was opened, so nothing was changed. Refresh the list to see what it holds now.</source>
        <translation>%1: Die Datenbankdatei „%2“ wurde nach dem Öffnen von einem anderen Programm ersetzt, daher wurde nichts geändert. Aktualisieren Sie die Liste, um zu sehen, was sie jetzt enthält.</translation>
    </message>
    <message>
        <source>The property &apos;%1&apos; is gone.</source>
        <translation>Die Eigenschaft „%1“ ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>Cannot read the property &apos;%1&apos;</source>
        <translation>Die Eigenschaft „%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot set the property &apos;%1&apos; of the database</source>
        <translation>Die Eigenschaft „%1“ der Datenbank kann nicht festgelegt werden</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a whole number from -2147483648 to 2147483647 written in digits (such as 42 or -7).</source>
        <translation>%1: „%2“ ist keine in Ziffern geschriebene ganze Zahl von -2147483648 bis 2147483647 (wie 42 oder -7).</translation>
    </message>
    <message>
        <source>Cannot set the property &apos;JournalMode&apos; of the database</source>
        <translation>Die Eigenschaft „JournalMode“ der Datenbank kann nicht festgelegt werden</translation>
    </message>
    <message>
        <source>%1: the journal mode is a word such as WAL.</source>
        <translation>%1: Der Journalmodus ist ein Wort wie WAL.</translation>
    </message>
    <message>
        <source>%1: the journal mode &apos;%2&apos; is not offered, as a failed change could then damage the database.</source>
        <translation>%1: Der Journalmodus „%2“ wird nicht angeboten, da eine fehlgeschlagene Änderung dann die Datenbank beschädigen könnte.</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a journal mode; use DELETE, TRUNCATE, PERSIST or WAL.</source>
        <translation>%1: „%2“ ist kein Journalmodus; verwenden Sie DELETE, TRUNCATE, PERSIST oder WAL.</translation>
    </message>
    <message>
        <source>%1: the engine kept the journal mode &apos;%2&apos;.</source>
        <translation>%1: Das Datenbankmodul hat den Journalmodus „%2“ beibehalten.</translation>
    </message>
    <message>
        <source>Cannot read the properties of table &apos;%1&apos;</source>
        <translation>Die Eigenschaften der Tabelle „%1“ können nicht gelesen werden</translation>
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
        <source>Cannot change the SQL of view &apos;%1&apos;</source>
        <translation>Das SQL der Sicht „%1“ kann nicht geändert werden</translation>
    </message>
    <message>
        <source>%1: the SQL must be text.</source>
        <translation>%1: Das SQL muss ein Text sein.</translation>
    </message>
    <message>
        <source>%1: its stored SQL cannot be read.</source>
        <translation>%1: Das gespeicherte SQL kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1: the SQL is empty.</source>
        <translation>%1: Das SQL ist leer.</translation>
    </message>
    <message>
        <source>Cannot read the properties of field &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>Die Eigenschaften des Felds „%1“ der Tabelle „%2“ können nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1: there is no field named &apos;%2&apos;.</source>
        <translation>%1: Es gibt kein Feld namens „%2“.</translation>
    </message>
    <message>
        <source>Cannot read the columns of index &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>Die Spalten des Index „%1“ der Tabelle „%2“ können nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot read the properties of index &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>Die Eigenschaften des Index „%1“ der Tabelle „%2“ können nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1: there is no such index.</source>
        <translation>%1: Einen solchen Index gibt es nicht.</translation>
    </message>
    <message>
        <source>foreign keys could not be turned off for the change.</source>
        <translation>Die Fremdschlüssel konnten für die Änderung nicht ausgeschaltet werden.</translation>
    </message>
    <message>
        <source>%1 of table &apos;%2&apos; would not match their foreign key to table &apos;%3&apos;.</source>
        <translation>In der Tabelle „%2“ würde der Fremdschlüssel zur Tabelle „%3“ bei %1 nicht mehr passen.</translation>
    </message>
    <message>
        <source>1 row</source>
        <translation>1 Zeile</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 Zeilen</translation>
    </message>
    <message>
        <source>out of memory.</source>
        <translation>nicht genügend Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>its columns are named rowid, _rowid_ and oid, so its rowids could not be kept.</source>
        <translation>Ihre Spalten heißen rowid, _rowid_ und oid, daher konnten ihre rowids nicht erhalten bleiben.</translation>
    </message>
    <message>
        <source>its new SQL cannot be read.</source>
        <translation>Das neue SQL kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>the table would not come out as it was besides the change (%1).</source>
        <translation>Die Tabelle wäre abgesehen von der Änderung nicht mehr dieselbe (%1).</translation>
    </message>
    <message>
        <source>Reading the records</source>
        <translation>Lesen der Datensätze</translation>
    </message>
    <message>
        <source>Only queries that read the database can be run here (%1).</source>
        <translation>Hier können nur Abfragen ausgeführt werden, die die Datenbank lesen (%1).</translation>
    </message>
    <message>
        <source>The query is empty.</source>
        <translation>Die Abfrage ist leer.</translation>
    </message>
    <message>
        <source>Only one SQL statement can be run at a time; found more after: %1</source>
        <translation>Es kann nur eine SQL-Anweisung auf einmal ausgeführt werden; weitere gefunden nach: %1</translation>
    </message>
    <message>
        <source>Only queries that read the database can be run here.</source>
        <translation>Hier können nur Abfragen ausgeführt werden, die die Datenbank lesen.</translation>
    </message>
    <message>
        <source>the text that starts at character %1 is not closed with &apos;</source>
        <translation>Der Text, der bei Zeichen %1 beginnt, wird nicht mit &apos; geschlossen</translation>
    </message>
    <message>
        <source>the name that starts at character %1 is not closed with %2</source>
        <translation>Der Name, der bei Zeichen %1 beginnt, wird nicht mit %2 geschlossen</translation>
    </message>
    <message>
        <source>the comment that starts at character %1 is not closed</source>
        <translation>Der Kommentar, der bei Zeichen %1 beginnt, wird nicht geschlossen</translation>
    </message>
    <message>
        <source>the &apos;)&apos; at character %1 closes a bracket that was not opened</source>
        <translation>Die „)“ bei Zeichen %1 schließt eine Klammer, die nicht geöffnet wurde</translation>
    </message>
    <message>
        <source>it holds a &apos;;&apos; at character %1, but only one expression can be given</source>
        <translation>Der Ausdruck enthält ein „;“ bei Zeichen %1, es kann aber nur ein Ausdruck angegeben werden</translation>
    </message>
    <message>
        <source>the &apos;(&apos; at character %1 is not closed</source>
        <translation>Die „(“ bei Zeichen %1 wird nicht geschlossen</translation>
    </message>
    <message>
        <source>the filter %1</source>
        <translation>dem Filter %1</translation>
    </message>
    <message>
        <source>the filters %1 and %2</source>
        <translation>den Filtern %1 und %2</translation>
    </message>
    <message>
        <source>the sort &apos;%1&apos;</source>
        <translation>der Sortierung „%1“</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>the filters and the sort</comment>
        <translation>%1 und %2</translation>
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
        <source>The sort &apos;%1&apos; cannot be used: only expressions that read the database can be used here (%2).</source>
        <translation>Die Sortierung „%1“ kann nicht verwendet werden: Hier können nur Ausdrücke verwendet werden, die die Datenbank lesen (%2).</translation>
    </message>
    <message>
        <source>The filter &apos;%1&apos; cannot be used: only expressions that read the database can be used here (%2).</source>
        <translation>Der Filter „%1“ kann nicht verwendet werden: Hier können nur Ausdrücke verwendet werden, die die Datenbank lesen (%2).</translation>
    </message>
    <message>
        <source>The sort expression ends inside a comment or a quoted text: %1</source>
        <translation>Der Sortierausdruck endet innerhalb eines Kommentars oder eines Textes in Anführungszeichen: %1</translation>
    </message>
    <message>
        <source>Cannot read back the record set&apos;s keys.</source>
        <translation>Die Schlüssel des Recordsets können nicht zurückgelesen werden.</translation>
    </message>
    <message>
        <source>Cannot open &apos;%1&apos;: %2</source>
        <translation>„%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>A table-type record set can only be opened on a table; &apos;%1&apos; is not one.</source>
        <translation>Ein Recordset vom Typ Tabelle kann nur für eine Tabelle geöffnet werden; „%1“ ist keine.</translation>
    </message>
    <message>
        <source>Cannot find the table or query &apos;%1&apos;.</source>
        <translation>Die Tabelle oder Abfrage „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The virtual table &apos;%1&apos; cannot be read: it needs the module &apos;%2&apos;, which this program does not have.</source>
        <translation>Die virtuelle Tabelle „%1“ kann nicht gelesen werden: Sie benötigt das Modul „%2“, das dieses Programm nicht hat.</translation>
    </message>
    <message>
        <source>The records cannot be read with %1: %2.</source>
        <translation>Die Datensätze können mit %1 nicht gelesen werden: %2.</translation>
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
        <source>it ends too early</source>
        <translation>Der Ausdruck endet zu früh</translation>
    </message>
    <message>
        <source>%1 at character %2</source>
        <translation>%1 bei Zeichen %2</translation>
    </message>
    <message>
        <source>%1: the database is locked by another connection (%2).</source>
        <translation>%1: Die Datenbank ist durch eine andere Verbindung gesperrt (%2).</translation>
    </message>
    <message>
        <source>%1: the statement is empty.</source>
        <translation>%1: Die Anweisung ist leer.</translation>
    </message>
    <message>
        <source>%1: only one statement is allowed.</source>
        <translation>%1: Nur eine Anweisung ist zulässig.</translation>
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
