// What the decoder settings ask of mpv: the picture properties, the aspect
// override and the two labelled filters, each row against the settings as a
// fresh store holds them.

#include "mpv/PictureSettings.h"

#include <QTest>

#include <climits>

using namespace quor::mpv;

using Changes = QList<QPair<int, int>>;

namespace {

// The decoder settings of a fresh store: automatic post-processing at level
// 0, deblocking level 4, smooth playback on, everything else 0.
DecoderValues storeDefaults()
{
    // The empty braces set every entry to 0, so only the defaults that are not 0 need a line.
    DecoderValues values{};
    values[AutoPP] = 1;
    values[PPLevelSum] = 4;
    values[SmoothPlayback] = 1;
    return values;
}

// Turns each setting into one "name=value" line, with "@" before a filter's label so that it
// cannot be confused with a property. A filter with no value still gives a line, such as
// "@quorpp=".
QStringList rendered(const std::vector<MpvSetting>& settings)
{
    QStringList lines;
    for (const MpvSetting& setting : settings) {
        const QString name = QString::fromStdString(setting.name);
        lines << (setting.kind == MpvSetting::Kind::Filter ? QStringLiteral("@") + name : name) + QLatin1Char('=') +
                     QString::fromStdString(setting.value);
    }
    return lines;
}

} // namespace

// Each row of the table changes a few values of the store's defaults and lists only the output
// lines that differ as a result. An empty list therefore means that the changes have no effect on
// mpv, not that nothing is sent.
class MpvPictureSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void storeDefaultsLeaveThePictureAlone()
    {
        // All six settings are reported even when neutral, in this order. An empty filter value
        // stands for no filter, and -1 is mpv's own value for no aspect override. The deblocking
        // level of 4 does not show, because automatic mode is on.
        QCOMPARE(rendered(mpvSettings(storeDefaults())),
                 QStringList({"brightness=0", "contrast=0", "saturation=0", "video-aspect-override=-1",
                              "@quorpp=", "@quorfilm="}));
    }

    void settingsMapOntoMpv_data()
    {
        QTest::addColumn<Changes>("changes");
        // The entries that differ from those of the store's defaults.
        QTest::addColumn<QStringList>("expected");

        // Both ends reach mpv's full range of 100 although the slider has 127 steps down and 128
        // up; 64, the middle of the upper half, gives 50.
        QTest::newRow("slider ends and middle") << Changes{{Brightness, -127}, {Contrast, 128}, {Saturation, 64}}
                                                << QStringList{"brightness=-100", "contrast=100", "saturation=50"};
        // Results are rounded to the nearest whole number: one step is about 0.8 and becomes 1,
        // where truncation would give 0, and three steps are about 2.3 and become 2.
        QTest::newRow("small steps are not lost") << Changes{{Brightness, 1}, {Contrast, -1}, {Saturation, 3}}
                                                  << QStringList{"brightness=1", "contrast=-1", "saturation=2"};
        // Values are limited to the slider's range. INT_MIN is the hard case, as negating it or
        // multiplying it by 100 would overflow an int.
        QTest::newRow("beyond the sliders") << Changes{{Brightness, -1000}, {Contrast, 99999}, {Saturation, INT_MIN}}
                                            << QStringList{"brightness=-100", "contrast=100", "saturation=-100"};

        QTest::newRow("force 4:3") << Changes{{AspectRatioX, 4}, {AspectRatioY, 3}}
                                   << QStringList{"video-aspect-override=4:3"};
        QTest::newRow("force 16:9") << Changes{{AspectRatioX, 16}, {AspectRatioY, 9}}
                                    << QStringList{"video-aspect-override=16:9"};
        QTest::newRow("force 1:1") << Changes{{AspectRatioX, 1}, {AspectRatioY, 1}}
                                   << QStringList{"video-aspect-override=1:1"};
        // AspectRatioY keeps its default of 0 here. A ratio needs both parts, so the override
        // stays at -1.
        QTest::newRow("one part missing is the original") << Changes{{AspectRatioX, 4}} << QStringList{};
        // The quotient of -4 and -3 is a positive 1.33, so checking the quotient alone would let
        // this pair through.
        QTest::newRow("negative pair is the original")
            << Changes{{AspectRatioX, -4}, {AspectRatioY, -3}} << QStringList{};
        // A ratio out of range is replaced by the nearest limit, written as one number instead of
        // a pair: 100:1 becomes 10, and 1:INT_MAX, which is almost 0, becomes 0.1.
        QTest::newRow("too wide") << Changes{{AspectRatioX, 100}, {AspectRatioY, 1}}
                                  << QStringList{"video-aspect-override=10"};
        QTest::newRow("too narrow") << Changes{{AspectRatioX, 1}, {AspectRatioY, INT_MAX}}
                                    << QStringList{"video-aspect-override=0.1"};

        // The default AutoPP of 1 applies, so AutoPPLevel picks the filters and PPLevelSum is not
        // consulted: 40 gives horizontal and vertical deblocking, and 60 adds deringing.
        QTest::newRow("automatic deblocking") << Changes{{AutoPPLevel, 40}} << QStringList{"@quorpp=pp=hb/vb"};
        QTest::newRow("fully automatic") << Changes{{AutoPPLevel, 60}} << QStringList{"@quorpp=pp=hb/vb/dr"};
        QTest::newRow("off wins over automatic") << Changes{{AutoPPLevel, 60}, {DisablePP, 1}} << QStringList{};
        // With AutoPP at 0, PPLevelSum decides. Rising levels add work step by step: a filter
        // first runs on luma only, marked "|y", and a higher level extends it to chroma by
        // dropping the mark. Level 3, for example, has "hb" in full and "vb" on luma.
        QTest::newRow("custom, level 0") << Changes{{AutoPP, 0}, {PPLevelSum, 0}} << QStringList{};
        QTest::newRow("custom, level 1") << Changes{{AutoPP, 0}, {PPLevelSum, 1}} << QStringList{"@quorpp=pp=hb|y"};
        QTest::newRow("custom, level 2") << Changes{{AutoPP, 0}, {PPLevelSum, 2}}
                                         << QStringList{"@quorpp=pp=hb|y/vb|y"};
        QTest::newRow("custom, level 3") << Changes{{AutoPP, 0}, {PPLevelSum, 3}} << QStringList{"@quorpp=pp=hb/vb|y"};
        QTest::newRow("custom, level 5") << Changes{{AutoPP, 0}, {PPLevelSum, 5}}
                                         << QStringList{"@quorpp=pp=hb/vb/dr|y"};
        QTest::newRow("custom, level 6") << Changes{{AutoPP, 0}, {PPLevelSum, 6}} << QStringList{"@quorpp=pp=hb/vb/dr"};
        // Levels outside the scale act as its nearest end: 99 gives the same filters as 6, and -3
        // the same as 0, which is none.
        QTest::newRow("custom, level beyond 6")
            << Changes{{AutoPP, 0}, {PPLevelSum, 99}} << QStringList{"@quorpp=pp=hb/vb/dr"};
        QTest::newRow("custom, negative level") << Changes{{AutoPP, 0}, {PPLevelSum, -3}} << QStringList{};
        QTest::newRow("custom, off") << Changes{{AutoPP, 0}, {DisablePP, 1}} << QStringList{};

        // Both parts grow with the strength: the colour shift is twice the strength and the noise
        // three times, so 1 gives 2 and 3, and 5 gives 10 and 15.
        QTest::newRow("film effect, weakest") << Changes{{WarmthFilter, 1}, {WarmthStrength, 1}}
                                              << QStringList{"@quorfilm=lutyuv=u=val-2:v=val+2,noise=alls=3:allf=t"};
        QTest::newRow("film effect, strongest")
            << Changes{{WarmthFilter, 1}, {WarmthStrength, 5}}
            << QStringList{"@quorfilm=lutyuv=u=val-10:v=val+10,noise=alls=15:allf=t"};
        // Strength is held between 1 and 5, so 500 acts as 5, while 0 and -4 in the rows below act
        // as 1. A film effect that is switched on is thus always visible.
        QTest::newRow("film effect beyond the slider")
            << Changes{{WarmthFilter, 1}, {WarmthStrength, 500}}
            << QStringList{"@quorfilm=lutyuv=u=val-10:v=val+10,noise=alls=15:allf=t"};
        // The slider's lowest position, and a record that never had a strength.
        QTest::newRow("film effect at strength 0")
            << Changes{{WarmthFilter, 1}} << QStringList{"@quorfilm=lutyuv=u=val-2:v=val+2,noise=alls=3:allf=t"};
        QTest::newRow("film effect below the slider")
            << Changes{{WarmthFilter, 1}, {WarmthStrength, -4}}
            << QStringList{"@quorfilm=lutyuv=u=val-2:v=val+2,noise=alls=3:allf=t"};
        // WarmthFilter alone switches the effect; a stored strength of 3 does nothing while it is
        // 0.
        QTest::newRow("film effect off") << Changes{{WarmthStrength, 3}} << QStringList{};

        // Every value here differs from its default, including SmoothPlayback, which is 1 in a
        // fresh store.
        QTest::newRow("settings without an mpv counterpart")
            << Changes{{DisableLogo, 1},     {DoubleBuffering, 1}, {ExtendedOverlayMode, 1},
                       {ExtendedYuvMode, 1}, {SmoothPlayback, 0},  {SupportGenericMpeg4, -7}}
            << QStringList{};
    }

    void settingsMapOntoMpv()
    {
        // The alias is needed as well as short: the comma in QPair<int, int> would split the
        // macro's argument.
        QFETCH(Changes, changes);
        QFETCH(QStringList, expected);
        DecoderValues values = storeDefaults();
        for (const auto& [index, value] : changes) {
            values[static_cast<std::size_t>(index)] = value;
        }
        const QStringList defaults = rendered(mpvSettings(storeDefaults()));
        const QStringList all = rendered(mpvSettings(values));
        // The loop below pairs lines by position, so a different count has to end the test before
        // defaults is indexed.
        QCOMPARE(all.size(), defaults.size());
        QStringList differing;
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (all[i] != defaults[i]) {
                differing << all[i];
            }
        }
        // The differing lines keep the order of mpvSettings(), so a row that expects several must
        // list them in that order: brightness, contrast, saturation.
        QCOMPARE(differing, expected);
    }
};

QTEST_MAIN(MpvPictureSettingsTest)
#include "MpvPictureSettingsTest.moc"
