#pragma once

#include <QtGlobal>

#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <array>

#include "platform/system_paths.h"

namespace brindlewick::platform {

// One persisted text value: its key, the value it has while absent, and what
// it is in the words a message to the user names it by.
struct Setting {
    QLatin1StringView key;
    QString (*defaultValue)();
    QLatin1StringView name;
};

// Every key the program stores, with its default.
namespace settings {

inline QString Empty() {
    return {};
}

inline constexpr Setting kSeparator{
    QLatin1StringView("Text1"), &Empty,
    QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::Setting", "the separator"))};
// Looked up at each read, so it follows the user who runs the program.
inline constexpr Setting kResultsFolder{
    QLatin1StringView("Text2"), &DefaultResultsFolder,
    QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::Setting", "the results folder"))};
inline constexpr Setting kExtension{
    QLatin1StringView("Extension"), [] { return QStringLiteral("txt"); },
    QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::Setting", "the file extension"))};
inline constexpr Setting kLastFolder{
    QLatin1StringView("LastFolder"), &Empty,
    QLatin1StringView(
        QT_TRANSLATE_NOOP("brindlewick::platform::Setting", "the last folder scanned"))};
// Written for the record only; nothing reads it.
inline constexpr Setting kLastFolderDot{
    QLatin1StringView("LastFolderDot"), &Empty,
    QLatin1StringView(
        QT_TRANSLATE_NOOP("brindlewick::platform::Setting", "the last results folder picked"))};
// The name of the file a run writes in the results folder.
inline constexpr Setting kOutputName{
    QLatin1StringView("OutputName"), [] { return QStringLiteral("joined.txt"); },
    QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::Setting", "the output file name"))};
// The sample loader asks with a default of its own.
inline constexpr Setting kSnapshot{
    QLatin1StringView("Snapshot"), &Empty,
    QLatin1StringView(
        QT_TRANSLATE_NOOP("brindlewick::platform::Setting", "the record of the sample files"))};

// The join options: "1" when on; absent or anything else is off, the default.
inline constexpr Setting kInterpretEscapes{
    QLatin1StringView("InterpretEscapes"), &Empty,
    QLatin1StringView(
        QT_TRANSLATE_NOOP("brindlewick::platform::Setting", "the option to interpret escapes"))};
inline constexpr Setting kLfLineBreaks{
    QLatin1StringView("LfLineBreaks"), &Empty,
    QLatin1StringView(
        QT_TRANSLATE_NOOP("brindlewick::platform::Setting", "the option to write LF line breaks"))};
inline constexpr Setting kDropByteOrderMarks{
    QLatin1StringView("DropByteOrderMarks"), &Empty,
    QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::Setting",
                                        "the option to drop byte-order marks"))};
inline constexpr Setting kSkipEmptyLines{
    QLatin1StringView("SkipEmptyLines"), &Empty,
    QLatin1StringView(
        QT_TRANSLATE_NOOP("brindlewick::platform::Setting", "the option to skip empty lines"))};
inline constexpr Setting kConvertUtf16{
    QLatin1StringView("ConvertUtf16"), &Empty,
    QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::Setting",
                                        "the option to convert UTF-16 inputs"))};
inline constexpr Setting kSeparatorBetween{
    QLatin1StringView("SeparatorBetween"), &Empty,
    QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::Setting",
                                        "the option to put the separator only between items"))};
inline constexpr Setting kTrimItems{
    QLatin1StringView("TrimItems"), &Empty,
    QLatin1StringView(
        QT_TRANSLATE_NOOP("brindlewick::platform::Setting", "the option to trim spaces and tabs"))};
inline constexpr Setting kUniqueItems{
    QLatin1StringView("UniqueItems"), &Empty,
    QLatin1StringView(
        QT_TRANSLATE_NOOP("brindlewick::platform::Setting", "the option to drop repeated items"))};
// The item texts and the header template, as typed (escapes are read when
// the escapes option is on); empty is none.
inline constexpr Setting kQuote{
    QLatin1StringView("Quote"), &Empty,
    QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::Setting", "the quote character"))};
inline constexpr Setting kPrefix{QLatin1StringView("Prefix"), &Empty,
                                 QLatin1StringView(QT_TRANSLATE_NOOP(
                                     "brindlewick::platform::Setting", "the prefix of each item"))};
inline constexpr Setting kSuffix{QLatin1StringView("Suffix"), &Empty,
                                 QLatin1StringView(QT_TRANSLATE_NOOP(
                                     "brindlewick::platform::Setting", "the suffix of each item"))};
inline constexpr Setting kHeader{
    QLatin1StringView("Header"), &Empty,
    QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::Setting", "the header line"))};

// The preview window's place and size (QWidget::saveGeometry in Base64), and
// "1" when it shows separators and line ends.
inline constexpr Setting kPreviewGeometry{
    QLatin1StringView("PreviewGeometry"), &Empty,
    QLatin1StringView(
        QT_TRANSLATE_NOOP("brindlewick::platform::Setting", "the preview window's place"))};
inline constexpr Setting kShowMarks{
    QLatin1StringView("ShowMarks"), &Empty,
    QLatin1StringView(QT_TRANSLATE_NOOP("brindlewick::platform::Setting",
                                        "the preview's choice to show separators and line ends"))};

// Every setting above, to find one by its key.
inline constexpr std::array kAll{&kSeparator,        &kResultsFolder,   &kExtension,
                                 &kLastFolder,       &kLastFolderDot,   &kSnapshot,
                                 &kInterpretEscapes, &kLfLineBreaks,    &kDropByteOrderMarks,
                                 &kSkipEmptyLines,   &kPreviewGeometry, &kShowMarks,
                                 &kOutputName,       &kConvertUtf16,    &kSeparatorBetween,
                                 &kTrimItems,        &kUniqueItems,     &kQuote,
                                 &kPrefix,           &kSuffix,          &kHeader};

// The setting stored under the key; nothing for a key not in the table.
inline const Setting* SettingOfKey(QStringView key) {
    for (const Setting* setting : kAll) {
        if (setting->key == key) {
            return setting;
        }
    }
    return nullptr;
}

}  // namespace settings

}  // namespace brindlewick::platform
