// PathCleanup on the path text of any bytes: no crash, nothing but separators
// is ever dropped (so every escaped byte stays), and the result has the runs
// the rule asks for.
#include <QList>
#include <QString>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/native_path.h"
#include "platform/path_utils.h"

using brindlewick::platform::NativePathBytes;
using brindlewick::platform::PathCleanup;
using brindlewick::platform::PathFromNativeBytes;

namespace {

QString WithoutSeparators(QString text, QChar separator) {
    return text.remove(separator);
}

// The lengths of the runs of separators, in order.
QList<qsizetype> Runs(const QString& text, QChar separator) {
    QList<qsizetype> runs;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != separator) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end] == separator) {
            ++end;
        }
        runs.append(end - i);
        i = end;
    }
    return runs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path =
        PathFromNativeBytes(std::string_view(reinterpret_cast<const char*>(data), size));

    // '/': every run becomes one, so a second pass changes nothing.
    const QChar slash = u'/';
    const QString slashed = PathCleanup(path, slash);
    FUZZ_REQUIRE(WithoutSeparators(slashed, slash) == WithoutSeparators(path, slash));
    FUZZ_REQUIRE(!slashed.contains(QStringView(u"//")));
    FUZZ_REQUIRE(PathCleanup(slashed, slash) == slashed);
    FUZZ_REQUIRE(Runs(slashed, slash).size() == Runs(path, slash).size());
    // Tidying the text tidies the bytes: only separators left out.
    FUZZ_REQUIRE(PathFromNativeBytes(NativePathBytes(slashed)) == slashed);

    // '\': a leading run becomes exactly two, every other run of n becomes
    // n - n / 2 (pairs halved), so this one is not idempotent.
    const QChar back = u'\\';
    const QString backed = PathCleanup(path, back);
    FUZZ_REQUIRE(WithoutSeparators(backed, back) == WithoutSeparators(path, back));
    const QList<qsizetype> before = Runs(path, back);
    const QList<qsizetype> after = Runs(backed, back);
    FUZZ_REQUIRE(before.size() == after.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const bool leading = i == 0 && !path.isEmpty() && path.front() == back;
        FUZZ_REQUIRE(after[i] == (leading ? 2 : before[i] - before[i] / 2));
    }
    return 0;
}
