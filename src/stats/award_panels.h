#pragma once
// The description panels of the Badges, Ribbons and Medals tabs: a click on an award picture
// shows the award's picture, name, award date, requirement texts and one gauge per
// requirement. Everything is written to the view model; the window lays the panel out.
#include <QObject>
#include <QString>
#include <functional>

namespace kelmora {

struct AwardState;
struct LanguageTables;
struct MainState;
struct RequirementTables;
class ViewModel;

// What the panels read and write; they outlive the panels.
struct AwardPanelParts {
    const AwardState& awards;
    const RequirementTables& requirements;
    const LanguageTables& language;
    const MainState& state;
    ViewModel& view;
};

// Picture lists the panels' large pictures show from. Badge pictures by picture index
// (0..119); ribbons and medals coloured at their number, grey at count + number.
inline constexpr char kBadgePictureList[] = "IL_badges";
inline constexpr char kRibbonPictureList[] = "IL_ribbons";
inline constexpr char kMedalPictureList[] = "IL_medals";

class AwardPanels : public QObject {
    Q_OBJECT
public:
    explicit AwardPanels(AwardPanelParts parts, QObject* parent = nullptr);

    // Im_3261919Click: ribbon r, its coloured (held) or grey picture.
    void ShowRibbon(int ribbon, bool coloured);
    // Im_2051907Click: medal m, its coloured or grey picture.
    void ShowMedal(int medal, bool coloured);
    // Im_1031105_3Click: badge picture `image` (4 × badge + level).
    void ShowBadge(int image);
    // On every activation of the main window: badge 0 at its current level, ribbon 0 and
    // medal 0 as shown.
    void Refresh();

    // The tooltip a picture control carries now (a language file may have replaced the
    // built-in name); unset or empty: the catalogue name.
    std::function<QString(const QString& control)> pictureHint;

Q_SIGNALS:
    // A panel was filled: 0 badges, 1 ribbons, 2 medals.
    void panelShown(int panel);

private:
    QString nameOf(const QString& control, const QString& builtIn) const;
    QString withDate(const QString& name, const QString& date) const;
    void showSlot(const struct RequirementRow& row, const QString& text, const QString& gauge,
                  const QString& status);

    AwardPanelParts s_;
};

}  // namespace kelmora
