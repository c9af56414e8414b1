#include "platform/native_path.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include "join/utf8.h"
#include "platform/path_utils.h"

namespace brindlewick::platform {

using namespace Qt::StringLiterals;

namespace {

// The lone surrogates that stand for the bytes 0x80 to 0xFF; bytes below
// 0x80 are always valid UTF-8 and never escaped.
constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

bool IsLoneAt(QStringView text, qsizetype i) {
    const QChar c = text[i];
    if (c.isHighSurrogate()) {
        return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    }
    return c.isLowSurrogate() && (i == 0 || !text[i - 1].isHighSurrogate());
}

// UTF-8 as it is: QString::fromUtf8 would drop a byte-order mark at the
// start, and a name may begin with one.
QString FromUtf8(const char* data, std::size_t size) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    return decoder(QByteArrayView(data, qsizetype(size)));
}

bool HasLoneSurrogate(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSurrogate() && IsLoneAt(text, i)) {
            return true;
        }
    }
    return false;
}

}  // namespace

#ifdef _WIN32

QString PathFromNativeBytes(std::string_view bytes) {
    return FromUtf8(bytes.data(), bytes.size());
}

std::string NativePathBytes(QStringView path) {
    if (!HasLoneSurrogate(path)) {
        return path.toUtf8().toStdString();
    }
    // A lone surrogate has no UTF-8; it becomes U+FFFD, as on every system.
    QString whole = path.toString();
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (whole[i].isSurrogate() && IsLoneAt(whole, i)) {
            whole[i] = QChar::ReplacementCharacter;
        }
    }
    return whole.toUtf8().toStdString();
}

#else

QString PathFromNativeBytes(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    QString text;
    bool escaped = false;
    // Valid runs decode in one go, so a valid name costs one pass to check it.
    std::size_t runStart = 0;
    std::size_t i = 0;
    while (i < size) {
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = join::Utf8SequenceLength(data + i, size - i, true);
        if (length > 1) {
            i += length;
            continue;
        }
        if (!escaped) {
            text.reserve(qsizetype(size));
            escaped = true;
        }
        text += FromUtf8(bytes.data() + runStart, i - runStart);
        text += QChar(char16_t(kEscapeBase + data[i]));
        runStart = ++i;
    }
    if (!escaped) {
        return FromUtf8(bytes.data(), size);
    }
    return text + FromUtf8(bytes.data() + runStart, size - runStart);
}

std::string NativePathBytes(QStringView path) {
    if (!HasLoneSurrogate(path)) {
        return path.toUtf8().toStdString();
    }
    std::string bytes;
    bytes.reserve(std::size_t(path.size()) * 3);
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!path[i].isSurrogate() || !IsLoneAt(path, i)) {
            continue;
        }
        const QByteArray run = path.mid(runStart, i - runStart).toUtf8();
        bytes.append(run.constData(), std::size_t(run.size()));
        const char16_t unit = path[i].unicode();
        if (unit >= kFirstEscape && unit <= kLastEscape) {
            bytes += char(unit - kEscapeBase);
        } else {
            // No native name decodes to this; it becomes U+FFFD, as in Qt.
            bytes += "\xEF\xBF\xBD";
        }
        runStart = i + 1;
    }
    const QByteArray rest = path.mid(runStart).toUtf8();
    bytes.append(rest.constData(), std::size_t(rest.size()));
    return bytes;
}

#endif

QString ReadableText(const QString& text) {
    if (!HasLoneSurrogate(text)) {
        return text;
    }
    QString readable;
    readable.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isSurrogate() || !IsLoneAt(text, i)) {
            readable += c;
            continue;
        }
        const char16_t unit = c.unicode();
#ifndef _WIN32
        if (unit >= kFirstEscape && unit <= kLastEscape) {
            readable += u"\\x"_s % QString::number(unit - kEscapeBase, 16).toUpper();
            continue;
        }
#endif
        readable += u"\\u{"_s % QString::number(unit, 16).toUpper() % u"}"_s;
    }
    return readable;
}

QString ReadableFileName(const QString& path) {
    return ReadableText(FileNamePart(path));
}

QStringList ArgumentPaths(int argc, const char* const* argv) {
#ifdef _WIN32
    // argv is in the ANSI code page there; Qt reads the wide command line.
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return QCoreApplication::arguments().mid(1);
#else
    QStringList paths;
    for (int i = 1; i < argc; ++i) {
        paths << PathFromNativeBytes(argv[i]);
    }
    return paths;
#endif
}

}  // namespace brindlewick::platform
