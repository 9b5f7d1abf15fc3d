#pragma once
// The printed form of the tree's nodes: one line per node, two spaces per
// depth level, then its text, key, tag and image key separated by tabs (empty
// when it has none), each with its tabs, line breaks, carriage returns and
// backslashes escaped as \t, \n, \r and \\ (recordtsv.h), so that every node
// is one line. `orvale tree`, a script's `tree` step and the tests print so.

#include <QString>
#include <QTextStream>

#include <new>

namespace orv {

// Lines gathered in one buffer (whose room a tree of many thousand nodes
// reuses) and written to the stream a few thousand at a time; the rest when
// it goes, or at flush(). The stream must outlive the writer.
class TreeLineWriter {
public:
    explicit TreeLineWriter(QTextStream &out) : m_out(out) {}
    ~TreeLineWriter()
    {
        // Also while an exception passes (memory ran out): what is gathered
        // goes out if it can, and a second failure must not end the process.
        try {
            flush();
        } catch (const std::bad_alloc &) {
        }
    }
    TreeLineWriter(const TreeLineWriter &) = delete;
    TreeLineWriter &operator=(const TreeLineWriter &) = delete;

    // One node's line; lineBreak false leaves out its "\n".
    void write(int depth, QStringView text, QStringView key, QStringView tag, QStringView image, bool lineBreak = true);
    void flush();

private:
    static constexpr qsizetype kFlushAt = 32 * 1024;
    QTextStream &m_out;
    QString m_buffer;
};

} // namespace orv
