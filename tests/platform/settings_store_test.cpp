#include <QTemporaryDir>
#include <QtTest>

#include "platform/application_error.h"
#include "platform/settings_store.h"

using namespace brindlewick::platform;
using namespace Qt::StringLiterals;

class SettingsStoreTest : public QObject {
    Q_OBJECT
private:
    QString storeFile() const { return dir_.filePath(u"settings.ini"_s); }

    QTemporaryDir dir_;

private slots:
    void init() { QFile::remove(storeFile()); }

    void roundTrip_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << QString();
        QTest::newRow("separator with blank") << u", "_s;
        QTest::newRow("blanks only") << u"   "_s;
        QTest::newRow("line breaks") << u"a\r\nb\rc\n"_s;
        QTest::newRow("windows folder") << u"C:\\Users\\Ann\\Desktop\\"_s;
        QTest::newRow("quotes and ini syntax") << u"\"x\" = [y]; #z"_s;
        QTest::newRow("non-ASCII") << u"Straße 東京 😀"_s;
        QTest::newRow("long") << QString(20000, u'w');
    }
    void roundTrip() {
        QFETCH(QString, value);
        SettingsStore writer(storeFile());
        writer.WriteSetting(u"Text1"_s, value);
        // A second store on the same file sees the value while the first one is still open.
        const SettingsStore reader(storeFile());
        QCOMPARE(reader.ReadSetting(u"Text1"_s, u"default"_s), value);
    }

    void absentKeyGivesTheDefault() {
        SettingsStore store(storeFile());
        QCOMPARE(store.ReadSetting(u"Text1"_s, u"fallback"_s), u"fallback"_s);
        QCOMPARE(store.ReadSetting(settings::kExtension), u"txt"_s);
        store.WriteSetting(u"Extension"_s, u"csv"_s);
        QCOMPARE(store.ReadSetting(settings::kExtension), u"csv"_s);
        QCOMPARE(store.ReadSetting(settings::kLastFolder), QString());
    }

    void valuesLiveUnderTheApplicationGroup() {
        SettingsStore(storeFile()).WriteSetting(u"LastFolder"_s, u"/data"_s);
        QSettings raw(storeFile(), QSettings::IniFormat);
        QCOMPARE(raw.childGroups(), QStringList{u"Brindlewick"_s});
        QCOMPARE(raw.value(u"Brindlewick/LastFolder"_s).toString(), u"/data"_s);
    }

    void failedWriteNamesTheStore() {
        QFile blocker(dir_.filePath(u"not-a-folder"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SettingsStore store(dir_.filePath(u"not-a-folder/settings.ini"_s));
        try {
            store.WriteSetting(u"Text2"_s, u"/data/"_s);
            QFAIL("the write did not fail");
        } catch (const ApplicationError& error) {
            QVERIFY2(error.description().contains(u"not-a-folder"_s),
                     qPrintable(error.description()));
            QVERIFY(error.description().contains(u"Text2"_s));
        }
    }
};

QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "settings_store_test.moc"
