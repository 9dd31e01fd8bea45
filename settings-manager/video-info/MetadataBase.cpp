/*
 * Sets up the generated form with a fixed set of window flags and a minimum starting size, leaving
 * the button slots empty for a subclass.
 */
#include "video-info/MetadataBase.h"

#include "ui_MetadataBase.h"

MetadataBase::MetadataBase(QWidget* parent, const char* name, bool modal, Qt::WindowFlags /*flags*/)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::MetadataBase>())
{
    ui->setupUi(this);
    // Comes after setupUi(), so that a given name replaces any set there.
    if (name != nullptr)
        setObjectName(QString::fromLatin1(name));
    setModal(modal);
    resize(minimumSizeHint().expandedTo(QSize(398, 424)));
    // Inside a constructor this calls the version of this class, not an override.
    languageChange();
}

MetadataBase::~MetadataBase() = default;

void MetadataBase::languageChange()
{
    ui->retranslateUi(this);
}

void MetadataBase::okButton_clicked() {}
void MetadataBase::cancelButton_clicked() {}
void MetadataBase::techMetaButton_clicked() {}
