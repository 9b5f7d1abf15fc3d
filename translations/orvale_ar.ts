<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string &apos;LTR&apos; in left-to-right languages or to &apos;RTL&apos; in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>orv::Access</name>
    <message>
        <source>it nests too deeply to be written (more than %1 characters)</source>
        <translation>تداخله أعمق من أن يُكتب (أكثر من ⁨%1⁩ من الأحرف)</translation>
    </message>
    <message>
        <source>it asks for parameters (PARAMETERS), which a record set cannot be given</source>
        <translation>يطلب معاملات (PARAMETERS) لا يمكن تمريرها إلى مجموعة سجلات</translation>
    </message>
    <message>
        <source>it is a crosstab query (TRANSFORM ... PIVOT)</source>
        <translation>إنه استعلام جدولي (TRANSFORM ... PIVOT)</translation>
    </message>
    <message>
        <source>it is an action or data-definition statement, which would change the file; only SELECT statements can be browsed</source>
        <translation>إنه عبارة إجرائية أو عبارة تعريف بيانات من شأنها تغيير الملف؛ لا يمكن استعراض سوى عبارات SELECT</translation>
    </message>
    <message>
        <source>it is nested too deeply</source>
        <translation>تداخله عميق جدًا</translation>
    </message>
    <message>
        <source>Syntax error in &apos;%1&apos;: %2.</source>
        <translation>خطأ في الصياغة في «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>it ends too early</source>
        <translation>ينتهي قبل أوانه</translation>
    </message>
    <message>
        <source>unexpected &apos;%1&apos; at position %2</source>
        <translation>«⁨%1⁩» غير متوقع في الموضع ⁨%2⁩</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is missing at the end</source>
        <translation>«⁨%1⁩» مفقود في النهاية</translation>
    </message>
    <message>
        <source>&apos;%1&apos; expected at position %2 instead of &apos;%3&apos;</source>
        <translation>كان المتوقع «⁨%1⁩» في الموضع ⁨%2⁩ بدلًا من «⁨%3⁩»</translation>
    </message>
    <message>
        <source>Between needs And</source>
        <translation>يتطلب Between كلمة And</translation>
    </message>
    <message>
        <source>Is must be followed by Null or Not Null</source>
        <translation>يجب أن يتبع Is إما Null أو Not Null</translation>
    </message>
    <message>
        <source>it refers to [%1], but a default value cannot refer to fields</source>
        <translation>يشير إلى [⁨%1⁩]، لكن القيمة الافتراضية لا يمكن أن تشير إلى حقول</translation>
    </message>
    <message>
        <source>the table has no field [%1]</source>
        <translation>لا يحتوي الجدول على الحقل [⁨%1⁩]</translation>
    </message>
    <message>
        <source>[%1] has no field [%2]</source>
        <translation>لا يحتوي [⁨%1⁩] على الحقل [⁨%2⁩]</translation>
    </message>
    <message>
        <source>[%1] names no table or query it reads</source>
        <translation>لا يسمّي [⁨%1⁩] أي جدول أو استعلام يقرأ منه</translation>
    </message>
    <message>
        <source>[%1] could be a field of more than one table it reads</source>
        <translation>قد يكون [⁨%1⁩] حقلًا في أكثر من جدول يقرأ منه</translation>
    </message>
    <message>
        <source>it refers to [%1], which no table or query it reads has (Access would ask for it as a parameter)</source>
        <translation>يشير إلى [⁨%1⁩]، وهو غير موجود في أي جدول أو استعلام يقرأ منه (كان Access سيطلبه كمعامل)</translation>
    </message>
    <message>
        <source>it refers to a form ([Forms]!...), which only Access itself can evaluate</source>
        <translation>يشير إلى نموذج ([Forms]!...)، ولا يستطيع تقييمه إلا Access نفسه</translation>
    </message>
    <message>
        <source>the name &apos;%1&apos; has too many parts</source>
        <translation>الاسم «⁨%1⁩» يتكون من أجزاء كثيرة جدًا</translation>
    </message>
    <message>
        <source>a field&apos;s rule names only the table&apos;s own fields</source>
        <translation>لا تسمّي قاعدة الحقل إلا حقول الجدول نفسه</translation>
    </message>
    <message>
        <source>#%1# is not a date</source>
        <translation>#⁨%1⁩# ليس تاريخًا</translation>
    </message>
    <message>
        <source>IIf needs 3 arguments, not %1</source>
        <translation>تتطلب IIf ثلاث وسيطات، لا ⁨%1⁩</translation>
    </message>
    <message>
        <source>it uses the function %1(), which this program cannot evaluate</source>
        <translation>يستخدم الدالة ⁨%1⁩()‎ التي لا يستطيع هذا البرنامج تقييمها</translation>
    </message>
    <message>
        <source>%1() does not take %2 arguments</source>
        <translation>لا تقبل ⁨%1⁩()‎ عدد وسيطات قدره ⁨%2⁩</translation>
    </message>
    <message>
        <source>ORDER must be followed by BY</source>
        <translation>يجب أن يتبع ORDER كلمة BY</translation>
    </message>
    <message>
        <source>The attachment field &apos;%1&apos; cannot be sorted: it holds files, which have no order.</source>
        <translation>لا يمكن فرز حقل المرفقات «⁨%1⁩»: فهو يحتوي على ملفات لا ترتيب لها.</translation>
    </message>
    <message>
        <source>The multi-valued field &apos;%1&apos; cannot be sorted: a record holds several values in it.</source>
        <translation>لا يمكن فرز الحقل متعدد القيم «⁨%1⁩»: فالسجل الواحد يحتوي فيه على عدة قيم.</translation>
    </message>
    <message>
        <source>The field &apos;%1&apos; holds the version history of an append-only memo field and cannot be sorted.</source>
        <translation>يحتوي الحقل «⁨%1⁩» على سجل إصدارات حقل مذكرة للإلحاق فقط، ولا يمكن فرزه.</translation>
    </message>
    <message>
        <source>a SELECT is missing</source>
        <translation>عبارة SELECT مفقودة</translation>
    </message>
    <message>
        <source>SELECT expected instead of &apos;%1&apos;</source>
        <translation>كان المتوقع SELECT بدلًا من «⁨%1⁩»</translation>
    </message>
    <message>
        <source>TOP needs a number</source>
        <translation>يتطلب TOP عددًا</translation>
    </message>
    <message>
        <source>it uses TOP ... PERCENT</source>
        <translation>يستخدم TOP ... PERCENT</translation>
    </message>
    <message>
        <source>AS must be followed by a name</source>
        <translation>يجب أن يتبع AS اسم</translation>
    </message>
    <message>
        <source>it is a make-table query (SELECT ... INTO), which would change the file</source>
        <translation>إنه استعلام إنشاء جدول (SELECT ... INTO) من شأنه تغيير الملف</translation>
    </message>
    <message>
        <source>it reads from another database (IN &apos;...&apos;)</source>
        <translation>يقرأ من قاعدة بيانات أخرى (IN &apos;...&apos;)</translation>
    </message>
    <message>
        <source>GROUP must be followed by BY</source>
        <translation>يجب أن يتبع GROUP كلمة BY</translation>
    </message>
    <message>
        <source>%1 must be followed by JOIN</source>
        <translation>يجب أن يتبع ⁨%1⁩ كلمة JOIN</translation>
    </message>
    <message>
        <source>a JOIN needs ON</source>
        <translation>يتطلب JOIN كلمة ON</translation>
    </message>
    <message>
        <source>a table name is missing at the end</source>
        <translation>اسم جدول مفقود في النهاية</translation>
    </message>
    <message>
        <source>a table name expected instead of &apos;%1&apos;</source>
        <translation>كان المتوقع اسم جدول بدلًا من «⁨%1⁩»</translation>
    </message>
    <message>
        <source>tables cannot be named here</source>
        <translation>لا يمكن تسمية جداول هنا</translation>
    </message>
    <message>
        <source>cannot be run over a read-only copy of the file</source>
        <translation>لا يمكن تشغيله على نسخة للقراءة فقط من الملف</translation>
    </message>
    <message>
        <source>#%1# is not a time</source>
        <translation>#⁨%1⁩# ليس وقتًا</translation>
    </message>
    <message>
        <source>The expression is empty.</source>
        <translation>التعبير فارغ.</translation>
    </message>
    <message>
        <source>The sort expression is empty.</source>
        <translation>تعبير الفرز فارغ.</translation>
    </message>
    <message>
        <source>The rule is empty.</source>
        <translation>القاعدة فارغة.</translation>
    </message>
    <message>
        <source>The default value is empty.</source>
        <translation>القيمة الافتراضية فارغة.</translation>
    </message>
    <message>
        <source>a name opened with [ at position %1 is not closed with ]</source>
        <translation>اسم فُتح بـ [ في الموضع ⁨%1⁩ لم يُغلق بـ ]</translation>
    </message>
    <message>
        <source>an empty name [] at position %1</source>
        <translation>اسم فارغ [] في الموضع ⁨%1⁩</translation>
    </message>
    <message>
        <source>the text starting at position %1 is not closed with %2</source>
        <translation>النص الذي يبدأ في الموضع ⁨%1⁩ لم يُغلق بـ ⁨%2⁩</translation>
    </message>
    <message>
        <source>the date starting at position %1 is not closed with #</source>
        <translation>التاريخ الذي يبدأ في الموضع ⁨%1⁩ لم يُغلق بـ #</translation>
    </message>
    <message>
        <source>&apos;%1&apos; at position %2 is not a number</source>
        <translation>«⁨%1⁩» في الموضع ⁨%2⁩ ليس عددًا</translation>
    </message>
    <message>
        <source>&apos;%1&apos; at position %2 is not a hexadecimal number</source>
        <translation>«⁨%1⁩» في الموضع ⁨%2⁩ ليس عددًا ست عشريًا</translation>
    </message>
    <message>
        <source>the character &apos;%1&apos; at position %2 is not allowed here</source>
        <translation>الحرف «⁨%1⁩» في الموضع ⁨%2⁩ غير مسموح به هنا</translation>
    </message>
    <message>
        <source>The database file &apos;%1&apos; cannot be read: its table of objects is unreadable (%2)</source>
        <translation>تتعذّر قراءة ملف قاعدة البيانات «⁨%1⁩»: جدول كائناته غير مقروء (⁨%2⁩)</translation>
    </message>
    <message>
        <source>The database file &apos;%1&apos; cannot be read: its table of objects lacks the columns Id, ParentId, Name, Type and Flags.</source>
        <translation>تتعذّر قراءة ملف قاعدة البيانات «⁨%1⁩»: تنقص جدولَ كائناته الأعمدةُ Id وParentId وName وType وFlags.</translation>
    </message>
    <message>
        <source>The database file &apos;%1&apos; cannot be read: its table of objects is empty.</source>
        <translation>تتعذّر قراءة ملف قاعدة البيانات «⁨%1⁩»: جدول كائناته فارغ.</translation>
    </message>
    <message>
        <source>The query table of &apos;%1&apos; lacks the columns Attribute and ObjectId.</source>
        <translation>تنقص جدولَ الاستعلامات في «⁨%1⁩» العمودان Attribute وObjectId.</translation>
    </message>
    <message>
        <source>The relationships of &apos;%1&apos; cannot be read: MSysRelationships lacks the columns they are stored in.</source>
        <translation>تتعذّر قراءة علاقات «⁨%1⁩»: تنقص MSysRelationships الأعمدةُ التي تُخزَّن فيها.</translation>
    </message>
    <message>
        <source>The table of complex columns of &apos;%1&apos; lacks the columns ComplexID, ConceptualTableID, FlatTableID, ComplexTypeObjectID and ColumnName.</source>
        <translation>تنقص جدولَ الأعمدة المركّبة في «⁨%1⁩» الأعمدةُ ComplexID وConceptualTableID وFlatTableID وComplexTypeObjectID وColumnName.</translation>
    </message>
    <message>
        <source>the database</source>
        <translation>قاعدة البيانات</translation>
    </message>
    <message>
        <source>table &apos;%1&apos;</source>
        <translation>الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>query &apos;%1&apos;</source>
        <translation>الاستعلام «⁨%1⁩»</translation>
    </message>
    <message>
        <source>field &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>الحقل «⁨%1⁩» من الجدول «⁨%2⁩»</translation>
    </message>
    <message>
        <source>index &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>الفهرس «⁨%1⁩» من الجدول «⁨%2⁩»</translation>
    </message>
    <message>
        <source>the object &apos;%1&apos;</source>
        <translation>الكائن «⁨%1⁩»</translation>
    </message>
    <message>
        <source>the Access database &apos;%1&apos; is in the Access 97 (Jet 3) format, which this program keeps read-only</source>
        <translation>قاعدة بيانات Access ‏«⁨%1⁩» بتنسيق Access 97 (Jet 3)، الذي يُبقيه هذا البرنامج للقراءة فقط</translation>
    </message>
    <message>
        <source>the Access database &apos;%1&apos; is encrypted, which this program keeps read-only</source>
        <translation>قاعدة بيانات Access ‏«⁨%1⁩» مشفّرة، ولذا يُبقيها هذا البرنامج للقراءة فقط</translation>
    </message>
    <message>
        <source>the file &apos;%1&apos; cannot be written</source>
        <translation>تتعذّر الكتابة في الملف «⁨%1⁩»</translation>
    </message>
    <message>
        <source>the folder &apos;%1&apos; cannot be written, and the file&apos;s journal and lock file go there</source>
        <translation>تتعذّر الكتابة في المجلد «⁨%1⁩»، وفيه يوضع ملف اليومية وملف القفل الخاصان بالملف</translation>
    </message>
    <message>
        <source>This object has no properties.</source>
        <translation>ليس لهذا الكائن خصائص.</translation>
    </message>
    <message>
        <source>Cannot rename %1 to &apos;%2&apos;: %3.</source>
        <translation>تتعذّر إعادة تسمية ⁨%1⁩ إلى «⁨%2⁩»: ⁨%3⁩.</translation>
    </message>
    <message>
        <source>Cannot delete %1: %2.</source>
        <translation>يتعذّر حذف ⁨%1⁩: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>Cannot change the property &apos;%1&apos; of %2: %3.</source>
        <translation>يتعذّر تغيير الخاصية «⁨%1⁩» في ⁨%2⁩: ⁨%3⁩.</translation>
    </message>
    <message>
        <source>The stored properties of &apos;%1&apos; cannot be read: %2</source>
        <translation>تتعذّر قراءة الخصائص المخزّنة لـ«⁨%1⁩»: ⁨%2⁩</translation>
    </message>
    <message>
        <source>The linked table &apos;%1&apos; refers to &apos;%2&apos;, which cannot be found (also looked for &apos;%3&apos; in &apos;%4&apos;).</source>
        <translation>يشير الجدول المرتبط «⁨%1⁩» إلى «⁨%2⁩»، وهو غير موجود (بُحث أيضًا عن «⁨%3⁩» في «⁨%4⁩»).</translation>
    </message>
    <message>
        <source>The linked table &apos;%1&apos; cannot be read from &apos;%2&apos;: %3</source>
        <translation>تتعذّر قراءة الجدول المرتبط «⁨%1⁩» من «⁨%2⁩»: ⁨%3⁩</translation>
    </message>
    <message>
        <source>The linked table &apos;%1&apos; refers to table &apos;%2&apos;, which &apos;%3&apos; does not have.</source>
        <translation>يشير الجدول المرتبط «⁨%1⁩» إلى الجدول «⁨%2⁩»، وهو غير موجود في «⁨%3⁩».</translation>
    </message>
    <message>
        <source>The fields and indexes of the ODBC-linked table &apos;%1&apos; are defined by its data source (%2), which this program does not connect to.</source>
        <translation>تحدد حقولَ الجدول المرتبط عبر ODBC ‏«⁨%1⁩» وفهارسَه مصدرُ بياناته (⁨%2⁩)، الذي لا يتصل به هذا البرنامج.</translation>
    </message>
    <message>
        <source>The records of the ODBC-linked table &apos;%1&apos; live in its data source (%2), which this program does not connect to.</source>
        <translation>توجد سجلات الجدول المرتبط عبر ODBC ‏«⁨%1⁩» في مصدر بياناته (⁨%2⁩)، الذي لا يتصل به هذا البرنامج.</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; has queries but no query table.</source>
        <translation>تحتوي قاعدة البيانات «⁨%1⁩» على استعلامات لكن بلا جدول استعلامات.</translation>
    </message>
    <message>
        <source>The database this property belongs to is closed.</source>
        <translation>قاعدة البيانات التي تنتمي إليها هذه الخاصية مغلقة.</translation>
    </message>
    <message>
        <source>No current record: the value of field &apos;%1&apos; exists only in a record set.</source>
        <translation>لا يوجد سجل حالي: قيمة الحقل «⁨%1⁩» موجودة في مجموعة سجلات فقط.</translation>
    </message>
    <message>
        <source>Cannot set the property &apos;Type&apos; of %1: a new type would have every row of the table written again, which this program does not do.</source>
        <translation>يتعذّر تعيين الخاصية «Type» في ⁨%1⁩: فالنوع الجديد يستلزم إعادة كتابة كل صف في الجدول، وهذا ما لا يفعله هذا البرنامج.</translation>
    </message>
    <message>
        <source>The definition of index &apos;%1&apos; of table &apos;%2&apos; cannot be read reliably: %3.</source>
        <translation>تتعذّر قراءة تعريف الفهرس «⁨%1⁩» من الجدول «⁨%2⁩» بشكل موثوق: ⁨%3⁩.</translation>
    </message>
    <message>
        <source>The query &apos;%1&apos; refers to itself through other queries.</source>
        <translation>يشير الاستعلام «⁨%1⁩» إلى نفسه عبر استعلامات أخرى.</translation>
    </message>
    <message>
        <source>The database engine cannot find the input table or query &apos;%1&apos;.</source>
        <translation>لا يستطيع محرك قاعدة البيانات العثور على جدول الإدخال أو استعلام الإدخال «⁨%1⁩».</translation>
    </message>
    <message>
        <source>a crosstab query</source>
        <translation>استعلام جدولي</translation>
    </message>
    <message>
        <source>a delete query</source>
        <translation>استعلام حذف</translation>
    </message>
    <message>
        <source>an update query</source>
        <translation>استعلام تحديث</translation>
    </message>
    <message>
        <source>an append query</source>
        <translation>استعلام إلحاق</translation>
    </message>
    <message>
        <source>a make-table query</source>
        <translation>استعلام إنشاء جدول</translation>
    </message>
    <message>
        <source>a data-definition query</source>
        <translation>استعلام تعريف بيانات</translation>
    </message>
    <message>
        <source>a pass-through query</source>
        <translation>استعلام تمرير</translation>
    </message>
    <message>
        <source>not a select query</source>
        <translation>ليس استعلام تحديد</translation>
    </message>
    <message>
        <source>The query &apos;%1&apos; is %2; only select and union queries can be browsed.</source>
        <translation>الاستعلام «⁨%1⁩» ⁨%2⁩؛ لا يمكن استعراض سوى استعلامات التحديد والاتحاد.</translation>
    </message>
    <message>
        <source>The query &apos;%1&apos; cannot be run here: %2</source>
        <translation>يتعذّر تشغيل الاستعلام «⁨%1⁩» هنا: ⁨%2⁩</translation>
    </message>
    <message>
        <source>The property &apos;%1&apos; is gone.</source>
        <translation>الخاصية «⁨%1⁩» لم تعد موجودة.</translation>
    </message>
    <message>
        <source>The filter &apos;%1&apos; cannot be used: %2.</source>
        <translation>يتعذّر استخدام عامل التصفية «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>The sort &apos;%1&apos; cannot be used: %2.</source>
        <translation>يتعذّر استخدام الفرز «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>Could not find file &apos;%1&apos;.</source>
        <translation>تعذّر العثور على الملف «⁨%1⁩».</translation>
    </message>
    <message>
        <source>Cannot open the database file &apos;%1&apos;.</source>
        <translation>يتعذّر فتح ملف قاعدة البيانات «⁨%1⁩».</translation>
    </message>
    <message>
        <source>The database file &apos;%1&apos; is damaged: its header is inconsistent.</source>
        <translation>ملف قاعدة البيانات «⁨%1⁩» تالف: ترويسته غير متسقة.</translation>
    </message>
    <message>
        <source>The database file &apos;%1&apos; is cut off: it has no page %2.</source>
        <translation>ملف قاعدة البيانات «⁨%1⁩» مبتور: ليست فيه الصفحة ⁨%2⁩.</translation>
    </message>
    <message>
        <source>The database file &apos;%1&apos; cannot be read (page %2).</source>
        <translation>تتعذّر قراءة ملف قاعدة البيانات «⁨%1⁩» (الصفحة ⁨%2⁩).</translation>
    </message>
    <message>
        <source>The table &apos;%1&apos; cannot be read: %2.</source>
        <translation>تتعذّر قراءة الجدول «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>its definition is damaged</source>
        <translation>تعريفه تالف</translation>
    </message>
    <message>
        <source>its page map is empty</source>
        <translation>خريطة صفحاته فارغة</translation>
    </message>
    <message>
        <source>its columns are damaged</source>
        <translation>أعمدته تالفة</translation>
    </message>
    <message>
        <source>its column list is inconsistent</source>
        <translation>قائمة أعمدته غير متسقة</translation>
    </message>
    <message>
        <source>column &apos;%1&apos; is inconsistent</source>
        <translation>العمود «⁨%1⁩» غير متسق</translation>
    </message>
    <message>
        <source>The table &apos;%1&apos; cannot be read: page %2 of the file cannot be read.</source>
        <translation>تتعذّر قراءة الجدول «⁨%1⁩»: تتعذّر قراءة الصفحة ⁨%2⁩ من الملف.</translation>
    </message>
    <message>
        <source>The value of column &apos;%1&apos; in row %2 cannot be read: the file is damaged.</source>
        <translation>تتعذّر قراءة قيمة العمود «⁨%1⁩» في الصف ⁨%2⁩: الملف تالف.</translation>
    </message>
    <message>
        <source>The value of column &apos;%1&apos; in row %2</source>
        <translation>قيمة العمود «⁨%1⁩» في الصف ⁨%2⁩</translation>
    </message>
    <message>
        <source>The value of column &apos;%1&apos; in row %2 is cut off: the file is damaged.</source>
        <translation>قيمة العمود «⁨%1⁩» في الصف ⁨%2⁩ مبتورة: الملف تالف.</translation>
    </message>
    <message>
        <source>No column %1.</source>
        <translation>لا يوجد العمود ⁨%1⁩.</translation>
    </message>
    <message>
        <source>No current record.</source>
        <translation>لا يوجد سجل حالي.</translation>
    </message>
    <message>
        <source>Row %1 of the table cannot be read: the file is damaged.</source>
        <translation>تتعذّر قراءة الصف ⁨%1⁩ من الجدول: الملف تالف.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not an Access database file.</source>
        <translation>«⁨%1⁩» ليس ملف قاعدة بيانات Access.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; uses an Access file format this program does not know (version %2).</source>
        <translation>يستخدم «⁨%1⁩» تنسيق ملفات Access لا يعرفه هذا البرنامج (الإصدار ⁨%2⁩).</translation>
    </message>
    <message>
        <source>The database file &apos;%1&apos; is damaged: it is cut off (%2 bytes, not a whole number of %3-byte pages).</source>
        <translation>ملف قاعدة البيانات «⁨%1⁩» تالف: إنه مبتور (⁨%2⁩ بايت، وهذا ليس عددًا صحيحًا من الصفحات ذات ⁨%3⁩ بايت).</translation>
    </message>
    <message>
        <source>The database file &apos;%1&apos; is encrypted; this program cannot read encrypted files.</source>
        <translation>ملف قاعدة البيانات «⁨%1⁩» مشفّر؛ لا يستطيع هذا البرنامج قراءة الملفات المشفّرة.</translation>
    </message>
    <message>
        <source>The database file &apos;%1&apos; is protected by a database password; this program cannot open password-protected files.</source>
        <translation>ملف قاعدة البيانات «⁨%1⁩» محمي بكلمة مرور لقاعدة البيانات؛ لا يستطيع هذا البرنامج فتح الملفات المحمية بكلمة مرور.</translation>
    </message>
    <message>
        <source>Cannot read the file &apos;%1&apos;: %2</source>
        <translation>تتعذّر قراءة الملف «⁨%1⁩»: ⁨%2⁩</translation>
    </message>
    <message>
        <source>The definition of table &apos;%1&apos; is damaged: %2.</source>
        <translation>تعريف الجدول «⁨%1⁩» تالف: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>its first page is not a table definition</source>
        <translation>صفحته الأولى ليست تعريف جدول</translation>
    </message>
    <message>
        <source>it claims %1 columns and %2 indexes</source>
        <translation>يدّعي أن فيه ⁨%1⁩ من الأعمدة و⁨%2⁩ من الفهارس</translation>
    </message>
    <message>
        <source>its column list is cut off</source>
        <translation>قائمة أعمدته مبتورة</translation>
    </message>
    <message>
        <source>its column names are cut off</source>
        <translation>أسماء أعمدته مبتورة</translation>
    </message>
    <message>
        <source>its index list is cut off</source>
        <translation>قائمة فهارسه مبتورة</translation>
    </message>
    <message>
        <source>its index names are cut off</source>
        <translation>أسماء فهارسه مبتورة</translation>
    </message>
    <message>
        <source>it refers to index data number %1, which the table does not have</source>
        <translation>يشير إلى بيانات الفهرس رقم ⁨%1⁩، وهي غير موجودة في الجدول</translation>
    </message>
    <message>
        <source>it refers to column number %1, which the table does not have</source>
        <translation>يشير إلى العمود رقم ⁨%1⁩، وهو غير موجود في الجدول</translation>
    </message>
    <message>
        <source>it has no key columns</source>
        <translation>ليس فيه أعمدة مفاتيح</translation>
    </message>
    <message>
        <source>an Access name cannot be empty</source>
        <translation>لا يمكن أن يكون اسم Access فارغًا</translation>
    </message>
    <message>
        <source>an Access name is at most %1 characters long; this one has %2</source>
        <translation>لا يزيد طول اسم Access على ⁨%1⁩ من الأحرف؛ وطول هذا الاسم ⁨%2⁩</translation>
    </message>
    <message>
        <source>an Access name cannot contain control characters (codes 0 to 31)</source>
        <translation>لا يمكن أن يحتوي اسم Access على أحرف تحكم (الرموز من 0 إلى 31)</translation>
    </message>
    <message>
        <source>an Access name cannot contain a period (.), an exclamation point (!), an accent grave (`) or brackets ([ ]); this one has &apos;%1&apos;</source>
        <translation>لا يمكن أن يحتوي اسم Access على نقطة (.) أو علامة تعجب (!) أو علامة نبر (`) أو أقواس معقوفة ([ ])؛ وهذا الاسم يحتوي على «⁨%1⁩»</translation>
    </message>
    <message>
        <source>an Access name cannot begin with a space</source>
        <translation>لا يمكن أن يبدأ اسم Access بمسافة</translation>
    </message>
    <message>
        <source>the file is cut off (it lists page %1, and the file has %2 pages)</source>
        <translation>الملف مبتور (يذكر الصفحة ⁨%1⁩، وعدد صفحات الملف ⁨%2⁩)</translation>
    </message>
    <message>
        <source>The definition of table &apos;%1&apos; is damaged: it refers to page %2, which the file does not have.</source>
        <translation>تعريف الجدول «⁨%1⁩» تالف: يشير إلى الصفحة ⁨%2⁩، وهي غير موجودة في الملف.</translation>
    </message>
    <message>
        <source>The definition of table &apos;%1&apos; is damaged: its pages come back to page %2.</source>
        <translation>تعريف الجدول «⁨%1⁩» تالف: صفحاته تعود إلى الصفحة ⁨%2⁩.</translation>
    </message>
    <message>
        <source>The definition of table &apos;%1&apos; is damaged: page %2 is not part of a table definition.</source>
        <translation>تعريف الجدول «⁨%1⁩» تالف: الصفحة ⁨%2⁩ ليست جزءًا من تعريف جدول.</translation>
    </message>
    <message>
        <source>its definition is cut off</source>
        <translation>تعريفه مبتور</translation>
    </message>
    <message>
        <source>the file is damaged (its page map, row %1 of page %2, is missing)</source>
        <translation>الملف تالف (خريطة صفحاته، الصف ⁨%1⁩ من الصفحة ⁨%2⁩، مفقودة)</translation>
    </message>
    <message>
        <source>the file is damaged (its page map is cut off)</source>
        <translation>الملف تالف (خريطة صفحاته مبتورة)</translation>
    </message>
    <message>
        <source>the file is damaged (page %1, a page of its page map, holds something else)</source>
        <translation>الملف تالف (الصفحة ⁨%1⁩، وهي إحدى صفحات خريطة صفحاته، تحتوي على شيء آخر)</translation>
    </message>
    <message>
        <source>the file is damaged (its page map is of no known kind)</source>
        <translation>الملف تالف (خريطة صفحاته من نوع غير معروف)</translation>
    </message>
    <message>
        <source>the file is damaged (page %1, one of its data pages, is no data page)</source>
        <translation>الملف تالف (الصفحة ⁨%1⁩، وهي إحدى صفحات بياناته، ليست صفحة بيانات)</translation>
    </message>
    <message>
        <source>the file is damaged (page %1, one of its data pages, belongs to another table)</source>
        <translation>الملف تالف (الصفحة ⁨%1⁩، وهي إحدى صفحات بياناته، تنتمي إلى جدول آخر)</translation>
    </message>
    <message>
        <source>%1 cannot be read: the file is damaged (page %2, which holds it, is no page of long values).</source>
        <translation>تتعذّر قراءة ⁨%1⁩: الملف تالف (الصفحة ⁨%2⁩ التي تحتوي عليها ليست صفحة قيم طويلة).</translation>
    </message>
    <message>
        <source>The stored properties are damaged: %1.</source>
        <translation>الخصائص المخزّنة تالفة: ⁨%1⁩.</translation>
    </message>
    <message>
        <source>The value of the property &apos;%1&apos; is too long to be stored (%2 bytes, at most %3).</source>
        <translation>قيمة الخاصية «⁨%1⁩» أطول من أن تُخزَّن (⁨%2⁩ بايت، والحد الأقصى ⁨%3⁩).</translation>
    </message>
    <message>
        <source>they are of the Access 97 kind, which is not written</source>
        <translation>إنها من نوع Access 97، الذي لا يُكتب</translation>
    </message>
    <message>
        <source>they do not start with a known signature</source>
        <translation>لا تبدأ بتوقيع معروف</translation>
    </message>
    <message>
        <source>a chunk header is cut off</source>
        <translation>ترويسة مقطع مبتورة</translation>
    </message>
    <message>
        <source>a chunk claims %1 bytes</source>
        <translation>مقطع يدّعي أن طوله ⁨%1⁩ بايت</translation>
    </message>
    <message>
        <source>a part of them has two lists of names</source>
        <translation>جزء منها فيه قائمتان من الأسماء</translation>
    </message>
    <message>
        <source>the list of names is cut off</source>
        <translation>قائمة الأسماء مبتورة</translation>
    </message>
    <message>
        <source>a property name is cut off</source>
        <translation>اسم خاصية مبتور</translation>
    </message>
    <message>
        <source>a block header is cut off</source>
        <translation>ترويسة كتلة مبتورة</translation>
    </message>
    <message>
        <source>a block name is cut off</source>
        <translation>اسم كتلة مبتور</translation>
    </message>
    <message>
        <source>an entry of &apos;%1&apos; is cut off</source>
        <translation>أحد مُدخلات «⁨%1⁩» مبتور</translation>
    </message>
    <message>
        <source>an entry of &apos;%1&apos; claims %2 bytes</source>
        <translation>أحد مُدخلات «⁨%1⁩» يدّعي أن طوله ⁨%2⁩ بايت</translation>
    </message>
    <message>
        <source>an entry of &apos;%1&apos; names property number %2 of %3</source>
        <translation>أحد مُدخلات «⁨%1⁩» يسمّي الخاصية رقم ⁨%2⁩ من ⁨%3⁩</translation>
    </message>
    <message>
        <source>the query &apos;%1&apos; cannot be rewritten safely: %2</source>
        <translation>تتعذّر إعادة كتابة الاستعلام «⁨%1⁩» بأمان: ⁨%2⁩</translation>
    </message>
    <message>
        <source>its SQL cannot be read (%1)</source>
        <translation>تتعذّر قراءة SQL الخاص به (⁨%1⁩)</translation>
    </message>
    <message>
        <source>it calls something else %1 (an alias)</source>
        <translation>يسمّي شيئًا آخر ⁨%1⁩ (اسمًا مستعارًا)</translation>
    </message>
    <message>
        <source>it is a data-definition query whose SQL names %1</source>
        <translation>إنه استعلام تعريف بيانات يسمّي SQL الخاص به ⁨%1⁩</translation>
    </message>
    <message>
        <source>it calls its table &apos;%1&apos; %2 (an alias)</source>
        <translation>يسمّي جدوله «⁨%1⁩» باسم ⁨%2⁩ (اسمًا مستعارًا)</translation>
    </message>
    <message>
        <source>it is a data-definition query whose SQL names %1 of &apos;%2&apos;</source>
        <translation>إنه استعلام تعريف بيانات يسمّي SQL الخاص به ⁨%1⁩ من «⁨%2⁩»</translation>
    </message>
    <message>
        <source>a part of the union names %1</source>
        <translation>جزء من الاتحاد يسمّي ⁨%1⁩</translation>
    </message>
    <message>
        <source>a subquery in it names %1</source>
        <translation>استعلام فرعي فيه يسمّي ⁨%1⁩</translation>
    </message>
    <message>
        <source>%1 is also one of its parameters</source>
        <translation>⁨%1⁩ هو أيضًا أحد معاملاته</translation>
    </message>
    <message>
        <source>%1 is also the name of one of its columns</source>
        <translation>⁨%1⁩ هو أيضًا اسم أحد أعمدته</translation>
    </message>
    <message>
        <source>the bare name %1 may mean a field of &apos;%2&apos;, whose fields cannot be told</source>
        <translation>قد يعني الاسم المجرد ⁨%1⁩ حقلًا من «⁨%2⁩»، ولا يمكن معرفة حقوله</translation>
    </message>
    <message>
        <source>the bare name %1 may also mean the field of &apos;%2&apos;</source>
        <translation>قد يعني الاسم المجرد ⁨%1⁩ أيضًا الحقل من «⁨%2⁩»</translation>
    </message>
    <message>
        <source>Counting the records failed</source>
        <translation>فشل عدّ السجلات</translation>
    </message>
    <message>
        <source>Reading the record set failed</source>
        <translation>فشلت قراءة مجموعة السجلات</translation>
    </message>
    <message>
        <source>Running the query failed</source>
        <translation>فشل تشغيل الاستعلام</translation>
    </message>
    <message>
        <source>Cannot create the in-memory copy for records.</source>
        <translation>يتعذّر إنشاء النسخة في الذاكرة الخاصة بالسجلات.</translation>
    </message>
    <message>
        <source>Cannot prepare the in-memory copy for records.</source>
        <translation>يتعذّر تجهيز النسخة في الذاكرة الخاصة بالسجلات.</translation>
    </message>
    <message>
        <source>Copying table &apos;%1&apos; failed: %2</source>
        <translation>فشل نسخ الجدول «⁨%1⁩»: ⁨%2⁩</translation>
    </message>
    <message>
        <source>Copying table &apos;%1&apos; failed</source>
        <translation>فشل نسخ الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Copying the values of &apos;%1&apos; failed</source>
        <translation>فشل نسخ قيم «⁨%1⁩»</translation>
    </message>
    <message>
        <source>The query &apos;%1&apos; cannot be run: %2.</source>
        <translation>يتعذّر تشغيل الاستعلام «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>The filter or sort cannot be applied to &apos;%1&apos;</source>
        <translation>يتعذّر تطبيق التصفية أو الفرز على «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Reading &apos;%1&apos; failed</source>
        <translation>فشلت قراءة «⁨%1⁩»</translation>
    </message>
    <message>
        <source>The statement cannot be run</source>
        <translation>يتعذّر تشغيل العبارة</translation>
    </message>
    <message>
        <source>Item not found in this collection: &apos;%1&apos;.</source>
        <translation>العنصر غير موجود في هذه المجموعة: «⁨%1⁩».</translation>
    </message>
    <message>
        <source>it claims %1 bytes of %2</source>
        <translation>يدّعي أن طوله ⁨%1⁩ بايت من ⁨%2⁩</translation>
    </message>
    <message>
        <source>its index counts are cut off</source>
        <translation>أعداد فهارسه مبتورة</translation>
    </message>
    <message>
        <source>its list of long-value columns has no end</source>
        <translation>قائمة أعمدة القيم الطويلة فيه بلا نهاية</translation>
    </message>
    <message>
        <source>its list of long-value columns is cut off</source>
        <translation>قائمة أعمدة القيم الطويلة فيه مبتورة</translation>
    </message>
    <message>
        <source>its table of objects lacks the column %1</source>
        <translation>ينقص جدولَ كائناته العمودُ ⁨%1⁩</translation>
    </message>
    <message>
        <source>the table of objects lacks the column %1.</source>
        <translation>ينقص جدولَ الكائنات العمودُ ⁨%1⁩.</translation>
    </message>
    <message>
        <source>there is no table named &apos;%1&apos;.</source>
        <translation>لا يوجد جدول باسم «⁨%1⁩».</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a linked table: its design belongs to its source.</source>
        <translation>«⁨%1⁩» جدول مرتبط: تصميمه يخص مصدره.</translation>
    </message>
    <message>
        <source>it belongs to a system table.</source>
        <translation>ينتمي إلى جدول نظام.</translation>
    </message>
    <message>
        <source>the stored properties of &apos;%1&apos; cannot be read: %2</source>
        <translation>تتعذّر قراءة الخصائص المخزّنة لـ«⁨%1⁩»: ⁨%2⁩</translation>
    </message>
    <message>
        <source>the file has queries but no query table</source>
        <translation>في الملف استعلامات لكن بلا جدول استعلامات</translation>
    </message>
    <message>
        <source>the query &apos;%1&apos; cannot take its new SQL: %2</source>
        <translation>لا يستطيع الاستعلام «⁨%1⁩» قبول SQL الجديد الخاص به: ⁨%2⁩</translation>
    </message>
    <message>
        <source>the indexes of %1 would not read right: %2</source>
        <translation>لن تُقرأ فهارس ⁨%1⁩ على نحو صحيح: ⁨%2⁩</translation>
    </message>
    <message>
        <source>Cannot rename %1 to &apos;%2&apos;</source>
        <translation>تتعذّر إعادة تسمية ⁨%1⁩ إلى «⁨%2⁩»</translation>
    </message>
    <message>
        <source>Cannot delete %1</source>
        <translation>يتعذّر حذف ⁨%1⁩</translation>
    </message>
    <message>
        <source>Cannot set the property &apos;%1&apos; of %2</source>
        <translation>يتعذّر تعيين الخاصية «⁨%1⁩» في ⁨%2⁩</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not %2.</source>
        <translation>«⁨%1⁩» ليست قيمة صالحة: المطلوب ⁨%2⁩.</translation>
    </message>
    <message>
        <source>%1 is out of the range of %2 (%3 to %4).</source>
        <translation>⁨%1⁩ خارج النطاق المسموح (⁨%3⁩ إلى ⁨%4⁩): المطلوب ⁨%2⁩.</translation>
    </message>
    <message>
        <source>True or False</source>
        <translation>True أو False</translation>
    </message>
    <message>
        <source>a Byte</source>
        <translation>قيمة من النوع Byte</translation>
    </message>
    <message>
        <source>an Integer</source>
        <translation>قيمة من النوع Integer</translation>
    </message>
    <message>
        <source>a Long Integer</source>
        <translation>قيمة من النوع Long Integer</translation>
    </message>
    <message>
        <source>a Currency amount</source>
        <translation>مبلغ بالعملة</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>عدد</translation>
    </message>
    <message>
        <source>a date</source>
        <translation>تاريخ</translation>
    </message>
    <message>
        <source>the value is %1 characters long; the property holds at most %2.</source>
        <translation>طول القيمة ⁨%1⁩ من الأحرف؛ ولا تتسع الخاصية لأكثر من ⁨%2⁩.</translation>
    </message>
    <message>
        <source>the property &apos;%1&apos; is read-only.</source>
        <translation>الخاصية «⁨%1⁩» للقراءة فقط.</translation>
    </message>
    <message>
        <source>there is no field named &apos;%1&apos;.</source>
        <translation>لا يوجد حقل باسم «⁨%1⁩».</translation>
    </message>
    <message>
        <source>only a text field&apos;s size can change without every row being written again.</source>
        <translation>لا يمكن تغيير الحجم دون إعادة كتابة كل صف إلا في حقل النص.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a number of characters.</source>
        <translation>«⁨%1⁩» ليس عددًا من الأحرف.</translation>
    </message>
    <message>
        <source>a text field holds 1 to %1 characters.</source>
        <translation>يتسع حقل النص لعدد من الأحرف بين 1 و⁨%1⁩.</translation>
    </message>
    <message>
        <source>1 row holds longer text than %1 characters.</source>
        <translation>صف واحد يحتوي على نص أطول من ⁨%1⁩ من الأحرف.</translation>
    </message>
    <message>
        <source>%1 rows hold longer text than %2 characters.</source>
        <translation>عدد الصفوف التي تحتوي على نص أطول من ⁨%2⁩ من الأحرف: ⁨%1⁩.</translation>
    </message>
    <message>
        <source>a calculated or complex field cannot be required.</source>
        <translation>لا يمكن أن يكون الحقل المحسوب أو المركّب مطلوبًا.</translation>
    </message>
    <message>
        <source>1 row holds Null in it.</source>
        <translation>صف واحد يحتوي على Null في هذا الحقل.</translation>
    </message>
    <message>
        <source>%1 rows hold Null in it.</source>
        <translation>عدد الصفوف التي تحتوي على Null في هذا الحقل: ⁨%1⁩.</translation>
    </message>
    <message>
        <source>only text and memo fields hold zero-length text.</source>
        <translation>لا تحتوي على نص بطول صفري إلا حقول النص والمذكرة.</translation>
    </message>
    <message>
        <source>1 row holds zero-length text in it.</source>
        <translation>صف واحد يحتوي على نص بطول صفري في هذا الحقل.</translation>
    </message>
    <message>
        <source>%1 rows hold zero-length text in it.</source>
        <translation>عدد الصفوف التي تحتوي على نص بطول صفري في هذا الحقل: ⁨%1⁩.</translation>
    </message>
    <message>
        <source>the file has no summary information object to hold it.</source>
        <translation>ليس في الملف كائن لمعلومات الملخص يمكن أن يحملها.</translation>
    </message>
    <message>
        <source>it is a system table.</source>
        <translation>إنه جدول نظام.</translation>
    </message>
    <message>
        <source>there is no query named &apos;%1&apos;.</source>
        <translation>لا يوجد استعلام باسم «⁨%1⁩».</translation>
    </message>
    <message>
        <source>MSysComplexColumns cannot be read.</source>
        <translation>تتعذّر قراءة MSysComplexColumns.</translation>
    </message>
    <message>
        <source>it is part of the relationship %1; delete the relationship first.</source>
        <translation>إنه جزء من العلاقة ⁨%1⁩؛ احذف العلاقة أولًا.</translation>
    </message>
    <message>
        <source>the table&apos;s validation rule</source>
        <translation>قاعدة التحقق الخاصة بالجدول</translation>
    </message>
    <message>
        <source>the calculated field &apos;%1&apos;</source>
        <translation>الحقل المحسوب «⁨%1⁩»</translation>
    </message>
    <message>
        <source>it is the table&apos;s only field.</source>
        <translation>إنه الحقل الوحيد في الجدول.</translation>
    </message>
    <message>
        <source>it is part of the index %1; delete the index first.</source>
        <translation>إنه جزء من الفهرس ⁨%1⁩؛ احذف الفهرس أولًا.</translation>
    </message>
    <message>
        <source>%1 uses it.</source>
        <translation>يستخدمه: ⁨%1⁩.</translation>
    </message>
    <message>
        <source> and </source>
        <translation> و</translation>
    </message>
    <message>
        <source>it is an append-only memo field, whose history lives in a field of its own; turn AppendOnly off in Access first.</source>
        <translation>إنه حقل مذكرة للإلحاق فقط، ويوجد سجله في حقل خاص به؛ أوقف AppendOnly في Access أولًا.</translation>
    </message>
    <message>
        <source>there is no index named &apos;%1&apos;.</source>
        <translation>لا يوجد فهرس باسم «⁨%1⁩».</translation>
    </message>
    <message>
        <source>it is the index of the relationship &apos;%1&apos;; delete the relationship first.</source>
        <translation>إنه فهرس العلاقة «⁨%1⁩»؛ احذف العلاقة أولًا.</translation>
    </message>
    <message>
        <source>the relationship %1 needs it; delete the relationship first.</source>
        <translation>تحتاج إليه العلاقة ⁨%1⁩؛ احذف العلاقة أولًا.</translation>
    </message>
    <message>
        <source>of another table</source>
        <translation>الخاصة بجدول آخر</translation>
    </message>
    <message>
        <source>the definition of &apos;%1&apos; is inconsistent.</source>
        <translation>تعريف «⁨%1⁩» غير متسق.</translation>
    </message>
    <message>
        <source>the page map of index &apos;%1&apos;</source>
        <translation>خريطة صفحات الفهرس «⁨%1⁩»</translation>
    </message>
    <message>
        <source>the database cannot be deleted.</source>
        <translation>لا يمكن حذف قاعدة البيانات.</translation>
    </message>
    <message>
        <source>a query</source>
        <translation>استعلام</translation>
    </message>
    <message>
        <source>a table</source>
        <translation>جدول</translation>
    </message>
    <message>
        <source>there is already %1 named &apos;%2&apos; (Access does not tell names apart by case, and tables and queries share their names).</source>
        <translation>يوجد بالفعل ⁨%1⁩ باسم «⁨%2⁩» (لا يميّز Access بين الأسماء بحالة الأحرف، والجداول والاستعلامات تتقاسم أسماءها).</translation>
    </message>
    <message>
        <source>the table already has a field named &apos;%1&apos; (Access does not tell names apart by case).</source>
        <translation>في الجدول بالفعل حقل باسم «⁨%1⁩» (لا يميّز Access بين الأسماء بحالة الأحرف).</translation>
    </message>
    <message>
        <source>it is a multi-valued, attachment or version history field, whose values live in a hidden table named after it.</source>
        <translation>إنه حقل متعدد القيم أو حقل مرفقات أو حقل سجل إصدارات، وتوجد قيمه في جدول مخفي مسمّى باسمه.</translation>
    </message>
    <message>
        <source>it is an append-only memo field, whose history lives in a hidden table named after it.</source>
        <translation>إنه حقل مذكرة للإلحاق فقط، ويوجد سجله في جدول مخفي مسمّى باسمه.</translation>
    </message>
    <message>
        <source>%1 cannot be rewritten safely (%2).</source>
        <translation>تتعذّر إعادة كتابة ⁨%1⁩ بأمان (⁨%2⁩).</translation>
    </message>
    <message>
        <source>the expression of the calculated field &apos;%1&apos;</source>
        <translation>تعبير الحقل المحسوب «⁨%1⁩»</translation>
    </message>
    <message>
        <source>it is the index of the relationship &apos;%1&apos;, which bears the relationship&apos;s name.</source>
        <translation>إنه فهرس العلاقة «⁨%1⁩»، الذي يحمل اسم العلاقة.</translation>
    </message>
    <message>
        <source>the table already has an index named &apos;%1&apos; (Access does not tell names apart by case).</source>
        <translation>في الجدول بالفعل فهرس باسم «⁨%1⁩» (لا يميّز Access بين الأسماء بحالة الأحرف).</translation>
    </message>
    <message>
        <source>the database cannot be renamed.</source>
        <translation>لا يمكن إعادة تسمية قاعدة البيانات.</translation>
    </message>
    <message>
        <source>%1 finds that the file %2.</source>
        <translation>يجد ⁨%1⁩ أن الملف ⁨%2⁩.</translation>
    </message>
    <message>
        <source>this program&apos;s reader</source>
        <translation>قارئ هذا البرنامج</translation>
    </message>
    <message>
        <source>does not open: %1</source>
        <translation>لا يُفتح: ⁨%1⁩</translation>
    </message>
    <message>
        <source>has a catalog that cannot be read: %1</source>
        <translation>فيه فهرس كائنات تتعذّر قراءته: ⁨%1⁩</translation>
    </message>
    <message>
        <source>lists %1 objects where %2 were meant</source>
        <translation>يسرد ⁨%1⁩ من الكائنات بدلًا من ⁨%2⁩ كانت مقصودة</translation>
    </message>
    <message>
        <source>has no object number %1 (&apos;%2&apos;)</source>
        <translation>ليس فيه الكائن رقم ⁨%1⁩ («⁨%2⁩»)</translation>
    </message>
    <message>
        <source>names object number %1 &apos;%2&apos; where &apos;%3&apos; was meant</source>
        <translation>يسمّي الكائن رقم ⁨%1⁩ «⁨%2⁩» بدلًا من «⁨%3⁩» الذي كان مقصودًا</translation>
    </message>
    <message>
        <source>holds other stored properties of &apos;%1&apos; than were written</source>
        <translation>يحتوي على خصائص مخزّنة لـ«⁨%1⁩» غير التي كُتبت</translation>
    </message>
    <message>
        <source>has a definition of &apos;%1&apos; that cannot be read: %2</source>
        <translation>فيه تعريف لـ«⁨%1⁩» تتعذّر قراءته: ⁨%2⁩</translation>
    </message>
    <message>
        <source>gives &apos;%1&apos; the fields %2 where %3 were meant</source>
        <translation>يعطي «⁨%1⁩» الحقول ⁨%2⁩ بدلًا من ⁨%3⁩ التي كانت مقصودة</translation>
    </message>
    <message>
        <source>gives &apos;%1&apos; the indexes %2 where %3 were meant</source>
        <translation>يعطي «⁨%1⁩» الفهارس ⁨%2⁩ بدلًا من ⁨%3⁩ التي كانت مقصودة</translation>
    </message>
    <message>
        <source>has query rows that cannot be read: %1</source>
        <translation>فيه صفوف استعلامات تتعذّر قراءتها: ⁨%1⁩</translation>
    </message>
    <message>
        <source>holds other rows of the query &apos;%1&apos; than were written</source>
        <translation>يحتوي على صفوف للاستعلام «⁨%1⁩» غير التي كُتبت</translation>
    </message>
    <message>
        <source>gives the query &apos;%1&apos; the SQL &quot;%2&quot; where &quot;%3&quot; was meant</source>
        <translation>يعطي الاستعلام «⁨%1⁩» عبارة SQL ‏«⁨%2⁩» بدلًا من «⁨%3⁩» التي كانت مقصودة</translation>
    </message>
    <message>
        <source>has relationships that cannot be read: %1</source>
        <translation>فيه علاقات تتعذّر قراءتها: ⁨%1⁩</translation>
    </message>
    <message>
        <source>holds other relationships than were written</source>
        <translation>يحتوي على علاقات غير التي كُتبت</translation>
    </message>
    <message>
        <source>does not open</source>
        <translation>لا يُفتح</translation>
    </message>
    <message>
        <source>has a table of objects that cannot be read</source>
        <translation>فيه جدول كائنات تتعذّر قراءته</translation>
    </message>
    <message>
        <source>lists other objects than were meant</source>
        <translation>يسرد كائنات غير التي كانت مقصودة</translation>
    </message>
    <message>
        <source>cannot read the definition of &apos;%1&apos;</source>
        <translation>لا يُقرأ منه تعريف «⁨%1⁩»</translation>
    </message>
    <message>
        <source>cannot read the query rows</source>
        <translation>لا تُقرأ منه صفوف الاستعلامات</translation>
    </message>
    <message>
        <source>cannot read the relationships</source>
        <translation>لا تُقرأ منه العلاقات</translation>
    </message>
    <message>
        <source>Type mismatch in +</source>
        <translation>عدم تطابق النوع في +</translation>
    </message>
    <message>
        <source>Type mismatch in Mod</source>
        <translation>عدم تطابق النوع في Mod</translation>
    </message>
    <message>
        <source>Type mismatch in \</source>
        <translation>عدم تطابق النوع في \</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>تجاوز السعة</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>قسمة على صفر</translation>
    </message>
    <message>
        <source>Type mismatch in ^</source>
        <translation>عدم تطابق النوع في ^</translation>
    </message>
    <message>
        <source>Invalid procedure call: Left with a negative length</source>
        <translation>استدعاء إجراء غير صالح: Left بطول سالب</translation>
    </message>
    <message>
        <source>Invalid procedure call: Right with a negative length</source>
        <translation>استدعاء إجراء غير صالح: Right بطول سالب</translation>
    </message>
    <message>
        <source>Invalid procedure call: Mid starts at 1</source>
        <translation>استدعاء إجراء غير صالح: يبدأ Mid من 1</translation>
    </message>
    <message>
        <source>Invalid procedure call: Mid with a negative length</source>
        <translation>استدعاء إجراء غير صالح: Mid بطول سالب</translation>
    </message>
    <message>
        <source>Invalid procedure call: InStr starts at 1</source>
        <translation>استدعاء إجراء غير صالح: يبدأ InStr من 1</translation>
    </message>
    <message>
        <source>Type mismatch: not a date</source>
        <translation>عدم تطابق النوع: ليس تاريخًا</translation>
    </message>
    <message>
        <source>Invalid procedure call: DateSerial</source>
        <translation>استدعاء إجراء غير صالح: DateSerial</translation>
    </message>
    <message>
        <source>Type mismatch: not a number</source>
        <translation>عدم تطابق النوع: ليس عددًا</translation>
    </message>
    <message>
        <source>Invalid procedure call: Sqr of a negative number</source>
        <translation>استدعاء إجراء غير صالح: Sqr لعدد سالب</translation>
    </message>
    <message>
        <source>Invalid procedure call: Asc of empty text</source>
        <translation>استدعاء إجراء غير صالح: Asc لنص فارغ</translation>
    </message>
    <message>
        <source>Invalid procedure call: Chr</source>
        <translation>استدعاء إجراء غير صالح: Chr</translation>
    </message>
    <message>
        <source>The Access library (%1) cannot be loaded: %2</source>
        <translation>يتعذّر تحميل مكتبة Access (⁨%1⁩): ⁨%2⁩</translation>
    </message>
    <message>
        <source>cannot be loaded</source>
        <comment>a library&apos;s version</comment>
        <translation>يتعذّر تحميلها</translation>
    </message>
</context>
<context>
    <name>orv::AccessStore</name>
    <message>
        <source>The database &apos;%1&apos; is open in %2; it cannot be changed until it is closed there.</source>
        <translation>قاعدة البيانات «⁨%1⁩» مفتوحة لدى ⁨%2⁩؛ ولا يمكن تغييرها حتى تُغلق هناك.</translation>
    </message>
    <message>
        <source>a user</source>
        <translation>مستخدم</translation>
    </message>
    <message>
        <source> on computer %1</source>
        <translation> على الحاسوب ⁨%1⁩</translation>
    </message>
    <message>
        <source>another program</source>
        <translation>برنامج آخر</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; cannot be changed: its folder does not let Access&apos;s lock file &apos;%2&apos; be made (%3)</source>
        <translation>لا يمكن تغيير قاعدة البيانات «⁨%1⁩»: مجلدها لا يسمح بإنشاء ملف القفل «⁨%2⁩» الخاص بـAccess ‏(⁨%3⁩)</translation>
    </message>
    <message>
        <source>The index key of column &apos;%1&apos; cannot be made: %2.</source>
        <translation>يتعذّر تكوين مفتاح الفهرس للعمود «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>The text &apos;%1&apos; holds the character &apos;%2&apos; (U+%3), whose place in Access&apos;s sort order this program does not know; it is not written.</source>
        <translation>يحتوي النص «⁨%1⁩» على الحرف «⁨%2⁩» (U+⁨%3⁩)، الذي لا يعرف هذا البرنامج موضعه في ترتيب الفرز في Access؛ لذا لا يُكتب.</translation>
    </message>
    <message>
        <source>The text &apos;%1&apos; mixes accented letters with apostrophes or hyphens, whose combined index key this program does not make; it is not written.</source>
        <translation>يمزج النص «⁨%1⁩» بين أحرف ذات علامات تشكيل وفواصل علوية أو شرطات، ولا يكوّن هذا البرنامج مفتاح الفهرس المركّب منها؛ لذا لا يُكتب.</translation>
    </message>
    <message>
        <source>A value of column &apos;%1&apos; is %2 bytes long, where its type takes %3.</source>
        <translation>طول إحدى قيم العمود «⁨%1⁩» ⁨%2⁩ بايت، بينما يشغل نوعه ⁨%3⁩.</translation>
    </message>
    <message>
        <source>its value is not 16 bytes</source>
        <translation>قيمته ليست بطول 16 بايت</translation>
    </message>
    <message>
        <source>keys of a descending text index are not made by this program</source>
        <translation>لا يكوّن هذا البرنامج مفاتيح فهرس نصي تنازلي</translation>
    </message>
    <message>
        <source>its sort order %1 (version %2) is not known to this program</source>
        <translation>ترتيب فرزه ⁨%1⁩ (الإصدار ⁨%2⁩) غير معروف لهذا البرنامج</translation>
    </message>
    <message>
        <source>keys of its type (%1) are not made by this program</source>
        <translation>لا يكوّن هذا البرنامج مفاتيح من نوعه (⁨%1⁩)</translation>
    </message>
    <message>
        <source>An index refers to column number %1, which the table does not have.</source>
        <translation>يشير فهرس إلى العمود رقم ⁨%1⁩، وهو غير موجود في الجدول.</translation>
    </message>
    <message>
        <source>%1 is damaged: %2.</source>
        <translation>في ⁨%1⁩ تلف: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>it refers to page %1, which the file does not have</source>
        <translation>يشير إلى الصفحة ⁨%1⁩، وهي غير موجودة في الملف</translation>
    </message>
    <message>
        <source>page %1 is not an index page</source>
        <translation>الصفحة ⁨%1⁩ ليست صفحة فهرس</translation>
    </message>
    <message>
        <source>the entry map of page %1 is inconsistent</source>
        <translation>خريطة مُدخلات الصفحة ⁨%1⁩ غير متسقة</translation>
    </message>
    <message>
        <source>page %1 claims a prefix longer than its first entry</source>
        <translation>تدّعي الصفحة ⁨%1⁩ بادئة أطول من أول مُدخل فيها</translation>
    </message>
    <message>
        <source>an entry of page %1 is too short</source>
        <translation>أحد مُدخلات الصفحة ⁨%1⁩ قصير جدًا</translation>
    </message>
    <message>
        <source>the entries of page %1 are out of order</source>
        <translation>مُدخلات الصفحة ⁨%1⁩ ليست مرتبة</translation>
    </message>
    <message>
        <source>the free space of page %1 is wrong</source>
        <translation>المساحة الحرة في الصفحة ⁨%1⁩ خاطئة</translation>
    </message>
    <message>
        <source>Index &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>الفهرس «⁨%1⁩» من الجدول «⁨%2⁩»</translation>
    </message>
    <message>
        <source>%1 is damaged: its tree is too deep.</source>
        <translation>⁨%1⁩ تالف: شجرته عميقة جدًا.</translation>
    </message>
    <message>
        <source>%1 is damaged: page %2 is reached twice.</source>
        <translation>⁨%1⁩ تالف: يُوصل إلى الصفحة ⁨%2⁩ مرتين.</translation>
    </message>
    <message>
        <source>%1 is damaged: page %2 belongs to another table.</source>
        <translation>⁨%1⁩ تالف: الصفحة ⁨%2⁩ تنتمي إلى جدول آخر.</translation>
    </message>
    <message>
        <source>%1 is damaged: leaf page %2 is empty.</source>
        <translation>⁨%1⁩ تالف: الصفحة الورقية ⁨%2⁩ فارغة.</translation>
    </message>
    <message>
        <source>%1 is damaged: page %2 is out of order.</source>
        <translation>⁨%1⁩ تالف: الصفحة ⁨%2⁩ ليست في ترتيبها الصحيح.</translation>
    </message>
    <message>
        <source>%1 is damaged: node page %2 is empty.</source>
        <translation>⁨%1⁩ تالف: صفحة العقدة ⁨%2⁩ فارغة.</translation>
    </message>
    <message>
        <source>%1 is damaged: an entry of page %2 does not match the page below it.</source>
        <translation>⁨%1⁩ تالف: أحد مُدخلات الصفحة ⁨%2⁩ لا يطابق الصفحة التي تحتها.</translation>
    </message>
    <message>
        <source>%1 is damaged: leaf page %2 is not linked to its neighbours.</source>
        <translation>⁨%1⁩ تالف: الصفحة الورقية ⁨%2⁩ غير مرتبطة بجاراتها.</translation>
    </message>
    <message>
        <source>The page map of %1</source>
        <translation>خريطة صفحات ⁨%1⁩</translation>
    </message>
    <message>
        <source>%1 would need an inner page split, which this program does not do; compact the database in Access first.</source>
        <translation>يستلزم ⁨%1⁩ تقسيم صفحة داخلية، وهذا ما لا يفعله هذا البرنامج؛ اضغط قاعدة البيانات في Access أولًا.</translation>
    </message>
    <message>
        <source>%1 already holds the entry being added.</source>
        <translation>يحتوي ⁨%1⁩ بالفعل على المُدخل الجاري إضافته.</translation>
    </message>
    <message>
        <source>%1 is unique and already holds this value.</source>
        <translation>⁨%1⁩ فريد ويحتوي بالفعل على هذه القيمة.</translation>
    </message>
    <message>
        <source>%1 would lose an inner page, which this program does not do; compact the database in Access first.</source>
        <translation>سيفقد ⁨%1⁩ صفحة داخلية، وهذا ما لا يفعله هذا البرنامج؛ اضغط قاعدة البيانات في Access أولًا.</translation>
    </message>
    <message>
        <source>%1 is damaged: it lacks the entry of a row (page %2, row %3).</source>
        <translation>⁨%1⁩ تالف: ينقصه مُدخل أحد الصفوف (الصفحة ⁨%2⁩، الصف ⁨%3⁩).</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; was left half-changed by an interrupted change, and its journal &apos;%2&apos;, which would undo it, is damaged (%3); the database is not opened. Keep both files for recovery.</source>
        <translation>تُركت قاعدة البيانات «⁨%1⁩» نصف متغيّرة بسبب تغيير انقطع، وملف يومياتها «⁨%2⁩» الذي كان سيتراجع عنه تالف (⁨%3⁩)؛ لذا لا تُفتح قاعدة البيانات. احتفظ بالملفين كليهما من أجل الاستعادة.</translation>
    </message>
    <message>
        <source>it is of format %1</source>
        <translation>تنسيقه ⁨%1⁩</translation>
    </message>
    <message>
        <source>its pages are of %1 bytes, the database&apos;s of %2</source>
        <translation>حجم صفحاته ⁨%1⁩ بايت، وحجم صفحات قاعدة البيانات ⁨%2⁩</translation>
    </message>
    <message>
        <source>it is cut off</source>
        <translation>المحتوى مبتور</translation>
    </message>
    <message>
        <source>record %1 fails its checksum</source>
        <translation>السجل ⁨%1⁩ لا يطابق مجموعه الاختباري</translation>
    </message>
    <message>
        <source>it names page %1, beyond the file</source>
        <translation>يسمّي الصفحة ⁨%1⁩، التي تقع بعد نهاية الملف</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; is being changed by %2 at this moment; it can be opened once that change is done.</source>
        <translation>يجري الآن تغيير قاعدة البيانات «⁨%1⁩» من قِبل ⁨%2⁩؛ ويمكن فتحها بعد انتهاء هذا التغيير.</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; was left half-changed by an interrupted change; its journal &apos;%2&apos; would undo that, but the file cannot be written (%3). It is not opened: make the file and its folder writable and open it again.</source>
        <translation>تُركت قاعدة البيانات «⁨%1⁩» نصف متغيّرة بسبب تغيير انقطع؛ وملف يومياتها «⁨%2⁩» كان سيتراجع عن ذلك، لكن تتعذّر الكتابة في الملف (⁨%3⁩). لذا لا تُفتح: اجعل الملف ومجلده قابلين للكتابة ثم افتحها مرة أخرى.</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; was left half-changed by an interrupted change, and undoing it from its journal failed: %2 It is not opened.</source>
        <translation>تُركت قاعدة البيانات «⁨%1⁩» نصف متغيّرة بسبب تغيير انقطع، وفشل التراجع عنه من ملف يومياتها: ⁨%2⁩ لذا لا تُفتح.</translation>
    </message>
    <message>
        <source>The database file &apos;%1&apos; is damaged: it refers to page %2, which the file does not have (it has %3 pages).</source>
        <translation>ملف قاعدة البيانات «⁨%1⁩» تالف: يشير إلى الصفحة ⁨%2⁩، وهي غير موجودة في الملف (عدد صفحاته ⁨%3⁩).</translation>
    </message>
    <message>
        <source>The value &apos;%1&apos; does not suit column &apos;%2&apos;.</source>
        <translation>القيمة «⁨%1⁩» لا تناسب العمود «⁨%2⁩».</translation>
    </message>
    <message>
        <source>The value for column &apos;%1&apos; %2.</source>
        <translation>القيمة المخصصة للعمود «⁨%1⁩» ⁨%2⁩.</translation>
    </message>
    <message>
        <source>A row of table &apos;%1&apos; is damaged: %2.</source>
        <translation>أحد صفوف الجدول «⁨%1⁩» تالف: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>it is %1 bytes long</source>
        <translation>طوله ⁨%1⁩ بايت</translation>
    </message>
    <message>
        <source>its null mask does not fit it</source>
        <translation>قناع القيم الفارغة فيه لا يتسع له</translation>
    </message>
    <message>
        <source>its table of variable columns does not fit it</source>
        <translation>جدول الأعمدة المتغيرة فيه لا يتسع له</translation>
    </message>
    <message>
        <source>its variable data ends outside it</source>
        <translation>بياناته المتغيرة تنتهي خارجه</translation>
    </message>
    <message>
        <source>its variable columns overlap</source>
        <translation>أعمدته المتغيرة متداخلة</translation>
    </message>
    <message>
        <source>column &apos;%1&apos; lies outside it</source>
        <translation>العمود «⁨%1⁩» يقع خارجه</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>تتعذّر قراءة ⁨%1⁩: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>it is said to be on page %1, which the file does not have</source>
        <translation>يشير المرجع إلى الصفحة ⁨%1⁩، وهي غير موجودة في الملف</translation>
    </message>
    <message>
        <source>page %1 is not a long-value page</source>
        <translation>الصفحة ⁨%1⁩ ليست صفحة قيم طويلة</translation>
    </message>
    <message>
        <source>page %1 has no row %2</source>
        <translation>ليس في الصفحة ⁨%1⁩ الصف ⁨%2⁩</translation>
    </message>
    <message>
        <source>its field is %1 bytes long</source>
        <translation>طول حقل القيمة ⁨%1⁩ بايت</translation>
    </message>
    <message>
        <source>its kind is unknown</source>
        <translation>نوع القيمة غير معروف</translation>
    </message>
    <message>
        <source>its pages form a loop</source>
        <translation>صفحات القيمة تشكّل حلقة</translation>
    </message>
    <message>
        <source>a part of it is cut off</source>
        <translation>جزء من القيمة مبتور</translation>
    </message>
    <message>
        <source>it ends before its length</source>
        <translation>تنتهي القيمة قبل أن يكتمل طولها</translation>
    </message>
    <message>
        <source>%1 is damaged: its value of column &apos;%2&apos; is too short.</source>
        <translation>⁨%1⁩ تالف: قيمته في العمود «⁨%2⁩» قصيرة جدًا.</translation>
    </message>
    <message>
        <source>%1 (column &apos;%2&apos;)</source>
        <translation>⁨%1⁩ (العمود «⁨%2⁩»)</translation>
    </message>
    <message>
        <source>must lie between %1 and %2</source>
        <translation>يجب أن تقع بين ⁨%1⁩ و⁨%2⁩</translation>
    </message>
    <message>
        <source>does not fit a Currency</source>
        <translation>لا تناسب النوع Currency</translation>
    </message>
    <message>
        <source>is longer than its %1 characters</source>
        <translation>أطول من أحرف العمود البالغ عددها ⁨%1⁩</translation>
    </message>
    <message>
        <source>is longer than its %1 bytes</source>
        <translation>أطول من بايتات العمود البالغ عددها ⁨%1⁩</translation>
    </message>
    <message>
        <source>Values of column &apos;%1&apos; (type %2) cannot be written.</source>
        <translation>تتعذّر كتابة قيم العمود «⁨%1⁩» (النوع ⁨%2⁩).</translation>
    </message>
    <message>
        <source>Table &apos;%1&apos; is damaged: %2.</source>
        <translation>الجدول «⁨%1⁩» تالف: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>a row points to page %1, which the file does not have</source>
        <translation>يشير صف إلى الصفحة ⁨%1⁩، وهي غير موجودة في الملف</translation>
    </message>
    <message>
        <source>page %1 is not one of its data pages</source>
        <translation>الصفحة ⁨%1⁩ ليست من صفحات بياناته</translation>
    </message>
    <message>
        <source>a moved row on page %1 lost its pointer</source>
        <translation>صف منقول في الصفحة ⁨%1⁩ فقد مؤشره</translation>
    </message>
    <message>
        <source>a row on page %1 moved too many times</source>
        <translation>صف في الصفحة ⁨%1⁩ نُقل مرات كثيرة جدًا</translation>
    </message>
    <message>
        <source>The page map of table &apos;%1&apos;</source>
        <translation>خريطة صفحات الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Table &apos;%1&apos; is damaged: the row table of page %2 is inconsistent.</source>
        <translation>الجدول «⁨%1⁩» تالف: جدول صفوف الصفحة ⁨%2⁩ غير متسق.</translation>
    </message>
    <message>
        <source>Table &apos;%1&apos; is damaged: a moved row cannot be found.</source>
        <translation>الجدول «⁨%1⁩» تالف: يتعذّر العثور على صف منقول.</translation>
    </message>
    <message>
        <source>The definition of table &apos;%1&apos; is damaged: it refers to page %2, which the file does not have.</source>
        <translation>تعريف الجدول «⁨%1⁩» تالف: يشير إلى الصفحة ⁨%2⁩، وهي غير موجودة في الملف.</translation>
    </message>
    <message>
        <source>The definition of table &apos;%1&apos; is damaged: page %2 is not part of a table definition.</source>
        <translation>تعريف الجدول «⁨%1⁩» تالف: الصفحة ⁨%2⁩ ليست جزءًا من تعريف جدول.</translation>
    </message>
    <message>
        <source>The definition of table &apos;%1&apos; is damaged: %2.</source>
        <translation>تعريف الجدول «⁨%1⁩» تالف: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>it claims %1 columns and %2 indexes</source>
        <translation>يدّعي أن فيه ⁨%1⁩ من الأعمدة و⁨%2⁩ من الفهارس</translation>
    </message>
    <message>
        <source>its column list is cut off</source>
        <translation>قائمة أعمدته مبتورة</translation>
    </message>
    <message>
        <source>its column names are cut off</source>
        <translation>أسماء أعمدته مبتورة</translation>
    </message>
    <message>
        <source>its index list is cut off</source>
        <translation>قائمة فهارسه مبتورة</translation>
    </message>
    <message>
        <source>an index refers to column number %1, which the table does not have</source>
        <translation>يشير فهرس إلى العمود رقم ⁨%1⁩، وهو غير موجود في الجدول</translation>
    </message>
    <message>
        <source>its index names are cut off</source>
        <translation>أسماء فهارسه مبتورة</translation>
    </message>
    <message>
        <source>its list of long-value pages is cut off</source>
        <translation>قائمة صفحات القيم الطويلة فيه مبتورة</translation>
    </message>
    <message>
        <source>the row table of page %1 is inconsistent</source>
        <translation>جدول صفوف الصفحة ⁨%1⁩ غير متسق</translation>
    </message>
    <message>
        <source>Row %1 of page %2 of table &apos;%3&apos; is deleted.</source>
        <translation>الصف ⁨%1⁩ من الصفحة ⁨%2⁩ من الجدول «⁨%3⁩» محذوف.</translation>
    </message>
    <message>
        <source>The free-space map of %1</source>
        <translation>خريطة المساحة الحرة لـ⁨%1⁩</translation>
    </message>
    <message>
        <source>column &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>العمود «⁨%1⁩» من الجدول «⁨%2⁩»</translation>
    </message>
    <message>
        <source>The long values of %1 have no page map of their own; this program does not write them.</source>
        <translation>ليس للقيم الطويلة في ⁨%1⁩ خريطة صفحات خاصة بها؛ ولا يكتبها هذا البرنامج.</translation>
    </message>
    <message>
        <source>the long values of %1</source>
        <translation>القيم الطويلة في ⁨%1⁩</translation>
    </message>
    <message>
        <source>its definition is shorter than it claims</source>
        <translation>تعريفه أقصر مما يدّعي</translation>
    </message>
    <message>
        <source>its definition is cut off</source>
        <translation>تعريفه مبتور</translation>
    </message>
    <message>
        <source>table &apos;%1&apos;</source>
        <translation>الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>The free-space map of table &apos;%1&apos;</source>
        <translation>خريطة المساحة الحرة للجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>its page map names page %1, beyond the end of the file (%2 pages)</source>
        <translation>تسمّي خريطة صفحاته الصفحة ⁨%1⁩، التي تقع بعد نهاية الملف (عدد الصفحات ⁨%2⁩)</translation>
    </message>
    <message>
        <source>an index starts at page %1, which the file does not have</source>
        <translation>يبدأ فهرس في الصفحة ⁨%1⁩، وهي غير موجودة في الملف</translation>
    </message>
    <message>
        <source>page %1, where an index starts, is not one of its index pages</source>
        <translation>الصفحة ⁨%1⁩، التي يبدأ فيها فهرس، ليست من صفحات فهارسه</translation>
    </message>
    <message>
        <source>an index of table &apos;%1&apos;</source>
        <translation>أحد فهارس الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Table &apos;%1&apos; has no column %2.</source>
        <translation>ليس في الجدول «⁨%1⁩» العمود ⁨%2⁩.</translation>
    </message>
    <message>
        <source>A row of table &apos;%1&apos;</source>
        <translation>أحد صفوف الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>The value for column &apos;%1&apos; must be binary.</source>
        <translation>يجب أن تكون القيمة المخصصة للعمود «⁨%1⁩» ثنائية.</translation>
    </message>
    <message>
        <source>The row does not match the columns of table &apos;%1&apos;.</source>
        <translation>الصف لا يطابق أعمدة الجدول «⁨%1⁩».</translation>
    </message>
    <message>
        <source>The row of table &apos;%1&apos; would be %2 bytes long; a row holds at most %3.</source>
        <translation>سيكون طول صف الجدول «⁨%1⁩» ⁨%2⁩ بايت؛ ولا يتسع الصف لأكثر من ⁨%3⁩.</translation>
    </message>
    <message>
        <source>A row of table &apos;%1&apos; is too short to point to where it would move.</source>
        <translation>أحد صفوف الجدول «⁨%1⁩» أقصر من أن يشير إلى الموضع الذي سينتقل إليه.</translation>
    </message>
    <message>
        <source>An index of table &apos;%1&apos; lacks the entry of the row on page %2, row %3.</source>
        <translation>ينقص أحدَ فهارس الجدول «⁨%1⁩» مُدخلُ الصف في الصفحة ⁨%2⁩، الصف ⁨%3⁩.</translation>
    </message>
    <message>
        <source>An index of table &apos;%1&apos; holds %2 entries for %3 rows.</source>
        <translation>يحتوي أحد فهارس الجدول «⁨%1⁩» على ⁨%2⁩ من المُدخلات لعدد ⁨%3⁩ من الصفوف.</translation>
    </message>
    <message>
        <source>A table definition needs a page.</source>
        <translation>يحتاج تعريف الجدول إلى صفحة.</translation>
    </message>
    <message>
        <source>The new definition of table &apos;%1&apos; is not made of definition pages.</source>
        <translation>التعريف الجديد للجدول «⁨%1⁩» لا يتكون من صفحات تعريف.</translation>
    </message>
    <message>
        <source>This change of the Access file is finished; begin another one.</source>
        <translation>اكتمل هذا التغيير في ملف Access؛ ابدأ تغييرًا آخر.</translation>
    </message>
    <message>
        <source>Could not find file &apos;%1&apos;.</source>
        <translation>تعذّر العثور على الملف «⁨%1⁩».</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; cannot be changed: the file is read-only.</source>
        <translation>لا يمكن تغيير قاعدة البيانات «⁨%1⁩»: الملف للقراءة فقط.</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; cannot be changed: its folder &apos;%2&apos; is read-only.</source>
        <translation>لا يمكن تغيير قاعدة البيانات «⁨%1⁩»: مجلدها «⁨%2⁩» للقراءة فقط.</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; cannot be changed: the file is read-only (%2)</source>
        <translation>لا يمكن تغيير قاعدة البيانات «⁨%1⁩»: الملف للقراءة فقط (⁨%2⁩)</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; is an Access 97 (Jet 3) file, which this program only reads.</source>
        <translation>قاعدة البيانات «⁨%1⁩» ملف Access 97 ‏(Jet 3)، وهذا البرنامج يقرؤه فقط.</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; is encrypted, which this program only reads.</source>
        <translation>قاعدة البيانات «⁨%1⁩» مشفّرة، وهذا البرنامج يقرؤها فقط.</translation>
    </message>
    <message>
        <source>The database header page is never written.</source>
        <translation>لا تُكتب صفحة ترويسة قاعدة البيانات أبدًا.</translation>
    </message>
    <message>
        <source>A page of %1 bytes cannot be written to a file of %2-byte pages.</source>
        <translation>لا يمكن كتابة صفحة حجمها ⁨%1⁩ بايت في ملف حجم صفحاته ⁨%2⁩ بايت.</translation>
    </message>
    <message>
        <source>Page %1 is beyond the end of the file.</source>
        <translation>الصفحة ⁨%1⁩ تقع بعد نهاية الملف.</translation>
    </message>
    <message>
        <source>Page %1 cannot be freed.</source>
        <translation>لا يمكن تحرير الصفحة ⁨%1⁩.</translation>
    </message>
    <message>
        <source>Nothing was changed: %1</source>
        <translation>لم يُغيَّر شيء: ⁨%1⁩</translation>
    </message>
    <message>
        <source>%1 The file could not be restored at once (%2); it will be restored from its journal when it is next opened.</source>
        <translation>⁨%1⁩ تعذّرت استعادة الملف على الفور (⁨%2⁩)؛ وستُستعاد من ملف يومياته عند فتحه في المرة القادمة.</translation>
    </message>
    <message>
        <source>%1 Nothing was changed.</source>
        <translation>⁨%1⁩ لم يُغيَّر شيء.</translation>
    </message>
    <message>
        <source>The changed file did not read back as it should: %1</source>
        <translation>لم يُقرأ الملف المعدَّل كما ينبغي: ⁨%1⁩</translation>
    </message>
    <message>
        <source>page %1, which should hold it, is not a data page</source>
        <translation>الصفحة ⁨%1⁩، التي يُفترض أن تحتويها، ليست صفحة بيانات</translation>
    </message>
    <message>
        <source>row %1 of page %2 does not hold it</source>
        <translation>الصف ⁨%1⁩ من الصفحة ⁨%2⁩ لا يحتويها</translation>
    </message>
    <message>
        <source>it is only %1 bytes long</source>
        <translation>طولها ⁨%1⁩ بايت فقط</translation>
    </message>
    <message>
        <source>it names map page %1, which the file does not have</source>
        <translation>تسمّي صفحة الخريطة ⁨%1⁩، وهي غير موجودة في الملف</translation>
    </message>
    <message>
        <source>page %1 is not a page of it</source>
        <translation>الصفحة ⁨%1⁩ ليست من صفحاتها</translation>
    </message>
    <message>
        <source>its type %1 is unknown</source>
        <translation>نوعها ⁨%1⁩ غير معروف</translation>
    </message>
    <message>
        <source>%1 cannot record page %2: the file is too large for it.</source>
        <translation>لا تستطيع ⁨%1⁩ تسجيل الصفحة ⁨%2⁩: الملف أكبر مما تتسع له.</translation>
    </message>
    <message>
        <source>The free page map of &apos;%1&apos;</source>
        <translation>خريطة الصفحات الحرة في «⁨%1⁩»</translation>
    </message>
    <message>
        <source>The free page map of &apos;%1&apos; has no page for page %2 yet; this program does not add one.</source>
        <translation>ليس في خريطة الصفحات الحرة في «⁨%1⁩» بعدُ صفحة للصفحة ⁨%2⁩؛ ولا يضيف هذا البرنامج صفحة كهذه.</translation>
    </message>
    <message>
        <source>Cannot read &apos;%1&apos;: %2.</source>
        <translation>تتعذّر قراءة «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>Cannot read the size of &apos;%1&apos;: %2.</source>
        <translation>تتعذّر قراءة حجم «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: %2.</source>
        <translation>تتعذّر الكتابة في «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>Cannot cut &apos;%1&apos;: %2.</source>
        <translation>يتعذّر اقتطاع «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>Cannot sync &apos;%1&apos;: %2.</source>
        <translation>تتعذّر مزامنة «⁨%1⁩» مع القرص: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>Cannot lock &apos;%1&apos;: %2.</source>
        <translation>يتعذّر قفل «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>Cannot unlock &apos;%1&apos;: %2.</source>
        <translation>يتعذّر فك قفل «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>Cannot test the locks of &apos;%1&apos;: %2.</source>
        <translation>يتعذّر فحص أقفال «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>Cannot open &apos;%1&apos;: %2.</source>
        <translation>يتعذّر فتح «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>Cannot remove &apos;%1&apos;: %2.</source>
        <translation>تتعذّر إزالة «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>Cannot open the folder &apos;%1&apos;: %2.</source>
        <translation>يتعذّر فتح المجلد «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>Cannot sync the folder &apos;%1&apos;: %2.</source>
        <translation>تتعذّر مزامنة المجلد «⁨%1⁩» مع القرص: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>the disk is full (%1)</source>
        <translation>القرص ممتلئ (⁨%1⁩)</translation>
    </message>
    <message>
        <source>the file ends at byte %1</source>
        <translation>ينتهي الملف عند البايت ⁨%1⁩</translation>
    </message>
</context>
<context>
    <name>orv::Convert</name>
    <message>
        <source>&apos;%1&apos; is not an Access database: only Access files (.mdb, .accdb) are converted.</source>
        <translation>«⁨%1⁩» ليس قاعدة بيانات Access: لا تُحوَّل إلا ملفات Access (⁨.mdb⁩ و⁨.accdb⁩).</translation>
    </message>
    <message>
        <source>No schema is named to convert into.</source>
        <translation>لم يُحدَّد مخطط للتحويل إليه.</translation>
    </message>
    <message>
        <source>The schema &apos;%1&apos; already holds %2 table(s) and view(s); it is replaced only when asked to.</source>
        <translation>يحتوي المخطط «⁨%1⁩» بالفعل على جداول وعروض (عددها ⁨%2⁩)؛ ولا يُستبدل إلا عند طلب ذلك.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is %2, not a file to convert into.</source>
        <translation>«⁨%1⁩» هو ⁨%2⁩، وليس ملفًا يمكن التحويل إليه.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; exists and is no SQLite database: it is left as it is.</source>
        <translation>«⁨%1⁩» موجود وليس قاعدة بيانات SQLite: يُترك كما هو.</translation>
    </message>
    <message>
        <source>Cannot open &apos;%1&apos;</source>
        <translation>يتعذّر فتح «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot read what &apos;%1&apos; holds</source>
        <translation>تتعذّر قراءة محتوى «⁨%1⁩»</translation>
    </message>
    <message>
        <source>The SQLite file &apos;%1&apos; already holds %2 table(s) and %3 view(s); it is replaced only when asked to.</source>
        <translation>يحتوي ملف SQLite «⁨%1⁩» بالفعل على جداول (عددها ⁨%2⁩) وعروض (عددها ⁨%3⁩)؛ ولا يُستبدل إلا عند طلب ذلك.</translation>
    </message>
</context>
<context>
    <name>orv::DBEngine</name>
    <message>
        <source>a directory</source>
        <translation>مجلد</translation>
    </message>
    <message>
        <source>a FIFO</source>
        <translation>أنبوب مسمّى (FIFO)</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>مقبس (socket)</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>جهاز</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>ملف خاص</translation>
    </message>
    <message>
        <source>The connection string cannot be read: a key without &quot;=&quot; or a value with an open quote.</source>
        <translation>تتعذّر قراءة سلسلة الاتصال: مفتاح بلا &quot;=&quot; أو قيمة بعلامة اقتباس غير مغلقة.</translation>
    </message>
    <message>
        <source>Could not find file &apos;%1&apos;.</source>
        <translation>تعذّر العثور على الملف «⁨%1⁩».</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is %2, not a database file.</source>
        <translation>«⁨%1⁩» هو ⁨%2⁩، وليس ملف قاعدة بيانات.</translation>
    </message>
    <message>
        <source>Cannot read the file &apos;%1&apos;.</source>
        <translation>تتعذّر قراءة الملف «⁨%1⁩».</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a database file this program can read (neither SQLite nor Access).</source>
        <translation>«⁨%1⁩» ليس ملف قاعدة بيانات يستطيع هذا البرنامج قراءته (لا SQLite ولا Access).</translation>
    </message>
    <message>
        <source>not loaded yet</source>
        <comment>a library&apos;s version</comment>
        <translation>لم تُحمَّل بعد</translation>
    </message>
    <message>
        <source>public domain</source>
        <comment>a library&apos;s licence</comment>
        <translation>ملكية عامة</translation>
    </message>
    <message>
        <source>GNU LGPL 2 or later</source>
        <comment>a library&apos;s licence</comment>
        <translation>GNU LGPL 2 أو أحدث</translation>
    </message>
    <message>
        <source>PostgreSQL Licence</source>
        <comment>a library&apos;s licence</comment>
        <translation>ترخيص PostgreSQL</translation>
    </message>
</context>
<context>
    <name>orv::Dao</name>
    <message>
        <source>The property &apos;%1&apos; is read-only.</source>
        <translation>الخاصية «⁨%1⁩» للقراءة فقط.</translation>
    </message>
    <message>
        <source>Item not found in this collection: &apos;%1&apos;.</source>
        <translation>العنصر غير موجود في هذه المجموعة: «⁨%1⁩».</translation>
    </message>
    <message>
        <source>Members of %1 cannot be deleted.</source>
        <translation>لا يمكن حذف عناصر ⁨%1⁩.</translation>
    </message>
    <message>
        <source>Reading the records</source>
        <translation>قراءة السجلات</translation>
    </message>
    <message>
        <source>A table-type record set cannot be filtered or sorted.</source>
        <translation>لا يمكن تصفية مجموعة سجلات من نوع الجدول ولا فرزها.</translation>
    </message>
    <message>
        <source>Out of memory.</source>
        <translation>نفدت الذاكرة.</translation>
    </message>
    <message>
        <source>%1: out of memory.</source>
        <translation>⁨%1⁩: نفدت الذاكرة.</translation>
    </message>
    <message>
        <source>Stopped before it finished.</source>
        <translation>أُوقف قبل أن ينتهي.</translation>
    </message>
    <message>
        <source>Invalid use of Null</source>
        <translation>استخدام غير صالح للقيمة Null</translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation>عدم تطابق النوع</translation>
    </message>
    <message>
        <source>No current record: a field&apos;s value can only be read in a record set.</source>
        <translation>لا يوجد سجل حالي: لا تُقرأ قيمة الحقل إلا في مجموعة سجلات.</translation>
    </message>
    <message>
        <source>table &apos;%1&apos;</source>
        <translation>الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>view &apos;%1&apos;</source>
        <translation>طريقة العرض «⁨%1⁩»</translation>
    </message>
    <message>
        <source>field &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>الحقل «⁨%1⁩» في الجدول «⁨%2⁩»</translation>
    </message>
    <message>
        <source>index &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>الفهرس «⁨%1⁩» في الجدول «⁨%2⁩»</translation>
    </message>
    <message>
        <source>the database</source>
        <translation>قاعدة البيانات</translation>
    </message>
    <message>
        <source>The database is no longer open.</source>
        <translation>لم تعد قاعدة البيانات مفتوحة.</translation>
    </message>
</context>
<context>
    <name>orv::Data1</name>
    <message>
        <source>Invalid RecordsetType %1: use 0 (table), 1 (dynaset) or 2 (snapshot).</source>
        <translation>قيمة RecordsetType غير صالحة ⁨%1⁩: استخدم 0 (جدول) أو 1 (dynaset) أو 2 (لقطة).</translation>
    </message>
    <message>
        <source>Object required.</source>
        <translation>مطلوب كائن.</translation>
    </message>
</context>
<context>
    <name>orv::DataGridView</name>
    <message>
        <source>: sorted ascending</source>
        <comment>after a column&apos;s name in its header&apos;s tip</comment>
        <translation>: مرتّب تصاعديًا</translation>
    </message>
    <message>
        <source>: sorted descending</source>
        <comment>after a column&apos;s name in its header&apos;s tip</comment>
        <translation>: مرتّب تنازليًا</translation>
    </message>
</context>
<context>
    <name>orv::MainWindow</name>
    <message>
        <source>Selected item</source>
        <translation>العنصر المحدد</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>النوع:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>القيمة:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>الاسم:</translation>
    </message>
    <message>
        <source>Kind:</source>
        <translation>الصنف:</translation>
    </message>
    <message>
        <source>(nothing selected)</source>
        <translation>(لم يُحدَّد شيء)</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>الأحداث</translation>
    </message>
    <message>
        <source>ErrorReported  %1</source>
        <translation>ErrorReported  ⁨%1⁩</translation>
    </message>
    <message>
        <source>Loading: %1 of %2 tables and queries</source>
        <translation>جارٍ التحميل: ⁨%1⁩ من ⁨%2⁩ من الجداول والاستعلامات</translation>
    </message>
    <message>
        <source>Opening the database...</source>
        <translation>جارٍ فتح قاعدة البيانات...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;ملف</translation>
    </message>
    <message>
        <source>&amp;Open Database...</source>
        <translation>&amp;فتح قاعدة بيانات...</translation>
    </message>
    <message>
        <source>Open Database</source>
        <translation>فتح قاعدة بيانات</translation>
    </message>
    <message>
        <source>Databases (*.mdb *.accdb *.db *.sqlite *.sqlite3);;Access Databases (*.mdb *.accdb);;SQLite Databases (*.db *.sqlite *.sqlite3);;All Files (*)</source>
        <translation>قواعد البيانات ‎(*.mdb *.accdb *.db *.sqlite *.sqlite3);;قواعد بيانات Access (*.mdb *.accdb);;قواعد بيانات SQLite (*.db *.sqlite *.sqlite3);;كل الملفات (*)</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>الملفات ال&amp;أخيرة</translation>
    </message>
    <message>
        <source>Re&amp;fresh</source>
        <translation>&amp;تحديث</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;خروج</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>الإعدا&amp;دات</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>م&amp;ساعدة</translation>
    </message>
    <message>
        <source>&amp;About Orvale</source>
        <translation>&amp;حول Orvale</translation>
    </message>
    <message>
        <source>About Orvale</source>
        <translation>حول Orvale</translation>
    </message>
    <message>
        <source>Show &amp;System Tables</source>
        <translation>إظهار جداول الن&amp;ظام</translation>
    </message>
    <message>
        <source>Allow &amp;Rename</source>
        <translation>السماح بإعادة الت&amp;سمية</translation>
    </message>
    <message>
        <source>Allow &amp;Delete</source>
        <translation>السماح بال&amp;حذف</translation>
    </message>
    <message>
        <source>Allow &amp;Edit</source>
        <translation>السماح بالت&amp;عديل</translation>
    </message>
    <message>
        <source>System tables show after the next refresh.</source>
        <translation>تظهر جداول النظام بعد التحديث التالي.</translation>
    </message>
    <message>
        <source>The last database, %1, is not there any more.</source>
        <translation>قاعدة البيانات الأخيرة، ⁨%1⁩، لم تعد موجودة.</translation>
    </message>
    <message>
        <source>The last database, %1, is %2 now, not a database file; it was not opened.</source>
        <translation>قاعدة البيانات الأخيرة، ⁨%1⁩، أصبحت الآن ⁨%2⁩ وليست ملف قاعدة بيانات؛ لم تُفتح.</translation>
    </message>
    <message>
        <source>No database is open: choose one with File &gt; Open Database, or drop its file here.</source>
        <translation>لا توجد قاعدة بيانات مفتوحة: اختر واحدة من ملف &gt; فتح قاعدة بيانات، أو أفلت ملفها هنا.</translation>
    </message>
    <message>
        <source>Opened %1: %2, %3.</source>
        <translation>فُتحت ⁨%1⁩: ⁨%2⁩، ⁨%3⁩.</translation>
    </message>
    <message>
        <source> Read-only: %1.</source>
        <translation> للقراءة فقط: ⁨%1⁩.</translation>
    </message>
    <message>
        <source>Orvale %1

A browser of database schemas: SQLite files, Access files and PostgreSQL databases.

Built on:
</source>
        <translation>Orvale ⁨%1⁩

متصفح لمخططات قواعد البيانات: ملفات SQLite وملفات Access وقواعد بيانات PostgreSQL.

مبني على:
</translation>
    </message>
    <message>
        <source>  Qt %1 (GNU LGPL 3)
</source>
        <translation>  Qt ⁨%1⁩ (GNU LGPL 3)
</translation>
    </message>
    <message>
        <source>
Licence: %1</source>
        <translation>
الترخيص: ⁨%1⁩</translation>
    </message>
    <message>
        <source>DatabaseName = %1</source>
        <translation>DatabaseName = ⁨%1⁩</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>تتعذّر قراءتها: ⁨%1⁩</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>العدد:</translation>
    </message>
    <message>
        <source>Attributes:</source>
        <translation>السمات:</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>غير معروف</translation>
    </message>
    <message>
        <source>Connect:</source>
        <translation>الاتصال:</translation>
    </message>
    <message>
        <source>ItemSelected  %1  (%2)</source>
        <translation>ItemSelected  ⁨%1⁩  (⁨%2⁩)</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (للقراءة فقط)</translation>
    </message>
    <message>
        <source>%1 — %2%3</source>
        <translation>⁨%1⁩ — ⁨%2⁩⁨%3⁩</translation>
    </message>
    <message>
        <source>Record set viewer: %1.</source>
        <translation>عارض مجموعة السجلات: ⁨%1⁩.</translation>
    </message>
    <message>
        <source>Record set viewer: %1, %2.</source>
        <translation>عارض مجموعة السجلات: ⁨%1⁩، ⁨%2⁩.</translation>
    </message>
    <message>
        <source>1 table</source>
        <translation>جدول واحد</translation>
    </message>
    <message numerus="yes">
        <source>%1 tables</source>
        <comment>more than one, or none</comment>
        <translation>
            <numerusform>لا جداول</numerusform>
            <numerusform>جدول واحد</numerusform>
            <numerusform>جدولان</numerusform>
            <numerusform>⁨%1⁩ جداول</numerusform>
            <numerusform>⁨%1⁩ جدولًا</numerusform>
            <numerusform>⁨%1⁩ جدول</numerusform>
        </translation>
    </message>
    <message>
        <source>1 query</source>
        <translation>استعلام واحد</translation>
    </message>
    <message numerus="yes">
        <source>%1 queries</source>
        <comment>more than one, or none</comment>
        <translation>
            <numerusform>لا استعلامات</numerusform>
            <numerusform>استعلام واحد</numerusform>
            <numerusform>استعلامان</numerusform>
            <numerusform>⁨%1⁩ استعلامات</numerusform>
            <numerusform>⁨%1⁩ استعلامًا</numerusform>
            <numerusform>⁨%1⁩ استعلام</numerusform>
        </translation>
    </message>
    <message>
        <source>1 record</source>
        <translation>سجل واحد</translation>
    </message>
    <message numerus="yes">
        <source>%1 records</source>
        <comment>more than one, or none</comment>
        <translation>
            <numerusform>لا سجلات</numerusform>
            <numerusform>سجل واحد</numerusform>
            <numerusform>سجلان</numerusform>
            <numerusform>⁨%1⁩ سجلات</numerusform>
            <numerusform>⁨%1⁩ سجلًا</numerusform>
            <numerusform>⁨%1⁩ سجل</numerusform>
        </translation>
    </message>
    <message>
        <source>Table</source>
        <comment>an item&apos;s kind</comment>
        <translation>جدول</translation>
    </message>
    <message>
        <source>Query</source>
        <comment>an item&apos;s kind</comment>
        <translation>استعلام</translation>
    </message>
    <message>
        <source>Field</source>
        <comment>an item&apos;s kind</comment>
        <translation>حقل</translation>
    </message>
    <message>
        <source>Index</source>
        <comment>an item&apos;s kind</comment>
        <translation>فهرس</translation>
    </message>
    <message>
        <source>Property</source>
        <comment>an item&apos;s kind</comment>
        <translation>خاصية</translation>
    </message>
    <message>
        <source>Collection</source>
        <comment>an item&apos;s kind</comment>
        <translation>مجموعة</translation>
    </message>
    <message>
        <source>Relation</source>
        <comment>an item&apos;s kind</comment>
        <translation>علاقة</translation>
    </message>
    <message>
        <source>Boolean</source>
        <comment>a field&apos;s type</comment>
        <translation>منطقي</translation>
    </message>
    <message>
        <source>Byte</source>
        <comment>a field&apos;s type</comment>
        <translation>بايت</translation>
    </message>
    <message>
        <source>Integer</source>
        <comment>a field&apos;s type</comment>
        <translation>عدد صحيح</translation>
    </message>
    <message>
        <source>Long</source>
        <comment>a field&apos;s type</comment>
        <translation>عدد صحيح طويل</translation>
    </message>
    <message>
        <source>Currency</source>
        <comment>a field&apos;s type</comment>
        <translation>عملة</translation>
    </message>
    <message>
        <source>Single</source>
        <comment>a field&apos;s type</comment>
        <translation>مفرد الدقة</translation>
    </message>
    <message>
        <source>Double</source>
        <comment>a field&apos;s type</comment>
        <translation>مزدوج الدقة</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <comment>a field&apos;s type</comment>
        <translation>تاريخ/وقت</translation>
    </message>
    <message>
        <source>Binary</source>
        <comment>a field&apos;s type</comment>
        <translation>ثنائي</translation>
    </message>
    <message>
        <source>Text</source>
        <comment>a field&apos;s type</comment>
        <translation>نص</translation>
    </message>
    <message>
        <source>Long Binary</source>
        <comment>a field&apos;s type</comment>
        <translation>ثنائي طويل</translation>
    </message>
    <message>
        <source>Memo</source>
        <comment>a field&apos;s type</comment>
        <translation>مذكرة</translation>
    </message>
    <message>
        <source>GUID</source>
        <comment>a field&apos;s type</comment>
        <translation>GUID</translation>
    </message>
    <message>
        <source>Big Integer</source>
        <comment>a field&apos;s type</comment>
        <translation>عدد صحيح كبير</translation>
    </message>
    <message>
        <source>VarBinary</source>
        <comment>a field&apos;s type</comment>
        <translation>ثنائي متغير الطول</translation>
    </message>
    <message>
        <source>Char</source>
        <comment>a field&apos;s type</comment>
        <translation>حرفي ثابت الطول</translation>
    </message>
    <message>
        <source>Numeric</source>
        <comment>a field&apos;s type</comment>
        <translation>رقمي</translation>
    </message>
    <message>
        <source>Decimal</source>
        <comment>a field&apos;s type</comment>
        <translation>عشري</translation>
    </message>
    <message>
        <source>Float</source>
        <comment>a field&apos;s type</comment>
        <translation>فاصلة عائمة</translation>
    </message>
    <message>
        <source>Time</source>
        <comment>a field&apos;s type</comment>
        <translation>وقت</translation>
    </message>
    <message>
        <source>TimeStamp</source>
        <comment>a field&apos;s type</comment>
        <translation>طابع زمني</translation>
    </message>
    <message>
        <source>Attachment</source>
        <comment>a field&apos;s type</comment>
        <translation>مرفق</translation>
    </message>
    <message>
        <source>Multi-valued Byte</source>
        <comment>a field&apos;s type</comment>
        <translation>بايت متعدد القيم</translation>
    </message>
    <message>
        <source>Multi-valued Integer</source>
        <comment>a field&apos;s type</comment>
        <translation>عدد صحيح متعدد القيم</translation>
    </message>
    <message>
        <source>Multi-valued Long Integer</source>
        <comment>a field&apos;s type</comment>
        <translation>عدد صحيح طويل متعدد القيم</translation>
    </message>
    <message>
        <source>Multi-valued Single</source>
        <comment>a field&apos;s type</comment>
        <translation>مفرد الدقة متعدد القيم</translation>
    </message>
    <message>
        <source>Multi-valued Double</source>
        <comment>a field&apos;s type</comment>
        <translation>مزدوج الدقة متعدد القيم</translation>
    </message>
    <message>
        <source>Multi-valued Replication ID</source>
        <comment>a field&apos;s type</comment>
        <translation>معرّف نسخ متماثل متعدد القيم</translation>
    </message>
    <message>
        <source>Multi-valued Decimal</source>
        <comment>a field&apos;s type</comment>
        <translation>عشري متعدد القيم</translation>
    </message>
    <message>
        <source>Multi-valued Text</source>
        <comment>a field&apos;s type</comment>
        <translation>نص متعدد القيم</translation>
    </message>
    <message>
        <source>Type %1</source>
        <comment>a field&apos;s type</comment>
        <translation>النوع ⁨%1⁩</translation>
    </message>
    <message>
        <source>Filter tables and queries (Ctrl+F)</source>
        <translation>تصفية الجداول والاستعلامات (Ctrl+F)</translation>
    </message>
    <message>
        <source>Filter tables and queries</source>
        <translation>تصفية الجداول والاستعلامات</translation>
    </message>
    <message>
        <source>Counting records: %1 counted so far.</source>
        <translation>جارٍ عدّ السجلات: اكتمل عدّ ⁨%1⁩ حتى الآن.</translation>
    </message>
    <message>
        <source>Counted the records of %1.</source>
        <translation>اكتمل عدّ سجلات ⁨%1⁩.</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;عرض</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;بحث...</translation>
    </message>
    <message>
        <source>Show &amp;Relationships</source>
        <translation>إظهار ال&amp;علاقات</translation>
    </message>
    <message>
        <source>Show Record &amp;Counts</source>
        <translation>إظهار أعداد ال&amp;سجلات</translation>
    </message>
    <message>
        <source>Filter Matches Field &amp;Names</source>
        <translation>التصفية تشمل أسماء ال&amp;حقول</translation>
    </message>
    <message>
        <source>&amp;Browse Queries</source>
        <translation>&amp;تصفّح الاستعلامات</translation>
    </message>
    <message>
        <source>C&amp;ount All Records</source>
        <translation>عدّ &amp;كل السجلات</translation>
    </message>
    <message>
        <source>&amp;Stop Counting</source>
        <translation>إ&amp;يقاف العدّ</translation>
    </message>
    <message>
        <source>Counting stopped: %1 counted.</source>
        <translation>أُوقف العدّ: اكتمل عدّ ⁨%1⁩.</translation>
    </message>
    <message>
        <source>Key:</source>
        <translation>المفتاح:</translation>
    </message>
    <message>
        <source>%1 (%2) refers to %3 (%4)</source>
        <translation>⁨%1⁩ (⁨%2⁩) يشير إلى ⁨%3⁩ (⁨%4⁩)</translation>
    </message>
    <message>
        <source>Rules:</source>
        <translation>القواعد:</translation>
    </message>
    <message>
        <source>on update %1, on delete %2%3</source>
        <translation>عند التحديث ⁨%1⁩، عند الحذف ⁨%2⁩⁨%3⁩</translation>
    </message>
    <message>
        <source>; not enforced</source>
        <translation>؛ غير مفروضة</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>الحجم:</translation>
    </message>
    <message>
        <source>Fields:</source>
        <translation>الحقول:</translation>
    </message>
    <message>
        <source>Unique:</source>
        <translation>فريد:</translation>
    </message>
    <message>
        <source>Clear the filter</source>
        <translation>مسح عامل التصفية</translation>
    </message>
    <message>
        <source>Con&amp;vert Database...</source>
        <translation>تحوي&amp;ل قاعدة البيانات...</translation>
    </message>
    <message>
        <source>none stated: the project has not declared a licence yet</source>
        <translation>لا يوجد: لم يحدّد المشروع ترخيصًا بعد</translation>
    </message>
</context>
<context>
    <name>orv::NodeCommands</name>
    <message>
        <source>it is a delete query: it changes data instead of showing records</source>
        <translation>إنه استعلام حذف: يغيّر البيانات بدلًا من عرض السجلات</translation>
    </message>
    <message>
        <source>it is an update query: it changes data instead of showing records</source>
        <translation>إنه استعلام تحديث: يغيّر البيانات بدلًا من عرض السجلات</translation>
    </message>
    <message>
        <source>it is an append query: it changes data instead of showing records</source>
        <translation>إنه استعلام إلحاق: يغيّر البيانات بدلًا من عرض السجلات</translation>
    </message>
    <message>
        <source>it is a make-table query: it changes data instead of showing records</source>
        <translation>إنه استعلام إنشاء جدول: يغيّر البيانات بدلًا من عرض السجلات</translation>
    </message>
    <message>
        <source>it is a data-definition query: it changes the design instead of showing records</source>
        <translation>إنه استعلام تعريف بيانات: يغيّر التصميم بدلًا من عرض السجلات</translation>
    </message>
    <message>
        <source>it is a pass-through query: it runs on its ODBC data source, which this program does not connect to</source>
        <translation>إنه استعلام تمرير: يعمل على مصدر بيانات ODBC الخاص به، وهذا البرنامج لا يتصل به</translation>
    </message>
    <message>
        <source>it asks for parameters, which a record set cannot be given</source>
        <translation>يطلب معاملات لا يمكن تمريرها إلى مجموعة سجلات</translation>
    </message>
    <message>
        <source>The query &apos;%1&apos; cannot be browsed: %2.</source>
        <translation>لا يمكن استعراض سجلات الاستعلام «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>Delete Table?</source>
        <translation>حذف الجدول؟</translation>
    </message>
    <message>
        <source>Delete QueryDef?</source>
        <translation>حذف الاستعلام؟</translation>
    </message>
    <message>
        <source>Delete Field?</source>
        <translation>حذف الحقل؟</translation>
    </message>
    <message>
        <source>Delete Index?</source>
        <translation>حذف الفهرس؟</translation>
    </message>
    <message>
        <source>No database is open.</source>
        <translation>لا توجد قاعدة بيانات مفتوحة.</translation>
    </message>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>استدعاء إجراء أو وسيطة غير صالحة</translation>
    </message>
    <message>
        <source>&apos;%1&apos; Property is Read Only!</source>
        <translation>الخاصية «⁨%1⁩» للقراءة فقط!</translation>
    </message>
</context>
<context>
    <name>orv::Orvale</name>
    <message>
        <source>fields: %1</source>
        <comment>the fields a filter matched, after a table&apos;s name</comment>
        <translation>الحقول: ⁨%1⁩</translation>
    </message>
    <message>
        <source>Microsoft Access Database (*.mdb)</source>
        <translation>قاعدة بيانات Microsoft Access (*.mdb)</translation>
    </message>
    <message>
        <source>Access 2007 Database (*.accdb)</source>
        <translation>قاعدة بيانات Access 2007 (*.accdb)</translation>
    </message>
    <message>
        <source>SQLite Database (*.db *.sqlite *.sqlite3)</source>
        <translation>قاعدة بيانات SQLite (*.db *.sqlite *.sqlite3)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>كل الملفات (*)</translation>
    </message>
    <message>
        <source>Open Database</source>
        <translation>فتح قاعدة بيانات</translation>
    </message>
    <message>
        <source>No database is open.</source>
        <translation>لا توجد قاعدة بيانات مفتوحة.</translation>
    </message>
    <message>
        <source>The table &apos;%1&apos; is not in the tree.</source>
        <translation>الجدول «⁨%1⁩» غير موجود في الشجرة.</translation>
    </message>
    <message>
        <source>The table &apos;%1&apos; is hidden by the filter.</source>
        <translation>الجدول «⁨%1⁩» مخفي بسبب عامل التصفية.</translation>
    </message>
</context>
<context>
    <name>orv::PopupMenu</name>
    <message>
        <source>&amp;Browse Records...</source>
        <translation>&amp;استعراض السجلات...</translation>
    </message>
    <message>
        <source>&amp;Go to Table</source>
        <translation>الانتقال إلى ال&amp;جدول</translation>
    </message>
    <message>
        <source>&amp;Count Records</source>
        <translation>&amp;عدّ السجلات</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;تحرير</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>إعادة ت&amp;سمية</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;حذف</translation>
    </message>
    <message>
        <source>Re&amp;fresh List</source>
        <translation>تحديث ال&amp;قائمة</translation>
    </message>
    <message>
        <source>&amp;Open Database...</source>
        <translation>&amp;فتح قاعدة بيانات...</translation>
    </message>
    <message>
        <source>Con&amp;vert Database...</source>
        <translation>تحوي&amp;ل قاعدة البيانات...</translation>
    </message>
</context>
<context>
    <name>orv::PostgreSQL</name>
    <message>
        <source>The PostgreSQL client library (%1) cannot be loaded: %2</source>
        <translation>يتعذّر تحميل مكتبة عميل PostgreSQL (⁨%1⁩): ⁨%2⁩</translation>
    </message>
    <message>
        <source>%1: the connection to the server was lost while the change was being committed, so whether it was made is not known; Refresh shows it.</source>
        <translation>⁨%1⁩: انقطع الاتصال بالخادم أثناء تثبيت التغيير، فلا يُعرف إن كان قد تمّ؛ والأمر «تحديث» يُظهر ذلك.</translation>
    </message>
    <message>
        <source>process %1 of user &apos;%2&apos;, application &apos;%3&apos;</source>
        <translation>العملية ⁨%1⁩ للمستخدم «⁨%2⁩»، التطبيق «⁨%3⁩»</translation>
    </message>
    <message>
        <source>process %1 of user &apos;%2&apos;</source>
        <translation>العملية ⁨%1⁩ للمستخدم «⁨%2⁩»</translation>
    </message>
    <message>
        <source>process %1, application &apos;%2&apos;</source>
        <translation>العملية ⁨%1⁩، التطبيق «⁨%2⁩»</translation>
    </message>
    <message>
        <source>process %1</source>
        <translation>العملية ⁨%1⁩</translation>
    </message>
    <message>
        <source>%1: another session holds a lock on it%2, so nothing was changed. Try again once that session&apos;s transaction has ended.</source>
        <translation>⁨%1⁩: تحتفظ جلسة أخرى%2 بقفل عليه، لذا لم يُغيَّر شيء. أعد المحاولة بعد انتهاء معاملة تلك الجلسة.</translation>
    </message>
    <message>
        <source>%1: another session holds a lock on it%2, and reading it waited %3 seconds. Try again once that session&apos;s transaction has ended.</source>
        <translation>⁨%1⁩: تحتفظ جلسة أخرى%2 بقفل عليه، وبلغت مدة انتظار القراءة بالثواني ⁨%3⁩. أعد المحاولة بعد انتهاء معاملة تلك الجلسة.</translation>
    </message>
    <message>
        <source>%1: only its owner (or a member of the owning role) may change it.</source>
        <translation>⁨%1⁩: لا يحق تغييره إلا لمالكه (أو لعضو في الدور المالك).</translation>
    </message>
    <message>
        <source>%1: the new name is empty.</source>
        <translation>⁨%1⁩: الاسم الجديد فارغ.</translation>
    </message>
    <message>
        <source>%1: a name cannot hold control characters (tabs, line breaks).</source>
        <translation>⁨%1⁩: لا يمكن أن يحتوي الاسم على محارف تحكم (علامات جدولة أو فواصل أسطر).</translation>
    </message>
    <message>
        <source>%1: the server keeps names of at most %2 bytes.</source>
        <translation>⁨%1⁩: يحتفظ الخادم بالأسماء بطول أقصاه ⁨%2⁩ بايت.</translation>
    </message>
    <message>
        <source>This kind of object cannot be renamed.</source>
        <translation>لا يمكن إعادة تسمية هذا النوع من الكائنات.</translation>
    </message>
    <message>
        <source>Cannot rename table &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>تتعذّر إعادة تسمية الجدول «⁨%1⁩» إلى «⁨%2⁩»</translation>
    </message>
    <message>
        <source>Cannot rename view &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>تتعذّر إعادة تسمية العرض «⁨%1⁩» إلى «⁨%2⁩»</translation>
    </message>
    <message>
        <source>%1: system tables are not renamed.</source>
        <translation>⁨%1⁩: لا تُعاد تسمية جداول النظام.</translation>
    </message>
    <message>
        <source>%1: a name with a &quot;.&quot; is written in double quotes, as &quot;a.b&quot;.</source>
        <translation>⁨%1⁩: يُكتب الاسم الذي يحتوي على &quot;.&quot; بين علامتي اقتباس مزدوجتين، مثل ⁨&quot;a.b&quot;⁩.</translation>
    </message>
    <message>
        <source>%1: moving it to another schema is not offered here.</source>
        <translation>⁨%1⁩: نقله إلى مخطط آخر غير متاح هنا.</translation>
    </message>
    <message>
        <source>%1: within its schema it is named &apos;%2&apos;.</source>
        <translation>⁨%1⁩: اسمه داخل مخططه «⁨%2⁩».</translation>
    </message>
    <message>
        <source>%1: the search path finds another relation under that name first.</source>
        <translation>⁨%1⁩: يجد مسار البحث كائنًا آخر بهذا الاسم أولًا.</translation>
    </message>
    <message>
        <source>Cannot rename field &apos;%1&apos; of table &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>تتعذّر إعادة تسمية الحقل «⁨%1⁩» في الجدول «⁨%2⁩» إلى «⁨%3⁩»</translation>
    </message>
    <message>
        <source>%1: fields of system tables are not renamed.</source>
        <translation>⁨%1⁩: لا تُعاد تسمية حقول جداول النظام.</translation>
    </message>
    <message>
        <source>Cannot rename index &apos;%1&apos; of table &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>تتعذّر إعادة تسمية الفهرس «⁨%1⁩» في الجدول «⁨%2⁩» إلى «⁨%3⁩»</translation>
    </message>
    <message>
        <source>%1: indexes of system tables are not renamed.</source>
        <translation>⁨%1⁩: لا تُعاد تسمية فهارس جداول النظام.</translation>
    </message>
    <message>
        <source>%1 more</source>
        <translation>⁨%1⁩ أخرى</translation>
    </message>
    <message>
        <source>%1: it is partitioned, and deleting it would delete its partition (%2) and every row in them. Detach or delete its partitions first.</source>
        <translation>⁨%1⁩: إنه مقسَّم، وحذفه يحذف قسمه (⁨%2⁩) وكل الصفوف فيه. افصل أقسامه أو احذفها أولًا.</translation>
    </message>
    <message>
        <source>%1: it is partitioned, and deleting it would delete its %2 partitions (%3) and every row in them. Detach or delete its partitions first.</source>
        <translation>⁨%1⁩: إنه مقسَّم، وحذفه يحذف أقسامه (وعددها ⁨%2⁩: ⁨%3⁩) وكل الصفوف فيها. افصل أقسامه أو احذفها أولًا.</translation>
    </message>
    <message>
        <source>Cannot delete table &apos;%1&apos;</source>
        <translation>يتعذّر حذف الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot delete view &apos;%1&apos;</source>
        <translation>يتعذّر حذف العرض «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot delete field &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>يتعذّر حذف الحقل «⁨%1⁩» من الجدول «⁨%2⁩»</translation>
    </message>
    <message>
        <source>Cannot delete index &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>يتعذّر حذف الفهرس «⁨%1⁩» من الجدول «⁨%2⁩»</translation>
    </message>
    <message>
        <source>%1: system tables are not deleted.</source>
        <translation>⁨%1⁩: لا تُحذف جداول النظام.</translation>
    </message>
    <message>
        <source>%1: fields of system tables are not deleted.</source>
        <translation>⁨%1⁩: لا تُحذف حقول جداول النظام.</translation>
    </message>
    <message>
        <source>%1: indexes of system tables are not deleted.</source>
        <translation>⁨%1⁩: لا تُحذف فهارس جداول النظام.</translation>
    </message>
    <message>
        <source>This kind of object cannot be deleted.</source>
        <translation>لا يمكن حذف هذا النوع من الكائنات.</translation>
    </message>
    <message>
        <source>Cannot set the description of table &apos;%1&apos;</source>
        <translation>يتعذّر تعيين وصف الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot set the description of view &apos;%1&apos;</source>
        <translation>يتعذّر تعيين وصف العرض «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot set the description of field &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>يتعذّر تعيين وصف الحقل «⁨%1⁩» في الجدول «⁨%2⁩»</translation>
    </message>
    <message>
        <source>Cannot set the description of index &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>يتعذّر تعيين وصف الفهرس «⁨%1⁩» في الجدول «⁨%2⁩»</translation>
    </message>
    <message>
        <source>Cannot set the description of the database</source>
        <translation>يتعذّر تعيين وصف قاعدة البيانات</translation>
    </message>
    <message>
        <source>%1: a description is text.</source>
        <translation>⁨%1⁩: الوصف نص.</translation>
    </message>
    <message>
        <source>%1: it has no description.</source>
        <translation>⁨%1⁩: ليس له وصف.</translation>
    </message>
    <message>
        <source>Cannot change the SQL of view &apos;%1&apos;</source>
        <translation>يتعذّر تغيير نص SQL للعرض «⁨%1⁩»</translation>
    </message>
    <message>
        <source>%1: the SQL must be text.</source>
        <translation>⁨%1⁩: يجب أن تكون قيمة SQL نصًا.</translation>
    </message>
    <message>
        <source>%1: a materialized view is made anew, not replaced.</source>
        <translation>⁨%1⁩: العرض المادي يُنشأ من جديد ولا يُستبدل.</translation>
    </message>
    <message>
        <source>%1: the SQL is empty.</source>
        <translation>⁨%1⁩: نص SQL فارغ.</translation>
    </message>
    <message>
        <source>Cannot read what the catalog holds</source>
        <translation>تتعذّر قراءة محتوى الكتالوج</translation>
    </message>
    <message>
        <source>The connection string cannot be read: a key without &quot;=&quot; or a value with an open quote.</source>
        <translation>تتعذّر قراءة سلسلة الاتصال: مفتاح بلا &quot;=&quot; أو قيمة بعلامة اقتباس غير مغلقة.</translation>
    </message>
    <message>
        <source>The connection string cannot be read: its password cannot be told from the rest.</source>
        <translation>تتعذّر قراءة سلسلة الاتصال: لا يمكن تمييز كلمة المرور فيها عن باقيها.</translation>
    </message>
    <message>
        <source>The connection string cannot be read: it holds a zero character.</source>
        <translation>تتعذّر قراءة سلسلة الاتصال: تحتوي على محرف صفري.</translation>
    </message>
    <message>
        <source>Cannot open &apos;%1&apos;</source>
        <translation>يتعذّر فتح «⁨%1⁩»</translation>
    </message>
    <message>
        <source>the server is a hot standby (in recovery): it only allows reading</source>
        <translation>الخادم احتياطي نشط (hot standby) في طور الاسترداد: لا يسمح إلا بالقراءة</translation>
    </message>
    <message>
        <source>the server makes every transaction read-only (default_transaction_read_only is on)</source>
        <translation>الخادم يجعل كل معاملة للقراءة فقط (الإعداد default_transaction_read_only مفعَّل)</translation>
    </message>
    <message>
        <source>Cannot read the state of &apos;%1&apos;</source>
        <translation>تتعذّر قراءة حالة «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot list the tables of &apos;%1&apos;</source>
        <translation>يتعذّر سرد جداول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot list the views of &apos;%1&apos;</source>
        <translation>يتعذّر سرد العروض في «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot read the fields of table &apos;%1&apos;</source>
        <translation>تتعذّر قراءة حقول الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot read the fields of &apos;%1&apos;</source>
        <translation>تتعذّر قراءة حقول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot read the statistics of &apos;%1&apos;</source>
        <translation>تتعذّر قراءة إحصاءات «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot read the indexes of table &apos;%1&apos;</source>
        <translation>تتعذّر قراءة فهارس الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>This kind of object has no properties.</source>
        <translation>ليس لهذا النوع من الكائنات خصائص.</translation>
    </message>
    <message>
        <source>Cannot look for table &apos;%1&apos;</source>
        <translation>يتعذّر البحث عن الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot look for view &apos;%1&apos;</source>
        <translation>يتعذّر البحث عن العرض «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot look for field &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>يتعذّر البحث عن الحقل «⁨%1⁩» في الجدول «⁨%2⁩»</translation>
    </message>
    <message>
        <source>Cannot look for index &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>يتعذّر البحث عن الفهرس «⁨%1⁩» في الجدول «⁨%2⁩»</translation>
    </message>
    <message>
        <source>%1: there is no table named &apos;%2&apos;.</source>
        <translation>⁨%1⁩: لا يوجد جدول باسم «⁨%2⁩».</translation>
    </message>
    <message>
        <source>%1: there is no view named &apos;%2&apos;.</source>
        <translation>⁨%1⁩: لا يوجد عرض باسم «⁨%2⁩».</translation>
    </message>
    <message>
        <source>%1: there is no field named &apos;%2&apos;.</source>
        <translation>⁨%1⁩: لا يوجد حقل باسم «⁨%2⁩».</translation>
    </message>
    <message>
        <source>%1: there is no index of table &apos;%2&apos; named &apos;%3&apos;.</source>
        <translation>⁨%1⁩: لا يوجد في الجدول «⁨%2⁩» فهرس باسم «⁨%3⁩».</translation>
    </message>
    <message>
        <source>Cannot read the description of table &apos;%1&apos;</source>
        <translation>تتعذّر قراءة وصف الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot read the description of view &apos;%1&apos;</source>
        <translation>تتعذّر قراءة وصف العرض «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot read the description of field &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>تتعذّر قراءة وصف الحقل «⁨%1⁩» في الجدول «⁨%2⁩»</translation>
    </message>
    <message>
        <source>Cannot read the description of index &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>تتعذّر قراءة وصف الفهرس «⁨%1⁩» في الجدول «⁨%2⁩»</translation>
    </message>
    <message>
        <source>Cannot read the description of the database</source>
        <translation>تتعذّر قراءة وصف قاعدة البيانات</translation>
    </message>
    <message>
        <source>Cannot read the properties of &apos;%1&apos;</source>
        <translation>تتعذّر قراءة خصائص «⁨%1⁩»</translation>
    </message>
    <message>
        <source>%1: the database is not in the catalog.</source>
        <translation>⁨%1⁩: قاعدة البيانات ليست في الكتالوج.</translation>
    </message>
    <message>
        <source>Cannot read the size of the database</source>
        <translation>تتعذّر قراءة حجم قاعدة البيانات</translation>
    </message>
    <message>
        <source>Cannot read the statistics of table &apos;%1&apos;</source>
        <translation>تتعذّر قراءة إحصاءات الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot count the records of table &apos;%1&apos;</source>
        <translation>يتعذّر عدّ سجلات الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot read the properties of table &apos;%1&apos;</source>
        <translation>تتعذّر قراءة خصائص الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>%1: it is gone.</source>
        <translation>⁨%1⁩: لم يعد موجودًا.</translation>
    </message>
    <message>
        <source>Cannot read the size of table &apos;%1&apos;</source>
        <translation>تتعذّر قراءة حجم الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot read the properties of view &apos;%1&apos;</source>
        <translation>تتعذّر قراءة خصائص العرض «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot read the SQL of view &apos;%1&apos;</source>
        <translation>تتعذّر قراءة نص SQL للعرض «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot read the properties of field &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>تتعذّر قراءة خصائص الحقل «⁨%1⁩» في الجدول «⁨%2⁩»</translation>
    </message>
    <message>
        <source>Cannot read the properties of index &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>تتعذّر قراءة خصائص الفهرس «⁨%1⁩» في الجدول «⁨%2⁩»</translation>
    </message>
    <message>
        <source>the &apos;)&apos; at character %1 closes a bracket that was not opened</source>
        <translation>القوس «⁨)⁩» عند المحرف ⁨%1⁩ يغلق قوسًا لم يُفتح</translation>
    </message>
    <message>
        <source>it ends too early</source>
        <translation>ينتهي التعبير قبل أوانه</translation>
    </message>
    <message>
        <source>%1 at character %2</source>
        <translation>⁨%1⁩ عند المحرف ⁨%2⁩</translation>
    </message>
    <message>
        <source>The sort &apos;%1&apos; cannot be used: %2.</source>
        <translation>لا يمكن استخدام الفرز «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>The filter &apos;%1&apos; cannot be used: %2.</source>
        <translation>لا يمكن استخدام عامل التصفية «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>Cannot open the record set &apos;%1&apos;</source>
        <translation>يتعذّر فتح مجموعة السجلات «⁨%1⁩»</translation>
    </message>
    <message>
        <source>A table-type record set can only be opened on a table; &apos;%1&apos; is not one.</source>
        <translation>لا يمكن فتح مجموعة سجلات من نوع الجدول إلا على جدول، و«⁨%1⁩» ليس جدولًا.</translation>
    </message>
    <message>
        <source>%1: the rows of EXPLAIN and SHOW come as the server gives them; they cannot be filtered or sorted.</source>
        <translation>⁨%1⁩: تأتي صفوف EXPLAIN وSHOW كما يعطيها الخادم، ولا يمكن تصفيتها ولا فرزها.</translation>
    </message>
    <message>
        <source>%1: the query is empty.</source>
        <translation>⁨%1⁩: الاستعلام فارغ.</translation>
    </message>
    <message>
        <source>%1: only queries that read the database can be run here.</source>
        <translation>⁨%1⁩: لا يمكن هنا تشغيل إلا الاستعلامات التي تقرأ قاعدة البيانات.</translation>
    </message>
    <message>
        <source>Cannot find the table or query &apos;%1&apos;.</source>
        <translation>تعذّر العثور على الجدول أو الاستعلام «⁨%1⁩».</translation>
    </message>
    <message>
        <source>Cannot read the relationships of &apos;%1&apos;</source>
        <translation>تتعذّر قراءة علاقات «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot read the relationships of table &apos;%1&apos;</source>
        <translation>تتعذّر قراءة علاقات الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>%1: stopped by the user.</source>
        <translation>⁨%1⁩: أوقفه المستخدم.</translation>
    </message>
    <message>
        <source>Password for user &apos;%1&apos; on the server &apos;%2&apos; (database &apos;%3&apos;):</source>
        <translation>كلمة مرور المستخدم «⁨%1⁩» على الخادم «⁨%2⁩» (قاعدة البيانات «⁨%3⁩»):</translation>
    </message>
    <message>
        <source>no answer from the server</source>
        <translation>لا ردّ من الخادم</translation>
    </message>
    <message>
        <source>Cannot connect to &apos;%1&apos;</source>
        <translation>يتعذّر الاتصال بـ«⁨%1⁩»</translation>
    </message>
    <message>
        <source>%1: no password was given.</source>
        <translation>⁨%1⁩: لم تُعطَ كلمة مرور.</translation>
    </message>
    <message>
        <source>%1: the connection to the server was lost, and connecting again failed: %2</source>
        <translation>⁨%1⁩: انقطع الاتصال بالخادم، وفشلت إعادة الاتصال: ⁨%2⁩</translation>
    </message>
    <message>
        <source>The connection to &apos;%1&apos; was lost and has been made again.</source>
        <translation>انقطع الاتصال بـ«⁨%1⁩» ثم أُعيد إنشاؤه.</translation>
    </message>
    <message>
        <source>%1: the connection is closed.</source>
        <translation>⁨%1⁩: الاتصال مغلق.</translation>
    </message>
    <message>
        <source>%1: the connection to the server was lost (%2)</source>
        <translation>⁨%1⁩: انقطع الاتصال بالخادم (⁨%2⁩)</translation>
    </message>
</context>
<context>
    <name>orv::RecordsetModel</name>
    <message>
        <source>%1, record %2</source>
        <comment>a grid cell&apos;s column and record number</comment>
        <translation>⁨%1⁩، السجل ⁨%2⁩</translation>
    </message>
</context>
<context>
    <name>orv::SchemaTree</name>
    <message>
        <source>Key is not unique in collection</source>
        <translation>المفتاح غير فريد في المجموعة</translation>
    </message>
</context>
<context>
    <name>orv::Sqlite</name>
    <message>
        <source>there is already an index named &apos;%1&apos;.</source>
        <translation>يوجد بالفعل فهرس باسم «⁨%1⁩».</translation>
    </message>
    <message>
        <source>there is already a view named &apos;%1&apos;.</source>
        <translation>توجد بالفعل طريقة عرض باسم «⁨%1⁩».</translation>
    </message>
    <message>
        <source>there is already a table named &apos;%1&apos;.</source>
        <translation>يوجد بالفعل جدول باسم «⁨%1⁩».</translation>
    </message>
    <message>
        <source>there is already a %1 named &apos;%2&apos;.</source>
        <translation>يوجد بالفعل كائن من النوع ⁨%1⁩ باسم «⁨%2⁩».</translation>
    </message>
    <message>
        <source>Cannot rename %1</source>
        <translation>تتعذّر إعادة تسمية ⁨%1⁩</translation>
    </message>
    <message>
        <source>the new name is empty.</source>
        <translation>الاسم الجديد فارغ.</translation>
    </message>
    <message>
        <source>a name cannot contain a null character.</source>
        <translation>لا يجوز أن يحتوي الاسم على محرف فارغ (null).</translation>
    </message>
    <message>
        <source>a name cannot contain control characters (tabs, line breaks and the like).</source>
        <translation>لا يجوز أن يحتوي الاسم على محارف تحكّم (علامات الجدولة وفواصل الأسطر وما شابهها).</translation>
    </message>
    <message>
        <source>The database cannot be renamed.</source>
        <translation>لا يمكن إعادة تسمية قاعدة البيانات.</translation>
    </message>
    <message>
        <source>names beginning with &apos;sqlite_&apos; are kept for the engine&apos;s own tables.</source>
        <translation>الأسماء التي تبدأ بـ«sqlite_» محجوزة لجداول المحرّك الخاصة.</translation>
    </message>
    <message>
        <source>Cannot rename table &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>تتعذّر إعادة تسمية الجدول «⁨%1⁩» إلى «⁨%2⁩»</translation>
    </message>
    <message>
        <source>it is a system table.</source>
        <translation>هذا جدول نظام.</translation>
    </message>
    <message>
        <source>Cannot rename field &apos;%1&apos; of table &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>تتعذّر إعادة تسمية الحقل «⁨%1⁩» في الجدول «⁨%2⁩» إلى «⁨%3⁩»</translation>
    </message>
    <message>
        <source>there is no field named &apos;%1&apos;.</source>
        <translation>لا يوجد حقل باسم «⁨%1⁩».</translation>
    </message>
    <message>
        <source>it belongs to a system table.</source>
        <translation>إنه ينتمي إلى جدول نظام.</translation>
    </message>
    <message>
        <source>the table already has a field named &apos;%1&apos;.</source>
        <translation>يحتوي الجدول بالفعل على حقل باسم «⁨%1⁩».</translation>
    </message>
    <message>
        <source>Cannot rename view &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>تتعذّر إعادة تسمية طريقة العرض «⁨%1⁩» إلى «⁨%2⁩»</translation>
    </message>
    <message>
        <source>its stored SQL cannot be read.</source>
        <translation>تتعذّر قراءة تعليمات SQL المخزّنة.</translation>
    </message>
    <message>
        <source>the trigger &apos;%1&apos; uses it.</source>
        <translation>يستخدمها المشغّل (trigger) «⁨%1⁩».</translation>
    </message>
    <message>
        <source>the stored SQL of one of its triggers cannot be read.</source>
        <translation>تتعذّر قراءة تعليمات SQL المخزّنة لأحد مشغّلاته (triggers).</translation>
    </message>
    <message>
        <source>the view &apos;%1&apos; would no longer work (%2)</source>
        <translation>لن تعود طريقة العرض «⁨%1⁩» تعمل (⁨%2⁩)</translation>
    </message>
    <message>
        <source>Cannot rename index &apos;%1&apos; of table &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>تتعذّر إعادة تسمية الفهرس «⁨%1⁩» في الجدول «⁨%2⁩» إلى «⁨%3⁩»</translation>
    </message>
    <message>
        <source>the engine made it for a constraint of the table, and its name cannot change.</source>
        <translation>أنشأه المحرّك لقيد من قيود الجدول، ولا يمكن تغيير اسمه.</translation>
    </message>
    <message>
        <source>Cannot delete %1</source>
        <translation>يتعذّر حذف ⁨%1⁩</translation>
    </message>
    <message>
        <source>other tables refer to it with foreign keys: %1.</source>
        <translation>تشير إليه جداول أخرى بمفاتيح خارجية: ⁨%1⁩.</translation>
    </message>
    <message>
        <source>the engine made it for a constraint of the table; it goes only with the table.</source>
        <translation>أنشأه المحرّك لقيد من قيود الجدول، ولا يُحذف إلا مع الجدول.</translation>
    </message>
    <message>
        <source>The database cannot be deleted from itself.</source>
        <translation>لا يمكن حذف قاعدة البيانات من نفسها.</translation>
    </message>
    <message>
        <source>Cannot read the statistics of table &apos;%1&apos;</source>
        <translation>تتعذّر قراءة إحصاءات الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot count the records of table &apos;%1&apos;</source>
        <translation>يتعذّر عدّ سجلات الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be used: %2.</source>
        <translation>لا يمكن استخدام «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>1 value would change (%1 to %2)</source>
        <translation>ستتغيّر قيمة واحدة (⁨%1⁩ إلى ⁨%2⁩)</translation>
    </message>
    <message>
        <source>%1 values would change, such as %2 to %3</source>
        <translation>ستتغيّر قيم عددها ⁨%1⁩، مثل ⁨%2⁩ إلى ⁨%3⁩</translation>
    </message>
    <message>
        <source>the design of a virtual table is its module&apos;s.</source>
        <translation>تصميم الجدول الافتراضي من شأن الوحدة (module) التي تقدّمه.</translation>
    </message>
    <message>
        <source>the engine keeps the design of its own tables.</source>
        <translation>يحتفظ المحرّك بتصميم جداوله الخاصة.</translation>
    </message>
    <message>
        <source>its stored SQL cannot be read clause by clause.</source>
        <translation>تتعذّر قراءة تعليمات SQL المخزّنة عبارةً عبارة.</translation>
    </message>
    <message>
        <source>Cannot set the property &apos;%1&apos; of %2</source>
        <translation>يتعذّر تعيين الخاصية «⁨%1⁩» (⁨%2⁩)</translation>
    </message>
    <message>
        <source>%1. Change the type of field &apos;%2&apos; to %3 all the same?</source>
        <translation>⁨%1⁩. هل تريد تغيير نوع الحقل «⁨%2⁩» إلى ⁨%3⁩ رغم ذلك؟</translation>
    </message>
    <message>
        <source>%1 (the field&apos;s values changed meanwhile).</source>
        <translation>⁨%1⁩ (تغيّرت قيم الحقل في هذه الأثناء).</translation>
    </message>
    <message>
        <source>the primary key of a table WITHOUT ROWID is always required.</source>
        <translation>المفتاح الأساسي لجدول WITHOUT ROWID مطلوب دائمًا.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not True or False.</source>
        <translation>«⁨%1⁩» ليس True ولا False.</translation>
    </message>
    <message>
        <source>it is empty (Null) in %1.</source>
        <translation>الحقل فارغ (Null) في ⁨%1⁩.</translation>
    </message>
    <message>
        <source>a generated field has no default.</source>
        <translation>ليس للحقل المولَّد قيمة افتراضية.</translation>
    </message>
    <message>
        <source>a default is given as the SQL of its value, such as 0 or &apos;none&apos;.</source>
        <translation>تُعطى القيمة الافتراضية بصيغة SQL لقيمتها، مثل 0 أو &apos;none&apos;.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not one expression.</source>
        <translation>«⁨%1⁩» ليس تعبيرًا واحدًا.</translation>
    </message>
    <message>
        <source>it is the table&apos;s rowid (INTEGER PRIMARY KEY), whose type cannot change.</source>
        <translation>هذا هو rowid الجدول (INTEGER PRIMARY KEY)، ولا يمكن تغيير نوعه.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a type number such as 4 (Long) or 10 (Text).</source>
        <translation>«⁨%1⁩» ليس رقم نوع مثل 4 (Long) أو 10 (Text).</translation>
    </message>
    <message>
        <source>the fields of a STRICT table are 4 (INTEGER), 7 (REAL), 10 (TEXT), 11 (BLOB) or 20 (ANY).</source>
        <translation>حقول جدول STRICT هي 4 (INTEGER) أو 7 (REAL) أو 10 (TEXT) أو 11 (BLOB) أو 20 (ANY).</translation>
    </message>
    <message>
        <source>no SQLite type is shown as type %1.</source>
        <translation>لا يُعرض أي نوع من أنواع SQLite بالنوع ⁨%1⁩.</translation>
    </message>
    <message>
        <source>as INTEGER the table&apos;s only key field would become its rowid.</source>
        <translation>بالنوع INTEGER سيصبح حقل المفتاح الوحيد في الجدول هو rowid الجدول.</translation>
    </message>
    <message>
        <source>the type %1 cannot hold the values of %2.</source>
        <translation>لا يتسع النوع ⁨%1⁩ لقيم ⁨%2⁩.</translation>
    </message>
    <message>
        <source>its declared type carries no size.</source>
        <translation>نوعه المعلَن لا يحمل حجمًا.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a whole number written in digits (such as 40).</source>
        <translation>«⁨%1⁩» ليس عددًا صحيحًا مكتوبًا بالأرقام (مثل 40).</translation>
    </message>
    <message>
        <source>a size is a whole number from 1.</source>
        <translation>الحجم عدد صحيح يبدأ من 1.</translation>
    </message>
    <message>
        <source>the field has more than one CHECK constraint.</source>
        <translation>للحقل أكثر من قيد CHECK واحد.</translation>
    </message>
    <message>
        <source>a rule is given as an SQL expression.</source>
        <translation>تُعطى القاعدة بصيغة تعبير SQL.</translation>
    </message>
    <message>
        <source>the rule fails for %1.</source>
        <translation>لا تتحقق القاعدة في ⁨%1⁩.</translation>
    </message>
    <message>
        <source>the text must be text.</source>
        <translation>يجب أن يكون النص نصًا.</translation>
    </message>
    <message>
        <source>the field has no ValidationRule for the text to go with.</source>
        <translation>ليس للحقل ValidationRule يرافقها هذا النص.</translation>
    </message>
    <message>
        <source>its table&apos;s stored SQL cannot say it.</source>
        <translation>لا تستطيع تعليمات SQL المخزّنة لجدوله التعبير عن ذلك.</translation>
    </message>
    <message>
        <source>there is no such index.</source>
        <translation>لا يوجد فهرس كهذا.</translation>
    </message>
    <message>
        <source>Cannot set the property &apos;Unique&apos; of %1</source>
        <translation>يتعذّر تعيين الخاصية «Unique» (⁨%1⁩)</translation>
    </message>
    <message>
        <source>the engine made it for a constraint of the table, which keeps it unique.</source>
        <translation>أنشأه المحرّك لقيد من قيود الجدول، وهذا القيد يُبقيه فريدًا.</translation>
    </message>
    <message>
        <source>%1 hold the same values as another row.</source>
        <translation>توجد في ⁨%1⁩ القيم نفسها الموجودة في صف آخر.</translation>
    </message>
    <message>
        <source>only a UNIQUE constraint of a rowid table without a primary key, or its primary key, turns into the other.</source>
        <translation>لا يتحوّل أحدهما إلى الآخر إلا قيد UNIQUE في جدول rowid بلا مفتاح أساسي، أو مفتاحه الأساسي.</translation>
    </message>
    <message>
        <source>an index made by CREATE INDEX cannot be the table&apos;s primary key.</source>
        <translation>لا يمكن أن يكون فهرس أُنشئ بـCREATE INDEX المفتاحَ الأساسي للجدول.</translation>
    </message>
    <message>
        <source>a table WITHOUT ROWID cannot be without its primary key.</source>
        <translation>لا يمكن أن يخلو جدول WITHOUT ROWID من مفتاحه الأساسي.</translation>
    </message>
    <message>
        <source>the table has a primary key already.</source>
        <translation>للجدول مفتاح أساسي بالفعل.</translation>
    </message>
    <message>
        <source>as the primary key its INTEGER field would become the table&apos;s rowid.</source>
        <translation>بوصفه المفتاح الأساسي سيصبح حقله من النوع INTEGER هو rowid الجدول.</translation>
    </message>
    <message>
        <source>Cannot set the property &apos;Primary&apos; of %1</source>
        <translation>يتعذّر تعيين الخاصية «Primary» (⁨%1⁩)</translation>
    </message>
    <message>
        <source>Could not find file &apos;%1&apos;.</source>
        <translation>تعذّر العثور على الملف «⁨%1⁩».</translation>
    </message>
    <message>
        <source>the file is opened for reading only</source>
        <translation>الملف مفتوح للقراءة فقط</translation>
    </message>
    <message>
        <source>the file &apos;%1&apos; cannot be written</source>
        <translation>تتعذّر الكتابة في الملف «⁨%1⁩»</translation>
    </message>
    <message>
        <source>the folder &apos;%1&apos; cannot be written, and SQLite keeps the file&apos;s journal there</source>
        <translation>تتعذّر الكتابة في المجلد «⁨%1⁩»، وفيه يحفظ SQLite سجلّ يوميات الملف (journal)</translation>
    </message>
    <message>
        <source>Cannot open the database &apos;%1&apos;</source>
        <translation>يتعذّر فتح قاعدة البيانات «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot open &apos;%1&apos;</source>
        <translation>يتعذّر فتح «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot read the database &apos;%1&apos;</source>
        <translation>تتعذّر قراءة قاعدة البيانات «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Opening &apos;%1&apos; was stopped.</source>
        <translation>أُوقف فتح «⁨%1⁩».</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a readable SQLite database (%2).</source>
        <translation>«⁨%1⁩» ليست قاعدة بيانات SQLite قابلة للقراءة (⁨%2⁩).</translation>
    </message>
    <message>
        <source>SQLite can only read it</source>
        <translation>لا يستطيع SQLite إلا قراءتها</translation>
    </message>
    <message>
        <source>%1: the database &apos;%2&apos; is read-only: %3.</source>
        <translation>⁨%1⁩: قاعدة البيانات «⁨%2⁩» للقراءة فقط: ⁨%3⁩.</translation>
    </message>
    <message>
        <source>Cannot list the tables of &apos;%1&apos;</source>
        <translation>يتعذّر سرد جداول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot list the views of &apos;%1&apos;</source>
        <translation>يتعذّر سرد طرق العرض في «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot read the fields of table &apos;%1&apos;</source>
        <translation>تتعذّر قراءة حقول الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot read the fields of &apos;%1&apos;</source>
        <translation>تتعذّر قراءة حقول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot read the indexes of table &apos;%1&apos;</source>
        <translation>تتعذّر قراءة فهارس الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>This kind of object has no properties.</source>
        <translation>ليس لهذا النوع من الكائنات خصائص.</translation>
    </message>
    <message>
        <source>%1: there is no table named &apos;%2&apos;.</source>
        <translation>⁨%1⁩: لا يوجد جدول باسم «⁨%2⁩».</translation>
    </message>
    <message>
        <source>%1: there is no view named &apos;%2&apos;.</source>
        <translation>⁨%1⁩: لا توجد طريقة عرض باسم «⁨%2⁩».</translation>
    </message>
    <message>
        <source>%1: there is no index named &apos;%2&apos;.</source>
        <translation>⁨%1⁩: لا يوجد فهرس باسم «⁨%2⁩».</translation>
    </message>
    <message>
        <source>%1: there is no %2 named &apos;%3&apos;.</source>
        <translation>⁨%1⁩: لا يوجد كائن من النوع ⁨%2⁩ باسم «⁨%3⁩».</translation>
    </message>
    <message>
        <source>%1: there is no index of table &apos;%2&apos; named &apos;%3&apos;.</source>
        <translation>⁨%1⁩: لا يوجد في الجدول «⁨%2⁩» فهرس باسم «⁨%3⁩».</translation>
    </message>
    <message>
        <source>Cannot look up %1</source>
        <translation>يتعذّر البحث عن ⁨%1⁩</translation>
    </message>
    <message>
        <source>%1: its columns cannot be read.</source>
        <translation>⁨%1⁩: تتعذّر قراءة الأعمدة.</translation>
    </message>
    <message>
        <source>%1: the database file &apos;%2&apos; was deleted or moved by another program after it was opened, so nothing was changed. Refresh the list.</source>
        <translation>⁨%1⁩: حذف برنامج آخر ملف قاعدة البيانات «⁨%2⁩» أو نقله بعد فتحه، لذا لم يُغيَّر شيء. حدِّث القائمة.</translation>
    </message>
    <message>
        <source>%1: the database file &apos;%2&apos; was replaced by another program after it was opened, so nothing was changed. Refresh the list to see what it holds now.</source>
        <translation>⁨%1⁩: استبدل برنامج آخر ملف قاعدة البيانات «⁨%2⁩» بعد فتحه، لذا لم يُغيَّر شيء. حدِّث القائمة لترى ما يحتويه الآن.</translation>
    </message>
    <message>
        <source>The property &apos;%1&apos; is gone.</source>
        <translation>لم تعد الخاصية «⁨%1⁩» موجودة.</translation>
    </message>
    <message>
        <source>Cannot read the property &apos;%1&apos;</source>
        <translation>تتعذّر قراءة الخاصية «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot set the property &apos;%1&apos; of the database</source>
        <translation>يتعذّر تعيين الخاصية «⁨%1⁩» لقاعدة البيانات</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a whole number from -2147483648 to 2147483647 written in digits (such as 42 or -7).</source>
        <translation>⁨%1⁩: «⁨%2⁩» ليس عددًا صحيحًا مكتوبًا بالأرقام من ‎-2147483648 إلى 2147483647 (مثل 42 أو ‎-7).</translation>
    </message>
    <message>
        <source>Cannot set the property &apos;JournalMode&apos; of the database</source>
        <translation>يتعذّر تعيين الخاصية «JournalMode» لقاعدة البيانات</translation>
    </message>
    <message>
        <source>%1: the journal mode is a word such as WAL.</source>
        <translation>⁨%1⁩: وضع سجلّ اليوميات (journal mode) كلمة مثل WAL.</translation>
    </message>
    <message>
        <source>%1: the journal mode &apos;%2&apos; is not offered, as a failed change could then damage the database.</source>
        <translation>⁨%1⁩: وضع سجلّ اليوميات «⁨%2⁩» غير متاح، إذ قد يُتلف أي تغيير يفشل حينئذٍ قاعدة البيانات.</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a journal mode; use DELETE, TRUNCATE, PERSIST or WAL.</source>
        <translation>⁨%1⁩: «⁨%2⁩» ليس وضعًا لسجلّ اليوميات؛ استخدم DELETE أو TRUNCATE أو PERSIST أو WAL.</translation>
    </message>
    <message>
        <source>%1: the engine kept the journal mode &apos;%2&apos;.</source>
        <translation>⁨%1⁩: أبقى المحرّك على وضع سجلّ اليوميات «⁨%2⁩».</translation>
    </message>
    <message>
        <source>Cannot read the properties of table &apos;%1&apos;</source>
        <translation>تتعذّر قراءة خصائص الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot read the properties of view &apos;%1&apos;</source>
        <translation>تتعذّر قراءة خصائص طريقة العرض «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot read the SQL of view &apos;%1&apos;</source>
        <translation>تتعذّر قراءة تعليمات SQL لطريقة العرض «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot change the SQL of view &apos;%1&apos;</source>
        <translation>يتعذّر تغيير تعليمات SQL لطريقة العرض «⁨%1⁩»</translation>
    </message>
    <message>
        <source>%1: the SQL must be text.</source>
        <translation>⁨%1⁩: يجب أن تكون تعليمات SQL نصًا.</translation>
    </message>
    <message>
        <source>%1: its stored SQL cannot be read.</source>
        <translation>⁨%1⁩: تتعذّر قراءة تعليمات SQL المخزّنة.</translation>
    </message>
    <message>
        <source>%1: the SQL is empty.</source>
        <translation>⁨%1⁩: تعليمات SQL فارغة.</translation>
    </message>
    <message>
        <source>Cannot read the properties of field &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>تتعذّر قراءة خصائص الحقل «⁨%1⁩» في الجدول «⁨%2⁩»</translation>
    </message>
    <message>
        <source>%1: there is no field named &apos;%2&apos;.</source>
        <translation>⁨%1⁩: لا يوجد حقل باسم «⁨%2⁩».</translation>
    </message>
    <message>
        <source>Cannot read the columns of index &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>تتعذّر قراءة أعمدة الفهرس «⁨%1⁩» في الجدول «⁨%2⁩»</translation>
    </message>
    <message>
        <source>Cannot read the properties of index &apos;%1&apos; of table &apos;%2&apos;</source>
        <translation>تتعذّر قراءة خصائص الفهرس «⁨%1⁩» في الجدول «⁨%2⁩»</translation>
    </message>
    <message>
        <source>%1: there is no such index.</source>
        <translation>⁨%1⁩: لا يوجد فهرس كهذا.</translation>
    </message>
    <message>
        <source>foreign keys could not be turned off for the change.</source>
        <translation>تعذّر إيقاف المفاتيح الخارجية لإجراء التغيير.</translation>
    </message>
    <message>
        <source>%1 of table &apos;%2&apos; would not match their foreign key to table &apos;%3&apos;.</source>
        <translation>لن يتحقق المفتاح الخارجي إلى الجدول «⁨%3⁩» في ⁨%1⁩ من الجدول «⁨%2⁩».</translation>
    </message>
    <message>
        <source>1 row</source>
        <translation>صف واحد</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>⁨%1⁩ من الصفوف</translation>
    </message>
    <message>
        <source>out of memory.</source>
        <translation>نفدت الذاكرة.</translation>
    </message>
    <message>
        <source>its columns are named rowid, _rowid_ and oid, so its rowids could not be kept.</source>
        <translation>تحمل أعمدته الأسماء rowid و_rowid_ وoid، لذا تعذّر الإبقاء على قيم rowid فيه.</translation>
    </message>
    <message>
        <source>its new SQL cannot be read.</source>
        <translation>تتعذّر قراءة تعليمات SQL الجديدة.</translation>
    </message>
    <message>
        <source>the table would not come out as it was besides the change (%1).</source>
        <translation>لن يبقى الجدول كما كان فيما عدا التغيير (⁨%1⁩).</translation>
    </message>
    <message>
        <source>Reading the records</source>
        <translation>قراءة السجلات</translation>
    </message>
    <message>
        <source>Only queries that read the database can be run here (%1).</source>
        <translation>لا يمكن هنا تشغيل إلا الاستعلامات التي تقرأ قاعدة البيانات (⁨%1⁩).</translation>
    </message>
    <message>
        <source>The query is empty.</source>
        <translation>الاستعلام فارغ.</translation>
    </message>
    <message>
        <source>Only one SQL statement can be run at a time; found more after: %1</source>
        <translation>لا يمكن تشغيل إلا عبارة SQL واحدة في كل مرة؛ وُجد المزيد بعد: ⁨%1⁩</translation>
    </message>
    <message>
        <source>Only queries that read the database can be run here.</source>
        <translation>لا يمكن هنا تشغيل إلا الاستعلامات التي تقرأ قاعدة البيانات.</translation>
    </message>
    <message>
        <source>the text that starts at character %1 is not closed with &apos;</source>
        <translation>النص الذي يبدأ عند المحرف ⁨%1⁩ غير مغلق بـ &apos;</translation>
    </message>
    <message>
        <source>the name that starts at character %1 is not closed with %2</source>
        <translation>الاسم الذي يبدأ عند المحرف ⁨%1⁩ غير مغلق بـ ⁨%2⁩</translation>
    </message>
    <message>
        <source>the comment that starts at character %1 is not closed</source>
        <translation>التعليق الذي يبدأ عند المحرف ⁨%1⁩ غير مغلق</translation>
    </message>
    <message>
        <source>the &apos;)&apos; at character %1 closes a bracket that was not opened</source>
        <translation>القوس «)» عند المحرف ⁨%1⁩ يغلق قوسًا لم يُفتح</translation>
    </message>
    <message>
        <source>it holds a &apos;;&apos; at character %1, but only one expression can be given</source>
        <translation>يحتوي التعبير على «;» عند المحرف ⁨%1⁩، ولا يمكن إعطاء إلا تعبير واحد</translation>
    </message>
    <message>
        <source>the &apos;(&apos; at character %1 is not closed</source>
        <translation>القوس «(» عند المحرف ⁨%1⁩ غير مغلق</translation>
    </message>
    <message>
        <source>the filter %1</source>
        <translation>عامل التصفية ⁨%1⁩</translation>
    </message>
    <message>
        <source>the filters %1 and %2</source>
        <translation>عوامل التصفية ⁨%1⁩ و⁨%2⁩</translation>
    </message>
    <message>
        <source>the sort &apos;%1&apos;</source>
        <translation>الفرز «⁨%1⁩»</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>the filters and the sort</comment>
        <translation>⁨%1⁩ و⁨%2⁩</translation>
    </message>
    <message>
        <source>The sort &apos;%1&apos; cannot be used: %2.</source>
        <translation>لا يمكن استخدام الفرز «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>The filter &apos;%1&apos; cannot be used: %2.</source>
        <translation>لا يمكن استخدام عامل التصفية «⁨%1⁩»: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>The sort &apos;%1&apos; cannot be used: only expressions that read the database can be used here (%2).</source>
        <translation>لا يمكن استخدام الفرز «⁨%1⁩»: لا يمكن هنا استخدام إلا التعابير التي تقرأ قاعدة البيانات (⁨%2⁩).</translation>
    </message>
    <message>
        <source>The filter &apos;%1&apos; cannot be used: only expressions that read the database can be used here (%2).</source>
        <translation>لا يمكن استخدام عامل التصفية «⁨%1⁩»: لا يمكن هنا استخدام إلا التعابير التي تقرأ قاعدة البيانات (⁨%2⁩).</translation>
    </message>
    <message>
        <source>The sort expression ends inside a comment or a quoted text: %1</source>
        <translation>ينتهي تعبير الفرز داخل تعليق أو نص بين علامتَي اقتباس: ⁨%1⁩</translation>
    </message>
    <message>
        <source>Cannot read back the record set&apos;s keys.</source>
        <translation>تتعذّر إعادة قراءة مفاتيح مجموعة السجلات.</translation>
    </message>
    <message>
        <source>Cannot open &apos;%1&apos;: %2</source>
        <translation>يتعذّر فتح «⁨%1⁩»: ⁨%2⁩</translation>
    </message>
    <message>
        <source>A table-type record set can only be opened on a table; &apos;%1&apos; is not one.</source>
        <translation>لا تُفتح مجموعة سجلات من نوع الجدول إلا على جدول؛ و«⁨%1⁩» ليس جدولًا.</translation>
    </message>
    <message>
        <source>Cannot find the table or query &apos;%1&apos;.</source>
        <translation>يتعذّر العثور على الجدول أو الاستعلام «⁨%1⁩».</translation>
    </message>
    <message>
        <source>The virtual table &apos;%1&apos; cannot be read: it needs the module &apos;%2&apos;, which this program does not have.</source>
        <translation>تتعذّر قراءة الجدول الافتراضي «⁨%1⁩»: فهو يحتاج إلى الوحدة «⁨%2⁩» التي لا يملكها هذا البرنامج.</translation>
    </message>
    <message>
        <source>The records cannot be read with %1: %2.</source>
        <translation>تتعذّر قراءة السجلات مع ⁨%1⁩: ⁨%2⁩.</translation>
    </message>
    <message>
        <source>Cannot read the relationships of &apos;%1&apos;</source>
        <translation>تتعذّر قراءة علاقات «⁨%1⁩»</translation>
    </message>
    <message>
        <source>Cannot read the relationships of table &apos;%1&apos;</source>
        <translation>تتعذّر قراءة علاقات الجدول «⁨%1⁩»</translation>
    </message>
    <message>
        <source>it ends too early</source>
        <translation>ينتهي التعبير قبل أوانه</translation>
    </message>
    <message>
        <source>%1 at character %2</source>
        <translation>⁨%1⁩ عند المحرف ⁨%2⁩</translation>
    </message>
    <message>
        <source>%1: the database is locked by another connection (%2).</source>
        <translation>⁨%1⁩: قاعدة البيانات مقفلة بواسطة اتصال آخر (⁨%2⁩).</translation>
    </message>
    <message>
        <source>%1: the statement is empty.</source>
        <translation>⁨%1⁩: العبارة فارغة.</translation>
    </message>
    <message>
        <source>%1: only one statement is allowed.</source>
        <translation>⁨%1⁩: لا يُسمح إلا بعبارة واحدة.</translation>
    </message>
</context>
<context>
    <name>orv::TreeView</name>
    <message>
        <source>The node has been removed from the tree</source>
        <translation>أُزيلت العقدة من الشجرة</translation>
    </message>
    <message>
        <source>Object required</source>
        <translation>مطلوب كائن</translation>
    </message>
    <message>
        <source>Element not found</source>
        <translation>العنصر غير موجود</translation>
    </message>
    <message>
        <source>Key is not unique in collection</source>
        <translation>المفتاح غير فريد في المجموعة</translation>
    </message>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>استدعاء إجراء أو وسيطة غير صالحة</translation>
    </message>
    <message>
        <source>No label is being edited</source>
        <translation>لا توجد تسمية قيد التحرير</translation>
    </message>
</context>
<context>
    <name>orv::TreeWords</name>
    <message>
        <source>Fields</source>
        <comment>the folder of a table&apos;s fields</comment>
        <translation>الحقول</translation>
    </message>
    <message>
        <source>Indexes</source>
        <comment>the folder of a table&apos;s indexes</comment>
        <translation>الفهارس</translation>
    </message>
    <message>
        <source>Properties</source>
        <comment>the folder of an object&apos;s properties</comment>
        <translation>الخصائص</translation>
    </message>
    <message>
        <source>Relations</source>
        <comment>the folder of a table&apos;s relationships</comment>
        <translation>العلاقات</translation>
    </message>
    <message>
        <source>%1 Table</source>
        <comment>where an attached table comes from: ODBC Table, Microsoft Access Table</comment>
        <translation>جدول ⁨%1⁩</translation>
    </message>
    <message>
        <source>attached table</source>
        <translation>جدول مرتبط</translation>
    </message>
    <message>
        <source>table</source>
        <translation>جدول</translation>
    </message>
    <message>
        <source>query</source>
        <translation>استعلام</translation>
    </message>
    <message>
        <source>fields folder</source>
        <translation>مجلد الحقول</translation>
    </message>
    <message>
        <source>field</source>
        <translation>حقل</translation>
    </message>
    <message>
        <source>indexes folder</source>
        <translation>مجلد الفهارس</translation>
    </message>
    <message>
        <source>index</source>
        <translation>فهرس</translation>
    </message>
    <message>
        <source>properties folder</source>
        <translation>مجلد الخصائص</translation>
    </message>
    <message>
        <source>property</source>
        <translation>خاصية</translation>
    </message>
    <message>
        <source>relationships folder</source>
        <translation>مجلد العلاقات</translation>
    </message>
    <message>
        <source>relationship</source>
        <translation>علاقة</translation>
    </message>
    <message>
        <source>source of the attached table</source>
        <translation>مصدر الجدول المرتبط</translation>
    </message>
    <message>
        <source>level %1</source>
        <translation>المستوى ⁨%1⁩</translation>
    </message>
    <message>
        <source>%1, level %2</source>
        <comment>a node&apos;s kind and level</comment>
        <translation>⁨%1⁩، المستوى ⁨%2⁩</translation>
    </message>
    <message>
        <source>Database schema</source>
        <translation>مخطط قاعدة البيانات</translation>
    </message>
</context>
<context>
    <name>orv::frmConvert</name>
    <message>
        <source>Convert Database</source>
        <translation>تحويل قاعدة البيانات</translation>
    </message>
    <message>
        <source>a new SQLite file, or a PostgreSQL connection string</source>
        <translation>ملف SQLite جديد، أو سلسلة اتصال PostgreSQL</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;استعراض...</translation>
    </message>
    <message>
        <source>&amp;Replace the tables and views the target holds</source>
        <translation>استبدال الجداول والعروض الموجودة في ال&amp;هدف</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation>&amp;تحويل</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>إ&amp;يقاف</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>إغ&amp;لاق</translation>
    </message>
    <message>
        <source>&amp;Into:</source>
        <translation>&amp;إلى:</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>من:</translation>
    </message>
    <message>
        <source>Sc&amp;hema:</source>
        <translation>المخ&amp;طط:</translation>
    </message>
    <message>
        <source>Convert Into</source>
        <translation>التحويل إلى</translation>
    </message>
    <message>
        <source>SQLite Databases (*.db;*.sqlite;*.sqlite3)</source>
        <translation>قواعد بيانات SQLite (*.db;*.sqlite;*.sqlite3)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>كل الملفات (*)</translation>
    </message>
    <message>
        <source>Enter the SQLite file to make, or a PostgreSQL connection string, to convert the database into.</source>
        <translation>أدخل ملف SQLite المراد إنشاؤه، أو سلسلة اتصال PostgreSQL، لتحويل قاعدة البيانات إليه.</translation>
    </message>
    <message>
        <source>Done: %1</source>
        <comment>what the conversion made</comment>
        <translation>تم: ⁨%1⁩</translation>
    </message>
    <message>
        <source>Stopped: nothing was written, %1 is as it was.</source>
        <translation>أُوقف: لم يُكتب شيء، وبقي ⁨%1⁩ كما كان.</translation>
    </message>
    <message>
        <source>%1 Replace what it holds?</source>
        <comment>after why the target cannot take the tables</comment>
        <translation>⁨%1⁩ هل تريد استبدال ما يحويه الهدف؟</translation>
    </message>
    <message>
        <source>Not converted: %1 holds tables already.</source>
        <translation>لم يُحوَّل: يحتوي ⁨%1⁩ على جداول بالفعل.</translation>
    </message>
    <message>
        <source>Not converted.</source>
        <translation>لم يُحوَّل.</translation>
    </message>
</context>
<context>
    <name>orv::frmDataGrid</name>
    <message>
        <source>You Cannot Filter a Table Recordset!</source>
        <translation>لا يمكنك تصفية مجموعة سجلات من نوع الجدول!</translation>
    </message>
    <message>
        <source>You Cannot Sort a Table Recordset!</source>
        <translation>لا يمكنك فرز مجموعة سجلات من نوع الجدول!</translation>
    </message>
    <message>
        <source>Enter Filter Expression:</source>
        <translation>أدخل تعبير التصفية:</translation>
    </message>
    <message>
        <source>Enter Sort Column:</source>
        <translation>أدخل عمود الفرز:</translation>
    </message>
    <message>
        <source>&amp;Sort</source>
        <translation>&amp;فرز</translation>
    </message>
    <message>
        <source>&amp;Filter</source>
        <translation>&amp;تصفية</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>إ&amp;غلاق</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Record Set Viewer</source>
        <translation>عارض مجموعة السجلات</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>خطأ:</translation>
    </message>
    <message>
        <source>SQL Statement</source>
        <translation>عبارة SQL</translation>
    </message>
    <message>
        <source>1 record</source>
        <translation>سجل واحد</translation>
    </message>
    <message numerus="yes">
        <source>%1 records</source>
        <comment>more than one, or none</comment>
        <translation>
            <numerusform>لا سجلات</numerusform>
            <numerusform>سجل واحد</numerusform>
            <numerusform>سجلان</numerusform>
            <numerusform>⁨%1⁩ سجلات</numerusform>
            <numerusform>⁨%1⁩ سجلًا</numerusform>
            <numerusform>⁨%1⁩ سجل</numerusform>
        </translation>
    </message>
    <message>
        <source>Commit changes?</source>
        <translation>اعتماد التغييرات؟</translation>
    </message>
    <message>
        <source>Delete Current Row?</source>
        <translation>حذف الصف الحالي؟</translation>
    </message>
    <message>
        <source>Records</source>
        <comment>the record set viewer&apos;s grid, as a screen reader names it</comment>
        <translation>السجلات</translation>
    </message>
</context>
<context>
    <name>orv::frmProperty</name>
    <message>
        <source>&amp;Enter property value:</source>
        <translation>أ&amp;دخل قيمة الخاصية:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;موافق</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>إ&amp;لغاء</translation>
    </message>
    <message>
        <source>%1 Property Value</source>
        <comment>the property value dialog&apos;s caption</comment>
        <translation>قيمة الخاصية ⁨%1⁩</translation>
    </message>
    <message>
        <source>Object required</source>
        <translation>مطلوب كائن</translation>
    </message>
</context>
</TS>
