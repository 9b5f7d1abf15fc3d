// The Designer plugin: QUiLoader finds the control through it, a form file
// written in the order Designer writes properties restores all five and
// loads the tree as they say, and controls made while Designer edits a form
// run in design mode.

#include "orvale.h"
#include "recordingdialogs.h"
#include "testenv.h"

#include <QBuffer>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QUiLoader>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;
using namespace orv::test;

namespace {

const QString kPluginDir = QStringLiteral(ORVALE_DESIGNER_PLUGIN_DIR);

// Clearing comes first because it would drop the added directory too. With the default paths gone,
// a plugin installed elsewhere on the machine cannot answer for the one under test.
std::unique_ptr<QUiLoader> loader()
{
    auto l = std::make_unique<QUiLoader>();
    l->clearPluginPaths();
    l->addPluginPath(kPluginDir);
    return l;
}

// A form holding one control, from the widget's XML.
QString formXml(const QString &widgetXml)
{
    // arg() does not rescan what it puts in, so a percent sign inside the widget's XML, as in a
    // database path, stays as it is.
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  %1
 </widget>
 <customwidgets>
  <customwidget>
   <class>orv::Orvale</class>
   <extends>QWidget</extends>
   <header location="global">orvale/orvale.h</header>
  </customwidget>
 </customwidgets>
</ui>
)")
        .arg(widgetXml);
}

// Returns null when the loader cannot build the form, which callers check first. The caller owns
// the form, and deleting it deletes the control inside.
std::unique_ptr<QWidget> load(const QString &xml)
{
    // The buffer reads these bytes in place, so they are declared before it and outlive it. UTF-8
    // is what the form's XML header declares.
    QByteArray bytes = xml.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return std::unique_ptr<QWidget>(loader()->load(&buffer));
}

// Joins the names with single spaces, so a caller can look for the whole name " regions ", which
// matches only when another name stands on each side.
QString topLevelTexts(const Orvale &c)
{
    QStringList texts;
    for (const TreeNode &n : c.topLevelNodes())
        texts << n.text();
    return texts.join(u' ');
}

// The property as Designer writes it into a form file.
QString propertyXml(const QMetaProperty &p, const QVariant &value)
{
    if (p.typeId() == QMetaType::Bool)
        return QStringLiteral("<property name=\"%1\"><bool>%2</bool></property>")
            .arg(QLatin1String(p.name()), value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
    // Escaping keeps a path with an ampersand valid XML. The two-argument arg() fills both places
    // at once, so a percent sign in the value is not rescanned.
    return QStringLiteral("<property name=\"%1\"><string>%2</string></property>")
        .arg(QLatin1String(p.name()), value.toString().toHtmlEscaped());
}

TEST(DesignerPlugin, QUiLoaderOffersTheControl)
{
    EXPECT_TRUE(loader()->availableWidgets().contains(QStringLiteral("orv::Orvale")))
        << loader()->availableWidgets().join(u' ').toStdString();
}

TEST(DesignerPlugin, AFormWrittenAsDesignerWritesItRestoresTheFiveAndLoadsTheTreeAsTheySay)
{
    // Designer writes a widget's changed properties in the order of its
    // meta-object; the load that DatabaseName starts must see the flags.
    const QMap<QString, QVariant> values = {
        {QStringLiteral("DatabaseName"), sampleDatabase()}, {QStringLiteral("AllowSys"), true},
        {QStringLiteral("AllowRename"), true},             {QStringLiteral("AllowDelete"), false},
        {QStringLiteral("AllowEdit"), true}};
    const QMetaObject &meta = Orvale::staticMetaObject;
    QString properties;
    QStringList written;
    // Starting at propertyOffset() skips the properties inherited from QWidget and leaves the
    // control's own in the order they are declared.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        if (!p.isDesignable() || !p.isStored() || !p.isWritable())
            continue;
        written << QLatin1String(p.name());
        properties += propertyXml(p, values.value(QLatin1String(p.name())));
    }
    // The order of the names counts: with DatabaseName last, the four flags are set before its
    // load begins.
    EXPECT_EQ(written.join(u' ').toStdString(), "AllowSys AllowRename AllowDelete AllowEdit DatabaseName")
        << "the five, and SelectedItem (read-only, run time) not";

    const auto form = load(formXml(QStringLiteral("<widget class=\"orv::Orvale\" name=\"orvale\">%1</widget>").arg(properties)));
    ASSERT_NE(form, nullptr);
    auto *c = form->findChild<Orvale *>(QStringLiteral("orvale"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->databaseName(), sampleDatabase());
    EXPECT_TRUE(c->allowSys());
    EXPECT_TRUE(c->allowRename());
    EXPECT_FALSE(c->allowDelete());
    EXPECT_TRUE(c->allowEdit());
    const QString tables = topLevelTexts(*c);
    EXPECT_TRUE(tables.startsWith(QStringLiteral("Properties "))) << tables.toStdString();
    EXPECT_TRUE(tables.contains(QStringLiteral(" regions "))) << tables.toStdString();
    EXPECT_TRUE(tables.contains(QStringLiteral(" sqlite_sequence "))) << "AllowSys was restored before the load: "
                                                                       << tables.toStdString();
}

TEST(DesignerPlugin, AControlPlacedFromTheWidgetBoxHasTheDesignSizeAndFlagsOff)
{
    QPluginLoader plugin(kPluginDir + QStringLiteral("/libOrvaleDesignerPlugin.so"));
    auto *iface = qobject_cast<QDesignerCustomWidgetInterface *>(plugin.instance());
    ASSERT_NE(iface, nullptr) << plugin.errorString().toStdString();
    EXPECT_EQ(iface->name(), QStringLiteral("orv::Orvale"));
    EXPECT_EQ(iface->includeFile(), QStringLiteral("orvale/orvale.h"));
    EXPECT_FALSE(iface->isContainer());
    // The widget box's picture, drawn at its sizes whatever image plugins there are.
    const QIcon icon = iface->icon();
    ASSERT_FALSE(icon.isNull());
    const QImage small = icon.pixmap(22, 22).toImage();
    EXPECT_EQ(small.size(), QSize(22, 22));
    // (11, 11) lies at the middle of the 22 by 22 picture; an icon can be non-null and still paint
    // nothing.
    EXPECT_NE(small.pixelColor(11, 11).alpha(), 0) << "drawn, not blank";

    // The widget box's XML is itself a form: load it as Designer places it.
    QString widget = iface->domXml();
    // Cuts from just after the first opening widget tag's name to the first closing widget tag,
    // dropping whatever surrounds the element; the next line puts both ends back. A nested widget
    // would end the cut too early.
    widget = widget.section(QStringLiteral("<widget"), 1).section(QStringLiteral("</widget>"), 0, 0);
    const auto form = load(formXml(QStringLiteral("<widget") + widget + QStringLiteral("</widget>")));
    ASSERT_NE(form, nullptr);
    auto *c = form->findChild<Orvale *>();
    ASSERT_NE(c, nullptr);
    // At 96 dots per inch a pixel is 15 twips, so 4095 / 15 = 273 and 3015 / 15 = 201.
    EXPECT_EQ(c->size(), QSize(273, 201)) << "4095 x 3015 twips";
    EXPECT_FALSE(c->allowSys());
    EXPECT_FALSE(c->allowRename());
    EXPECT_FALSE(c->allowDelete());
    EXPECT_FALSE(c->allowEdit());
    // Reading false from the control does not tell whether the XML set it, so the XML is searched
    // for each flag.
    for (const char *flag : {"AllowSys", "AllowRename", "AllowDelete", "AllowEdit"})
        EXPECT_TRUE(iface->domXml().contains(QStringLiteral("<property name=\"%1\"><bool>false</bool>").arg(QLatin1String(flag))))
            << flag << " is set on placing, so Designer saves it";
    EXPECT_FALSE(iface->domXml().contains(QStringLiteral("DatabaseName")))
        << "an empty name is left out: restored, it would open the file dialog";
}

// The run-time half must come first: initialize() puts the plugin instance, which the process
// shares, into design mode, and nothing here takes it out again.
TEST(DesignerPlugin, ControlsMadeWhileDesignerEditsAFormAskNothing)
{
    QPluginLoader plugin(kPluginDir + QStringLiteral("/libOrvaleDesignerPlugin.so"));
    auto *iface = qobject_cast<QDesignerCustomWidgetInterface *>(plugin.instance());
    ASSERT_NE(iface, nullptr) << plugin.errorString().toStdString();
    const QString missing = tempDir() + QStringLiteral("/missing.db");

    // Takes over the widget it is given and deletes it while the recorder it points to is still
    // alive. The recorder is set before the name, because setting the name is what asks the
    // question.
    auto openFileRequests = [&](QWidget *made) {
        auto *c = qobject_cast<Orvale *>(made);
        EXPECT_NE(c, nullptr);
        RecordingDialogs dialogs;
        c->setDialogService(&dialogs);
        c->setDatabaseName(missing);
        const auto asked = dialogs.asked.count(QStringLiteral("open Open Database"));
        EXPECT_TRUE(c->topLevelNodes().isEmpty());
        delete made;
        return asked;
    };

    // The plugin instance outlives its QPluginLoader, so in a repeated run it may be initialized
    // already, and this half is then skipped.
    if (!iface->isInitialized()) {
        EXPECT_EQ(openFileRequests(iface->createWidget(nullptr)), 1) << "at run time a missing file asks for another";
    }

    QDesignerFormEditorInterface core;
    iface->initialize(&core);
    EXPECT_TRUE(iface->isInitialized());
    EXPECT_EQ(openFileRequests(iface->createWidget(nullptr)), 0) << "in design mode nothing is asked";
}

} // namespace
