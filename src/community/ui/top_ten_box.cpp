#include "community/ui/top_ten_box.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

#include "common/ui/language_rules.h"
#include "community/top_ten.h"
#include "stats/lookup.h"
#include "session/session.h"
#include "stats/table_layout.h"

namespace kelmora {

void ConnectTopTenBox(QWidget& window, Session& session, std::function<void(const QString&)> lookup) {
    TopTenController& topTen = session.topTen;
    if (auto* selector = window.findChild<QComboBox*>(QStringLiteral("CB_Topten"))) {
        topTen.setCategory(selector->currentIndex());
        QObject::connect(selector, &QComboBox::currentIndexChanged, &topTen,
                         [&topTen](int index) { topTen.setCategory(index); });
        // A category the user chooses is loaded at once, so the list always shows what the
        // box names. Only the user's choice fetches: a language file that refills the items
        // moves the index too, and that must not send requests.
        QObject::connect(selector, &QComboBox::activated, &topTen, [&topTen](int index) {
            topTen.setCategory(index);
            topTen.RequestTopTen();
        });
    }
    if (auto* refresh = window.findChild<QPushButton*>(QStringLiteral("Bu_RefreshTT")))
        QObject::connect(refresh, &QPushButton::clicked, &topTen, [&topTen] { topTen.RequestTopTen(); });

    auto* list = window.findChild<QTreeWidget*>(QString::fromLatin1(kListTopTen));
    if (!list) return;
    // A highlighted row names the player of an earlier lookup or of the rows read before; once
    // a new lookup starts or new rows arrive it would point at the wrong player.
    auto clearHighlight = [list] {
        list->clearSelection();
        list->setCurrentItem(nullptr);
    };
    QObject::connect(&session.lookup, &LookupController::lookupStarted, list, clearHighlight);
    QObject::connect(&topTen, &TopTenController::answered, list, [clearHighlight](const TopTenResult& result) {
        if (result.rowsWritten > 0) clearHighlight();
    });
    QObject::connect(&session.view, &ViewModel::changed, list,
                     [list, &session](const QString& control, ViewField field, int, int) {
                         if (control == kTopTenScoreCaption && field == ViewField::Text)
                             list->headerItem()->setText(3, session.view.text(kTopTenScoreCaption));
                     });
    // LV_ToptenDblClick: the selected row's player is looked up.
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, list,
                     [list, &session, lookup](QTreeWidgetItem* item, int) {
                         const QString nick = TopTenLookupName(session.view, list->indexOfTopLevelItem(item));
                         if (!nick.isEmpty()) lookup(nick);
                     });
}

void RestoreTopTenScoreCaption(QWidget& window, const Session& session) {
    const QString caption = session.view.text(kTopTenScoreCaption);
    auto* list = window.findChild<QTreeWidget*>(QString::fromLatin1(kListTopTen));
    if (list && !caption.isEmpty()) list->headerItem()->setText(3, caption);
}

void ApplyLanguageToTopTen(QWidget& window, const Session& session) {
    if (auto* selector = window.findChild<QComboBox*>(QStringLiteral("CB_Topten"))) {
        const char* const labels[] = {"La_ovglobal", "La_ovcommander", "La_ovteam", "La_ovcombat"};
        for (int i = 0; i < 4 && i < selector->count(); ++i) {
            if (const QObject* label = window.findChild<QObject*>(QLatin1String(labels[i])))
                selector->setItemText(i, CaptionOf(label));
        }
    }
    RestoreTopTenScoreCaption(window, session);
}

}  // namespace kelmora
