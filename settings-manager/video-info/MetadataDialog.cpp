/*
 * Fills the video information form from a movie's metadata blob and acts on its buttons and its
 * website link. showMetadata() resets the pages, loads the blob into source_ and lets fill() write
 * the values; file name, size, duration and the four lists come in through setters of their own.
 * source_ and trackId_ are still needed after filling, because the export and a press on the link
 * read them. The two routes meet in the duration, where the reported value stands in when the
 * metadata has no runtime.
 */
#include "video-info/MetadataDialog.h"

#include "model/TextConversion.h"
#include "platform/Shell.h"
#include "ui_MetadataBase.h"
#include "video-info/InfoFormatting.h"
#include "video-info/MovieCodes.h"
#include "video-info/TechnicalExport.h"
#include "video-info/UrlOpener.h"

#include <QMouseEvent>
#include <QTextDocument>

#include "resources/certification_maradel.xpm"
#include "resources/certification_none.xpm"
#include "resources/certification_pellan.xpm"
#include "resources/certification_torvik.xpm"
#include "resources/certification_vantrel.xpm"

using quor::videoinfo::Certification;

MetadataDialog::MetadataDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags,
                               const QString& language)
    : MetadataBase(parent, name, modal, flags), language_(language)
{
    // In the order of Certification.
    profiles_ = {{
        {QPixmap(certification_pellan_xpm), tr("<b>Pellan Certified</b>"),
         tr("This video conforms to the Quor Pellan profile. It will play on any device that shows the Quor "
            "Certified Pellan logo. It will also play on Torvik, Maradel, and Vantrel certified devices.")},
        {QPixmap(certification_torvik_xpm), tr("<b>Torvik Certified</b>"),
         tr("This video conforms to the Quor Torvik profile. It will play on any device that shows the Quor "
            "Certified Torvik logo. It will also play on Maradel and Vantrel certified devices.")},
        {QPixmap(certification_maradel_xpm), tr("<b>Maradel Certified</b>"),
         tr("This video conforms to the Quor Maradel profile. It will play on any device that shows the Quor "
            "Certified Maradel logo. It will also play on Vantrel certified devices.")},
        {QPixmap(certification_vantrel_xpm), tr("<b>Vantrel Certified</b>"),
         tr("This video conforms to the Quor Vantrel profile. It will play on any device that shows the Quor "
            "Certified Vantrel logo.")},
        {QPixmap(certification_none_xpm), tr("<b>No Certification</b>"),
         tr("This video is not constrained by any of the Quor Certified profiles.")},
    }};
    // The enum value is the index into profiles_, here and in fill(), so a new Certification value
    // needs an entry at the same place. This picture stands until the first fill().
    ui->profilePixmap->setPixmap(profiles_[static_cast<std::size_t>(Certification::None)].picture);

    // The items are in language_, the language fill() also passes to typeName() and genreName(),
    // so selectMatching() can find a shown name by comparing texts.
    ui->typeCombo->addItems(quor::videoinfo::typeNames(language_));
    ui->genreCombo->addItems(quor::videoinfo::genreNames(language_));
    ui->typeCombo->setCurrentIndex(1);

    for (QWidget* unused : std::initializer_list<QWidget*>{ui->bitrateEdit, ui->textLabel10, ui->textLabel11,
                                                           ui->textLabel14, ui->mpeg4Edit, ui->frametypeEdit})
        unused->hide();
    // Presses on the link reach the dialog, which opens the website.
    ui->websiteLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A long value (a title without spaces, up to a thousand characters as a
    // file name) is cut at the dialog's edge, whole in the tooltip, instead of
    // widening the dialog past the screen with its OK button for the rest of
    // the run.
    for (QLabel* value : {ui->titleLabel, ui->typeLabel, ui->genreLabel, ui->studioLabel, ui->directorLabel,
                          ui->copyrightLabel, ui->encoderNameLabel, ui->websiteLabel, ui->filenameLabel})
        value->setSizePolicy(QSizePolicy::Ignored, value->sizePolicy().verticalPolicy());
}

MetadataDialog::~MetadataDialog() = default;

// The blob has to be in source_ before fill() runs, since fill() takes its values from there. The
// track id selects whose codec, resolution, frame rate and runtime appear; the other values are
// asked for without a track.
void MetadataDialog::showMetadata(const QByteArray& trackId, const QByteArray& blob)
{
    reset();
    source_.loadMetadataOnce(blob);
    fill(trackId);
}

void MetadataDialog::reset()
{
    // A dialog shown again starts on its first tab, not on the one last used. Values are left
    // alone here: fill() overwrites its own, while file name, size and lists keep their content
    // until their setters are called.
    ui->mainTab->setCurrentIndex(0);
    for (QStackedWidget* stack : {ui->widgetStack1, ui->widgetStack2, ui->widgetStack3, ui->widgetStack4,
                                  ui->widgetStack5, ui->widgetStack6, ui->widgetStack7, ui->widgetStack8})
        stack->setCurrentIndex(1);
    ui->actorsEdit->setReadOnly(true);
    ui->cancelButton->hide();
    setWindowTitle(tr("File information"));
    ui->techMetaButton->setEnabled(true);
}

void MetadataDialog::setRow(QLineEdit* editor, QLabel* label, const QString& text)
{
    // Editor and label get the same text, so the row reads alike whichever of them is showing.
    editor->setText(text);
    setValue(label, text);
}

void MetadataDialog::setValue(QLabel* label, const QString& text)
{
    // The whole text for a value cut at the dialog's edge. The value is the
    // movie's, shown as plain text (the form says so for the label); a tool
    // tip guesses its format, so it gets the text marked up as plain.
    label->setText(text);
    // Marking up an empty text would still yield paragraph tags, and so a tip with nothing in it;
    // a null string means no tip.
    label->setToolTip(text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
}

void MetadataDialog::selectMatching(QComboBox* combo, const QString& text)
{
    // The last item with the text ends current.
    for (int i = 0; i < combo->count(); ++i) {
        // Without a match the combo keeps its current item, which may be the one chosen for an
        // earlier movie.
        if (combo->itemText(i) == text)
            combo->setCurrentIndex(i);
    }
}

void MetadataDialog::fill(const QByteArray& trackId)
{
    using namespace quor::videoinfo;
    // Kept for techMetaButton_clicked(), which exports the details of the same track.
    trackId_ = trackId;
    const QString track = quor::model::widenText(trackId);

    setRow(ui->titleEdit, ui->titleLabel, source_.getTitle(language_));
    setRow(ui->encoderNameEdit, ui->encoderNameLabel, source_.getEncoderName());

    const QString uri = source_.getEncoderUri();
    ui->websiteEdit->setText(uri);
    // The address comes from the movie and is escaped both as attribute and as text, because a
    // quotation mark in it would otherwise end the href early. setValue() is not used, as its tool
    // tip would show the tags literally.
    ui->websiteLabel->setText(QStringLiteral("<a href=\"") + uri.toHtmlEscaped() + QStringLiteral("\">") +
                              uri.toHtmlEscaped() + QStringLiteral("</a>"));

    const QString type = source_.getType();
    // A type without a name in this language is shown as the metadata gives it; the genre below is
    // treated the same way.
    const QString typeShown = typeName(type, language_).isEmpty() ? type : typeName(type, language_);
    setValue(ui->typeLabel, typeShown);
    selectMatching(ui->typeCombo, typeShown);

    const QString genre = source_.getGenre();
    const QString genreShown = genreName(genre, language_).isEmpty() ? genre : genreName(genre, language_);
    setValue(ui->genreLabel, genreShown);
    selectMatching(ui->genreCombo, genreShown);

    setRow(ui->copyrightEdit, ui->copyrightLabel, source_.getRights(language_));
    setRow(ui->studioEdit, ui->studioLabel, source_.getPublisher());

    const Profile& profile = profiles_[static_cast<std::size_t>(certificationFor(source_.getCertLevel()))];
    ui->profileTitleLabel->setText(profile.title);
    ui->profilePixmap->setPixmap(profile.picture);
    ui->profileDescLabel->setText(profile.description);

    ui->mpeg4Edit->setText(source_.getCreatorTool());

    // This lookup and the two after it answer through their arguments, which start out empty or
    // zero. What is still empty or zero afterwards is shown as an empty field.
    QString codecName;
    QString codecVersion;
    source_.getCodecInfo(track, codecName, codecVersion);
    ui->videoFormatEdit->setText(codecName.isEmpty() ? QString() : codecName + u' ' + codecVersion);

    qint32 width = 0;
    qint32 height = 0;
    source_.getVideoResolution(track, width, height);
    ui->resolutionEdit->setText(width > 0 && height > 0 ? QStringLiteral("%1x%2").arg(width).arg(height) : QString());

    quint32 dividend = 0;
    quint32 divisor = 0;
    source_.getFrameRate(track, dividend, divisor);
    // The check keeps a zero divisor away from formatFrameRate(), which must not get one. A rate
    // of 30000 / 1001 is shown as 29.97.
    ui->framerateEdit->setText(divisor != 0 ? formatFrameRate(dividend, divisor) : QString());

    QString actors;
    for (const QString& actor : source_.getCreators(QStringLiteral("actor")))
        actors += actor + u'\n';
    // Set as plain text, so that a name containing tags is shown as it is.
    ui->actorsEdit->setPlainText(actors);

    const QStringList directors = source_.getCreators(QStringLiteral("director"));
    // The row shows one name, the first in the list, even when there are several directors.
    setRow(ui->directorEdit, ui->directorLabel, directors.isEmpty() ? QString() : directors.first());

    const qint32 runtime = source_.getRuntime(track);
    // Only -1 counts as no runtime; 0 is shown as a duration. A runtime of 3725 seconds gives
    // 01:02:05.
    ui->durationLabel->setText(runtime != -1 ? formatDuration(runtime) : reportedDuration_);
}

void MetadataDialog::setFileName(const QString& name)
{
    setValue(ui->filenameLabel, name);
}

void MetadataDialog::setFileSize(qint64 bytes)
{
    ui->filesizeLabel->setText(quor::videoinfo::formatFileSize(bytes));
}

void MetadataDialog::setDuration(qint32 seconds)
{
    // Remembered for a later fill() that finds no runtime. The label changes at once, even if it
    // shows a runtime from the metadata, so the later of the two calls decides what is seen.
    reportedDuration_ = quor::videoinfo::formatDuration(seconds);
    ui->durationLabel->setText(reportedDuration_);
}

void MetadataDialog::clearAudioTracks()
{
    // Adding to any of the four lists only appends, and neither reset() nor fill() empties them,
    // so each must be cleared before it is filled for another movie.
    ui->audioTracksListBox->clear();
}

void MetadataDialog::addAudioTrack(const QString& name)
{
    ui->audioTracksListBox->addItem(name);
}

void MetadataDialog::clearSubtitleTracks()
{
    ui->subtitleTracksListBox->clear();
}

void MetadataDialog::addSubtitleTrack(const QString& name)
{
    ui->subtitleTracksListBox->addItem(name);
}

void MetadataDialog::clearChapters()
{
    ui->chaptersListBox->clear();
}

void MetadataDialog::addChapter(const QString& name)
{
    ui->chaptersListBox->addItem(name);
}

void MetadataDialog::clearMenus()
{
    ui->menusListBox->clear();
}

void MetadataDialog::addMenu(const QString& name)
{
    ui->menusListBox->addItem(name);
}

void MetadataDialog::okButton_clicked()
{
    accepted_ = true;
    accept();
}

void MetadataDialog::cancelButton_clicked()
{
    // Cancel closes through accept() as well, so the dialog's result code is the same as for OK
    // and only accepted_ tells them apart.
    accepted_ = false;
    accept();
}

void MetadataDialog::techMetaButton_clicked()
{
    // The export is written even when no shell is set; it is then just not opened. An empty path
    // leaves nothing to open.
    const QString path = exports_.write(source_, quor::model::widenText(trackId_));
    if (!path.isEmpty() && shell_ != nullptr)
        shell_->open(path);
}

void MetadataDialog::mousePressEvent(QMouseEvent* event)
{
    QLabel* link = ui->websiteLabel;
    // The label lies inside nested pages, so its own position is not relative to the dialog; label
    // and press are therefore compared in global coordinates. The whole label area counts, not
    // just the text.
    const QRect area(link->mapToGlobal(QPoint(0, 0)), link->size());
    // A label on a page that is not showing still has a rectangle, and without the visibility test
    // a press on another page could open the website.
    if (link->isVisible() && area.contains(event->globalPosition().toPoint())) {
        const QString uri = source_.getEncoderUri();
        if (!uri.isEmpty() && urlOpener_ != nullptr)
            urlOpener_->openUrl(quor::model::narrowText(uri));
    }
    MetadataBase::mousePressEvent(event);
}
