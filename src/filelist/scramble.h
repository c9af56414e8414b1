#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

namespace brindlewick::filelist {

// Adds the key's character codes, cycling through the key, to the codes of the
// text (each 0 to 255), wrapping above 255 to 1; the result has the same
// length. `giveTurn` is called before every character (the window's turn);
// nothing comes back once it says false, as the window is closing. Throws ApplicationError for a
// character above 255 or an empty key. This only hides a local file list from casual reading.
std::optional<QString> ScrambleText(QStringView text, QStringView key,
                                    const std::function<bool()>& giveTurn);
// The reverse, for every text whose codes are 1 to 255.
std::optional<QString> UnscrambleText(QStringView text, QStringView key,
                                      const std::function<bool()>& giveTurn);

// Path text as 8-bit text (its native bytes as codes 0 to 255, see
// native_path.h) and back, so a scrambled list of paths round-trips, names
// that are not valid UTF-8 too.
QString EightBitText(const QString& text);
QString TextFromEightBit(const QString& eightBit);

}  // namespace brindlewick::filelist
