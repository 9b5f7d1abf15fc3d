#pragma once
// The Qt Designer plugin of the control: Designer's widget box offers
// orv::Orvale, a form keeps its five properties (DatabaseName and the four
// Allow flags) in its .ui file, and QUiLoader recreates the control from that
// file through this same plugin.
//
// A control made while Designer edits a form (Designer called initialize())
// runs in design mode: setUserMode(false), so a missing file loads nothing
// and brings up no open-file dialog. A control made for QUiLoader at run time
// is in run mode, as the host expects.

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace orv {

class OrvaleDesignerPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit OrvaleDesignerPlugin(QObject *parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    // A new control, owned by parent.
    QWidget *createWidget(QWidget *parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface *core) override;
    // A new control as placed from the widget box: the design size and the
    // four flags False (a new instance's values), which the form then saves.
    QString domXml() const override;

private:
    bool m_initialized = false; // by Designer: controls are made for design
};

} // namespace orv
