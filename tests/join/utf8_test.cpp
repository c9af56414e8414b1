/*
 * Checks Utf8CutTailSize, which counts the bytes at the end of a piece that begin a UTF-8
 * character whose remaining bytes have not yet arrived. Those bytes are the ones to hold back.
 */
#include <QtTest>

#include <string_view>

#include "join/utf8.h"

using brindlewick::join::Utf8CutTailSize;

// What is held back at the end of a piece so no character is split: the
// console's messages and the preview's page both depend on it.
class Utf8Test : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the bytes and how many bytes from the end should be held.
    void cutTailSize_data();
    void cutTailSize();
};

void Utf8Test::cutTailSize_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("held");

    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("ASCII") << QByteArray("abc") << 0;
    QTest::newRow("two bytes whole") << QByteArray("a\xC3\xA9") << 0;
    QTest::newRow("two bytes, lead alone") << QByteArray("a\xC3") << 1;
    QTest::newRow("three bytes whole") << QByteArray("\xE2\x82\xAC") << 0;
    QTest::newRow("three bytes, one missing") << QByteArray("a\xE2\x82") << 2;
    QTest::newRow("three bytes, lead alone") << QByteArray("a\xE2") << 1;
    QTest::newRow("four bytes whole") << QByteArray("\xF0\x9F\x98\x80") << 0;
    QTest::newRow("four bytes, one missing") << QByteArray("a\xF0\x9F\x98") << 3;
    // Continuation bytes with no lead byte before them can never be completed, so none of them are
    // held.
    QTest::newRow("only continuation bytes") << QByteArray("\x80\x80\x80\x80") << 0;
    QTest::newRow("continuation after ASCII") << QByteArray("a\x80") << 0;
    // Only the incomplete character at the end is held. The whole é before it is not, so the count
    // is 2 and not 4.
    QTest::newRow("whole character before a cut one") << QByteArray("\xC3\xA9\xE2\x82") << 2;
}

void Utf8Test::cutTailSize() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, held);
    // The size is passed explicitly, so every byte in the QByteArray counts.
    QCOMPARE(Utf8CutTailSize(std::string_view(bytes.constData(), std::size_t(bytes.size()))),
             std::size_t(held));
}

QTEST_APPLESS_MAIN(Utf8Test)
#include "utf8_test.moc"
