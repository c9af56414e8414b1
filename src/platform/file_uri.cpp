/*
 * Converts between path text and file URIs byte by byte. FileUri makes the path absolute, takes
 * its native bytes and percent-encodes every byte outside a small kept set. PathFromFileUri goes
 * the other way: it trims the URI, checks the scheme, cuts off any query or fragment, splits off a
 * host, percent-decodes the rest and turns the bytes back into text with PathFromNativeBytes.
 * PathsFromUriList applies it to each line of a list. Both directions work on native bytes from
 * native_path.h rather than on UTF-8 text.
 */
#include "platform/file_uri.h"

#include <QDir>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "join/hex_digit.h"
#include "platform/engine_boundary.h"
#include "platform/native_path.h"

namespace brindlewick::platform {

using namespace Qt::StringLiterals;

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsKeptInUri(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/' || c == ':';
}

// A "%" without two hex digits after it stays as it is.
std::string PercentDecoded(QByteArrayView text) {
    std::string bytes;
    bytes.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The check i + 2 < size keeps text[i + 2] in range. For example, "%2F" gives high 2 and
        // low 15, so the byte is 0x2F and i skips both digits, while in "a%4" the "%" is copied as
        // it is.
        const int high =
            text[i] == '%' && i + 2 < text.size() ? join::HexDigitValue(text[i + 1]) : -1;
        const int low = high >= 0 ? join::HexDigitValue(text[i + 2]) : -1;
        if (low >= 0) {
            bytes += char(high * 16 + low);
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

QByteArrayView Trimmed(QByteArrayView text) {
    // A uri-list line that was split at "\n" keeps its "\r"; the blank test removes it here.
    while (!text.isEmpty() && IsBlank(text.front())) {
        text = text.sliced(1);
    }
    while (!text.isEmpty() && IsBlank(text.back())) {
        text.chop(1);
    }
    return text;
}

}  // namespace

QByteArray FileUri(const QString& path) {
    std::error_code error;
    // When absolute() fails, error is set and the path text is used unchanged.
    const std::filesystem::path absolute = std::filesystem::absolute(EnginePath(path), error);
    std::string bytes =
        NativePathBytes(QDir::fromNativeSeparators(error ? path : PathText(absolute)));
    // "C:/a" on Windows is "/C:/a" in a URI. A path that begins with "//"
    // stays whole after an empty host, which Windows reads as a UNC path.
    if (!bytes.empty() && bytes.front() != '/') {
        bytes.insert(0, 1, '/');
    }
    QByteArray uri = "file://"_ba;
    for (const char c : bytes) {
        if (IsKeptInUri(c)) {
            uri += c;
        } else {
            // The cast to unsigned makes the shift and the mask give 0 to 15 for bytes above 0x7F;
            // a space (0x20) becomes "%20".
            const auto byte = static_cast<unsigned char>(c);
            uri += '%';
            uri += kHexDigits[byte >> 4];
            uri += kHexDigits[byte & 0xF];
        }
    }
    return uri;
}

std::optional<QString> PathFromFileUri(QByteArrayView uri) {
    uri = Trimmed(uri);
    constexpr QByteArrayView kScheme = "file:";
    if (uri.size() < kScheme.size() ||
        uri.first(kScheme.size()).compare(kScheme, Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    QByteArrayView rest = uri.sliced(kScheme.size());
    // The URI is cut before decoding, so an encoded "%3F" stays part of the name.
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest[i] == '?' || rest[i] == '#') {
            rest.truncate(i);
            break;
        }
    }
    std::string host;
    if (rest.startsWith("//")) {
        rest = rest.sliced(2);
        const qsizetype slash = rest.indexOf('/');
        const QByteArrayView authority = slash < 0 ? rest : rest.first(slash);
        rest = slash < 0 ? QByteArrayView() : rest.sliced(slash);
        if (authority.compare("localhost", Qt::CaseInsensitive) != 0) {
            host = PercentDecoded(authority);
        }
    }
    std::string bytes = PercentDecoded(rest);
    if (bytes.empty()) {
        return std::nullopt;
    }
    if (!host.empty()) {
        bytes = "//" + host + bytes;
    }
#ifdef _WIN32
    // "/C:/a" names "C:/a".
    if (bytes.size() >= 3 && bytes[0] == '/' && bytes[2] == ':' &&
        std::isalpha(static_cast<unsigned char>(bytes[1]))) {
        bytes.erase(0, 1);
    }
#endif
    return QDir::toNativeSeparators(PathFromNativeBytes(bytes));
}

QStringList PathsFromUriList(QByteArrayView list) {
    QStringList paths;
    while (!list.isEmpty()) {
        const qsizetype lineEnd = list.indexOf('\n');
        const QByteArrayView line = lineEnd < 0 ? list : list.first(lineEnd);
        list = lineEnd < 0 ? QByteArrayView() : list.sliced(lineEnd + 1);
        // An empty or blank line, or a URI of another scheme, gives nullopt and is left out.
        if (line.startsWith('#')) {
            continue;
        }
        if (const std::optional<QString> path = PathFromFileUri(line)) {
            paths << *path;
        }
    }
    return paths;
}

}  // namespace brindlewick::platform
