#include "window/last_result.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <filesystem>
#include <string>
#include <system_error>
#include <variant>

#include "files/file_error.h"
#include "files/text_file.h"
#include "platform/engine_boundary.h"
#include "platform/native_path.h"
#include "platform/path_utils.h"

using namespace Qt::StringLiterals;

namespace brindlewick::window {

using namespace platform;

namespace {

// The output is larger than Copy Joined Text takes.
struct TooLarge {};
// The output is a FIFO or a device, written into but holding no text to read
// back: reading a FIFO would wait for a writer that never comes.
struct NotAFile {};

using Read = std::variant<std::string, TooLarge, NotAFile>;

// The whole file, or TooLarge as soon as it shows to be: a file that grew
// since its size was looked at is not read further either. A file that is
// gone fails as the read fails, naming it.
Read ReadUpToLargestCopy(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return NotAFile{};
    }
    if (std::filesystem::exists(status) && std::filesystem::file_size(file) > kLargestCopy) {
        return TooLarge{};
    }
    std::string bytes;
    try {
        files::ReadTextFileChunks(file, [&](std::string_view chunk) {
            if (bytes.size() + chunk.size() > kLargestCopy) {
                throw TooLarge{};
            }
            bytes += chunk;
        });
    } catch (const TooLarge& tooLarge) {
        return tooLarge;
    }
    return bytes;
}

}  // namespace

LastResult::LastResult(Desktop& desktop) : desktop_(desktop) {}

void LastResult::openResult(ErrorTrap& trap) {
    if (trap.test(100, [&] { return !path_; })) {
        return;
    }
    trap.step(102, [&] { desktop_.openFile(*path_); });
}

void LastResult::showResultInFolder(ErrorTrap& trap) {
    if (trap.test(100, [&] { return !path_; })) {
        return;
    }
    const QString folder = trap.get(
        102, [&] { return ContainingFolder(*path_); }, QString());
    trap.step(104, [&] { desktop_.openFolder(folder); });
}

void LastResult::copyJoinedText(ErrorTrap& trap) {
    if (trap.test(100, [&] { return !path_; })) {
        return;
    }
    // A failed read is reported by the trap, naming the file and the reason.
    const std::optional<Read> read = trap.get(
        102, [&] { return std::optional<Read>(ReadUpToLargestCopy(EnginePath(*path_))); },
        std::optional<Read>());
    if (!read) {
        return;
    }
    if (std::holds_alternative<NotAFile>(*read)) {
        trap.step(110, [&] {
            desktop_.showMessage(QCoreApplication::translate("brindlewick::window::LastResult",
                                                             "%1\r\ris not a file but a FIFO or a "
                                                             "device, which holds no text to copy.")
                                     .arg(ReadableText(*path_)),
                                 MessageStyle::Warning);
        });
        return;
    }
    if (std::holds_alternative<TooLarge>(*read)) {
        trap.step(104, [&] {
            desktop_.showMessage(
                QCoreApplication::translate("brindlewick::window::LastResult",
                                            "%1\r\ris larger than the %2 MiB that Copy Joined Text "
                                            "puts on the clipboard. Open the file instead (File ▸ "
                                            "Open Result).")
                    .arg(ReadableText(*path_), QString::number(kLargestCopy >> 20)),
                MessageStyle::Warning);
        });
        return;
    }
    const std::string& bytes = std::get<std::string>(*read);
    // A byte-order mark at the start is part of the joined text too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    trap.step(106, [&] { desktop_.copyText(text); });
    if (decoder.hasError()) {
        trap.step(108, [&] {
            desktop_.showMessage(QCoreApplication::translate(
                                     "brindlewick::window::LastResult",
                                     "%1\r\rholds bytes that are not UTF-8 text; on the clipboard "
                                     "each of them shows as \uFFFD. The file itself is as "
                                     "it was written.")
                                     .arg(ReadableText(*path_)),
                                 MessageStyle::Ok);
        });
    }
}

}  // namespace brindlewick::window
