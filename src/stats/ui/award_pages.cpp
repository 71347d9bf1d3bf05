/*
 * Builds the three award tabs. Each constructor makes the named group boxes, puts one fixed-size
 * holder per award into a grid cell and stacks that award's picture variants in it, one of them
 * visible at the start. A click goes from the picture to AwardPanels with the picture's tag. In
 * the other direction panelShown carries a panel number, and the page with that number lays out
 * its description panel again.
 */
#include "stats/ui/award_pages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <map>

#include "art/award_pictures.h"
#include "common/ui/captions.h"
#include "stats/award_catalogue.h"
#include "stats/award_panels.h"
#include "stats/ui/award_image.h"
#include "stats/ui/award_panels_ui.h"

namespace kelmora {

using namespace awards;

namespace {

// The groups of a page by objectName, each with a grid of picture places.
class Groups {
public:
    // Adds one box per pair to the page's layout, in the order given. The first string is both the
    // object name and the key place() looks up; the box owns the grid, the map only points at it.
    Groups(QWidget* page, QVBoxLayout* layout, std::initializer_list<std::pair<const char*, const char*>> groups) {
        for (const auto& [name, title] : groups) {
            auto* box = new QGroupBox(GroupTitleFromCaption(QString::fromLatin1(title)), page);
            box->setObjectName(QLatin1String(name));
            auto* grid = new QGridLayout(box);
            grid->setContentsMargins(4, 4, 4, 4);
            grid->setSpacing(1);
            grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            layout->addWidget(box);
            grids_[name] = grid;
        }
    }
    // An empty place of `size` in the group's grid, to stack pictures on.
    QWidget* place(const Place& at, QSize size) {
        // at() throws std::out_of_range for a group the constructor was not given, so the names
        // passed there must cover the groups the place functions return.
        QGridLayout* grid = grids_.at(at.group);
        auto* holder = new QWidget(grid->parentWidget());
        holder->setFixedSize(size);
        grid->addWidget(holder, at.row, at.column);
        return holder;
    }

private:
    std::map<std::string, QGridLayout*> grids_;
};

// No layout manages the holder's children: each picture sits at the holder's origin at full size,
// and the variants cover each other. The explicit hide matters, because a child never hidden by
// hand would appear together with its page.
AwardImage* Stack(QWidget* holder, const QString& name, const char* list, int listIndex, int tag,
                  const QString& hint, bool shown) {
    auto* image = new AwardImage(QString::fromLatin1(list), listIndex, tag, holder->size(), holder);
    image->setObjectName(name);
    image->setToolTip(hint);
    image->setVisible(shown);
    return image;
}

QVBoxLayout* PageLayout(QWidget* page, const char* name) {
    page->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    return layout;
}

}  // namespace

BadgesPage::BadgesPage(AwardPanels& panels, QWidget* parent) : QWidget(parent) {
    QVBoxLayout* layout = PageLayout(this, "TabBadges");
    Groups groups(this, layout, {{"GB_bf2badges", "Bf2 - Badges"}, {"GB_sfbadges", "Special Forces - Badges"}});
    for (int b = 0; b < kBadgeCount; ++b) {
        QWidget* holder = groups.place(BadgePlace(b), kBadgePictureSize);
        for (int level = 0; level < kBadgeLevels; ++level) {
            // For badges the picture's index in the list is also its tag, so ShowBadge gets badge
            // and level in one number.
            const int image = BadgeImage(b, level);
            AwardImage* picture = Stack(holder, BadgePictureControl(b, level), kBadgePictureList, image, image,
                                        BadgeImageName(image), level == 0);
            connect(picture, &AwardImage::clicked, &panels, &AwardPanels::ShowBadge);
        }
    }
    panel_ = new BadgeDescriptionPanel(this);
    layout->addWidget(panel_);
    layout->addStretch(1);
    // panel_ is the context object, which ends the connection when the panel is destroyed. Badges
    // answer to panel number 0, ribbons to 1 and medals to 2.
    connect(&panels, &AwardPanels::panelShown, panel_, [this](int panel) {
        if (panel == 0) panel_->relayout();
    });
}

RibbonsPage::RibbonsPage(AwardPanels& panels, QWidget* parent) : QWidget(parent) {
    QVBoxLayout* layout = PageLayout(this, "TabRibbons");
    Groups groups(this, layout,
                  {{"GB_bf2ribbons", "Bf2 - Ribbons"}, {"GB_sfribbons", "Special Forces & Euro Forces - Ribbons"}});
    for (int r = 0; r < kRibbonCount; ++r) {
        QWidget* holder = groups.place(RibbonPlace(r), kRibbonPictureSize);
        for (bool coloured : {false, true}) {
            // The coloured pictures come first in the list and the grey ones kRibbonCount places
            // later: ribbon 3 is at 3 in colour and at kRibbonCount + 3 in grey. Both carry tag 3,
            // so the lambda has to pass on which variant was clicked.
            AwardImage* picture =
                Stack(holder, RibbonPictureControl(r, coloured), kRibbonPictureList,
                      coloured ? r : kRibbonCount + r, r, RibbonName(r), !coloured);
            connect(picture, &AwardImage::clicked, &panels, [&panels, coloured](int tag) {
                panels.ShowRibbon(tag, coloured);
            });
        }
    }
    panel_ = new AwardDescriptionPanel(AwardDescriptionPanel::Kind::Ribbons, this);
    layout->addWidget(panel_);
    layout->addStretch(1);
    connect(&panels, &AwardPanels::panelShown, panel_, [this](int panel) {
        if (panel == 1) panel_->relayout();
    });
}

MedalsPage::MedalsPage(AwardPanels& panels, QWidget* parent) : QWidget(parent) {
    QVBoxLayout* layout = PageLayout(this, "TabMedals");
    Groups groups(this, layout,
                  {{"GB_bf2medals", "Bf2 - Medals"}, {"GB_sfmedals", "Special Forces & Euro Forces - Medals"}});
    for (int m = 0; m < kMedalCount; ++m) {
        QWidget* holder = groups.place(MedalPlace(m), kMedalPictureSize);
        for (bool coloured : {false, true}) {
            AwardImage* picture = Stack(holder, MedalPictureControl(m, coloured), kMedalPictureList,
                                        coloured ? m : kMedalCount + m, m, MedalName(m), !coloured);
            // panels is captured by reference and is also the receiver, so Qt drops the connection
            // when it is destroyed and the reference is not used afterwards.
            connect(picture, &AwardImage::clicked, &panels, [&panels, coloured](int tag) {
                panels.ShowMedal(tag, coloured);
            });
        }
        // The count label sits on the picture's lower right corner.
        auto* count = new QLabel(QStringLiteral("x0"), holder);
        count->setObjectName(MedalCountControl(m));
        QFont bold = count->font();
        bold.setBold(true);
        count->setFont(bold);
        count->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        // Leaves 2 pixels free at the right and ends flush with the bottom: in a 105 × 105 holder
        // the label covers x 75 to 103 and y 89 to 105. Created after the pictures, it lies above
        // them.
        count->setGeometry(holder->width() - 30, holder->height() - 16, 28, 16);
        // Without this, clicks on that corner would stop at the label and not reach the picture,
        // which is its sibling and not its parent.
        count->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    panel_ = new AwardDescriptionPanel(AwardDescriptionPanel::Kind::Medals, this);
    layout->addWidget(panel_);
    layout->addStretch(1);
    connect(&panels, &AwardPanels::panelShown, panel_, [this](int panel) {
        if (panel == 2) panel_->relayout();
    });
}

}  // namespace kelmora
