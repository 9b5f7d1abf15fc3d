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
    <name>orv::RecordsetModel</name>
    <message>
        <source>%1, record %2</source>
        <comment>a grid cell&apos;s column and record number</comment>
        <translation>⁨%1⁩، السجل ⁨%2⁩</translation>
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
