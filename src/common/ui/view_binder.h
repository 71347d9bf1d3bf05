#pragma once
// Renders the view model onto the widgets: every change of a control's entry is written to
// the object with that objectName in the main window, to "Window/Control" in another window,
// or to a window itself by its name. A name that matches no object changes nothing; once all
// windows are added (checkNames) it is remembered (unknownNames) and, in a debug build,
// reported once as a warning, so that a misspelt control name shows up instead of silently
// doing nothing.
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QPixmap>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "common/view_model.h"

namespace kelmora {

class ViewBinder : public QObject {
    Q_OBJECT
public:
    // Dynamic property of a picture QLabel naming the picture list its index refers to
    // ("IL_Ranksimagessmall", "IL_Ranksimages" or "IL_reqstatus").
    static constexpr const char* kPictureListProperty = "pictureList";
    // Dynamic property the binder keeps on such a label: the index shown now (-1 none).
    static constexpr const char* kPictureIndexProperty = "pictureIndex";

    // Paints picture `index` of the picture list `listName`; a null pixmap for none. The
    // pictures belong to the windows that show them, so the binder is handed a source
    // rather than knowing them itself.
    using PictureSource = std::function<QPixmap(const QString& listName, int index)>;

    ViewBinder(ViewModel& view, QWidget& mainWindow, QObject* parent = nullptr);

    // Where picture labels take their pixmaps from (none set: they stay empty).
    void setPictureSource(PictureSource source);

    // Makes the window and its controls reachable by its objectName.
    void addWindow(QWidget* window);
    // A window that draws its own entries ("Name/Control"): find() resolves its controls, but
    // the binder leaves the writing to the window.
    void addSelfDrawnWindow(QWidget* window);

    // A window made at its first use: `make` creates it (and adds it with addWindow). Until
    // then the entries of "Name" and "Name/Control" wait in the view model; the first time the
    // view model makes the window visible it is made, and applyWindow writes what waited.
    void addLateWindow(const QString& name, std::function<QWidget*()> make);
    // Writes every entry of one window ("Name" and "Name/Control").
    void applyWindow(const QString& name);

    // Writes every entry the view model holds (used once at start).
    void applyAll();

    // The object a control name stands for, or nullptr.
    QObject* find(const QString& control);

    // From now on every name must match: windows are all added. The names held already that
    // match nothing are reported, and so is every later one. Before, a name may still belong
    // to a window not added yet.
    void checkNames();
    // Every control name written since checkNames that matched no object, in order of first
    // appearance.
    const QStringList& unknownNames() const { return unknown_; }

private:
    void apply(const QString& control, ViewField field, int row, int column);
    void applyEntry(QObject* target, const QString& control);
    void applyField(QObject* target, const QString& control, ViewField field, int row, int column);
    void applyRows(QObject* target, const QString& control);
    // The object the binder writes `control` to, or nullptr (unknown names are recorded).
    QObject* target(const QString& control);
    // The late window `control` belongs to, while it is not made yet; else the empty text.
    QString unmadeWindow(const QString& control) const;
    // Makes the late window `name` when the view model wants it visible; true when made.
    bool makeWhenShown(const QString& name);

    ViewModel& view_;
    PictureSource pictures_;
    QPointer<QWidget> main_;
    QHash<QString, QPointer<QWidget>> windows_;
    QHash<QString, QPointer<QObject>> cache_;
    QSet<QString> selfDrawn_;
    QHash<QString, std::function<QWidget*()>> late_;
    QStringList unknown_;
    bool checking_ = false;
};

}  // namespace kelmora
