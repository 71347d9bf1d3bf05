#pragma once
// The service a lookup asked, beside the main window's heading: named ("on PlayBF2") only when
// the lookup went to another service than the one in use, for that lookup alone.
#include <QString>

namespace kelmora {

struct LanguageTables;
struct MainState;
struct Settings;
class ViewModel;

inline const QString kLookupServiceLine = QStringLiteral("La_lookupservice");

// The name of the service at `lookupUrl` when it is not `inUse`; empty when it is.
QString OtherServiceName(const Settings& settings, const QString& inUse, const QString& lookupUrl);
// Shows `name` beside the heading and keeps it for the exports; the empty name hides the line.
void ShowLookupService(ViewModel& view, const LanguageTables& language, MainState& state, const QString& name);

}  // namespace kelmora
