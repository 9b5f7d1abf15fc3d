/*
 * Escapes each line straight into one buffer, which goes to the stream once it holds kFlushAt
 * characters.
 */
#include "treelines.h"

#include "recordtsv.h"

#include <algorithm>

namespace orv {

void TreeLineWriter::write(int depth, QStringView text, QStringView key, QStringView tag, QStringView image,
                           bool lineBreak)
{
    const qsizetype indent = qsizetype(depth) * 2;
    const qsizetype start = m_buffer.size();
    // room for every escape
    m_buffer.resize(start + indent + 2 * (text.size() + key.size() + tag.size() + image.size()) + 4);
    // Taken after the resize, which may move the data; the 4 extra places hold three tabs and the
    // line break.
    QChar *p = m_buffer.data() + start;
    p = std::fill_n(p, indent, QChar(u' '));
    p = Tsv::escapeInto(text, p);
    *p++ = u'\t';
    p = Tsv::escapeInto(key, p);
    *p++ = u'\t';
    p = Tsv::escapeInto(tag, p);
    *p++ = u'\t';
    p = Tsv::escapeInto(image, p);
    if (lineBreak)
        *p++ = u'\n';
    // Drops unused room: a three-character field with one tab reserves 6 but fills 4.
    m_buffer.truncate(p - m_buffer.constData());
    if (m_buffer.size() >= kFlushAt)
        flush();
}

void TreeLineWriter::flush()
{
    if (m_buffer.isEmpty())
        return;
    m_out << m_buffer;
    m_buffer.resize(0); // keeps its room
}

} // namespace orv
