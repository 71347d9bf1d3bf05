#pragma once
// The shape of a report list: its name, where it sits, its columns with their captions, sort
// kinds, widths and alignment, and how many rows it keeps. The lists themselves are laid out
// by the statistics core; the shared widget code builds list views from any such layout.
#include <QString>
#include <QStringList>
#include <vector>

namespace kelmora {

enum class ColumnAlign { Left, Right };

struct ColumnLayout {
    const char* caption;
    int sortKind;  // see SortKind in common/list_sort.h
    int width;     // pixels; 0 leaves the width to the window
    ColumnAlign align;
};

// Which comparison a click on a column header uses.
enum class ListSorting {
    None,          // not sortable (only the row colouring applies)
    MainWindow,    // every sort kind, the shared sort column
    PlayerSearch,  // integers and text only, the search window's own sort column
};

struct ListLayout {
    const char* list;                   // view-model name
    const char* control;                // objectName of the list view
    const char* window;                 // "" for the main window, else the window's name
    const char* page;                   // tab page of the main window, "" elsewhere
    const char* groupBox;               // "" when the list has no group box
    const char* groupCaption;           // the group box's built-in caption
    std::vector<ColumnLayout> columns;  // the row caption column first
    int fixedRows;                      // rows a list always keeps; -1 when rows come and go
    int hiddenValues;                   // values each row carries beyond its columns (shown nowhere)
    bool showHeaders;
    ListSorting sorting;

    QStringList captions() const;
    std::vector<int> sortKinds() const;
    bool sortable() const { return sorting != ListSorting::None; }
};

}  // namespace kelmora
