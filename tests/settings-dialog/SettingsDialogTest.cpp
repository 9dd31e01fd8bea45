// The settings dialog between its records and its controls: what a load
// shows, what OK writes, what Cancel and the close button leave alone, and
// which events the owner hears.

#include "model/LanguageTable.h"
#include "settings-dialog/SettingsImpl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include <functional>

using quor::model::DecoderSettings;
using quor::model::ToolbarPreferences;

// Both records travel through data columns in untouchedOkChangesNothing; addColumn and QFETCH
// carry values as meta types, so the record types have to be declared to Qt here, at global scope.
Q_DECLARE_METATYPE(ToolbarPreferences)
Q_DECLARE_METATYPE(DecoderSettings)

namespace {

// Records the types of the events it receives, in order.
class EventLog : public QObject {
public:
    QList<int> types;

protected:
    // QObject::event passes on to customEvent only types from QEvent::User (1000) upward. The
    // dialog's 1006 and 1007 are in that range, so ordinary Qt events never enter the log and
    // whole lists can be compared.
    void customEvent(QEvent* event) override { types << static_cast<int>(event->type()); }
};

} // namespace

// Each test fills the record members, has the dialog load them, works the controls by object name
// and then reads the same members back. The dialog gets pointers to them, so a change to a member
// after load() is a change to the record that OK writes into.
class SettingsDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SettingsImpl> dialog_;
    ToolbarPreferences preferences_;
    DecoderSettings decoder_;
    EventLog owner_;

    // Searches all descendants, so controls on the tab pages are found too. A wrong name or a type
    // that does not match ends the whole run through qFatal, which is why callers use the result
    // without a null check. T may be a base class: child<QWidget> finds labels, boxes and sliders
    // alike.
    template <typename T> T* child(const char* name) const
    {
        T* found = dialog_->findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr)
            qFatal("no child %s", name);
        return found;
    }
    void load(bool withDecoderPage = true) { dialog_->load(&owner_, &preferences_, &decoder_, withDecoderPage); }
    // The second step delivers what was posted to the owner at once. No event loop runs between
    // the steps of a test, so without it owner_.types could still be empty when it is compared.
    void ok()
    {
        child<QPushButton>("okButton")->click();
        QCoreApplication::sendPostedEvents(&owner_);
    }
    // Lists the pages present at the moment, left to right, so a page taken out by load(false) is
    // missing from the result.
    QStringList tabs() const
    {
        QStringList labels;
        auto* widget = child<QTabWidget>("tabWidget2");
        for (int i = 0; i < widget->count(); ++i)
            labels << widget->tabText(i);
        return labels;
    }

private slots:
    // Qt Test calls this before every test function and again before every data row. The new
    // dialog matters as much as the cleared records: a dialog keeps its selections from one load
    // to the next, as storedLanguageOutsideTheTableKeepsTheSelection shows.
    void init()
    {
        preferences_ = {};
        decoder_ = {};
        owner_.types.clear();
        dialog_ = std::make_unique<SettingsImpl>();
    }

    void formAsDesigned()
    {
        QCOMPARE(dialog_->objectName(), QStringLiteral("ToolbarSettings"));
        QCOMPARE(dialog_->windowTitle(), QStringLiteral("Quor Toolbar Settings"));
        QCOMPARE(tabs(), QStringList({"Decoder", "Toolbar", "Playback"}));
        QCOMPARE(child<QTabWidget>("tabWidget2")->minimumWidth(), 300);

        // The order in which Tab should move through the form, by object name, across all three
        // pages.
        const QStringList tabOrder{"tabWidget2",
                                   "smoothCheckBox",
                                   "genericMPEG4CheckBox",
                                   "yuvCheckBox",
                                   "extendedOverlayCheckBox",
                                   "aspectRatioCombo",
                                   "langCheckBox",
                                   "audioComboBox",
                                   "subtitleComboBox",
                                   "alwaysOnTopCheckBox",
                                   "menuCheckBox",
                                   "notifyCheckBox",
                                   "logoCheckBox",
                                   "postProcessingComboBox",
                                   "deblockingSlider",
                                   "deringingSlider",
                                   "brightnessSlider",
                                   "contrastSlider",
                                   "saturationSlider",
                                   "resetButton",
                                   "filmEffectCheckBox",
                                   "filmEffectSlider",
                                   "okButton",
                                   "cancelButton"};
        QStringList chain;
        QWidget* start = child<QWidget>("tabWidget2");
        QWidget* w = start;
        // The focus chain is a ring, so the walk ends when it is back at the tab widget; a do loop
        // is needed because it also begins there. Widgets that are not listed, such as labels, are
        // passed over. The size limit, 48 for 24 names, stops a walk that keeps meeting listed
        // widgets without reaching its start, and the comparison below then fails.
        do {
            if (tabOrder.contains(w->objectName()))
                chain << w->objectName();
            w = w->nextInFocusChain();
        } while (w != start && chain.size() < 2 * tabOrder.size());
        QCOMPARE(chain, tabOrder);
        QVERIFY(child<QPushButton>("okButton")->isDefault());
    }

    // These are the values of the form as built, before any load. That is why the film effect
    // slider is expected at 1 here, although its range starts at 0.
    void sliders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("pageStep");
        QTest::addColumn<int>("value");
        QTest::newRow("deblocking") << "deblockingSlider" << 0 << 4 << 1 << 0;
        QTest::newRow("deringing") << "deringingSlider" << 0 << 2 << 1 << 0;
        QTest::newRow("brightness") << "brightnessSlider" << -127 << 128 << 16 << 0;
        QTest::newRow("contrast") << "contrastSlider" << -127 << 128 << 16 << 0;
        QTest::newRow("saturation") << "saturationSlider" << -127 << 128 << 16 << 0;
        QTest::newRow("film effect") << "filmEffectSlider" << 0 << 5 << 1 << 1;
    }

    void sliders()
    {
        QFETCH(QString, name);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, pageStep);
        QFETCH(int, value);
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid while child() runs. It must not be stored for later use.
        auto* slider = child<QSlider>(name.toLatin1().constData());
        QCOMPARE(slider->minimum(), minimum);
        QCOMPARE(slider->maximum(), maximum);
        QCOMPARE(slider->pageStep(), pageStep);
        QCOMPARE(slider->value(), value);
        QCOMPARE(slider->tickPosition(), QSlider::TicksBelow);
    }

    // The second load(false) finds the page already gone and must not take out another one in its
    // place. The load(true) after it has to put the page back in first position, with its controls
    // still belonging to the dialog.
    void decoderPageFollowsTheMode()
    {
        load(false);
        QCOMPARE(tabs(), QStringList({"Toolbar", "Playback"}));
        load(false);
        QCOMPARE(tabs(), QStringList({"Toolbar", "Playback"}));
        load(true);
        QCOMPARE(tabs(), QStringList({"Decoder", "Toolbar", "Playback"}));
        QVERIFY(child<QWidget>("smoothCheckBox") != nullptr);
    }

    // The 17 is the level the test stores beforehand, so it marks the rows where autoPPLevel must
    // stay as it was: Off and Custom. The two automatic modes write their own level, 40 or 60.
    void postProcessingLevels_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("disablePP");
        QTest::addColumn<int>("autoPP");
        QTest::addColumn<int>("autoPPLevel");
        QTest::newRow("Off") << 0 << 1 << 0 << 17;
        QTest::newRow("Automatic Deblocking") << 1 << 0 << 1 << 40;
        QTest::newRow("Fully Automatic") << 2 << 0 << 1 << 60;
        QTest::newRow("Custom") << 3 << 0 << 0 << 17;
    }

    void postProcessingLevels()
    {
        QFETCH(int, position);
        QFETCH(int, disablePP);
        QFETCH(int, autoPP);
        QFETCH(int, autoPPLevel);
        decoder_.autoPPLevel = 17;
        load();
        auto* combo = child<QComboBox>("postProcessingComboBox");
        combo->setCurrentIndex(position);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test emits it itself to stand in for the click.
        emit combo->activated(position);
        // Only Custom, position 3, lets the user set the filter strengths by hand; the other three
        // modes grey out the slider and its label.
        QCOMPARE(child<QSlider>("deblockingSlider")->isEnabled(), position == 3);
        QCOMPARE(child<QLabel>("textLabel6_2")->isEnabled(), position == 3);
        // setValue works on a disabled slider as well. The two levels are expected in the record
        // for every row, so a moved slider is written whether or not the mode enables it.
        child<QSlider>("deblockingSlider")->setValue(2);
        child<QSlider>("deringingSlider")->setValue(1);
        ok();
        QCOMPARE(preferences_.ppLevel, position);
        QCOMPARE(decoder_.disablePP, disablePP);
        QCOMPARE(decoder_.autoPP, autoPP);
        QCOMPARE(decoder_.autoPPLevel, autoPPLevel);
        // Held as levels; the store turns them into masks.
        QCOMPARE(decoder_.deblockPPLevel, 2);
        QCOMPARE(decoder_.deringPPLevel, 1);
    }

    void storedPostProcessingLevelOutsideTheList()
    {
        // The list has positions 0 to 3, so 9 has no entry. The dialog falls back to showing entry
        // 1 but does not treat that as a choice, and the 9 survives OK.
        preferences_.ppLevel = 9;
        load();
        QCOMPARE(child<QComboBox>("postProcessingComboBox")->currentText(), QStringLiteral("Automatic Deblocking"));
        QVERIFY(!child<QSlider>("deblockingSlider")->isEnabled());
        ok();
        QCOMPARE(preferences_.ppLevel, 9); // shown, not chosen
        load();
        // The entry chosen is the one already shown, so the index does not change and activated is
        // the only sign of a choice. It has to count as an edit: the 9 becomes 1.
        emit child<QComboBox>("postProcessingComboBox")->activated(1);
        ok();
        QCOMPARE(preferences_.ppLevel, 1);
    }

    // An empty "chosen" means the user leaves the list alone. The two 2:1 rows differ in just
    // that: untouched, the pair stays 2:1 behind "Original"; with "Original" picked, it becomes
    // 0:0.
    void aspectRatio_data()
    {
        QTest::addColumn<int>("storedX");
        QTest::addColumn<int>("storedY");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("choose 4:3") << 0 << 0 << "Original"
                                    << "Force 4:3" << 4 << 3;
        QTest::newRow("16:9 kept") << 16 << 9 << "Force 16:9"
                                   << "" << 16 << 9;
        QTest::newRow("1:1 kept") << 1 << 1 << "Force 1:1"
                                  << "" << 1 << 1;
        QTest::newRow("unknown pair shown as Original, kept") << 2 << 1 << "Original"
                                                              << "" << 2 << 1;
        QTest::newRow("unknown pair, Original chosen") << 2 << 1 << "Original"
                                                       << "Original" << 0 << 0;
    }

    void aspectRatio()
    {
        QFETCH(int, storedX);
        QFETCH(int, storedY);
        QFETCH(QString, shown);
        QFETCH(QString, chosen);
        QFETCH(int, x);
        QFETCH(int, y);
        decoder_.aspectRatioX = storedX;
        decoder_.aspectRatioY = storedY;
        load();
        auto* combo = child<QComboBox>("aspectRatioCombo");
        QCOMPARE(combo->currentText(), shown);
        if (!chosen.isEmpty()) {
            combo->setCurrentText(chosen);
            // Needed for the row that picks "Original" while it is already shown: setCurrentText
            // then changes nothing, and without the signal the dialog could not tell a choice from
            // an untouched list.
            emit combo->activated(combo->currentIndex());
        }
        ok();
        QCOMPARE(decoder_.aspectRatioX, x);
        QCOMPARE(decoder_.aspectRatioY, y);
    }

    void checkBoxesMapToTheirFields()
    {
        // The logo box is the inverse of its field: disableLogo 0 shows as ticked, and clearing
        // the box is expected to write 1.
        decoder_.disableLogo = 0;
        decoder_.extendedOverlayMode = 0;
        load();
        QVERIFY(child<QCheckBox>("logoCheckBox")->isChecked());
        QVERIFY(!child<QComboBox>("aspectRatioCombo")->isEnabled());
        child<QCheckBox>("logoCheckBox")->setChecked(false);
        // Ticking the overlay box must enable the aspect ratio list and its label at once, without
        // another load.
        child<QCheckBox>("extendedOverlayCheckBox")->setChecked(true);
        QVERIFY(child<QComboBox>("aspectRatioCombo")->isEnabled());
        QVERIFY(child<QLabel>("textLabel2_2")->isEnabled());
        child<QCheckBox>("smoothCheckBox")->setChecked(false);
        child<QCheckBox>("genericMPEG4CheckBox")->setChecked(true);
        child<QCheckBox>("yuvCheckBox")->setChecked(true);
        child<QCheckBox>("notifyCheckBox")->setChecked(false);
        child<QCheckBox>("menuCheckBox")->setChecked(false);
        child<QCheckBox>("alwaysOnTopCheckBox")->setChecked(false);
        child<QCheckBox>("filmEffectCheckBox")->setChecked(true);
        child<QSlider>("filmEffectSlider")->setValue(4);
        ok();
        QCOMPARE(decoder_.disableLogo, 1);
        QCOMPARE(decoder_.extendedOverlayMode, 1);
        QCOMPARE(decoder_.smoothPlayback, 0);
        QCOMPARE(decoder_.supportGenericMpeg4, 1);
        QCOMPARE(decoder_.extendedYuvMode, 1);
        QCOMPARE(decoder_.warmthFilter, 1);
        QCOMPARE(decoder_.warmthStrength, 4);
        QCOMPARE(preferences_.notifyUser, 0);
        QCOMPARE(preferences_.enableMenuNav, 0);
        QCOMPARE(preferences_.menuAlwaysOnTop, 0);
    }

    void okWritesOnlyWhatItShows_data()
    {
        // The flag is passed on to load(): false leaves the Decoder page out, true includes it.
        QTest::addColumn<bool>("withDecoderPage");
        QTest::newRow("from the tray") << false;
        QTest::newRow("for a client") << true;
    }

    // Values changed in the record after the load, where the dialog does not
    // show them, come through OK as they are.
    void okWritesOnlyWhatItShows()
    {
        QFETCH(bool, withDecoderPage);
        using Field = std::int32_t DecoderSettings::*;
        // No control stands for these four fields in either mode, so OK must leave them alone even
        // when they change while the dialog is open.
        QList<Field> unseen{&DecoderSettings::postprocessing, &DecoderSettings::atiDisable,
                            &DecoderSettings::doubleBuffering, &DecoderSettings::forceColorMode};
        // Without the Decoder page its six fields are out of sight too and join the list, which
        // then has ten entries.
        if (!withDecoderPage)
            unseen << &DecoderSettings::smoothPlayback << &DecoderSettings::supportGenericMpeg4
                   << &DecoderSettings::extendedYuvMode << &DecoderSettings::extendedOverlayMode
                   << &DecoderSettings::aspectRatioX << &DecoderSettings::aspectRatioY;
        load(withDecoderPage);
        // Written after the load, so a dialog that wrote back a copy taken at load time would lose
        // them. Each field gets its own number, 50 to 59 in the tray case, so a mix-up between two
        // fields shows as well.
        for (int i = 0; i < unseen.size(); ++i)
            decoder_.*unseen[i] = 50 + i;
        // One visible change gives OK something to write, which proves that the unseen fields were
        // left out and not that nothing was written at all.
        child<QSlider>("brightnessSlider")->setValue(12);
        ok();
        for (int i = 0; i < unseen.size(); ++i)
            QCOMPARE(decoder_.*unseen[i], 50 + i);
        QCOMPARE(decoder_.brightness, 12);
    }

    void untouchedOkChangesNothing_data()
    {
        QTest::addColumn<bool>("withDecoderPage");
        QTest::addColumn<ToolbarPreferences>("preferences");
        QTest::addColumn<DecoderSettings>("decoder");
        // Never saved: the page shows "Automatic Deblocking" over an
        // automatic level of 0, which asks the player for no filter.
        QTest::newRow("fresh records, tray") << false << ToolbarPreferences{} << DecoderSettings{};
        QTest::newRow("fresh records, client") << true << ToolbarPreferences{} << DecoderSettings{};
        // Values with no exact counterpart on screen: no such list entry for 9, no such language
        // for 136, and a check box can only show 5 as ticked. Writing back what is shown would
        // turn them into 1, another language and 1.
        ToolbarPreferences unshown;
        unshown.ppLevel = 9;
        unshown.audioDefaultId = 136;
        unshown.useAudioDefaults = 5;
        // The same for the decoder: 500 is above the brightness maximum of 128, 9 above the
        // deblocking maximum of 4, and -1 below the film effect minimum of 0. The pair 2:1 is not
        // in the list, and 3 and 7 are more than a check box can express.
        DecoderSettings outOfRange;
        outOfRange.brightness = 500;
        outOfRange.deblockPPLevel = 9;
        outOfRange.warmthStrength = -1;
        outOfRange.aspectRatioX = 2;
        outOfRange.aspectRatioY = 1;
        outOfRange.disableLogo = 3;
        outOfRange.smoothPlayback = 7;
        QTest::newRow("values the controls cannot show, tray") << false << unshown << outOfRange;
        QTest::newRow("values the controls cannot show, client") << true << unshown << outOfRange;
    }

    // OK without a change leaves both records as they are, whatever the
    // controls show for them, and tells the owner as ever.
    void untouchedOkChangesNothing()
    {
        QFETCH(bool, withDecoderPage);
        QFETCH(ToolbarPreferences, preferences);
        QFETCH(DecoderSettings, decoder);
        preferences_ = preferences;
        decoder_ = decoder;
        load(withDecoderPage);
        dialog_->show();
        ok();
        QVERIFY(dialog_->accepted());
        QVERIFY(preferences_ == preferences);
        QVERIFY(decoder_ == decoder);
        // Both events are expected although nothing changed: 1006 belongs to OK alone, while 1007
        // also follows Cancel and the close button.
        QCOMPARE(owner_.types, (QList<int>{1006, 1007}));
    }

    // Each row pairs an action on the controls with the same change made directly to plain
    // records. The test applies the second to copies and compares, so a field the row does not
    // name is expected to stay as it was.
    void aChangedControlWritesItsFields_data()
    {
        using Edit = std::function<void(ToolbarPreferences&, DecoderSettings&)>;
        using Act = std::function<void(SettingsDialogTest&)>;
        QTest::addColumn<Act>("act");
        QTest::addColumn<Edit>("expected");
        QTest::newRow("Automatic Deblocking chosen as shown")
            << Act([](SettingsDialogTest& t) { emit t.child<QComboBox>("postProcessingComboBox")->activated(1); })
            << Edit([](ToolbarPreferences& p, DecoderSettings& d) {
                   p.ppLevel = 1;
                   d.disablePP = 0;
                   d.autoPP = 1;
                   d.autoPPLevel = 40;
               });
        QTest::newRow("brightness") << Act([](SettingsDialogTest& t) {
            t.child<QSlider>("brightnessSlider")->setValue(12);
        }) << Edit([](ToolbarPreferences&, DecoderSettings& d) { d.brightness = 12; });
        // The test starts from brightness 30 and contrast -20, so Reset moves those two sliders.
        // Saturation is not listed because its slider already stands at 0: nothing moves, it is no
        // edit, and a record kept elsewhere keeps its own saturation.
        QTest::newRow("Reset") << Act([](SettingsDialogTest& t) { t.child<QPushButton>("resetButton")->click(); })
                               << Edit([](ToolbarPreferences&, DecoderSettings& d) {
                                      d.brightness = 0;
                                      d.contrast = 0;
                                  });
        QTest::newRow("logo switched off")
            << Act([](SettingsDialogTest& t) { t.child<QCheckBox>("logoCheckBox")->setChecked(false); })
            << Edit([](ToolbarPreferences&, DecoderSettings& d) { d.disableLogo = 1; });
        // The id 21 is German's place in the language table, not its position in the sorted list.
        // No activated is emitted here, so a changed selection alone must count as an edit.
        QTest::newRow("language chosen") << Act([](SettingsDialogTest& t) {
            t.child<QComboBox>("subtitleComboBox")->setCurrentText("German");
        }) << Edit([](ToolbarPreferences& p, DecoderSettings&) { p.subtitleDefaultId = 21; });
        // Entry 3 is "Force 16:9". One choice writes two fields, and both must be among the edits.
        QTest::newRow("aspect ratio chosen")
            << Act([](SettingsDialogTest& t) { t.child<QComboBox>("aspectRatioCombo")->setCurrentIndex(3); })
            << Edit([](ToolbarPreferences&, DecoderSettings& d) {
                   d.aspectRatioX = 16;
                   d.aspectRatioY = 9;
               });
        // Ticked over no strength: the slider's position (its lowest) is the
        // strength; the player shows the effect at every position.
        QTest::newRow("film effect ticked over no strength")
            << Act([](SettingsDialogTest& t) { t.child<QCheckBox>("filmEffectCheckBox")->setChecked(true); })
            << Edit([](ToolbarPreferences&, DecoderSettings& d) {
                   d.warmthFilter = 1;
                   d.warmthStrength = 0;
               });
        QTest::newRow("film effect ticked, strength moved") << Act([](SettingsDialogTest& t) {
            t.child<QCheckBox>("filmEffectCheckBox")->setChecked(true);
            t.child<QSlider>("filmEffectSlider")->setValue(3);
        }) << Edit([](ToolbarPreferences&, DecoderSettings& d) {
            d.warmthFilter = 1;
            d.warmthStrength = 3;
        });
    }

    // Each change writes its own fields, into the dialog's records and, through
    // copyEdits, into a record kept elsewhere; every other field stays.
    void aChangedControlWritesItsFields()
    {
        using Edit = std::function<void(ToolbarPreferences&, DecoderSettings&)>;
        using Act = std::function<void(SettingsDialogTest&)>;
        QFETCH(Act, act);
        QFETCH(Edit, expected);
        // Values other than 0 give the Reset row something to change; in the other rows they must
        // come through untouched, except where brightness itself is set.
        decoder_.brightness = 30;
        decoder_.contrast = -20;
        ToolbarPreferences expectedPreferences = preferences_;
        DecoderSettings expectedDecoder = decoder_;
        // Applied to copies taken before the load, so the expected records are the starting values
        // plus this row's edit.
        expected(expectedPreferences, expectedDecoder);
        load();
        act(*this);
        ok();
        QVERIFY(preferences_ == expectedPreferences);
        QVERIFY(decoder_ == expectedDecoder);

        // A record that holds other values everywhere takes only the edits.
        ToolbarPreferences elsewherePreferences{77, 77, 77, 77, 77, 77, 77};
        // With 77 in each field, anything copied beyond the edits stands out. In the brightness
        // row the field goes from 77 to 12 and the rest of the record must still read 77, not the
        // 0 or -20 of the dialog's own record.
        DecoderSettings elsewhereDecoder{77, 77, 77, 77, 77, 77, 77, 77, 77, 77, 77,
                                         77, 77, 77, 77, 77, 77, 77, 77, 77, 77};
        ToolbarPreferences expectedElsewherePreferences = elsewherePreferences;
        DecoderSettings expectedElsewhereDecoder = elsewhereDecoder;
        expected(expectedElsewherePreferences, expectedElsewhereDecoder);
        // Called after OK, so the dialog has to remember which controls were changed even once its
        // own records are written.
        dialog_->copyEdits(elsewherePreferences);
        dialog_->copyEdits(elsewhereDecoder);
        QVERIFY(elsewherePreferences == expectedElsewherePreferences);
        QVERIFY(elsewhereDecoder == expectedElsewhereDecoder);
    }

    void resetThenCancelLeavesTheRecords()
    {
        decoder_.brightness = 30;
        decoder_.contrast = -20;
        decoder_.saturation = 10;
        decoder_.warmthFilter = 1;
        decoder_.warmthStrength = 3;
        decoder_.deblockPPLevel = 2;
        const DecoderSettings before = decoder_;
        const ToolbarPreferences preferencesBefore = preferences_;
        load();
        // Reset returns the three picture sliders to 0 and leaves the film effect at 3 and
        // deblocking at 2. It moves controls only; the records would change with OK, which this
        // test never presses.
        child<QPushButton>("resetButton")->click();
        QCOMPARE(child<QSlider>("brightnessSlider")->value(), 0);
        QCOMPARE(child<QSlider>("contrastSlider")->value(), 0);
        QCOMPARE(child<QSlider>("saturationSlider")->value(), 0);
        QCOMPARE(child<QSlider>("filmEffectSlider")->value(), 3);
        QCOMPARE(child<QSlider>("deblockingSlider")->value(), 2);

        child<QPushButton>("cancelButton")->click();
        QCoreApplication::sendPostedEvents(&owner_);
        QVERIFY(decoder_ == before);
        QVERIFY(preferences_ == preferencesBefore);
        QVERIFY(!dialog_->accepted());
        // The owner hears that the dialog ended, but not the 1006 that goes with OK.
        QCOMPARE(owner_.types, QList<int>{1007});
    }

    void eventsForTheOwner_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QList<int>>("events");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK") << "ok" << QList<int>{1006, 1007} << true;
        QTest::newRow("Cancel") << "cancel" << QList<int>{1007} << false;
        QTest::newRow("close button") << "close" << QList<int>{1007} << false;
    }

    void eventsForTheOwner()
    {
        QFETCH(QString, end);
        QFETCH(QList<int>, events);
        QFETCH(bool, accepted);
        load();
        // Shown first so that isHidden() below proves something: a window that was never shown
        // counts as hidden anyway.
        dialog_->show();
        if (end == QLatin1String("ok"))
            child<QPushButton>("okButton")->click();
        else if (end == QLatin1String("cancel"))
            child<QPushButton>("cancelButton")->click();
        else
            dialog_->close();
        QCoreApplication::sendPostedEvents(&owner_);
        QVERIFY(dialog_->isHidden());
        QCOMPARE(owner_.types, events);
        QCOMPARE(dialog_->accepted(), accepted);
    }

    // Either side may be null. Without an owner the record is still written and no event is sent.
    // Without records OK still counts as accepted, but the owner hears nothing, as there is
    // nothing it could take over.
    void withoutRecordsOrOwner()
    {
        dialog_->load(nullptr, &preferences_, &decoder_, true);
        child<QSlider>("brightnessSlider")->setValue(9);
        ok();
        QCOMPARE(decoder_.brightness, 9); // changed, but nobody to tell
        QVERIFY(owner_.types.isEmpty());

        dialog_->load(&owner_, nullptr, nullptr, true);
        ok();
        QVERIFY(dialog_->accepted());
        QVERIFY(owner_.types.isEmpty());
    }

    void languageListsAreSortedAndMappedByName()
    {
        // Read before any load: the lists are filled when the dialog is built and have one entry
        // for each language in the table.
        auto* audio = child<QComboBox>("audioComboBox");
        QCOMPARE(audio->count(), quor::model::LanguageTable::count);
        QStringList shown;
        for (int i = 0; i < audio->count(); ++i)
            shown << audio->itemText(i);
        QStringList sorted = shown;
        sorted.sort(Qt::CaseSensitive);
        QCOMPARE(shown, sorted);
        // Guards the test itself: if German stood at position 21 in the sorted list, a dialog that
        // stored the position instead of the table id would pass unnoticed.
        QVERIFY(audio->findText(QStringLiteral("German")) != 21);

        preferences_.useAudioDefaults = 1;
        load();
        audio->setCurrentText(QStringLiteral("German"));
        child<QComboBox>("subtitleComboBox")->setCurrentText(QStringLiteral("Japanese"));
        ok();
        QCOMPARE(preferences_.audioDefaultId, 21);
        // Goes back through the table from the stored id to its code, which shows that the id
        // belongs to the language chosen by name.
        QCOMPARE(quor::model::LanguageTable::code(preferences_.subtitleDefaultId), QStringLiteral("JA"));
    }

    void storedLanguageOutsideTheTableKeepsTheSelection()
    {
        preferences_.audioDefaultId = 21; // German
        load();
        // Neither 136 nor -1 is in the table. The second load on the same dialog finds no entry to
        // select, so German from the first load stays on screen while the record holds 136.
        preferences_.audioDefaultId = 136;
        preferences_.subtitleDefaultId = -1;
        load();
        QCOMPARE(child<QComboBox>("audioComboBox")->currentText(), QStringLiteral("German"));
        ok();
        QCOMPARE(preferences_.audioDefaultId, 136); // shown, not chosen
        QCOMPARE(preferences_.subtitleDefaultId, -1);
        // Picking the language already shown is a choice, as with the post-processing list. OK is
        // pressed a second time without a new load, and the edit must still reach the record: 136
        // becomes 21.
        emit child<QComboBox>("audioComboBox")->activated(child<QComboBox>("audioComboBox")->currentIndex());
        ok();
        QCOMPARE(preferences_.audioDefaultId, 21);
    }

    void languageBoxEnablesTheLists()
    {
        preferences_.useAudioDefaults = 1;
        load();
        const char* const controls[] = {"audioComboBox", "subtitleComboBox", "textLabel1", "textLabel1_2"};
        for (const char* name : controls)
            QVERIFY(child<QWidget>(name)->isEnabled());
        // Clearing the box must grey out both lists and their labels at once, before OK writes the
        // 0.
        child<QCheckBox>("langCheckBox")->setChecked(false);
        for (const char* name : controls)
            QVERIFY2(!child<QWidget>(name)->isEnabled(), name);
        ok();
        QCOMPARE(preferences_.useAudioDefaults, 0);
    }

    // Values beyond a slider's range are shown at its nearest end: brightness 500 as 128 and -500
    // as -127, deblocking 9 as 4, film effect 12 as 5. This concerns the display only;
    // untouchedOkChangesNothing checks that the stored values stay.
    void sliderValuesOutsideTheirRange_data()
    {
        QTest::addColumn<int>("brightness");
        QTest::addColumn<int>("deblock");
        QTest::addColumn<int>("warmth");
        QTest::addColumn<int>("shownBrightness");
        QTest::addColumn<int>("shownDeblock");
        QTest::addColumn<int>("shownWarmth");
        QTest::newRow("above") << 500 << 9 << 12 << 128 << 4 << 5;
        QTest::newRow("below") << -500 << -3 << -1 << -127 << 0 << 0;
    }

    void sliderValuesOutsideTheirRange()
    {
        QFETCH(int, brightness);
        QFETCH(int, deblock);
        QFETCH(int, warmth);
        QFETCH(int, shownBrightness);
        QFETCH(int, shownDeblock);
        QFETCH(int, shownWarmth);
        decoder_.brightness = brightness;
        decoder_.deblockPPLevel = deblock;
        decoder_.warmthStrength = warmth;
        load();
        QCOMPARE(child<QSlider>("brightnessSlider")->value(), shownBrightness);
        QCOMPARE(child<QSlider>("deblockingSlider")->value(), shownDeblock);
        QCOMPARE(child<QSlider>("filmEffectSlider")->value(), shownWarmth);
    }

    void filmEffectBoxEnablesItsControls()
    {
        // With the filter off the load itself must disable the slider and its three labels;
        // ticking the box must enable them again without another load.
        decoder_.warmthFilter = 0;
        load();
        const char* const controls[] = {"filmEffectSlider", "textLabel1_3", "textLabel10", "textLabel11"};
        for (const char* name : controls)
            QVERIFY(!child<QWidget>(name)->isEnabled());
        child<QCheckBox>("filmEffectCheckBox")->setChecked(true);
        for (const char* name : controls)
            QVERIFY(child<QWidget>(name)->isEnabled());
    }
};

// Supplies a main that creates the application object widgets need and runs the private slots. The
// .moc include after it is required because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(SettingsDialogTest)
#include "SettingsDialogTest.moc"
