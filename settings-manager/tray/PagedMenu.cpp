#include "tray/PagedMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace quor::tray {

namespace {
constexpr const char* moreText = QT_TRANSLATE_NOOP("SettingsManager", "More");
} // namespace

PagedMenu::PagedMenu(const char* objectName) : menu_(std::make_unique<QMenu>())
{
    menu_->setObjectName(QLatin1String(objectName));
    // A track entry tells by its tool tip why it plays.
    menu_->setToolTipsVisible(true);
}

PagedMenu::~PagedMenu() = default;

QAction* PagedMenu::addEntry(const QString& text)
{
    return lastPage().addAction(text);
}

QAction* PagedMenu::addSeparator()
{
    return lastPage().addSeparator();
}

QMenu& PagedMenu::lastPage()
{
    QMenu& page = pages_.empty() ? *menu_ : *pages_.back();
    if (page.actions().size() < pageSize) {
        return page;
    }
    auto next = std::make_unique<QMenu>();
    next->setToolTipsVisible(true);
    next->setTitle(QCoreApplication::translate("SettingsManager", moreText));
    page.addMenu(next.get());
    pages_.push_back(std::move(next));
    return *pages_.back();
}

QList<QAction*> PagedMenu::entries() const
{
    QList<QAction*> all = menu_->actions();
    for (const auto& page : pages_) {
        all.removeLast(); // the previous page's "More"
        all.append(page->actions());
    }
    return all;
}

void PagedMenu::clear()
{
    // A destroyed menu lets go of its entries in one pass, and deletes them
    // (and its own entry in the page before) with it; only the first page,
    // which others hold on to, is emptied entry by entry.
    while (!pages_.empty()) {
        pages_.pop_back();
    }
    menu_->clear();
}

} // namespace quor::tray
