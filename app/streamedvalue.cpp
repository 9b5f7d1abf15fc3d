#include "streamedvalue.h"

#include "recordtsv.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>

namespace orv::Streamed {

namespace {

// Characters of text and bytes of binary data per piece (the base64 piece a
// multiple of 3, so the pieces' encodings join into the whole one's).
constexpr qsizetype kTextPiece = 16 * 1024;
constexpr qsizetype kBinaryPiece = 3 * 8 * 1024;

void writeBinary(QTextStream &out, const QByteArray &data, Json::Blobs blobs)
{
    if (blobs == Json::Blobs::Hex)
        out << "0x";
    // The encoding is ASCII, the same bytes in every text encoding: straight
    // to the stream's device, when it has one, after what the stream holds.
    QIODevice *device = out.device();
    if (device)
        out.flush();
    for (qsizetype at = 0; at < data.size(); at += kBinaryPiece) {
        const QByteArray piece = QByteArray::fromRawData(data.constData() + at, std::min(kBinaryPiece, data.size() - at));
        QByteArray text;
        if (blobs == Json::Blobs::Base64) {
            text = piece.toBase64();
        } else {
            text = piece.toHex();
            for (char &c : text)
                if (c >= 'a')
                    c = char(c - 'a' + 'A');
        }
        if (device)
            device->write(text);
        else
            out << QLatin1StringView(text);
    }
}

// The pieces of text, none ending between the two halves of a surrogate pair.
template<class Write>
void eachPiece(QStringView text, Write write)
{
    for (qsizetype at = 0; at < text.size();) {
        qsizetype n = std::min(kTextPiece, text.size() - at);
        if (at + n < text.size() && text[at + n - 1].isHighSurrogate())
            --n;
        write(text.sliced(at, n));
        at += n;
    }
}

void writeText(QTextStream &out, const QString &text, Format format)
{
    switch (format) {
    case Format::Csv: {
        const bool quote = text.contains(u',') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n');
        if (!quote) {
            eachPiece(text, [&](QStringView piece) { out << piece; });
            return;
        }
        out << '"';
        eachPiece(text, [&](QStringView piece) { out << piece.toString().replace(u'"', QLatin1String("\"\"")); });
        out << '"';
        return;
    }
    case Format::Tsv: {
        QString buffer(2 * kTextPiece, Qt::Uninitialized);
        eachPiece(text, [&](QStringView piece) {
            const QChar *end = Tsv::escapeInto(piece, buffer.data());
            out << QStringView(buffer.constData(), end - buffer.constData());
        });
        return;
    }
    case Format::Json:
        out << '"';
        eachPiece(text, [&](QStringView piece) {
            const QString quoted = Json::string(piece.toString());
            out << QStringView(quoted).sliced(1, quoted.size() - 2);
        });
        out << '"';
        return;
    }
}

} // namespace

bool isLarge(const Variant &v)
{
    if (v.type() == Variant::Binary)
        return v.binaryValue().size() > kLargeValue;
    if (v.type() == Variant::String)
        return v.toText().size() > kLargeValue;
    return false;
}

void write(QTextStream &out, const Variant &v, Format format, Json::Blobs blobs)
{
    if (v.type() == Variant::Binary) {
        const bool quoted = format == Format::Json;
        if (quoted)
            out << '"';
        writeBinary(out, v.binaryValue(), blobs);
        if (quoted)
            out << '"';
        return;
    }
    writeText(out, v.toText(), format);
}

} // namespace orv::Streamed
