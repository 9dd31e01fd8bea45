#pragma once

#include "video-info/MetadataBase.h"
#include "video-info/MetadataSource.h"
#include "video-info/TechnicalExport.h"

#include <QByteArray>
#include <QPixmap>
#include <QString>

#include <array>

class QLabel;
class QLineEdit;

namespace quor::platform {
class Shell;
}
namespace quor::videoinfo {
class UrlOpener;
}

// The Video Information dialog: the movie's descriptive metadata, the file
// information the clients reported and the technical details, with an export
// of the technical metadata and the encoder's website behind its link. Never
// modal; closing it hides it.
class MetadataDialog : public MetadataBase {
    Q_OBJECT

public:
    // The flags are not used (see MetadataBase); language selects the
    // metadata's language and the names of the type and genre codes.
    MetadataDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags, const QString& language);
    ~MetadataDialog() override;

    // What opens the website link and the exported file; not owned. Without
    // them nothing is opened.
    void setUrlOpener(const quor::videoinfo::UrlOpener* opener) { urlOpener_ = opener; }
    void setShell(quor::platform::Shell* shell) { shell_ = shell; }

    // Reads the blob and fills the summary and technical pages for the track.
    // A value the metadata lacks shows as empty text, never as the previous
    // movie's; the duration then shows what setDuration reported last. The
    // blob is read at its first showing only: shown again, the dialog fills
    // its pages from what it read then.
    void showMetadata(const QByteArray& trackId, const QByteArray& blob);
    // The movie is over: what was read of its metadata goes, and the next
    // showing reads its blob. For a hidden dialog: the export and the website
    // link of a shown one read the metadata its pages show.
    void forgetMetadata() { source_.clear(); }
    // The metadata as read from the blob shown last.
    const quor::videoinfo::MetadataSource& metadata() const { return source_; }

    void setFileName(const QString& name);
    void setFileSize(qint64 bytes);
    void setDuration(qint32 seconds);
    void clearAudioTracks();
    void addAudioTrack(const QString& name);
    void clearSubtitleTracks();
    void addSubtitleTrack(const QString& name);
    void clearChapters();
    void addChapter(const QString& name);
    void clearMenus();
    void addMenu(const QString& name);

    bool accepted() const { return accepted_; }

public slots:
    void okButton_clicked() override;
    void cancelButton_clicked() override;
    // Exports the technical metadata and opens the file; the file is removed
    // when the dialog goes.
    void techMetaButton_clicked() override;

protected:
    // A press on the website link opens the encoder's website.
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Profile {
        QPixmap picture;
        QString title;
        QString description;
    };

    void reset();
    void fill(const QByteArray& trackId);
    static void setRow(QLineEdit* editor, QLabel* label, const QString& text);
    static void setValue(QLabel* label, const QString& text);
    static void selectMatching(class QComboBox* combo, const QString& text);

    std::array<Profile, 5> profiles_;
    quor::videoinfo::MetadataSource source_;
    QByteArray trackId_;
    QString language_;
    // The duration last reported by setDuration, shown when the metadata has no runtime.
    QString reportedDuration_;
    bool accepted_ = false;
    const quor::videoinfo::UrlOpener* urlOpener_ = nullptr;
    quor::platform::Shell* shell_ = nullptr;
    quor::videoinfo::TechnicalExports exports_;
};
