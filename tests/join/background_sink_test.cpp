/*
 * Tests BackgroundSink, which passes writes on to another ByteSink and then finishes it. A
 * RecordingSink stands in for that target: it keeps the bytes it receives, notes whether finish
 * reached it, and can throw a write error on a chosen write. The tests check that every byte
 * arrives in order even though the caller reuses its block at once. They also check that a failure
 * in the target reaches the writer, and that the target is then neither written further nor
 * finished.
 */
#include <QtTest>

#include <string>

#include "files/file_error.h"
#include "join/background_sink.h"

using namespace brindlewick::files;
using namespace brindlewick::join;

namespace {

// Keeps what it is given and refuses the write numbered `failAt` (from 1).
class RecordingSink final : public ByteSink {
public:
    explicit RecordingSink(int failAt = 0) : failAt_(failAt) {}
    void write(std::string_view bytes) override {
        // The counter is incremented before the comparison, so the default failAt of 0 never
        // matches and every write succeeds.
        if (++writes_ == failAt_) {
            // ENOSPC produces the reason "No space left on device" that the second test compares.
            throw WriteError("out.txt", ENOSPC);
        }
        received.append(bytes);
    }
    void finish() override { finished = true; }
    std::string received;
    bool finished = false;

private:
    int failAt_;
    int writes_ = 0;
};

}  // namespace

class BackgroundSinkTest : public QObject {
    Q_OBJECT
private slots:
    void deliversEverythingInOrder() {
        RecordingSink target;
        std::string expected;
        {
            BackgroundSink sink(target);
            std::string block;
            for (int i = 0; i < 1000; ++i) {
                // The caller reuses its block at once, as the output buffer does.
                block.assign(static_cast<std::size_t>(i % 37), static_cast<char>('a' + i % 26));
                sink.write(block);
                expected += block;
            }
            QVERIFY(!target.finished);
            sink.finish();
            // The target must hold every byte only once finish has returned. Before that, finish
            // must not have reached it.
            QCOMPARE(target.received, expected);
            QVERIFY(target.finished);
        }
    }

    void failureReachesTheWriter() {
        RecordingSink target(3);
        BackgroundSink sink(target);
        bool thrown = false;
        try {
            for (int i = 0; i < 10; ++i) {
                sink.write("block");
            }
            sink.finish();
        } catch (const WriteError& error) {
            thrown = true;
            QCOMPARE(error.reason(), std::string("No space left on device"));
        }
        QVERIFY(thrown);
        // Only writes 1 and 2 were kept. The third threw, and nothing written after it reached the
        // target.
        QCOMPARE(target.received, std::string("blockblock"));
        // A failed output is abandoned, never finished.
        QVERIFY(!target.finished);
    }
};

QTEST_APPLESS_MAIN(BackgroundSinkTest)
#include "background_sink_test.moc"
