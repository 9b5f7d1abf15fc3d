#pragma once
// The host program's window: the control on the left; on the right what the
// host learns from ItemSelected (name, kind, and a property's type and value
// or a collection's count) above a short event log. File opens databases and
// lists recent ones, Settings toggles the control's four flags.

#include "dao.h"
#include "orvale.h"

#include <QMainWindow>

class QLabel;
class QListWidget;
class QMenu;
class QSettings;

namespace orv {

class Orvale;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // settings: where the window keeps its size, recent files and the
    // control's properties; null keeps nothing (as for screenshots). Not owned.
    explicit MainWindow(QSettings *settings, QWidget *parent = nullptr);
    ~MainWindow() override;

    Orvale &control() const { return *m_control; }
    // Opens file in the control and remembers it among the recent files.
    void openFile(const QString &file);
    QStringList recentFiles() const { return m_recent; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void onItemSelected(const QString &name, const DaoRef &item, int type);
    void logEvent(const QString &text);
    void updateTitle();
    void rememberRecent(const QString &file);
    void rebuildRecentMenu();
    void save();

    QSettings *m_settings; // not owned
    Orvale *m_control;     // child
    QLabel *m_name;
    QLabel *m_kind;
    QLabel *m_typeLabel;
    QLabel *m_type;
    QLabel *m_valueLabel;
    QLabel *m_value;
    QListWidget *m_log;
    QMenu *m_recentMenu;
    QStringList m_recent;
    DaoRef m_shown; // the object described on the right, held as any host would
};

// The name of an item kind as the window shows it.
QString itemKindName(int type);
// The name of a DAO type code ("Boolean", "Text", ...).
QString daoTypeName(int type);

} // namespace orv
