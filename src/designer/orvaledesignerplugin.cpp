/*
 * Describes the control to Qt Designer and creates its instances. The descriptive methods return
 * constants; only createWidget() depends on state, namely whether initialize() has run with a form
 * editor.
 */
#include "orvaledesignerplugin.h"

#include "icons.h"
#include "orvale.h"

#include <QIcon>

namespace orv {

OrvaleDesignerPlugin::OrvaleDesignerPlugin(QObject *parent) : QObject(parent) {}

// Must stay equal to the class names written in domXml(), by which Designer ties the XML to this
// plugin.
QString OrvaleDesignerPlugin::name() const { return QStringLiteral("orv::Orvale"); }
QString OrvaleDesignerPlugin::group() const { return QStringLiteral("Orvale"); }

QString OrvaleDesignerPlugin::toolTip() const
{
    return QStringLiteral("Database schema browser");
}

QString OrvaleDesignerPlugin::whatsThis() const
{
    return QStringLiteral("Shows the schema of the SQLite or Access file named by DatabaseName as a tree, "
                          "and tells the host which object is selected through ItemSelected.");
}

QString OrvaleDesignerPlugin::includeFile() const { return QStringLiteral("orvale/orvale.h"); }
QIcon OrvaleDesignerPlugin::icon() const { return Icons::widget(); }
bool OrvaleDesignerPlugin::isContainer() const { return false; }

QWidget *OrvaleDesignerPlugin::createWidget(QWidget *parent)
{
    auto *control = new Orvale(parent);
    // Set before the control is handed back, so the mode already holds when the caller applies the
    // form's properties.
    control->setUserMode(!m_initialized);
    return control;
}

bool OrvaleDesignerPlugin::isInitialized() const { return m_initialized; }

void OrvaleDesignerPlugin::initialize(QDesignerFormEditorInterface *core)
{
    // Nothing clears the flag again: controls made earlier keep run mode, later ones all get
    // design mode.
    if (core)
        m_initialized = true;
}

// A twip is 1/1440 inch, so 15 make a pixel at 96 dots per inch: 4095 / 15 = 273 wide and 3015 /
// 15 = 201 high.
QString OrvaleDesignerPlugin::domXml() const
{
    // 4095 x 3015 twips at 96 dots per inch. The flags are set explicitly so
    // that Designer marks them changed and every saved form holds them.
    return QStringLiteral(R"(<ui language="c++">
 <widget class="orv::Orvale" name="orvale">
  <property name="geometry"><rect><x>0</x><y>0</y><width>273</width><height>201</height></rect></property>
  <property name="AllowSys"><bool>false</bool></property>
  <property name="AllowRename"><bool>false</bool></property>
  <property name="AllowDelete"><bool>false</bool></property>
  <property name="AllowEdit"><bool>false</bool></property>
 </widget>
 <customwidgets>
  <customwidget>
   <class>orv::Orvale</class>
   <extends>QWidget</extends>
   <header location="global">orvale/orvale.h</header>
  </customwidget>
 </customwidgets>
</ui>
)");
}

} // namespace orv
