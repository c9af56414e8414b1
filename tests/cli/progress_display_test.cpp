/*
 * Tests ProgressDisplay, which writes a one-line status to a stream as files start and bytes are
 * read, redrawing no faster than its clock allows. Each test passes a clock lambda, so time moves
 * only when the test advances it. Output goes to a temporary file that is read back once the
 * display has been destroyed. Draws are counted by the " files, " each status line holds.
 */
#include <QtTest>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/progress_display.h"
#include "support/file_bytes.h"

using brindlewick::cli::ProgressDisplay;
using namespace std::chrono_literals;

namespace {

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    // Each search starts one byte past the last match, so overlapping matches are counted too.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace

class ProgressDisplayTest : public QObject {
    Q_OBJECT
private slots:
    void redrawsAtMostTenTimesASecond_data();
    void redrawsAtMostTenTimesASecond();
    void countsFilesOfAKnownNumber_data();
    void countsFilesOfAKnownNumber();
};

void ProgressDisplayTest::redrawsAtMostTenTimesASecond_data() {
    QTest::addColumn<int>("events");      // files started and pieces read, alternating
    QTest::addColumn<int>("stepMicros");  // time between two of them
    QTest::addColumn<int>("draws");
    // The rows fit one draw at the first event and then one more each time 100 ms have passed. For
    // example, 10000 events 100 µs apart span 999,900 µs, which gives draws at 0, 100, … 900 ms,
    // 10 in all. 100 events 999 µs apart end at 98,901 µs, so they get one draw.
    QTest::newRow("many small files at once") << 20000 << 0 << 1;
    QTest::newRow("just under the interval") << 100 << 999 << 1;
    QTest::newRow("one interval apart") << 5 << 100000 << 5;
    QTest::newRow("a steady stream") << 10000 << 100 << 10;
}

// Each call may come at any pace; the terminal sees the pace of the clock.
void ProgressDisplayTest::redrawsAtMostTenTimesASecond() {
    QFETCH(int, events);
    QFETCH(int, stepMicros);
    QFETCH(int, draws);
    std::FILE* terminal = std::tmpfile();
    QVERIFY(terminal != nullptr);
    // Captured by reference, so the display reads each advance made in the loop.
    ProgressDisplay::Clock::time_point now{};
    {
        // The inner block destroys the display before the file is read, so the clearing it writes
        // at the end is included.
        ProgressDisplay display(terminal, true, static_cast<std::size_t>(events),
                                [&] { return now; });
        for (int i = 0; i < events; ++i) {
            if (i % 2 == 0) {
                display.startFile(static_cast<std::size_t>(i));
            } else {
                display.update(static_cast<std::uint64_t>(i) * 100);
            }
            now += std::chrono::microseconds(stepMicros);
        }
    }
    const std::string written = brindlewick::testing::StreamBytes(terminal);
    std::fclose(terminal);
    QCOMPARE(Count(written, " files, "), static_cast<std::size_t>(draws));
    // Whatever was drawn is gone at the end.
    QVERIFY(written.ends_with("\r\033[K"));
}

void ProgressDisplayTest::countsFilesOfAKnownNumber_data() {
    QTest::addColumn<std::optional<std::size_t>>("fileCount");
    QTest::addColumn<QString>("line");
    QTest::newRow("known") << std::optional<std::size_t>(12) << u"3/12 files, 0.0 MiB"_qs;
    // Files that come from lists are counted only as they come.
    QTest::newRow("not known") << std::optional<std::size_t>() << u"3 files, 0.0 MiB"_qs;
}

void ProgressDisplayTest::countsFilesOfAKnownNumber() {
    QFETCH(std::optional<std::size_t>, fileCount);
    QFETCH(QString, line);
    std::FILE* terminal = std::tmpfile();
    QVERIFY(terminal != nullptr);
    {
        ProgressDisplay display(terminal, true, fileCount,
                                [] { return ProgressDisplay::Clock::time_point{}; });
        display.startFile(3);
    }
    const std::string written = brindlewick::testing::StreamBytes(terminal);
    std::fclose(terminal);
    // Exactly one clear and draw, then the final clear. With no bytes read and the clock stopped,
    // both the amount and the speed show as 0.0.
    QCOMPARE(QString::fromStdString(written), u"\r\033[K"_qs + line + u", 0.0 MiB/s\r\033[K"_qs);
}

QTEST_APPLESS_MAIN(ProgressDisplayTest)
#include "progress_display_test.moc"
