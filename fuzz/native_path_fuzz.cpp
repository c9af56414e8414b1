// Path text over any bytes: encoding gives back the very bytes a name decoded
// from, valid UTF-8 decodes as Qt's UTF-8 decoder does, the only lone
// surrogates are the escaped bytes, the readable form has none, and a file URI
// names the same bytes again.
#include <QString>
#include <QStringDecoder>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/file_uri.h"
#include "platform/native_path.h"

using namespace brindlewick::platform;

namespace {

bool HasLoneSurrogate(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const QString text = PathFromNativeBytes(bytes);
#ifdef _WIN32
    // A name there is UTF-16 text and its bytes are its UTF-8: any bytes read
    // as Qt reads UTF-8 (each bad sequence one U+FFFD), with a byte-order mark
    // at the start kept, and give a text whose bytes read back as the same.
    // File URIs are left out: Windows tidies a name (trailing dots and blanks)
    // as it makes it absolute, so not every text comes back from one.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    FUZZ_REQUIRE(text == QString(utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())))));
    FUZZ_REQUIRE(!HasLoneSurrogate(text));
    FUZZ_REQUIRE(PathFromNativeBytes(NativePathBytes(text)) == text);
    FUZZ_REQUIRE(NativePathBytes(text) == bytes || utf8.hasError());
    FUZZ_REQUIRE(ReadableText(text) == text);
    PathsFromUriList(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return 0;
#else
    FUZZ_REQUIRE(NativePathBytes(text) == bytes);

    bool escaped = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            FUZZ_REQUIRE(c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF);
            escaped = true;
        }
    }
    if (!escaped) {
        // A byte-order mark at the start is part of a name.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        FUZZ_REQUIRE(text == QString(utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())))));
    }
    FUZZ_REQUIRE(!HasLoneSurrogate(ReadableText(text)));
    FUZZ_REQUIRE(ReadableText(text) == text || escaped);

    // A path holds no NUL; with one "/" in front it is absolute.
    std::string path = "/";
    for (const char c : bytes) {
        if (c != '\0') {
            path += c;
        }
    }
    const QString pathText = PathFromNativeBytes(path);
    FUZZ_REQUIRE(PathFromFileUri(FileUri(pathText)) == pathText);
    FUZZ_REQUIRE(PathsFromUriList(QByteArray(FileUri(pathText) + "\r\n")) == QStringList{pathText});

    // Any list parses without harm.
    PathsFromUriList(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return 0;
#endif
}
