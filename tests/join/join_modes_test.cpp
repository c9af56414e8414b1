#include <QtTest>

#include "join/text_joiner.h"

using namespace brindlewick::join;

class JoinModesTest : public QObject {
    Q_OBJECT
private slots:
    void smoke() { QCOMPARE(JoinChunk("a\r\nb", JoinMode::AllLinesIntoOne, ",", 0), std::string("a,b,")); }
};

QTEST_APPLESS_MAIN(JoinModesTest)
#include "join_modes_test.moc"
