#pragma once
// Applying language files to widgets: the LanguageTarget of the windows.
//
// A window element reaches the top-level widget whose objectName equals the element's name
// (letter case ignored): "MainForm", "Load", "Options", ... Each child element reaches the
// window's descendant QObject (widget, menu, action) of that objectName, at any depth, but not
// the controls of another window the window owns. The element's attributes set properties
// through the property rules (language_rules.h); its child elements name list and object
// properties (language_list_apply.h). Values are read by language_values.h.
//
// What a window builds from the applied texts (a selector following captions, a column caption
// kept from the core) is its own business: it runs in the after-apply hook.
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

#include "common/language_file.h"
#include "common/ui/language_rules.h"

class QObject;
class QWidget;

namespace kelmora {

// One control element: its attributes, then its list and object property children.
void ApplyLanguageToControl(QObject* control, const LanguageElement& element);
// One window element: the window's own attributes, then every child element on the
// descendant of that name. Children that name no descendant may still name a property
// element of the window itself (its Font).
void ApplyLanguageToWindow(QWidget* window, const LanguageElement& element);

class WidgetLanguageTarget : public LanguageTarget {
public:
    // Reaches every top-level widget alive when a window element is applied.
    WidgetLanguageTarget() = default;
    // Reaches only these windows (those deleted since are skipped).
    explicit WidgetLanguageTarget(const QList<QWidget*>& windows);

    // Runs at the end of every load that reached a language file, once every window element
    // has been applied: the place for texts the windows build from the applied captions and
    // to re-show texts built from the variables.
    void setAfterApply(std::function<void()> hook) { afterApply_ = std::move(hook); }

    void applyApplication(const LanguageElement& root) override;
    void applyWindow(const LanguageElement& window) override;
    void languageApplied() override;

private:
    QList<QWidget*> windows() const;

    bool limited_ = false;
    QList<QPointer<QWidget>> windows_;
    std::function<void()> afterApply_;
};

// The language loader as the windows run it (create handler, first activation, window
// activations): LoadLanguage with a WidgetLanguageTarget over all top-level windows.
LanguageLoadResult LoadLanguageIntoWindows(const QString& programFolder, LanguageTables& tables,
                                           std::function<void()> afterApply = {});
// The same with the file name of the loaded settings ("Languages"/"lng").
LanguageLoadResult LoadLanguageIntoWindows(const QString& programFolder, const QString& fileName,
                                           LanguageTables& tables, std::function<void()> afterApply = {});

// Applies the language file to one window made after the start (at first use). The file's
// tables are read into throwaway ones, so the program's texts stay as they are.
LanguageLoadResult LoadLanguageIntoLateWindow(const QString& programFolder, const QString& fileName,
                                              QWidget* window);

}  // namespace kelmora
