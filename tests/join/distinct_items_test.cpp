/*
 * Tests DistinctItems, a set of texts where insert reports whether the text was new and truncate
 * forgets the newest items back to a given count. A small case covers the empty text and texts
 * with an embedded NUL. A long random run compares it with a std::set and with a list of items in
 * insertion order.
 */
#include <QtTest>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "join/distinct_items.h"

using brindlewick::join::DistinctItems;

class DistinctItemsTest : public QObject {
    Q_OBJECT
private slots:
    void keepsEachTextOnce();
    void truncateForgetsOnlyTheNewest();
};

void DistinctItemsTest::keepsEachTextOnce() {
    DistinctItems items;
    QVERIFY(items.insert("a"));
    QVERIFY(items.insert(""));
    // The explicit length keeps the NUL, so "a\0b" differs from "a" and both count.
    QVERIFY(items.insert(std::string("a\0b", 3)));
    QVERIFY(!items.insert("a"));
    QVERIFY(!items.insert(""));
    QVERIFY(!items.insert(std::string("a\0b", 3)));
    QVERIFY(items.insert("ab"));
    QCOMPARE(items.size(), std::size_t{4});
}

// Against a plain model, through many growths of the table, truncating back
// to earlier sizes now and then as a failed input does; texts often repeat
// and share their starts, so slots collide.
void DistinctItemsTest::truncateForgetsOnlyTheNewest() {
    // A fixed seed makes every run see the same sequence.
    std::mt19937 random(20261213);
    DistinctItems items;
    std::vector<std::string> inOrder;
    std::set<std::string> model;
    for (int step = 0; step < 200000; ++step) {
        if (random() % 500 == 0) {
            // Keeps at least three quarters of the items. Up to size / 4 of the newest are
            // dropped, and possibly none.
            const std::size_t count = inOrder.size() - random() % (inOrder.size() / 4 + 1);
            items.truncate(count);
            while (inOrder.size() > count) {
                model.erase(inOrder.back());
                inOrder.pop_back();
            }
            QCOMPARE(items.size(), inOrder.size());
            continue;
        }
        // Only 30000 distinct texts, so repeats are frequent and insert often returns false.
        const std::string text = "line " + std::to_string(random() % 30000);
        const bool isNew = !model.contains(text);
        QCOMPARE(items.insert(text), isNew);
        if (isNew) {
            model.insert(text);
            inOrder.push_back(text);
        }
    }
    QCOMPARE(items.size(), model.size());
    for (const std::string& text : model) {
        // At the end, every text the model holds must still be known to the set.
        QVERIFY(!items.insert(text));
    }
}

QTEST_APPLESS_MAIN(DistinctItemsTest)
#include "distinct_items_test.moc"
