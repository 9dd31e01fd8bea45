/*
 * Builds the form from its generated layout, then gives it a white background, a starting size and
 * its texts.
 */
#include "windows/AlertWindow.h"

#include "ui_AlertWindow.h"

AlertWindow::AlertWindow(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QWidget(parent, flags), ui(std::make_unique<Ui::AlertWindow>())
{
    ui->setupUi(this);
    if (name != nullptr)
        setObjectName(QString::fromLatin1(name));
    QPalette white = palette();
    white.setColor(QPalette::Window, QColor(255, 255, 255));
    setPalette(white);
    setAutoFillBackground(true);
    resize(QSize(214, 93).expandedTo(minimumSizeHint()));
    languageChange();
}

// Defined here because deleting ui needs the complete Ui::AlertWindow, which the header only
// declares.
AlertWindow::~AlertWindow() = default;

void AlertWindow::languageChange()
{
    ui->retranslateUi(this);
}
