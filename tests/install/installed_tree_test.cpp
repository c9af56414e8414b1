#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <QtTest>

#include "platform/system_paths.h"
#include "platform/translations.h"
#include "window/program_icon.h"

using namespace brindlewick;
using namespace Qt::StringLiterals;

namespace {

const QString kPrefix = QStringLiteral(BRINDLEWICK_TEST_PREFIX);
const QString kAppId = QStringLiteral(BRINDLEWICK_APP_ID);

QString IconPath(int size) {
    return kPrefix + u"/share/icons/hicolor/%1x%1/apps/"_s.arg(size) + kAppId + u".png"_s;
}

// How far two pictures of one size are apart: the mean difference of all
// channels, in 0..255.
double MeanDifference(const QImage& a, const QImage& b) {
    const QImage left = a.convertToFormat(QImage::Format_RGBA8888);
    const QImage right = b.convertToFormat(QImage::Format_RGBA8888);
    double total = 0;
    for (int y = 0; y < left.height(); ++y) {
        const uchar* l = left.constScanLine(y);
        const uchar* r = right.constScanLine(y);
        for (int i = 0; i < left.width() * 4; ++i) {
            total += std::abs(int(l[i]) - int(r[i]));
        }
    }
    return total / (left.width() * left.height() * 4.0);
}

}  // namespace

class InstalledTreeTest : public QObject {
    Q_OBJECT
private slots:
    void installedProgramFindsItsSamplesInTheDataFolder() {
        const QString folder = platform::ApplicationDataFolder(kPrefix + u"/bin"_s);
        QCOMPARE(folder, QDir::toNativeSeparators(kPrefix + u"/share/brindlewick"_s));
        const QStringList samples =
            QDir(QStringLiteral(BRINDLEWICK_SOURCE_DIR) + u"/Samples"_s).entryList(QDir::Files);
        QVERIFY(!samples.isEmpty());
        QCOMPARE(QDir(folder + u"/Samples"_s).entryList(QDir::Files), samples);
    }

    // The installed program loads its German from the data folder, where the
    // install put the .qm files.
    void installedProgramFindsItsTranslations() {
        const QString folder =
            platform::TranslationsFolder(platform::ApplicationDataFolder(kPrefix + u"/bin"_s));
        QCOMPARE(folder, kPrefix + u"/share/brindlewick/translations"_s);
        QVERIFY(platform::InstallTranslations(QLocale(QLocale::German), folder));
        QCOMPARE(
            QCoreApplication::translate("brindlewick::window::StartJoining", "No files added."),
            u"Keine Dateien hinzugefügt."_s);
    }

    void programInTheBuildTreeFindsTheSamplesBesideIt() {
        const QString programFolder = QStringLiteral(BRINDLEWICK_PROGRAM_DIR);
        QCOMPARE(platform::ApplicationDataFolder(programFolder),
                 QDir::toNativeSeparators(programFolder));
    }

    // The PNGs are drawn from the SVG; the window draws the icon itself. Both
    // must show the same picture.
    void iconMatchesTheWindowsOwn_data() {
        QTest::addColumn<int>("size");
        // At 16 pixels the two renderers' edge smoothing differs by about as
        // much as a missing bar would, so the comparison starts at 32.
        for (const int size : {32, 64}) {
            QTest::addRow("%d", size) << size;
        }
    }
    void iconMatchesTheWindowsOwn() {
        QFETCH(int, size);
        const QImage installed(IconPath(size));
        QCOMPARE(installed.size(), QSize(size, size));
        const QImage drawn = window::ProgramIcon().pixmap(QSize(size, size)).toImage();
        QCOMPARE(drawn.size(), QSize(size, size));
        const double difference = MeanDifference(installed, drawn);
        // Same picture: well under 1 here; one bar missing or moved: about 3.
        QVERIFY2(difference < 1.0, qPrintable(u"mean difference %1"_s.arg(difference)));
    }

    void iconSizes() {
        for (const int size : {16, 24, 48, 128, 256}) {
            const QImage image(IconPath(size));
            QCOMPARE(image.size(), QSize(size, size));
            QVERIFY(image.hasAlphaChannel());
            QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
            QCOMPARE(image.pixelColor(size / 2, size / 10).rgb(), QColor(0x2e, 0x6d, 0xb4).rgb());
        }
    }

    // A new version needs its entry in the release history.
    void metainfoNamesThisRelease() {
        QFile file(kPrefix + u"/share/metainfo/"_s + kAppId + u".metainfo.xml"_s);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString newest;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"release"_s) {
                newest = xml.attributes().value(u"version"_s).toString();
                break;
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(newest, QStringLiteral(BRINDLEWICK_VERSION));
    }
};

QTEST_MAIN(InstalledTreeTest)
#include "installed_tree_test.moc"
