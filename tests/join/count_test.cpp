/*
 * Table-driven tests for ParseCount, which turns a typed answer into a count. It accepts blanks
 * around the number, one sign, a decimal with an optional fraction and exponent, and rounds ties
 * to even on the exact digits as written. It accepts only a nonzero result that fits a 32-bit int.
 * Anything refused comes back as an empty optional, and the count column is then ignored.
 */
#include <QtTest>

#include "join/count.h"

using brindlewick::join::ParseCount;

class CountTest : public QObject {
    Q_OBJECT
private slots:
    void readsCount_data();
    void readsCount();
};

void CountTest::readsCount_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("count");

    QTest::newRow("plain") << QByteArray("3") << true << 3;
    QTest::newRow("blanks around") << QByteArray("  \t7 \t") << true << 7;
    QTest::newRow("plus sign") << QByteArray("+4") << true << 4;
    QTest::newRow("negative") << QByteArray("-5") << true << -5;
    QTest::newRow("blank after sign is refused") << QByteArray("- 5") << false << 0;
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2.
    QTest::newRow("half rounds to even below") << QByteArray("2.5") << true << 2;
    QTest::newRow("half rounds to even above") << QByteArray("3.5") << true << 4;
    QTest::newRow("negative half") << QByteArray("-2.5") << true << -2;
    QTest::newRow("fraction without integer part") << QByteArray(".9") << true << 1;
    QTest::newRow("point without fraction") << QByteArray("6.") << true << 6;
    QTest::newRow("exponent") << QByteArray("1E2") << true << 100;
    // 25e-1 is 2.5, a tie that rounds to the even 2.
    QTest::newRow("lower-case signed exponent") << QByteArray("25e-1") << true << 2;
    QTest::newRow("largest") << QByteArray("2147483647") << true << 2147483647;
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
    QTest::newRow("smallest") << QByteArray("-2147483648") << true << -2147483647 - 1;
    QTest::newRow("rounds down into range") << QByteArray("2147483647.4") << true << 2147483647;
    // Rounded on the digits as written, where a double would already have rounded them.
    QTest::newRow("just above a half") << QByteArray("0.50000000000000001") << true << 1;
    QTest::newRow("just above a half, far out")
        << QByteArray("2.5000000000000000000001") << true << 3;
    QTest::newRow("just below a half") << QByteArray("3.4999999999999999999") << true << 3;
    QTest::newRow("just below a half at the top")
        << QByteArray("2147483647.49999999999") << true << 2147483647;
    // -2147483648.5 lies between -2147483649 and -2147483648. The tie picks the even one, which is
    // still in range.
    QTest::newRow("half at the bottom rounds to even")
        << QByteArray("-2147483648.5") << true << -2147483647 - 1;
    QTest::newRow("exponent moves the point right") << QByteArray(".25e1") << true << 2;
    // 35 followed by 22 zeros, times 10^-23, is 3.5, which rounds to the even 4.
    QTest::newRow("exponent moves the point left")
        << QByteArray("350000000000000000000000e-23") << true << 4;
    QTest::newRow("leading zeros") << QByteArray("0000000000000000000000000012.5") << true << 12;
    QTest::newRow("zeros after a tie") << QByteArray("4.5000000000000000000000000000") << true << 4;
    QTest::newRow("exponent zero digits") << QByteArray("7e-000000000000000000000000") << true << 7;

    QTest::newRow("empty (cancel)") << QByteArray("") << false << 0;
    QTest::newRow("blanks only") << QByteArray("   ") << false << 0;
    // Zero is refused, as is every value that rounds to zero, including the tie 0.5.
    QTest::newRow("zero") << QByteArray("0") << false << 0;
    QTest::newRow("rounds to zero") << QByteArray("0.4") << false << 0;
    QTest::newRow("half rounds to zero") << QByteArray("0.5") << false << 0;
    QTest::newRow("just below a half rounds to zero")
        << QByteArray("0.49999999999999999999") << false << 0;
    QTest::newRow("beyond 32 bits") << QByteArray("2147483648") << false << 0;
    QTest::newRow("below 32 bits") << QByteArray("-2147483649") << false << 0;
    QTest::newRow("huge exponent") << QByteArray("1e400") << false << 0;
    QTest::newRow("enormous exponent") << QByteArray("1e999999999") << false << 0;
    // An exponent too long for a 64-bit number must be refused, not wrapped.
    QTest::newRow("exponent beyond 64 bits")
        << QByteArray("1e99999999999999999999999999") << false << 0;
    QTest::newRow("enormous negative exponent") << QByteArray("5e-999999999") << false << 0;
    // The mantissa is zero, so this is refused as zero however large the exponent.
    QTest::newRow("zero with enormous exponent") << QByteArray("0e999999999") << false << 0;
    // This is just above the bottom tie, so it rounds away to -2147483649, which is out of range.
    QTest::newRow("half above the bottom") << QByteArray("-2147483648.5000000000001") << false << 0;
    // This tie rounds to the even 2147483648, one past the largest int.
    QTest::newRow("half above the top") << QByteArray("2147483647.5") << false << 0;
    QTest::newRow("ten digits") << QByteArray("9999999999") << false << 0;
    QTest::newRow("letters") << QByteArray("three") << false << 0;
    QTest::newRow("trailing letters") << QByteArray("3x") << false << 0;
    QTest::newRow("lone point") << QByteArray(".") << false << 0;
    QTest::newRow("exponent without digits") << QByteArray("3e") << false << 0;
    QTest::newRow("two signs") << QByteArray("--3") << false << 0;
    QTest::newRow("hexadecimal") << QByteArray("0x10") << false << 0;
    QTest::newRow("infinity") << QByteArray("inf") << false << 0;
    QTest::newRow("not a number") << QByteArray("nan") << false << 0;
    QTest::newRow("thousands separator") << QByteArray("1,000") << false << 0;
    QTest::newRow("inner blank") << QByteArray("1 0") << false << 0;

    // Inputs with 100000 digits. "6.5" then zeros then "1" lies above a half, giving 7. "3" then
    // 100000 zeros times 10^-100000 is exactly 3. "1" with 100000 zeros is far out of range.
    const QByteArray manyZeros(100000, '0');
    QTest::newRow("long fraction above a half") << QByteArray("6.5") + manyZeros + "1" << true << 7;
    QTest::newRow("long whole part brought down by its exponent")
        << QByteArray("3") + manyZeros + "e-100000" << true << 3;
    QTest::newRow("long whole part") << QByteArray("1") + manyZeros << false << 0;
}

void CountTest::readsCount() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    QFETCH(int, count);

    // The explicit length passes exactly the bytes of the answer.
    const auto parsed = ParseCount(std::string_view(answer.constData(), answer.size()));
    QCOMPARE(parsed.has_value(), accepted);
    if (accepted) {
        QCOMPARE(*parsed, count);
    }
}

QTEST_APPLESS_MAIN(CountTest)
#include "count_test.moc"
