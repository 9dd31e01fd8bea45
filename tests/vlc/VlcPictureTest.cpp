// What the decoder settings ask of VLC's picture: the adjust filter's
// values, the aspect ratio, libpostproc's quality and the film effect's two
// filters, each row against the settings as a fresh store holds them; and
// the filter chain that keeps the user's own filters.

#include "vlc/VlcPicture.h"

#include <QTest>

#include <climits>

using namespace quor;
using namespace quor::bridge;
using quor::vlc::VlcPicture;

using Changes = QList<QPair<int, int>>;

namespace {

// The decoder settings of a fresh store: automatic post-processing at level
// 0, deblocking level 4, smooth playback on, everything else 0.
DecoderValues storeDefaults()
{
    // The empty braces zero each setting, so a table row need name only what it changes. The level
    // of 4 set below has no effect while AutoPP is 1 and AutoPPLevel is 0: the picture of these
    // defaults has no filter at all.
    DecoderValues values{};
    values[AutoPP] = 1;
    values[PPLevelSum] = 4;
    values[SmoothPlayback] = 1;
    return values;
}

// The picture as "name=value" lines, the filters wanted first.
QStringList rendered(const VlcPicture& picture)
{
    // The lists are compared line by line, so this order is part of every expected value: filters,
    // the four lines that are written in any case, then the optional ones.
    QStringList lines;
    for (const std::string& filter : picture.filters()) {
        lines << QStringLiteral("filter=") + QString::fromStdString(filter);
    }
    // Numbers print in their shortest form, so 1.0 reads "1" and 1.5 reads "1.5" in the expected
    // lists.
    lines << QStringLiteral("brightness=%1").arg(picture.brightness)
          << QStringLiteral("contrast=%1").arg(picture.contrast)
          << QStringLiteral("saturation=%1").arg(picture.saturation)
          << QStringLiteral("aspect-ratio=") + QString::fromStdString(picture.aspectRatio);
    // An unset optional writes no line. A value that is set where none is expected therefore fails
    // the comparison as an extra line, and a set 0 would be told apart from unset.
    if (picture.postProcessing) {
        lines << QStringLiteral("postproc-q=%1").arg(*picture.postProcessing);
    }
    if (picture.sepiaIntensity) {
        lines << QStringLiteral("sepia-intensity=%1").arg(*picture.sepiaIntensity);
    }
    if (picture.grainVariance) {
        lines << QStringLiteral("grain-variance=%1").arg(*picture.grainVariance);
    }
    return lines;
}

// Runs the whole path from settings to picture: the changes go over the defaults in list order, so
// a later pair for the same index wins, then pictureOf and vlcPicture turn the values into what
// rendered writes down.
QStringList pictureOfChanges(const Changes& changes)
{
    DecoderValues values = storeDefaults();
    for (const auto& [index, value] : changes) {
        // The index is used unchecked; the rows must name it with the settings' own constants.
        values[static_cast<std::size_t>(index)] = value;
    }
    return rendered(vlc::vlcPicture(pictureOf(values)));
}

} // namespace

// Both test tables compare whole results, the complete picture or the complete chain, so a setting
// that disturbs a value it should not touch fails too.
class VlcPictureTest : public QObject {
    Q_OBJECT

private slots:
    void storeDefaultsLeaveThePictureAlone()
    {
        QCOMPARE(pictureOfChanges({}),
                 QStringList({"brightness=1", "contrast=1", "saturation=1", "aspect-ratio="}));
    }

    void settingsMapOntoVlc_data()
    {
        QTest::addColumn<Changes>("changes");
        QTest::addColumn<QStringList>("expected");

        // The scales differ: 128 takes contrast to 2 but saturation to 3. Brightness -127 must
        // give exactly 0, where 1 - 127/128 would leave about 0.008.
        QTest::newRow("slider ends")
            << Changes{{Brightness, -127}, {Contrast, 128}, {Saturation, 128}}
            << QStringList{"filter=adjust", "brightness=0", "contrast=2", "saturation=3", "aspect-ratio="};
        // 64 is half of 128, so brightness is 1 + 0.5 = 1.5; saturation at -64 is 1 - 0.5 = 0.5.
        // Contrast is unchanged, though the adjust filter is on for the other two.
        QTest::newRow("halfway down and up")
            << Changes{{Brightness, 64}, {Saturation, -64}}
            << QStringList{"filter=adjust", "brightness=1.5", "contrast=1", "saturation=0.5", "aspect-ratio="};
        // Out-of-range values give the same results as the slider ends. INT_MIN is the hardest
        // case, as its negation does not fit in an int.
        QTest::newRow("beyond the sliders")
            << Changes{{Brightness, INT_MIN}, {Contrast, 99999}}
            << QStringList{"filter=adjust", "brightness=0", "contrast=2", "saturation=1", "aspect-ratio="};
        // The ratio travels in its own value and needs no filter, hence no filter line here.
        QTest::newRow("force 16:9") << Changes{{AspectRatioX, 16}, {AspectRatioY, 9}}
                                    << QStringList{"brightness=1", "contrast=1", "saturation=1", "aspect-ratio=16:9"};
        // AspectRatioY is still the default 0, and the ratio stays empty instead of becoming
        // "4:0".
        QTest::newRow("one part missing is the original")
            << Changes{{AspectRatioX, 4}} << QStringList{"brightness=1", "contrast=1", "saturation=1", "aspect-ratio="};

        // Level 40 gives quality 4, which is also the default PPLevelSum; the next row, 60 giving
        // 6, shows that the quality follows AutoPPLevel.
        QTest::newRow("automatic deblocking")
            << Changes{{AutoPPLevel, 40}}
            << QStringList{"filter=postproc", "brightness=1", "contrast=1", "saturation=1", "aspect-ratio=",
                           "postproc-q=4"};
        QTest::newRow("fully automatic")
            << Changes{{AutoPPLevel, 60}}
            << QStringList{"filter=postproc", "brightness=1", "contrast=1", "saturation=1", "aspect-ratio=",
                           "postproc-q=6"};
        // With AutoPP at 0 the quality comes from PPLevelSum, while AutoPPLevel stays 0.
        QTest::newRow("custom level 2: both deblockings on luma")
            << Changes{{AutoPP, 0}, {PPLevelSum, 2}}
            << QStringList{"filter=postproc", "brightness=1", "contrast=1", "saturation=1", "aspect-ratio=",
                           "postproc-q=2"};
        QTest::newRow("custom level 5: deringing on luma")
            << Changes{{AutoPP, 0}, {PPLevelSum, 5}}
            << QStringList{"filter=postproc", "brightness=1", "contrast=1", "saturation=1", "aspect-ratio=",
                           "postproc-q=5"};
        // Quality 0 leaves the filter out altogether; it does not load postproc with
        // "postproc-q=0".
        QTest::newRow("custom level 0") << Changes{{AutoPP, 0}, {PPLevelSum, 0}}
                                        << QStringList{"brightness=1", "contrast=1", "saturation=1", "aspect-ratio="};
        // DisablePP wins: the same AutoPPLevel of 60 gives quality 6 in the row above where it is
        // not set.
        QTest::newRow("post-processing off")
            << Changes{{DisablePP, 1}, {AutoPPLevel, 60}}
            << QStringList{"brightness=1", "contrast=1", "saturation=1", "aspect-ratio="};

        // Strength 0 is the weakest effect, not off; WarmthFilter alone switches it. Sepia comes
        // before grain in the chain.
        QTest::newRow("film effect at its lowest")
            << Changes{{WarmthFilter, 1}, {WarmthStrength, 0}}
            << QStringList{"filter=sepia", "filter=grain", "brightness=1",       "contrast=1",
                           "saturation=1",  "aspect-ratio=", "sepia-intensity=24", "grain-variance=2"};
        // Strength 9 is held at the upper end, sepia 120 and grain 6.
        QTest::newRow("film effect beyond its strongest")
            << Changes{{WarmthFilter, 1}, {WarmthStrength, 9}}
            << QStringList{"filter=sepia", "filter=grain", "brightness=1",        "contrast=1",
                           "saturation=1",  "aspect-ratio=", "sepia-intensity=120", "grain-variance=6"};
    }

    void settingsMapOntoVlc()
    {
        QFETCH(Changes, changes);
        QFETCH(QStringList, expected);
        QCOMPARE(pictureOfChanges(changes), expected);
    }

    void theUsersOwnFiltersStay_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("wanted");
        QTest::addColumn<QString>("expected");

        // An empty chain must not leave a colon in front of the first module.
        QTest::newRow("none before") << "" << QStringList{"adjust"} << "adjust";
        QTest::newRow("the user's kept in front") << "invert:sharpen" << QStringList{"adjust", "grain"}
                                                  << "invert:sharpen:adjust:grain";
        // Modules of ours go even when they are not wanted now: adjust, recognised in spite of its
        // options in braces, and postproc both leave, and only sepia is appended.
        QTest::newRow("ours replaced, with options") << "adjust{brightness=1.5}:invert:postproc" << QStringList{"sepia"}
                                                     << "invert:sepia";
        QTest::newRow("ours taken out") << "grain:invert" << QStringList{} << "invert";
        // Leading, trailing and doubled colons make empty parts, which would otherwise be carried
        // into the new chain.
        QTest::newRow("empty parts dropped") << "::invert::" << QStringList{} << "invert";
        // Names are compared whole; a prefix match on "adjust" would throw away a filter of the
        // user's.
        QTest::newRow("a name that only begins like ours") << "adjuster" << QStringList{} << "adjuster";
    }

    void theUsersOwnFiltersStay()
    {
        QFETCH(QString, current);
        QFETCH(QStringList, wanted);
        QFETCH(QString, expected);
        // The order of the wanted modules is kept, since it is the order in which they are
        // appended.
        std::vector<std::string> modules;
        for (const QString& module : wanted) {
            modules.push_back(module.toStdString());
        }
        QCOMPARE(QString::fromStdString(vlc::filterChain(current.toStdString(), modules)), expected);
    }
};

// Only values are computed here, so no application object is created.
QTEST_APPLESS_MAIN(VlcPictureTest)
#include "VlcPictureTest.moc"
