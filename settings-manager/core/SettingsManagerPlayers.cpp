// Several players at once: which one the tray shows, and what happens when a
// player leaves (see README.md, Several players). The handlers run on the GUI
// thread; playerLeft() and playerDropped() may run on any thread.

#include "core/SettingsManager.h"
#include "model/SessionEvent.h"
#include "tray/TrayMenus.h"
#include "video-info/MetadataDialog.h"
#include "windows/MenuNavigator.h"

using namespace quor;
using namespace quor::model;

void SettingsManager::playerLeft(const SessionState::Change& change)
{
    if (change.noneLeft) {
        post(static_cast<int>(SessionEvent::AllClientsGone));
    } else if (change.activeChanged) {
        post(static_cast<int>(SessionEvent::ActivePlayerChanged));
    }
}

void SettingsManager::playerDropped(const SessionState::Change& change)
{
    if (change.shown) {
        post(static_cast<int>(SessionEvent::ContentsCleared));
    }
    playerLeft(change);
}

void SettingsManager::callerLeft(const QString& connection)
{
    playerDropped(session_.dropConnection(connection));
}

void SettingsManager::showActivePlayer()
{
    const std::uint64_t active = session_.activePlayer();
    if (active == shownPlayer_) {
        return;
    }
    // The player that leaves the tray keeps its check marks for its return.
    session_.keepMarks(shownPlayer_, menus_->audioMark(), menus_->subtitleMark());
    shownPlayer_ = active;
    menus_->clear();
    if (session_.contentsComplete()) {
        const auto [audio, subtitle] = session_.keptMarks();
        if (!audio && !subtitle) {
            buildSubmenus(); // never shown: as after its ContentsComplete
        } else {
            (void)menus_->build(session_.contents(), QString(), QString(), {}, {});
            if (audio) {
                menus_->markCurrentAudio(*audio);
            }
            if (subtitle) {
                menus_->markCurrentSubtitle(*subtitle);
            }
            // Its tracks were chosen while it had the tray; what it reports
            // from now on is its own switch.
            audioChoice_ = ChoiceState{menus_->audioMark(), false, true};
            subtitleChoice_ = ChoiceState{menus_->subtitleMark(), false, true};
            showReasons();
            showForgetEntry();
        }
    }
    const QString title = session_.title();
    menus_->setTitle(title);
    navigator_->setTitle(title);
    navigator_->repaint();
    if (session_.metadataReported()) {
        fillVideoInformation();
        if (videoInfo_ && videoInfo_->isVisible()) {
            videoInfo_->showMetadata(QByteArrayLiteral("00dc"), session_.metadata());
        }
    }
}

void SettingsManager::markCurrentTrack(const com::Caller& caller, TrackMenu menu, TrackMark mark)
{
    buildInterface();
    const std::uint64_t player = session_.playerOf(caller);
    if (player == shownPlayer_) {
        menu == TrackMenu::Audio ? menus_->markCurrentAudio(mark) : menus_->markCurrentSubtitle(mark);
        playerReportedTrack(menu == TrackMenu::Audio ? SelectionReason::Kind::Audio : SelectionReason::Kind::Subtitle,
                            mark);
        showReasons();
    } else if (menu == TrackMenu::Audio) {
        session_.keepMarks(player, mark, std::nullopt);
    } else {
        session_.keepMarks(player, std::nullopt, mark);
    }
}
