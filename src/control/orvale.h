#pragma once
// Orvale: the embeddable database-schema browser.
//
// Put it on a form, set DatabaseName to an SQLite or Access file, and it shows
// the schema as a lazily loaded tree. A click on a node emits ItemSelected with
// the live schema object behind it (a dao.h object, held by shared pointer: it
// stays valid while the host keeps it, also after a reload or after the
// control is gone). The four Allow flags decide what is listed and offered.

#include "orvale_export.h"

#include <QWidget>

#include <memory>

namespace orv {

class DaoObject;
class DialogService;
class Database;
class PropertyStore;
class TreeView;
using DaoRef = std::shared_ptr<DaoObject>;

class ORVALE_EXPORT Orvale : public QWidget {
    Q_OBJECT
    // Form files (Qt Designer's .ui) store and restore properties in this
    // order: the flags come first so that the load DatabaseName starts
    // already sees them, as when the container restores the five.
    Q_PROPERTY(bool AllowSys READ allowSys WRITE setAllowSys NOTIFY AllowSysChanged)
    Q_PROPERTY(bool AllowRename READ allowRename WRITE setAllowRename NOTIFY AllowRenameChanged)
    Q_PROPERTY(bool AllowDelete READ allowDelete WRITE setAllowDelete NOTIFY AllowDeleteChanged)
    Q_PROPERTY(bool AllowEdit READ allowEdit WRITE setAllowEdit NOTIFY AllowEditChanged)
    Q_PROPERTY(QString DatabaseName READ databaseName WRITE setDatabaseName NOTIFY DatabaseNameChanged)
    Q_PROPERTY(orv::DaoRef SelectedItem READ selectedItem DESIGNABLE false STORED false)

public:
    // The kinds of object ItemSelected reports.
    enum orvItemType {
        orvTable = 0,      // a TableDef
        orvQuery = 1,      // a QueryDef
        orvField = 2,      // a Field
        orvIndex = 3,      // an Index
        orvProperty = 4,   // a Property
        orvCollection = 5, // a Fields, Indexes or Properties collection
    };
    Q_ENUM(orvItemType)

    explicit Orvale(QWidget *parent = nullptr);
    ~Orvale() override;

    QString databaseName() const;
    // Opens the file and rebuilds the tree, also when the name is the same.
    void setDatabaseName(const QString &name);
    bool allowSys() const;
    void setAllowSys(bool on);       // takes effect at the next load
    bool allowRename() const;
    void setAllowRename(bool on);
    bool allowDelete() const;
    void setAllowDelete(bool on);
    bool allowEdit() const;
    void setAllowEdit(bool on);
    // The object of the last node click, or null.
    DaoRef selectedItem() const;

    // The container's store: restore reads the five properties (loading the
    // tree when a file name is stored); save writes them.
    void readProperties(PropertyStore &store);
    void writeProperties(PropertyStore &store) const;

    // Run mode (the container's UserMode): only then does a missing file bring
    // up the open-file dialog. True unless a designer host says otherwise.
    void setUserMode(bool runMode);
    // Where the control asks the user; the default shows real dialogs. Not owned.
    void setDialogService(DialogService *dialogs);
    DialogService &dialogService() const;

    // The open database, or null.
    std::shared_ptr<Database> currentDatabase() const;
    // The tree view inside (for hosts that script or inspect the control).
    TreeView *treeView() const;

Q_SIGNALS:
    void ItemSelected(const QString &ItemName, const orv::DaoRef &Item, orv::Orvale::orvItemType ItemType);
    void DatabaseNameChanged();
    // A failure the control met: a database that could not be opened (also a
    // missing one, before the open-file dialog is offered), and every error it
    // shows the user, with the error's number and description, whichever
    // dialog service shows it (or none, at design time).
    void ErrorReported(int Number, const QString &Description);
    // While a load runs: the tables and queries put in the tree so far, out
    // of Total (0 while not yet known).
    void LoadProgress(int Done, int Total);
    void AllowSysChanged();
    void AllowRenameChanged();
    void AllowDeleteChanged();
    void AllowEditChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class OrvalePrivate;
    std::unique_ptr<class OrvalePrivate> const d;
};

} // namespace orv

Q_DECLARE_METATYPE(orv::DaoRef)
