/*
 * Turns the answers of a lookup into the overview page and the rank panel. FillOverview reads the
 * player-data table into the player record and passes each figure on to its label; ShowRankInfo
 * parses a leaderboard-row answer and draws the current rank, the next one and the one after. The
 * rank gauges measure the global score kept in the record, so the player data has to be read
 * before the rank answer. Record and view model are written side by side, and an exception part
 * way leaves in place what was written before it.
 */
#include "stats/overview.h"

#include <QLatin1String>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "common/conversion.h"
#include "common/helpers.h"
#include "common/language_tables.h"
#include "common/view_model.h"
#include "service/progress.h"
#include "service/validity.h"
#include "stats/detail_tables.h"
#include "stats/main_state.h"
#include "stats/overview_layout.h"
#include "stats/player_record.h"
#include "stats/reference_tables.h"
#include "stats/table_layout.h"

namespace kelmora {

namespace {

using namespace ref;

// Picture list indexes of the rank pictures: rank r at index r, an unknown rank at 22.
constexpr int kUnknownRank = 22;
// Also the upper limit rankOf accepts, so a rank that passed it can index the title, points and
// requirement tables from 0 to 21.
constexpr int kHighestRank = 21;
// Status icon marking a rank requirement.
constexpr int kRequirementIcon = 2;
constexpr QChar LF = u'\n';

QString L(const char* s) { return QLatin1String(s); }

// Without a player-data answer the caller gets a shared empty table instead of a null to test for.
// The reference is good only until the table's owner replaces or releases it.
const TStats& TableOf(const std::unique_ptr<TStats>& table) {
    static const TStats empty;
    return table ? *table : empty;
}

// ---- FillOverview ------------------------------------------------------------------------

class OverviewFiller {
public:
    // The table is looked up once, here: replacing state.mainStats while the filler is in use
    // would leave t_ dangling.
    OverviewFiller(MainState& state, ViewModel& view, const LanguageTables& language)
        : state_(state), view_(view), language_(language), t_(TableOf(state.mainStats)) {}

    // The order matters: old pictures go first, then the favourites, the figures and the tables.
    // The nickname is written last, so an exception on the way leaves CurrentNick as it was.
    void run() {
        hideFavourites();
        showFavouriteArmy();
        showFavourite(kFavouriteWeapon, WeaponPicture, 0, "Im_favalpha1");
        showFavourite(kFavouriteVehicle, VehiclePicture, 1, "Im_favalpha2");
        showFavourite(kFavouriteKit, KitPicture, 2, "Im_favalpha3");
        showFavourite(kFavouriteMap, MapPicture, 3, "Im_favalpha4");
        // Each figure goes into the record and on to its value label before the next is read:
        // a value that cannot be read leaves the figures before it on the page.
        state_.record.identity.pid = state_.CurrentPid;
        ReadOverviewFigures(t_, state_.record, [this](const char* key) { present(key); });
        FillPlayerTables(state_, view_, language_);
        finish();
    }

private:
    QString v(const char* key) const { return t_.value(L(key)); }
    int i(const char* key) const { return StrictToInt(v(key)); }
    int i(const QString& key) const { return StrictToInt(t_.value(key)); }
    void text(const char* control, const QString& value) { view_.setText(L(control), value); }

    // showFavourite only turns pictures on, so without this step the favourites of the player
    // shown before would stay visible beside the new ones.
    void hideFavourites() {
        for (const QString& picture : FavouritePictures()) view_.setVisible(picture, false);
        state_.record.favouriteArmyKit.clear();
    }

    // The presenter of the overview figures: the record's figure `key` goes to its value label.
    void present(const char* key) {
        // Keys are compared by content, since equal literals need not share an address. The search
        // does not stop at a match, so a figure listed twice reaches both labels, and a key in no
        // group changes nothing on the page.
        for (const OverviewGroup& g : OverviewGroups())
            for (const OverviewFigure& f : g.figures)
                if (std::strcmp(key, f.key) == 0) text(f.value, *OverviewFigureOf(state_.record, f.key));
    }

    // The army with the most time; among equal times the highest id (army 9 when none played).
    void showFavouriteArmy() {
        int army = 0;
        int most = 0;
        for (const Army& a : kArmies) {
            const int time = i(Key(kArmyTime, a.id));
            // The first test lets army 0 set the starting mark whatever its time; >= then lets a
            // later equal time win. With times of 50, 80 and 80 in table order, the third army is
            // kept.
            if (a.id == 0 || time >= most) {
                most = time;
                army = a.id;
            }
        }
        view_.setVisible(L(kArmyUnknownPicture), false);
        // The name joins the army id and the kit text as received: army 3 with kit 2 gives
        // Im_army3_kit2. When there is no such picture, the record's hint stays cleared from
        // hideFavourites.
        const QString picture = QStringLiteral("Im_army%1_kit").arg(army) + v(kFavouriteKit);
        if (FavouritePictureExists(picture)) {
            view_.setVisible(picture, true);
            state_.record.favouriteArmyKit = FavouritePictureHint(picture);
        }
    }

    // A favourite id of 0 or more shows its picture (when there is one), is kept in
    // FavouriteCodes and names the overlay; the overlay's hint is empty without a picture.
    void showFavourite(const char* key, QString (*pictureOf)(int), int slot, const char* overlay) {
        const int id = i(key);
        if (id < 0) return;
        const QString picture = pictureOf(id);
        const bool exists = FavouritePictureExists(picture);
        if (exists) view_.setVisible(picture, true);
        state_.FavouriteCodes[slot] = v(key);
        state_.record.favouriteCodes[size_t(slot)] = v(key);
        state_.record.favouriteNames[size_t(slot)] = exists ? FavouritePictureHint(picture) : QString();
        view_.setHint(L(overlay), state_.record.favouriteNames[size_t(slot)]);
    }

    void finish() {
        state_.CurrentNick = v("nick");
        state_.record.identity.nick = v("nick");
        // After a rejected rank answer the heading is the nickname alone. Otherwise it is left
        // untouched here, because showAccepted writes the longer form with rank title and PID.
        if (state_.rankAnswerFailed) {
            state_.record.identity.heading = v("nick");
            text("La_Nickrank", state_.record.identity.heading);
        }
    }

    MainState& state_;
    ViewModel& view_;
    const LanguageTables& language_;
    const TStats& t_;
};

// ---- ShowRankInfo ------------------------------------------------------------------------

// Nearest whole number, halves to the even neighbour.
qint64 RoundHalfEven(double x) { return static_cast<qint64>(std::nearbyint(x)); }

// gp as a percentage of a threshold. A threshold of 0 asks for nothing, so any points fill the
// gauge; none leave it empty (instead of dividing by zero).
// A gauge shows 0 to 100.
qint64 GaugeValue(qint64 percent) { return std::clamp<qint64>(percent, 0, 100); }

// The division is done in double, as whole numbers would cut every share below one to 0. 1500
// points of 2000 give 75; 1 of 8 is 12.5 and rounds to 12, while 3 of 8 is 37.5 and rounds to 38.
// Points beyond the threshold give more than 100, for example 150 for 3000 of 2000, so callers
// pass the result through GaugeValue.
qint64 PercentOf(qint64 gp, qint64 threshold) {
    if (threshold == 0) return gp > 0 ? 100 : 0;
    return RoundHalfEven(double(gp) / double(threshold) * 100.0);
}

// Draws the rank panel for one answer. The small setters below write the rank record and the view
// model in one go, which keeps the two in step; new drawing code should go through them. gp_ is
// set by showAccepted alone, so the methods that compute with points or build threshold hints may
// run only after that.
class RankPanel {
public:
    // The panel's figures go into `rank` (when given) and on to the view model.
    RankPanel(ViewModel& view, const LanguageTables& language, PlayerRank* rank = nullptr)
        : view_(view), lang_(language), rank_(rank ? *rank : unused_) {}

    // Empties the panel but keeps the player on the page: the heading falls back to the nickname
    // from the player data. The rankAnswerFailed flag set here makes a later FillOverview write
    // the heading in the same short form.
    void showRejected(MainState& state) {
        progress::SetStatus(view_, lang_.msg(Msg::NoRankData), StatusColor::Red);
        state.record.scores.eaPosition = QStringLiteral("-");
        text("La_EAScore", state.record.scores.eaPosition);
        state.rankAnswerFailed = true;
        state.highestRankReached = false;
        state.record.highestRankReached = false;
        state.record.identity.heading = state.CurrentNick;
        text("La_Nickrank", state.record.identity.heading);
        currentRank(kUnknownRank, QString());
        visible("La_highestrank", false);
        picture("Im_descrank", kUnknownRank, QString());
        target(rank_.next, "La_Rankname", QString(), "La_reqrank", QString());
        gauge(rank_.next, "PB_rank", 0, QString());
        progress(0, QString());
        picture("Im_descranknext", kUnknownRank, QString());
        target(rank_.afterNext, "La_Ranknamenext", QString(), "La_reqranknext", QString());
        gauge(rank_.afterNext, "PB_ranknext", 0, QString());
    }

    void showAccepted(const QString& answer, MainState& state) {
        progress::SetStatus(view_, lang_.msg(Msg::ReadingData), StatusColor::Lime);
        state.rankStats = std::make_unique<TStats>(answer);
        const TStats& t = *state.rankStats;
        state.record.scores.eaPosition = t.value(L("n"));
        text("La_EAScore", state.record.scores.eaPosition);
        // The country code comes with this answer and not with the player data, so its cell in the
        // misc list is filled here, in the record and in the view.
        state.record.tables.setCell(L(kListMisc), 1, 1, t.value(L("countrycode")));
        view_.setCell(L(kListMisc), 1, 1, t.value(L("countrycode")));
        // rankOf may throw. It runs before the first rank control is touched, so an unusable rank
        // leaves the panel as it was, with only the position and the country already updated.
        const int r = rankOf(t);
        gp_ = StrictToInt(state.record.scores.globalScore);

        currentRank(r, title(r));
        state.highestRankReached = r >= kHighestRank;
        state.record.highestRankReached = state.highestRankReached;
        // Below rank 21 there is always a next rank, so r + 1 stays inside the tables.
        // showNextRank has to come before showRankAfterNext, which may hide again some of the
        // controls the former shows.
        if (r >= kHighestRank) {
            showHighestRank();
        } else {
            showNextRank(r + 1);
            showProgress(r, r + 1);
            showRankAfterNext(r);
        }
        // Gives, for example, "Nick, Corporal (123)": nickname, rank title and PID, with nickname
        // and PID taken from this answer.
        state.record.identity.heading = t.value(L("nick")) + L(", ") + title(r) + L(" (") + t.value(L("pid")) + u')';
        text("La_Nickrank", state.record.identity.heading);
        // Both icons are decided last, because requirementIcon looks at the requirement texts the
        // branches above have just put into the view.
        requirementIcon("Im_reqrank", "La_reqrank");
        requirementIcon("Im_reqranknext", "La_reqranknext");
    }

    // Uses no language text and no points, so it also works on a panel made with empty language
    // tables.
    void reset() {
        currentRank(kUnknownRank, QString());
        picture("Im_descrank", kUnknownRank, QString());
        picture("Im_descranknext", kUnknownRank, QString());
        target(rank_.next, "La_Rankname", QString(), "La_reqrank", QString());
        target(rank_.afterNext, "La_Ranknamenext", QString(), "La_reqranknext", QString());
        gauge(rank_.next, "PB_rank", 0, QString());
        gauge(rank_.afterNext, "PB_ranknext", 0, QString());
    }

private:
    void text(const char* control, const QString& value) { view_.setText(L(control), value); }
    void visible(const char* control, bool shown) { view_.setVisible(L(control), shown); }
    void picture(const char* control, int index, const QString& hint) {
        view_.setPicture(L(control), index);
        view_.setHint(L(control), hint);
    }
    void gauge(RankTarget& rank, const char* control, qint64 value, const QString& hint) {
        rank.percent = GaugeValue(value);
        rank.hint = hint;
        // The highest rank hides this gauge, so it has to be shown again even when it is empty.
        view_.setVisible(L(control), true);
        view_.setValue(L(control), value);
        view_.setHint(L(control), hint);
    }
    void currentRank(int index, const QString& title) {
        // The record marks an unknown rank with -1, while the view needs picture index 22 for it;
        // only the view gets the picture index.
        rank_.index = index == kUnknownRank ? -1 : index;
        rank_.title = title;
        picture("Im_rank", index, title);
    }
    void target(RankTarget& rank, const char* titleLabel, const QString& title, const char* requirementLabel,
                const QString& requirements) {
        rank.title = title;
        rank.requirements = requirements;
        text(titleLabel, title);
        text(requirementLabel, requirements);
    }
    void progress(qint64 value, const QString& hint) {
        rank_.progressPercent = GaugeValue(value);
        rank_.progressHint = hint;
        view_.setValue(L("PB_rankprogress"), value);
        view_.setHint(L("PB_rankprogress"), hint);
    }
    void setVisible(std::initializer_list<const char*> controls, bool shown) {
        for (const char* c : controls) visible(c, shown);
    }

    // There is no range check here: callers pass a rank that went through rankOf, or one of the
    // next two ranks after checking that it exists.
    QString title(int r) const { return lang_.arranktitel[r]; }
    qint64 points(int r) const { return StrictToInt(lang_.arrankpoints[r]); }

    // The player's rank; a value outside the rank tables cannot be shown and counts as a
    // conversion failure.
    static int rankOf(const TStats& t) {
        const QString value = t.value(L("playerrank"));
        const int r = StrictToInt(value);
        if (r < 0 || r > kHighestRank) {
            throw ConversionError(QStringLiteral("'%1' is not a valid rank").arg(value));
        }
        return r;
    }

    // No further rank can be reached, so everything about the next two is hidden. The requirement
    // texts are emptied as well as hidden, since an empty text is what keeps requirementIcon from
    // showing its icon.
    void showHighestRank() {
        for (const char* c : {"Im_descrank", "Im_descranknext", "Im_reqrank", "Im_reqranknext"})
            picture(c, -1, QString());
        setVisible({"Be_rank", "Be_rank2", "La_Rankname", "La_Ranknamenext", "La_rankreq1", "La_rankreq2",
                    "PB_rank", "PB_ranknext"},
                   false);
        rank_.next.shown = rank_.afterNext.shown = false;
        rank_.next.requirements.clear();
        text("La_reqrank", QString());
        rank_.afterNext.requirements.clear();
        text("La_reqranknext", QString());
        visible("La_highestrank", true);
        progress(0, QString());
    }

    // Hint of a rank's gauge: title, requirements and points reached of points needed.
    QString thresholdHint(int rank) const {
        // The word for "required" starts two lines: the first goes on with the rank's
        // requirements, the second with the points. A score of 1500 against a threshold of 2000
        // ends the hint with "1500 / 2000".
        const QString reached = lang_.msg(Msg::Required) + u' ';
        return title(rank) + LF + LF + reached + lang_.arrankreqs[rank] + LF + reached +
               QString::number(gp_) + L(" / ") + lang_.arrankpoints[rank];
    }

    void showNextRank(int n) {
        visible("La_highestrank", false);
        // Undoes what showHighestRank hid for an earlier player. This includes the controls of the
        // rank after next, which showRankAfterNext hides again when that rank does not exist.
        setVisible({"Be_rank", "Be_rank2", "La_Rankname", "La_Ranknamenext", "La_rankreq1", "La_rankreq2",
                    "PB_rank", "PB_ranknext"},
                   true);
        rank_.next.shown = rank_.afterNext.shown = true;
        picture("Im_descrank", n, title(n));
        target(rank_.next, "La_Rankname", title(n), "La_reqrank", lang_.arrankreqs[n]);
        rank_.next.hint = thresholdHint(n);
        view_.setHint(L("PB_rank"), rank_.next.hint);
        // The gauge counts from zero points, not from the current rank's threshold: 1500 points
        // towards 2000 show 75 here, whatever the current rank asked for. The way through the
        // current rank is the business of showProgress.
        rank_.next.percent = GaugeValue(PercentOf(gp_, points(n)));
        view_.setValue(L("PB_rank"), rank_.next.percent);
    }

    // Measures the way from the current rank's threshold to the next one's. With thresholds of
    // 1000 and 2000 and a score of 1500 the gauge shows 50, and the hint names 500 points to go
    // and "500 / 1000" done.
    void showProgress(int r, int n) {
        const qint64 lo = points(r);
        const qint64 hi = points(n);
        const QString head = title(n) + LF + LF + lang_.msg(Msg::PointsToNextRank) + u' ';
        const QString done = LF + lang_.msg(Msg::ProgressInRank) + u' ';
        // These starting values stand when there is no distance left to measure: a full gauge and
        // zeros in the hint. That happens when the score has already reached the next threshold
        // though the answer still names the lower rank, or when the two thresholds do not rise.
        qint64 value = 100;
        QString hint = head + u'0' + done + QStringLiteral("0 / 0");
        // The first test keeps the division below away from a zero or negative span; the second
        // keeps the points still to go above zero.
        if (hi - lo > 0 && gp_ < hi) {
            value = RoundHalfEven(double(gp_ - lo) / double(hi - lo) * 100.0);
            hint = head + QString::number(hi - gp_) + done + QString::number(gp_ - lo) + L(" / ") +
                   QString::number(hi - lo);
        }
        progress(value, hint);
    }

    void showRankAfterNext(int r) {
        const int m = r + 2;
        // From rank 20 the rank after next would be 22, beyond the last table entry, so the method
        // returns before m is used as an index. Rank 19 is the last that gets this part of the
        // panel, with m at 21.
        if (r >= 20) {
            picture("Im_descranknext", -1, QString());
            picture("Im_reqranknext", -1, QString());
            setVisible({"Be_rank2", "La_Ranknamenext", "La_rankreq2", "PB_ranknext"}, false);
            rank_.afterNext.shown = false;
            rank_.afterNext.requirements.clear();
            text("La_reqranknext", QString());
            return;
        }
        setVisible({"Be_rank2", "La_Ranknamenext", "La_rankreq2", "PB_ranknext"}, true);
        rank_.afterNext.shown = true;
        picture("Im_descranknext", m, title(m));
        target(rank_.afterNext, "La_Ranknamenext", title(m), "La_reqranknext", lang_.arrankreqs[m]);
        rank_.afterNext.hint = thresholdHint(m);
        view_.setHint(L("PB_ranknext"), rank_.afterNext.hint);
        rank_.afterNext.percent = GaugeValue(PercentOf(gp_, points(m)));
        view_.setValue(L("PB_ranknext"), rank_.afterNext.percent);
    }

    // The requirement icon stands beside a non-empty requirement text only.
    void requirementIcon(const char* icon, const char* requirement) {
        // The text is read back from the view model, so the requirement label must be written
        // before this call.
        view_.setPicture(L(icon), view_.text(L(requirement)).isEmpty() ? -1 : kRequirementIcon);
    }

    ViewModel& view_;
    const LanguageTables& lang_;
    PlayerRank unused_;
    // May refer to unused_ in this same object, when no record was given. A copied panel would
    // then go on writing into the original's.
    PlayerRank& rank_;
    qint64 gp_ = 0;
};

}  // namespace

void FillOverview(MainState& state, ViewModel& view, const LanguageTables& language) {
    OverviewFiller(state, view, language).run();
}

// Rejection is tested on the raw answer, before any parsing. An accepted one replaces
// state.rankStats; in both cases the rank figures land in the record of the player shown.
void ShowRankInfo(const QString& answer, MainState& state, ViewModel& view, const LanguageTables& language) {
    RankPanel panel(view, language, &state.record.rank);
    if (IsAnswerRejected(RequestKind::LeaderboardPos, answer)) {
        panel.showRejected(state);
    } else {
        panel.showAccepted(answer, state);
    }
}

// The panel gets no record, so its rank figures go to the panel's own spare one: the view is
// cleared while the player's record keeps its values.
void ResetRankDisplay(ViewModel& view) {
    LanguageTables none;
    RankPanel(view, none).reset();
}

}  // namespace kelmora

namespace kelmora {

// Fills the labels with what a player without any play would show. Only the view model is written,
// not the player record, and no answer or language table is needed, so it can run before either is
// loaded.
void InitOverview(ViewModel& view, QChar decimalSeparator) {
    const QString zero = QStringLiteral("0");
    const QString noTime = QStringLiteral("00:00:00");
    const QString noRatio = FormatRatio(0, 0, decimalSeparator);
    for (const char* label : {"La_Globalpoints", "La_Teampoints", "La_Combatpoints", "La_Commanderpoints",
                              "La_captcp", "La_captass", "La_captdef", "La_killass", "La_heal", "La_revive",
                              "La_support", "La_repair", "La_driver", "La_SPM", "La_suicides", "La_killsmin",
                              "La_killsround", "La_deathsmin", "La_deathsround"})
        view.setText(QLatin1String(label), zero);
    for (const char* label : {"La_timecommander", "La_timesleader", "La_timesmember", "La_timelone", "La_timetotal"})
        view.setText(QLatin1String(label), noTime);
    // A dash and not a zero, since 0 would read as a position; a rejected rank answer shows the
    // same dash.
    view.setText(QStringLiteral("La_EAScore"), QStringLiteral("-"));
    view.setText(QStringLiteral("La_Winslosses"), QStringLiteral("0 / 0 (") + noRatio + u')');
    view.setText(QStringLiteral("La_accuracy"), QStringLiteral("0%"));
    view.setText(QStringLiteral("La_kdratio"), noRatio);
    view.setText(QStringLiteral("La_killstotal"), QStringLiteral("0 / 0"));
    view.setText(QStringLiteral("La_deathstotal"), QStringLiteral("0 / 0"));
}

}  // namespace kelmora
