/*
 * Tests SettingsStore, which keeps settings in an INI file through QSettings under a single
 * application group. Every slot uses settings.ini in a temporary folder that lives as long as the
 * test object, and init deletes the file before each run. A read must see what is on disk now,
 * even bytes another process wrote. A write must be on disk when it returns, throw
 * ApplicationError naming the file and the setting when it cannot be saved, and leave the file
 * untouched when the value is unchanged. IniTextOnDisk and WriteFileBytes read single keys from
 * disk and write raw bytes.
 */
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include "platform/application_error.h"
#include "platform/settings_store.h"
#include "support/ini_file.h"

using namespace brindlewick::testing;
using namespace brindlewick::platform;
using namespace Qt::StringLiterals;

namespace {

// Returns the raw bytes, or an empty array when the file cannot be opened, so a missing file
// compares equal to an empty one.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class SettingsStoreTest : public QObject {
    Q_OBJECT
private:
    // Every slot uses this one path, which is why init has to delete the file before each run.
    QString storeFile() const { return dir_.filePath(u"settings.ini"_s); }

    QTemporaryDir dir_;

private slots:
    // QtTest calls init before each test function and each of its data rows, so no row sees the
    // file a previous row wrote.
    void init() { QFile::remove(storeFile()); }

    // Values that INI syntax, trimming or line-ending handling could change: empty, blanks alone,
    // a comma with a blank, mixed line breaks, backslashes, quotes with brackets and '#', text
    // beyond ASCII, and 20000 characters. Each must come back exactly.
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
        // A second store opens the file anew, so the value must survive the trip through disk, not
        // only the writer's own state.
        const SettingsStore reader(storeFile());
        QCOMPARE(reader.ReadSetting(u"Text1"_s, u"default"_s), value);
    }

    void everyWriteIsOnDiskWhenItReturns() {
        SettingsStore store(storeFile());
        store.WriteSetting(u"Text1"_s, u"|"_s);
        // Each key is read straight from the file after its write, and Text1 must still be there
        // after Text2 is added.
        QCOMPARE(IniTextOnDisk(storeFile(), u"Text1"_s), u"|"_s);
        store.WriteSetting(u"Text2"_s, u"/data/results/"_s);
        QCOMPARE(IniTextOnDisk(storeFile(), u"Text2"_s), u"/data/results/"_s);
        QCOMPARE(IniTextOnDisk(storeFile(), u"Text1"_s), u"|"_s);
    }

    // Another running copy writes the same file; it is simulated here by the
    // file's bytes, since QSettings objects of one process share what they read.
    void readsWhatAnotherCopyWrote_data() {
        QTest::addColumn<QByteArray>("otherCopyWrote");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::newRow("changed value")
            << QByteArray("[Brindlewick]\nText1=written by the other copy\nText2=/mine\n")
            << u"written by the other copy"_s << u"/mine"_s;
        QTest::newRow("removed key")
            << QByteArray("[Brindlewick]\nText2=/mine\n") << u"absent"_s << u"/mine"_s;
        QTest::newRow("line ends of Windows")
            << QByteArray("[Brindlewick]\r\nText1=theirs\r\nText2=/mine\r\n") << u"theirs"_s
            << u"/mine"_s;
    }
    void readsWhatAnotherCopyWrote() {
        QFETCH(QByteArray, otherCopyWrote);
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        SettingsStore store(storeFile());
        store.WriteSetting(u"Text1"_s, u"mine"_s);
        store.WriteSetting(u"Text2"_s, u"/mine"_s);
        QCOMPARE(store.ReadSetting(u"Text1"_s, u"absent"_s), u"mine"_s);

        // Replaces the file's bytes behind the store's back; the next reads must show the new
        // value, a removed key must fall back to the default, and CRLF line ends must read the
        // same as LF.
        QVERIFY(WriteFileBytes(storeFile(), otherCopyWrote));

        QCOMPARE(store.ReadSetting(u"Text1"_s, u"absent"_s), text1);
        QCOMPARE(store.ReadSetting(u"Text2"_s, u"absent"_s), text2);
    }

    void absentKeyGivesTheDefault() {
        SettingsStore store(storeFile());
        QCOMPARE(store.ReadSetting(u"Text1"_s, u"fallback"_s), u"fallback"_s);
        // The one-argument ReadSetting uses the key's own default: 'txt' for the extension, empty
        // for the last folder. A write under the plain key 'Extension' is then seen through the
        // settings constant.
        QCOMPARE(store.ReadSetting(settings::kExtension), u"txt"_s);
        store.WriteSetting(u"Extension"_s, u"csv"_s);
        QCOMPARE(store.ReadSetting(settings::kExtension), u"csv"_s);
        QCOMPARE(store.ReadSetting(settings::kLastFolder), QString());
    }

    void valuesLiveUnderTheApplicationGroup() {
        SettingsStore(storeFile()).WriteSetting(u"LastFolder"_s, u"/data"_s);
        QSettings raw(storeFile(), QSettings::IniFormat);
        // The file holds only the application group, and each key sits below it.
        QCOMPARE(raw.childGroups(), QStringList{u"Brindlewick"_s});
        QCOMPARE(raw.value(u"Brindlewick/LastFolder"_s).toString(), u"/data"_s);
    }

    // A failure belongs to its own write: once the store's place is usable
    // again, the next write succeeds.
    void writeAfterAFailedWrite_data() {
        QTest::addColumn<bool>("folderAtTheFilesPath");
        QTest::newRow("a folder where the file goes") << true;
        QTest::newRow("a file where its folder goes") << false;
    }
    void writeAfterAFailedWrite() {
        QFETCH(bool, folderAtTheFilesPath);
        const QTemporaryDir place;
        const QString file = place.filePath(u"sub/settings.ini"_s);
        // Either a folder takes the file's own path, or a regular file takes the path of its
        // parent folder; both make the first write throw.
        const QString blocker = folderAtTheFilesPath ? file : place.filePath(u"sub"_s);
        QVERIFY(folderAtTheFilesPath ? QDir().mkpath(blocker) : WriteFileBytes(blocker, "x"));
        SettingsStore store(file);
        QVERIFY_THROWS_EXCEPTION(ApplicationError, store.WriteSetting(u"Text1"_s, u"lost"_s));

        // Removing the blocker is enough for the next writes to succeed, so the store keeps
        // nothing from the failed write.
        QVERIFY(folderAtTheFilesPath ? QDir(blocker).removeRecursively() : QFile::remove(blocker));
        QVERIFY_THROWS_NO_EXCEPTION(store.WriteSetting(u"Text1"_s, u"saved"_s));
        QVERIFY_THROWS_NO_EXCEPTION(store.WriteSetting(u"Text2"_s, u"/saved"_s));

        QCOMPARE(IniTextOnDisk(file, u"Text1"_s), u"saved"_s);
        QCOMPARE(IniTextOnDisk(file, u"Text2"_s), u"/saved"_s);
    }

    // Lines QSettings cannot read do not make a write fail; the values it can
    // read are kept.
    void writeToAFileWithAStrayLine_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("line without '='")
            << QByteArray("[Brindlewick]\nnot a setting\nText2=/kept\n");
        QTest::newRow("line before every group")
            << QByteArray("stray\n[Brindlewick]\nText2=/kept\n");
        QTest::newRow("unclosed group at the end")
            << QByteArray("[Brindlewick]\nText2=/kept\n[Other\n");
    }
    void writeToAFileWithAStrayLine() {
        QFETCH(QByteArray, contents);
        QVERIFY(WriteFileBytes(storeFile(), contents));
        SettingsStore store(storeFile());
        // Both writes succeed despite the stray line, the second value replaces the first, and
        // Text2 read from the file is kept.
        QVERIFY_THROWS_NO_EXCEPTION(store.WriteSetting(u"Text1"_s, u"first"_s));
        QVERIFY_THROWS_NO_EXCEPTION(store.WriteSetting(u"Text1"_s, u"second"_s));
        QCOMPARE(IniTextOnDisk(storeFile(), u"Text1"_s), u"second"_s);
        QCOMPARE(IniTextOnDisk(storeFile(), u"Text2"_s), u"/kept"_s);
    }

    // Several settings saved together: the file holds what saving them one by
    // one gives, and a failure saves none and names the first.
    void settingsSavedTogether() {
        // One call saves three settings; a second store in another folder saves the same ones one
        // at a time to give the expected file.
        SettingsStore together(storeFile());
        together.WriteSettings({{settings::kSeparator, u"|"_s},
                                {settings::kResultsFolder, u"/data/results/"_s},
                                {settings::kOutputName, u"out.txt"_s}});
        const QTemporaryDir other;
        SettingsStore oneByOne(other.filePath(u"settings.ini"_s));
        oneByOne.WriteSetting(settings::kSeparator, u"|"_s);
        oneByOne.WriteSetting(settings::kResultsFolder, u"/data/results/"_s);
        oneByOne.WriteSetting(settings::kOutputName, u"out.txt"_s);
#ifdef _WIN32
        // QSettings there keeps the keys a file holds where they stand and puts
        // new ones before them, so only the order of the lines may differ.
        const auto sortedLines = [](const QString& file) {
            QList<QByteArray> lines = FileBytes(file).split('\n');
            std::sort(lines.begin(), lines.end());
            return lines;
        };
        QCOMPARE(sortedLines(storeFile()), sortedLines(other.filePath(u"settings.ini"_s)));
#else
        // Elsewhere the two files must match byte for byte.
        QCOMPARE(FileBytes(storeFile()), FileBytes(other.filePath(u"settings.ini"_s)));
#endif
        QCOMPARE(IniTextOnDisk(storeFile(), u"Text2"_s), u"/data/results/"_s);

        // A regular file sits where the store's folder should be, so the batched write must throw;
        // the results folder comes first in the list, and the message must begin with its wording.
        QVERIFY(WriteFileBytes(dir_.filePath(u"not-a-folder"_s), "x"));
        SettingsStore blocked(dir_.filePath(u"not-a-folder/settings.ini"_s));
        try {
            blocked.WriteSettings(
                {{settings::kResultsFolder, u"/r/"_s}, {settings::kSeparator, u","_s}});
            QFAIL("the write did not fail");
        } catch (const ApplicationError& error) {
            QVERIFY2(error.description().startsWith(u"The results folder could not"_s),
                     qPrintable(error.description()));
        }
    }

    // Writing what the store holds already leaves the file as it is: a real
    // write would rewrite it without the line QSettings cannot read.
    void writeOfTheHeldValueLeavesTheFileAlone() {
        const QByteArray contents("[Brindlewick]\nnot a setting\nText1=same\n");
        QVERIFY(WriteFileBytes(storeFile(), contents));
        SettingsStore store(storeFile());
        // The file already holds this value, so neither this write nor the batched one below may
        // rewrite the bytes, and the stray line stays.
        QVERIFY_THROWS_NO_EXCEPTION(store.WriteSetting(u"Text1"_s, u"same"_s));
        QCOMPARE(FileBytes(storeFile()), contents);
        QVERIFY_THROWS_NO_EXCEPTION(store.WriteSettings({{settings::kSeparator, u"same"_s}}));
        QCOMPARE(FileBytes(storeFile()), contents);

        QVERIFY_THROWS_NO_EXCEPTION(store.WriteSetting(u"Text1"_s, u"changed"_s));
        // A changed value does rewrite the file, so its bytes now differ from the original and the
        // new value is on disk.
        QVERIFY(FileBytes(storeFile()) != contents);
        QCOMPARE(IniTextOnDisk(storeFile(), u"Text1"_s), u"changed"_s);
    }

    // The message names the store, and the setting in words: its key means
    // nothing to the user.
    void failedWriteNamesTheStoreAndTheSetting_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("named");
        // Each key maps to words: Text2 reads as the results folder, SkipEmptyLines as its option,
        // and a key outside the table is quoted as it is.
        QTest::newRow("results folder") << u"Text2"_s << u"The results folder could not"_s;
        QTest::newRow("an option")
            << u"SkipEmptyLines"_s << u"The option to skip empty lines could not"_s;
        QTest::newRow("a key of no table") << u"Other"_s << u"The setting \"Other\" could not"_s;
    }
    void failedWriteNamesTheStoreAndTheSetting() {
        QFETCH(QString, key);
        QFETCH(QString, named);
        // An empty regular file named not-a-folder takes the place of the store's folder, so every
        // write to the store fails.
        QFile blocker(dir_.filePath(u"not-a-folder"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SettingsStore store(dir_.filePath(u"not-a-folder/settings.ini"_s));
        try {
            store.WriteSetting(key, u"/data/"_s);
            QFAIL("the write did not fail");
        } catch (const ApplicationError& error) {
            QVERIFY2(error.description().contains(u"not-a-folder"_s),
                     qPrintable(error.description()));
            QVERIFY2(error.description().startsWith(named), qPrintable(error.description()));
        }
    }
};

// QTEST_GUILESS_MAIN makes only a QCoreApplication, which is all that QSettings and file access
// need here.
QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "settings_store_test.moc"
