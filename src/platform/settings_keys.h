#pragma once

#include <QLatin1StringView>
#include <QString>

#include "platform/system_paths.h"

namespace brindlewick::platform {

// One persisted text value: its key and the value it has while absent.
struct Setting {
    QLatin1StringView key;
    QString (*defaultValue)();
};

// Every key the program stores, with its default.
namespace settings {

inline constexpr Setting kSeparator{QLatin1StringView("Text1"), [] { return QString(); }};
// Looked up at each read, so it follows the user who runs the program.
inline constexpr Setting kResultsFolder{QLatin1StringView("Text2"), &DesktopFolder};
inline constexpr Setting kExtension{QLatin1StringView("Extension"),
                                    [] { return QStringLiteral("txt"); }};
inline constexpr Setting kLastFolder{QLatin1StringView("LastFolder"), [] { return QString(); }};
// Written for the record only; nothing reads it.
inline constexpr Setting kLastFolderDot{QLatin1StringView("LastFolderDot"),
                                        [] { return QString(); }};
// The sample loader asks with a default of its own.
inline constexpr Setting kSnapshot{QLatin1StringView("Snapshot"), [] { return QString(); }};

// The join options: "1" when on; absent or anything else is off, the default.
inline constexpr Setting kInterpretEscapes{QLatin1StringView("InterpretEscapes"),
                                           [] { return QString(); }};
inline constexpr Setting kLfLineBreaks{QLatin1StringView("LfLineBreaks"), [] { return QString(); }};
inline constexpr Setting kDropByteOrderMarks{QLatin1StringView("DropByteOrderMarks"),
                                             [] { return QString(); }};
inline constexpr Setting kSkipEmptyLines{QLatin1StringView("SkipEmptyLines"),
                                         [] { return QString(); }};

// The preview window's place and size (QWidget::saveGeometry in Base64), and
// "1" when it shows separators and line ends.
inline constexpr Setting kPreviewGeometry{QLatin1StringView("PreviewGeometry"),
                                          [] { return QString(); }};
inline constexpr Setting kShowMarks{QLatin1StringView("ShowMarks"), [] { return QString(); }};

}  // namespace settings

}  // namespace brindlewick::platform
