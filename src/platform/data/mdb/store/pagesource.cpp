/*
 * Reads single pages of an Access file straight from disk. Opening parses the header once and
 * fixes the page size and page count, and each later read is checked against that count, even if
 * the file has grown since.
 */
#include "pagesource.h"

#include <QCoreApplication>

namespace orv::mdb::store {

Result<std::unique_ptr<FilePages>> FilePages::open(const QString &path, Vfs &vfs)
{
    auto file = vfs.open(path, OpenMode::ReadOnly);
    if (!file)
        return file.error();
    auto size = (*file)->size();
    if (!size)
        return size.error();
    QByteArray first(int(std::min<qint64>(*size, 4096)), '\0');
    if (auto st = (*file)->read(0, first.data(), first.size()); !st)
        return st.error();
    auto header = parseHeader(first, *size, path);
    if (!header)
        return header.error();
    std::unique_ptr<FilePages> pages(new FilePages);
    pages->m_file = std::move(*file);
    pages->m_header = *header;
    // The division rounds down, so a partial page at the end is not counted: 10000 bytes in pages
    // of 4096 give 2 pages.
    pages->m_pages = quint32(*size / header->pageSize);
    pages->m_path = path;
    return pages;
}

Result<QByteArray> FilePages::page(quint32 number)
{
    if (number >= m_pages)
        return damaged(QCoreApplication::translate("orv::AccessStore", "The database file '%1' is damaged: it refers to page %2, which the file "
                                      "does not have (it has %3 pages).")
                           .arg(m_path).arg(number).arg(m_pages));
    QByteArray bytes(m_header.pageSize, '\0');
    if (auto st = m_file->read(qint64(number) * m_header.pageSize, bytes.data(), bytes.size()); !st)
        return st.error();
    return bytes;
}

} // namespace orv::mdb::store
