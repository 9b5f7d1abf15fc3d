#pragma once
// Pages of an Access file by number: the read side shared by the writer's
// transaction (which sees its own changes) and by plain readers of a file
// (the index checker, the key checks over real files).

#include "mdbformat.h"
#include "vfs.h"

#include <QByteArray>

#include <memory>

namespace orv::mdb::store {

class PageSource {
public:
    virtual ~PageSource() = default;
    virtual const Header &header() const = 0;
    int pageSize() const { return header().pageSize; }
    // Pages in the file (with those a transaction has added).
    virtual quint32 pageCount() const = 0;
    // The page's bytes; fails with NotADatabase for a page the file does not have.
    virtual Result<QByteArray> page(quint32 number) = 0;
};

// The pages of a file as they are on disk, read-only. Jet 3, encrypted and
// password-protected files are refused as the reader refuses them.
class FilePages : public PageSource {
public:
    static Result<std::unique_ptr<FilePages>> open(const QString &path, Vfs &vfs = systemVfs());
    const Header &header() const override { return m_header; }
    quint32 pageCount() const override { return m_pages; }
    Result<QByteArray> page(quint32 number) override;

private:
    FilePages() = default;
    std::unique_ptr<VfsFile> m_file;
    Header m_header;
    quint32 m_pages = 0;
    QString m_path;
};

} // namespace orv::mdb::store
