// The platform layer's Windows calls against Windows itself (or Wine): the
// user's settings in the registry key the classic runtime's per-user settings
// functions use, and the shell's desktop folder.
#include <windows.h>

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <optional>
#include <string>

#include "platform/application_error.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "platform/system_paths.h"

using namespace brindlewick::platform;
using namespace Qt::StringLiterals;

namespace {

// Written here with the registry's own calls, as another program would.
constexpr wchar_t kSection[] = L"Software\\VB and VBA Program Settings\\Vellamont\\Brindlewick";

LPCWSTR Wide(const QString& text) {
    return reinterpret_cast<LPCWSTR>(text.utf16());
}

// The value's type and text as the registry holds them.
struct RegistryValue {
    DWORD type = REG_NONE;
    QString text;
};

std::optional<RegistryValue> ReadRaw(const QString& name) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, kSection, Wide(name), RRF_RT_ANY | RRF_NOEXPAND, &type,
                     nullptr, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
    size = DWORD(buffer.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, kSection, Wide(name), RRF_RT_ANY | RRF_NOEXPAND, &type,
                     buffer.data(), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return RegistryValue{type, QString::fromWCharArray(buffer.c_str())};
}

bool WriteRaw(const QString& name, const QString& text) {
    return RegSetKeyValueW(HKEY_CURRENT_USER, kSection, Wide(name), REG_SZ, Wide(text),
                           DWORD((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

}  // namespace

// The user's registry is the store under test: only a registry of the test
// run's own (the private Wine prefix of scripts/test-windows) is written.
#define REQUIRE_SCRATCH_REGISTRY()                                                       \
    do {                                                                                 \
        if (qgetenv("BRINDLEWICK_SCRATCH_REGISTRY") != "1") {                            \
            QSKIP(                                                                       \
                "writes the user's registry; run by scripts/test-windows --window in a " \
                "Wine prefix of its own");                                               \
        }                                                                                \
        RegDeleteTreeW(HKEY_CURRENT_USER, kSection);                                     \
    } while (false)

class WindowsPlatformTest : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() {
        if (qgetenv("BRINDLEWICK_SCRATCH_REGISTRY") == "1") {
            RegDeleteTreeW(HKEY_CURRENT_USER, kSection);
        }
    }

    // What the window saves is plain text under the section's key, nothing
    // added or escaped, and reads back the same.
    void savedAsPlainTextWhereTheClassicRuntimeKeepsIt_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("separator") << u", "_s;
        QTest::newRow("empty") << QString();
        QTest::newRow("folder") << u"C:\\Users\\Ann\\Desktop\\"_s;
        QTest::newRow("non-Latin") << u"Straße 東京 ¤ 😀"_s;
        QTest::newRow("line breaks") << u"a\r\nb"_s;
        // QSettings would store these as "@@…" and read "@Rect(…)" as a rectangle.
        QTest::newRow("at sign") << u"@"_s;
        QTest::newRow("looks like Qt's markup") << u"@Rect(1 2 3 4)"_s;
        QTest::newRow("slashes in the value") << u"a/b\\c"_s;
    }
    void savedAsPlainTextWhereTheClassicRuntimeKeepsIt() {
        REQUIRE_SCRATCH_REGISTRY();
        QFETCH(QString, value);
        SettingsStore store;
        store.WriteSetting(settings::kSeparator, value);

        const std::optional<RegistryValue> raw = ReadRaw(settings::kSeparator.key.toString());
        QVERIFY(raw);
        QCOMPARE(raw->type, DWORD(REG_SZ));
        QCOMPARE(raw->text, value);
        QCOMPARE(SettingsStore().ReadSetting(settings::kSeparator), value);
    }

    // Settings an earlier version saved come back as they were.
    void readsWhatWasSavedBefore_data() {
        QTest::addColumn<QString>("saved");
        QTest::newRow("folder") << u"D:\\Results\\"_s;
        QTest::newRow("at sign") << u"@@x"_s;
        QTest::newRow("empty") << QString();
    }
    void readsWhatWasSavedBefore() {
        REQUIRE_SCRATCH_REGISTRY();
        QFETCH(QString, saved);
        QVERIFY(WriteRaw(settings::kResultsFolder.key.toString(), saved));
        QCOMPARE(SettingsStore().ReadSetting(settings::kResultsFolder), saved);
    }

    void absentValueGivesTheDefault() {
        REQUIRE_SCRATCH_REGISTRY();
        QVERIFY(WriteRaw(u"Other"_s, u"x"_s));
        QCOMPARE(SettingsStore().ReadSetting(u"Absent"_s, u"the default"_s), u"the default"_s);
    }

    // A number stored by hand is no text the runtime would read: the default.
    void valueOfAnotherTypeGivesTheDefault() {
        REQUIRE_SCRATCH_REGISTRY();
        const DWORD number = 7;
        QCOMPARE(RegSetKeyValueW(HKEY_CURRENT_USER, kSection, L"Text1", REG_DWORD, &number,
                                 sizeof number),
                 LSTATUS(ERROR_SUCCESS));
        QCOMPARE(SettingsStore().ReadSetting(u"Text1"_s, u"default"_s), u"default"_s);
    }

    // The key cannot be written: the message names the setting, the key and why.
    void failedSaveNamesTheKeyAndTheReason() {
        REQUIRE_SCRATCH_REGISTRY();
        // A value name longer than the registry allows (16383 characters).
        try {
            SettingsStore().WriteSetting(QString(20000, u'k'), u"x"_s);
            QSKIP("this registry takes value names of any length");
        } catch (const ApplicationError& error) {
            QVERIFY2(
                error.description().contains(
                    u"HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Vellamont\\Brindlewick: "_s),
                qPrintable(error.description()));
            QVERIFY2(!error.description().endsWith(u": "_s), qPrintable(error.description()));
        }
    }

    // The shell's desktop, an existing folder, with exactly one separator after it.
    void desktopFolderFromTheShell() {
        const QString desktop = DesktopFolder();
        QVERIFY2(desktop.endsWith(u'\\') && !desktop.endsWith(u"\\\\"_s), qPrintable(desktop));
        QVERIFY2(desktop.size() > 3 && desktop[1] == u':', qPrintable(desktop));
        QVERIFY2(QFileInfo(desktop).isDir(), qPrintable(desktop));
    }
};

QTEST_GUILESS_MAIN(WindowsPlatformTest)
#include "windows_platform_test.moc"
