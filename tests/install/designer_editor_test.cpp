// The control in Qt Designer's own form editor, run headless: placed on a
// form as the widget box places it, it runs in design mode; the properties
// set in the editor are saved in the .ui file, the flags before DatabaseName;
// and that file, loaded at run time, gives the control and tree designed.

#include "orvale.h"
#include "recordingdialogs.h"
#include "testenv.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPluginLoader>
#include <QUiLoader>
#include <QXmlStreamReader>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerWidgetDataBaseInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;
using namespace orv::test;

namespace {

// A single test drives a round trip: a form is built around the plugin's own widget XML, the
// control is edited through the form cursor, and the saved text is read twice, by an XML scan for
// the property order and by QUiLoader for a fresh control. The directory held here serves the
// direct plugin load and the run-time loader as it is, while Designer is given its parent. That
// library path must be added before Designer initializes its plugins, or the control's class stays
// unknown to it.
const QString kPluginDir = QStringLiteral(ORVALE_DESIGNER_PLUGIN_DIR); // .../plugins/designer

// The widget box's XML of the control, inside a form.
QString formWithPlacedControl()
{
    // A library that fails to load gives a null instance, and the cast of null is null too, so
    // both a failed load and a wrong interface end as the empty string the test asserts against.
    QPluginLoader plugin(kPluginDir + QStringLiteral("/libOrvaleDesignerPlugin.so"));
    auto *iface = qobject_cast<QDesignerCustomWidgetInterface *>(plugin.instance());
    if (!iface)
        return {};
    // Keeps what stands between the first "<widget" and the first "</widget>". From <widget
    // class="A" name="a"></widget> it leaves the text ' class="A" name="a">', and the template
    // puts the cut ends back.
    const QString widget = iface->domXml().section(QStringLiteral("<widget"), 1).section(QStringLiteral("</widget>"), 0, 0);
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <property name="geometry"><rect><x>0</x><y>0</y><width>400</width><height>300</height></rect></property>
  <widget%1</widget>
 </widget>
</ui>
)")
        .arg(widget);
}

// The properties saved for the control, in file order, geometry left out.
QString savedProperties(const QString &ui)
{
    QXmlStreamReader xml(ui);
    QStringList out;
    bool inControl = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // The enclosing form is a widget as well: its start tag leaves the flag false, so its
        // properties are not taken for the control's.
        if (xml.isStartElement() && xml.name() == u"widget")
            inControl = xml.attributes().value(QLatin1String("class")) == QLatin1String("orv::Orvale");
        if (inControl && xml.isStartElement() && xml.name() == u"property") {
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            // The value sits one element deeper than the property. Child elements are included
            // because a rect holds x, y and so on, which would otherwise raise a reader error and
            // end the loop.
            xml.readNextStartElement(); // <bool>, <string>, <rect>
            const QString value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (name != u"geometry")
                out << name + u'=' + value;
        }
    }
    return out.join(u' ');
}

QString topLevelTexts(const Orvale &c)
{
    // The callers search for a name with a blank on both sides, which matches a whole name
    // standing between two others.
    QStringList texts;
    for (const TreeNode &n : c.topLevelNodes())
        texts << n.text();
    return texts.join(u' ');
}

TEST(DesignerFormEditor, SavesWhatIsSetFlagsFirstAndTheFormRestoresIt)
{
    // Designer looks for plugins in the designer folder of each library path.
    QCoreApplication::addLibraryPath(kPluginDir.section(u'/', 0, -2));
    QDesignerComponents::initializeResources();
    QDesignerFormEditorInterface *core = QDesignerComponents::createFormEditor(nullptr);
    QDesignerComponents::createTaskMenu(core, core);
    QDesignerComponents::initializePlugins(core);
    // The core is also the parent, so deleting the core deletes this object.
    new QDesignerIntegration(core, core);
    ASSERT_GE(core->widgetDataBase()->indexOfClassName(QStringLiteral("orv::Orvale")), 0)
        << "Designer found the plugin";

    const QString placed = formWithPlacedControl();
    ASSERT_FALSE(placed.isEmpty());
    QDesignerFormWindowInterface *form = core->formWindowManager()->createFormWindow(nullptr);
    ASSERT_TRUE(form->setContents(placed));
    auto *c = form->mainContainer()->findChild<Orvale *>();
    ASSERT_NE(c, nullptr);

    // Set before the first file name, so that a question asked by that change would be recorded.
    RecordingDialogs dialogs;
    c->setDialogService(&dialogs);
    form->cursor()->setWidgetProperty(c, QStringLiteral("DatabaseName"), tempDir() + QStringLiteral("/missing.db"));
    EXPECT_TRUE(dialogs.asked.isEmpty()) << "in design mode a missing file asks nothing: "
                                         << dialogs.asked.join(u'|').toStdString();
    EXPECT_TRUE(c->topLevelNodes().isEmpty());

    form->cursor()->setWidgetProperty(c, QStringLiteral("AllowSys"), true);
    form->cursor()->setWidgetProperty(c, QStringLiteral("AllowEdit"), true);
    form->cursor()->setWidgetProperty(c, QStringLiteral("DatabaseName"), sampleDatabase());
    EXPECT_TRUE(topLevelTexts(*c).contains(QStringLiteral(" regions "))) << "the tree shows at design time too";

    const QString saved = form->contents();
    // DatabaseName was the first property set above and is still expected last, so the file's
    // order is not the order of editing. AllowRename and AllowDelete were not set here, yet are
    // expected as false.
    EXPECT_EQ(savedProperties(saved).toStdString(),
              QStringLiteral("AllowSys=true AllowRename=false AllowDelete=false AllowEdit=true DatabaseName=%1")
                  .arg(sampleDatabase())
                  .toStdString())
        << saved.toStdString();

    // With the default paths cleared, the control can come only from the plugin directory under
    // test.
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(kPluginDir);
    QByteArray bytes = saved.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<QWidget> restored(loader.load(&buffer));
    ASSERT_NE(restored, nullptr) << loader.errorString().toStdString();
    auto *r = restored->findChild<Orvale *>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->databaseName(), sampleDatabase());
    EXPECT_TRUE(r->allowSys());
    EXPECT_FALSE(r->allowRename());
    EXPECT_FALSE(r->allowDelete());
    EXPECT_TRUE(r->allowEdit());
    // A system table in the tree shows that AllowSys took effect on what is listed, beyond being
    // stored.
    EXPECT_TRUE(topLevelTexts(*r).contains(QStringLiteral(" sqlite_sequence "))) << topLevelTexts(*r).toStdString();

    // The form goes first, while the core it was made by still exists.
    delete form;
    delete core;
}

} // namespace
