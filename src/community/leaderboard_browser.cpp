#include "community/leaderboard_browser.h"

#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <array>

#include "common/settings.h"
#include "community/top_ten.h"
#include "service/proxy_choice.h"
#include "service/request.h"
#include "service/search_answer.h"
#include "service/tokeniser.h"
#include "service/validity.h"

namespace kelmora {

namespace {

struct TypeName {
    LeaderboardType type;
    const char* name;
};
constexpr std::array<TypeName, 5> kTypes = {{{LeaderboardType::Score, "score"},
                                             {LeaderboardType::RisingStar, "risingstar"},
                                             {LeaderboardType::Kit, "kit"},
                                             {LeaderboardType::Vehicle, "vehicle"},
                                             {LeaderboardType::Weapon, "weapon"}}};

QString Latin(const char* text) { return QString::fromLatin1(text); }

// The column names a figure is read from, most specific first.
QStringList ColumnsOf(const LeaderboardCategory& c, LeaderboardFigure figure) {
    switch (figure) {
    case LeaderboardFigure::Score:
        if (c.type == LeaderboardType::RisingStar) return {QStringLiteral("weeklyscore"), QStringLiteral("score")};
        if (c.type == LeaderboardType::Score && c.id == 1) return {QStringLiteral("coscore"), QStringLiteral("score")};
        if (c.type == LeaderboardType::Score && c.id == 2) return {QStringLiteral("teamscore"), QStringLiteral("score")};
        return {QStringLiteral("score")};
    case LeaderboardFigure::Kills:
        return {QStringLiteral("totalkills"), QStringLiteral("killswith"), QStringLiteral("kills")};
    case LeaderboardFigure::Deaths:
        return {QStringLiteral("deathsby"), QStringLiteral("detahsby"), QStringLiteral("deaths")};
    case LeaderboardFigure::Time:
        if (c.type == LeaderboardType::Score && c.id == 1) return {QStringLiteral("cotime"), QStringLiteral("totaltime")};
        return {QStringLiteral("totaltime"), QStringLiteral("timeplayed"), QStringLiteral("timeused")};
    case LeaderboardFigure::Accuracy:
        return {QStringLiteral("accuracy")};
    }
    return {};
}

// One "H" line and the "D" lines after it.
struct Block {
    QStringList names;
    QList<QStringList> rows;
    int column(const QString& name) const {
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    int firstColumn(const QStringList& candidates) const {
        for (const QString& name : candidates)
            if (const int at = column(name); at >= 0) return at;
        return -1;
    }
};

bool ReadNumber(const QString& text, qint64& out) {
    bool ok = false;
    out = text.trimmed().toLongLong(&ok);
    return ok;
}

}  // namespace

bool LeaderboardCategory::valid() const {
    if (type == LeaderboardType::RisingStar) return id == 0;
    return id >= 0 && id < LeaderboardIdCount(type);
}

bool LeaderboardCategory::numbered() const {
    return type == LeaderboardType::Kit || type == LeaderboardType::Vehicle || type == LeaderboardType::Weapon;
}

QString LeaderboardCategory::typeParameter() const {
    for (const TypeName& t : kTypes)
        if (t.type == type) return Latin(t.name);
    return QString();
}

QString LeaderboardCategory::idParameter() const {
    if (type == LeaderboardType::RisingStar) return QString();
    if (type == LeaderboardType::Score) return valid() ? Latin(TopTenCategories()[static_cast<std::size_t>(id)].id) : QString();
    return QString::number(id);
}

QString LeaderboardCategory::name() const {
    return type == LeaderboardType::Score ? idParameter() : typeParameter();
}

QList<LeaderboardFigure> LeaderboardCategory::figures() const {
    using F = LeaderboardFigure;
    switch (type) {
    case LeaderboardType::Score:
        return id == 3 ? QList<F>{F::Kills, F::Time} : QList<F>{F::Score, F::Time};
    case LeaderboardType::RisingStar:
        return {F::Score, F::Time};
    case LeaderboardType::Kit:
    case LeaderboardType::Vehicle:
        return {F::Kills, F::Deaths, F::Time};
    case LeaderboardType::Weapon:
        return {F::Kills, F::Deaths, F::Time, F::Accuracy};
    }
    return {};
}

std::optional<LeaderboardCategory> LeaderboardCategory::FromName(const QString& name, int id) {
    if (const int score = TopTenCategoryIndex(name); score >= 0) return LeaderboardCategory{LeaderboardType::Score, score};
    for (const TypeName& t : kTypes) {
        if (t.type == LeaderboardType::Score || name != QLatin1String(t.name)) continue;
        const LeaderboardCategory c{t.type, t.type == LeaderboardType::RisingStar ? 0 : id};
        if (c.valid()) return c;
    }
    return std::nullopt;
}

int LeaderboardIdCount(LeaderboardType type) {
    switch (type) {
    case LeaderboardType::Score:
        return 4;
    case LeaderboardType::RisingStar:
        return 1;
    case LeaderboardType::Kit:
    case LeaderboardType::Vehicle:
        return 7;
    case LeaderboardType::Weapon:
        return 9;
    }
    return 0;
}

QList<LeaderboardCategory> AllLeaderboardCategories() {
    QList<LeaderboardCategory> all;
    for (const TypeName& t : kTypes)
        for (int id = 0; id < LeaderboardIdCount(t.type); ++id) all.append({t.type, id});
    return all;
}

QString LeaderboardFigureKey(LeaderboardFigure figure) {
    switch (figure) {
    case LeaderboardFigure::Score:
        return QStringLiteral("score");
    case LeaderboardFigure::Kills:
        return QStringLiteral("kills");
    case LeaderboardFigure::Deaths:
        return QStringLiteral("deaths");
    case LeaderboardFigure::Time:
        return QStringLiteral("time");
    case LeaderboardFigure::Accuracy:
        return QStringLiteral("accuracy");
    }
    return QString();
}

std::optional<double> LeaderboardRow::figure(LeaderboardFigure f) const {
    auto as = [](const std::optional<qint64>& v) -> std::optional<double> {
        if (v) return static_cast<double>(*v);
        return std::nullopt;
    };
    switch (f) {
    case LeaderboardFigure::Score:
        return as(score);
    case LeaderboardFigure::Kills:
        return as(kills);
    case LeaderboardFigure::Deaths:
        return as(deaths);
    case LeaderboardFigure::Time:
        return as(time);
    case LeaderboardFigure::Accuracy:
        return accuracy;
    }
    return std::nullopt;
}

qint64 FirstPositionOfPage(int page) { return static_cast<qint64>(std::max(page, 1) - 1) * kLeaderboardPageSize + 1; }

int PageOfPosition(qint64 position) {
    return position < 1 ? 1 : static_cast<int>((position - 1) / kLeaderboardPageSize) + 1;
}

namespace {

QString ListQuery(const ServiceAddresses& addresses, const LeaderboardCategory& category) {
    QString url = addresses.stats + QStringLiteral("/ASP/getleaderboard.aspx?type=") + category.typeParameter();
    if (const QString id = category.idParameter(); !id.isEmpty()) url += QStringLiteral("&id=") + id;
    return url;
}

}  // namespace

QString LeaderboardPageUrl(const ServiceAddresses& addresses, const LeaderboardCategory& category, int page) {
    return ListQuery(addresses, category) + QStringLiteral("&pos=%1&before=0&after=%2")
                                                .arg(FirstPositionOfPage(page))
                                                .arg(kLeaderboardPageSize - 1);
}

QString LeaderboardPlaceUrl(const ServiceAddresses& addresses, const LeaderboardCategory& category, const QString& pid) {
    return ListQuery(addresses, category) + QStringLiteral("&pid=") + QString::fromLatin1(QUrl::toPercentEncoding(pid)) +
           QStringLiteral("&before=%1&after=%1").arg(kLeaderboardPageSize - 1);
}

std::optional<LeaderboardPage> PageAroundPlace(const LeaderboardPage& place, const QString& pid) {
    const auto own = std::find_if(place.rows.begin(), place.rows.end(), [&](const LeaderboardRow& r) { return r.pid == pid; });
    if (own == place.rows.end()) return std::nullopt;
    LeaderboardPage page = place;
    page.page = PageOfPosition(own->position);
    page.rows.clear();
    page.highlight = -1;
    const qint64 first = FirstPositionOfPage(page.page);
    const qint64 last = std::min(first + kLeaderboardPageSize - 1, std::max(place.total, own->position));
    for (qint64 position = first; position <= last; ++position) {
        const auto row = std::find_if(place.rows.begin(), place.rows.end(),
                                      [&](const LeaderboardRow& r) { return r.position == position; });
        if (row == place.rows.end()) return std::nullopt;  // the answer does not cover the page
        if (row->pid == pid) page.highlight = static_cast<int>(page.rows.size());
        page.rows.append(*row);
    }
    return page;
}

LeaderboardError ReadLeaderboardAnswer(const QString& answer, LeaderboardPage& page, QString& detail) {
    page.rows.clear();
    page.highlight = -1;
    const QList<QStringList> records = SplitRecords(answer);
    if (records.isEmpty()) {
        detail = QStringLiteral("empty answer");
        return LeaderboardError::Unreadable;
    }
    if (IsServiceError(answer)) {
        detail = ServiceErrorText(answer);
        return LeaderboardError::Rejected;
    }
    if (records.front().value(0) != QLatin1String("O")) {
        detail = QStringLiteral("the answer does not begin with O");
        return LeaderboardError::Unreadable;
    }
    QList<Block> blocks;
    for (qsizetype i = 1; i < records.size(); ++i) {
        const QStringList& fields = records[i];
        const QString& marker = fields.front();
        if (marker == QLatin1String("H")) {
            blocks.append({fields.mid(1), {}});
        } else if (marker == QLatin1String("D")) {
            if (blocks.isEmpty()) {
                detail = QStringLiteral("data before any header");
                return LeaderboardError::Unreadable;
            }
            blocks.last().rows.append(fields.mid(1));
        } else if (marker == QLatin1String("$")) {
            break;  // the trailer
        } else {
            detail = QStringLiteral("line %1 begins with neither H nor D").arg(i + 1);
            return LeaderboardError::Unreadable;
        }
    }

    const Block* info = nullptr;
    const Block* list = nullptr;
    for (const Block& b : blocks) {
        if (!info && b.column(QStringLiteral("size")) >= 0) info = &b;
        else if (!list && b.column(QStringLiteral("pid")) >= 0) list = &b;
    }
    qint64 size = -1;
    if (info && !info->rows.isEmpty()) {
        const QStringList& row = info->rows.front();
        if (!ReadNumber(row.value(info->column(QStringLiteral("size"))), size) || size < 0) {
            detail = QStringLiteral("size is not a number");
            return LeaderboardError::Unreadable;
        }
        qint64 asof = 0;
        if (const int at = info->column(QStringLiteral("asof")); at >= 0 && ReadNumber(row.value(at), asof)) page.asof = asof;
    }

    qint64 lastPosition = 0;
    if (list) {
        const int n = list->column(QStringLiteral("n"));
        const int pid = list->column(QStringLiteral("pid"));
        const int nick = list->column(QStringLiteral("nick"));
        const int rank = list->firstColumn({QStringLiteral("playerrank"), QStringLiteral("rank")});
        const int country = list->firstColumn({QStringLiteral("countrycode"), QStringLiteral("country")});
        using F = LeaderboardFigure;
        const std::array<F, 5> all = {F::Score, F::Kills, F::Deaths, F::Time, F::Accuracy};
        std::array<int, 5> figureColumn{};
        for (std::size_t f = 0; f < all.size(); ++f) figureColumn[f] = list->firstColumn(ColumnsOf(page.category, all[f]));

        for (qsizetype r = 0; r < list->rows.size(); ++r) {
            const QStringList& cells = list->rows[r];
            if (cells.size() < list->names.size()) {
                detail = QStringLiteral("row %1 is shorter than its header").arg(r + 1);
                return LeaderboardError::Unreadable;
            }
            LeaderboardRow row;
            auto number = [&](int column, qint64& out) {
                if (ReadNumber(cells.value(column), out)) return true;
                detail = QStringLiteral("%1 of row %2 is not a number").arg(list->names.value(column)).arg(r + 1);
                return false;
            };
            row.position = FirstPositionOfPage(page.page) + r;
            if (n >= 0 && !number(n, row.position)) return LeaderboardError::Unreadable;
            row.pid = cells.value(pid).trimmed();
            row.nick = nick >= 0 ? cells.value(nick) : QString();
            qint64 value = 0;
            if (rank >= 0) {
                if (!number(rank, value)) return LeaderboardError::Unreadable;
                row.rank = static_cast<int>(std::clamp<qint64>(value, 0, 21));
            }
            row.country = country >= 0 ? cells.value(country).trimmed() : QString();
            for (std::size_t f = 0; f < all.size(); ++f) {
                const int at = figureColumn[f];
                if (at < 0 || cells.value(at).trimmed().isEmpty()) continue;
                if (all[f] == F::Accuracy) {
                    bool ok = false;
                    const double percent = cells.value(at).trimmed().toDouble(&ok);
                    if (!ok) {
                        detail = QStringLiteral("%1 of row %2 is not a number").arg(list->names.value(at)).arg(r + 1);
                        return LeaderboardError::Unreadable;
                    }
                    row.accuracy = percent;
                    continue;
                }
                if (!number(at, value)) return LeaderboardError::Unreadable;
                switch (all[f]) {
                case F::Score: row.score = value; break;
                case F::Kills: row.kills = value; break;
                case F::Deaths: row.deaths = value; break;
                case F::Time: row.time = value; break;
                case F::Accuracy: break;
                }
            }
            lastPosition = std::max(lastPosition, row.position);
            page.rows.append(row);
        }
    } else if (size > 0) {
        detail = QStringLiteral("no list of players");
        return LeaderboardError::Unreadable;
    }
    page.total = std::max(size, lastPosition);
    page.pages = std::max(1, PageOfPosition(page.total));
    return LeaderboardError::None;
}

// ---- LeaderboardBrowser

LeaderboardBrowser::LeaderboardBrowser(const Settings& settings, const ServiceAddresses& addresses, QObject* parent)
    : QObject(parent), settings_(settings), addresses_(addresses) {
    qRegisterMetaType<LeaderboardResult>();
}

// A task still running is a child: deleting it aborts its transfer, and its worker frees itself.
LeaderboardBrowser::~LeaderboardBrowser() = default;

void LeaderboardBrowser::cancel() {
    ++ticket_;
    if (RequestTask* task = task_.data()) {
        task_.clear();
        task->abort();
        task->deleteLater();
    }
}

void LeaderboardBrowser::send(const QString& url, Step step) {
    cancel();
    // The pages are the statistics service's leaderboard answers, as the Top Ten's.
    auto* task = new RequestTask(RequestOptionsFor(url, RequestKind::TopTen, settings_), this);
    task_ = task;
    connect(task, &RequestTask::finished, this, [this, task, step = std::move(step)](const RequestResult& result) {
        // An answer of a request that was replaced or cancelled meanwhile is dropped.
        if (task_.data() != task) return;
        task_.clear();
        task->deleteLater();
        if (!result.ok()) {
            fail(LeaderboardError::Request, result.failureText(), result.status);
            return;
        }
        step(result);
    });
    task->start();
}

void LeaderboardBrowser::fail(LeaderboardError error, const QString& detail, int status) {
    LeaderboardResult result = pending_;
    result.error = error;
    result.detail = detail;
    result.status = status;
    result.page.rows.clear();
    Q_EMIT finished(result);
}

void LeaderboardBrowser::showPage(const LeaderboardCategory& category, int page) {
    pending_ = LeaderboardResult{};
    pending_.page.category = category;
    pending_.page.page = std::max(page, 1);
    askPage(pending_.page.page, QString());
}

void LeaderboardBrowser::askPage(int page, const QString& highlightPid) {
    pending_.page.page = page;
    send(LeaderboardPageUrl(addresses_, pending_.page.category, page), [this, highlightPid](const RequestResult& r) {
        LeaderboardResult result = pending_;
        result.error = ReadLeaderboardAnswer(r.body, result.page, result.detail);
        if (result.ok() && !highlightPid.isEmpty()) {
            for (int i = 0; i < result.page.rows.size(); ++i)
                if (result.page.rows[i].pid == highlightPid) result.page.highlight = i;
        }
        if (!result.ok()) result.page.rows.clear();
        Q_EMIT finished(result);
    });
}

void LeaderboardBrowser::findPlayer(const LeaderboardCategory& category, const QString& nickOrPid) {
    pending_ = LeaderboardResult{};
    pending_.page.category = category;
    pending_.player = nickOrPid.trimmed();
    const QString& wanted = pending_.player;
    if (wanted.isEmpty()) {
        // Nothing to send: the answer comes from the event loop like any other, and a request
        // made before it arrives drops it.
        cancel();
        LeaderboardResult result = pending_;
        result.error = LeaderboardError::PlayerNotFound;
        QTimer::singleShot(0, this, [this, result, ticket = ticket_] {
            if (ticket == ticket_) Q_EMIT finished(result);
        });
        return;
    }
    const bool isPid = std::all_of(wanted.begin(), wanted.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (isPid) {
        askPlace(wanted);
        return;
    }
    send(RequestUrl(addresses_, RequestKind::NickSearch, wanted), [this, wanted](const RequestResult& r) {
        if (IsServiceError(r.body)) {
            fail(LeaderboardError::PlayerNotFound, ServiceErrorText(r.body));
            return;
        }
        const std::vector<PlayerMatch> matches = ReadPlayerMatches(r.body);
        const PlayerMatch* match = ExactNicknameMatch(matches, wanted);
        if (!match) {
            fail(LeaderboardError::PlayerNotFound, QString());
            return;
        }
        askPlace(match->pid);
    });
}

void LeaderboardBrowser::askPlace(const QString& pid) {
    send(LeaderboardPlaceUrl(addresses_, pending_.page.category, pid), [this, pid](const RequestResult& r) {
        if (IsServiceError(r.body)) {
            fail(LeaderboardError::PlayerNotFound, ServiceErrorText(r.body));
            return;
        }
        LeaderboardPage place;
        place.category = pending_.page.category;
        QString detail;
        if (const LeaderboardError error = ReadLeaderboardAnswer(r.body, place, detail); error != LeaderboardError::None) {
            fail(error, detail);
            return;
        }
        const auto own = std::find_if(place.rows.begin(), place.rows.end(),
                                      [&](const LeaderboardRow& row) { return row.pid == pid; });
        if (own == place.rows.end()) {
            fail(LeaderboardError::NotInCategory, QString());
            return;
        }
        // A service that sent the neighbours asked for has sent the whole page; one that sends
        // the player's row alone is asked for the page.
        if (const std::optional<LeaderboardPage> page = PageAroundPlace(place, pid)) {
            LeaderboardResult result = pending_;
            result.page = *page;
            Q_EMIT finished(result);
            return;
        }
        askPage(PageOfPosition(own->position), pid);
    });
}

}  // namespace kelmora
