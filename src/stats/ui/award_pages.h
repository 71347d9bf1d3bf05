#pragma once
// The "Badges" (TabBadges), "Ribbons" (TabRibbons) and "Medals" (TabMedals) pages: every
// award of the game in its group, grey until held, and the description panel under them.
// A click on a picture goes to the core's award panels; the panel is laid out once filled.
#include <QWidget>

namespace kelmora {

class AwardPanels;
class AwardDescriptionPanel;
class BadgeDescriptionPanel;

class BadgesPage : public QWidget {
    Q_OBJECT
public:
    BadgesPage(AwardPanels& panels, QWidget* parent = nullptr);
    BadgeDescriptionPanel* panel() const { return panel_; }

private:
    BadgeDescriptionPanel* panel_;
};

class RibbonsPage : public QWidget {
    Q_OBJECT
public:
    RibbonsPage(AwardPanels& panels, QWidget* parent = nullptr);
    AwardDescriptionPanel* panel() const { return panel_; }

private:
    AwardDescriptionPanel* panel_;
};

class MedalsPage : public QWidget {
    Q_OBJECT
public:
    MedalsPage(AwardPanels& panels, QWidget* parent = nullptr);
    AwardDescriptionPanel* panel() const { return panel_; }

private:
    AwardDescriptionPanel* panel_;
};

}  // namespace kelmora
