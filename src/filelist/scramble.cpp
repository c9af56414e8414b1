/*
 * Scrambles and unscrambles 8-bit text by adding or subtracting a cycling key's character codes,
 * and converts path text to and from 8-bit text through its native bytes. Both directions share
 * Convert, which rejects an empty key, asks the turn before every character, rejects codes above
 * 255 and applies the given shift.
 */
#include "filelist/scramble.h"

#include <QCoreApplication>

#include "platform/application_error.h"
#include "platform/native_path.h"

namespace brindlewick::filelist {

using namespace Qt::StringLiterals;

namespace {

// The lengths are plain sizes, so a list of any length converts.
template <typename Shift>
std::optional<QString> Convert(QStringView text, QStringView key, const std::function<bool()>& turn,
                               Shift shift) {
    if (key.isEmpty()) {
        throw platform::ApplicationError(
            QCoreApplication::translate("brindlewick::platform::ApplicationError",
                                        "The scramble key is empty."),
            platform::kInvalidArgumentCode);
    }
    QString result;
    result.reserve(text.size());
    qsizetype position = 0;
    for (const QChar character : text) {
        // An empty function is never asked, so the text is converted whole.
        if (turn && !turn()) {
            return std::nullopt;
        }
        const int code = character.unicode();
        if (code > 255) {
            throw platform::ApplicationError(
                QCoreApplication::translate(
                    "brindlewick::platform::ApplicationError",
                    "The text holds a character outside the 8-bit code page."),
                platform::kInvalidArgumentCode);
        }
        const int k = key[position].unicode();
        // The key is reused from its start: with a three-character key, positions run 0, 1, 2, 0,
        // 1.
        position = (position + 1) % key.size();
        result.append(QChar(shift(code, k)));
    }
    return result;
}

}  // namespace

std::optional<QString> ScrambleText(QStringView text, QStringView key,
                                    const std::function<bool()>& turn) {
    return Convert(text, key, turn, [](int c, int k) {
        const int v = c + k;
        // Wrapping by 255 keeps results in 1 to 255: code 200 with key code 100 gives 300, stored
        // as 45.
        return v > 255 ? v - 255 : v;
    });
}

std::optional<QString> UnscrambleText(QStringView text, QStringView key,
                                      const std::function<bool()>& turn) {
    return Convert(text, key, turn, [](int c, int k) {
        const int v = c - k;
        // The reverse of the wrap: 45 less 100 is -55, plus 255 gives back 200.
        return v < 1 ? v + 255 : v;
    });
}

QString EightBitText(const QString& text) {
    const std::string bytes = platform::NativePathBytes(text);
    // Latin-1 maps each byte to the character of the same code, 0 to 255, which Convert accepts.
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

QString TextFromEightBit(const QString& eightBit) {
    // Each code 0 to 255 becomes its byte again before the native path is rebuilt.
    const QByteArray bytes = eightBit.toLatin1();
    return platform::PathFromNativeBytes({bytes.constData(), std::size_t(bytes.size())});
}

}  // namespace brindlewick::filelist
