#pragma once
// The figures of the Overview page: which value label shows what, the caption label beside it
// with its built-in caption, and the stable key kelmora-cli's JSON uses. The window builds its
// three figure groups from this and the command-line tool prints the same figures.
#include <vector>

namespace kelmora {

struct OverviewFigure {
    const char* value;    // objectName of the value label
    const char* caption;  // objectName of its caption label (a language file may rename it)
    const char* text;     // built-in caption
    const char* key;      // JSON key
};

struct OverviewGroup {
    const char* groupBox;  // objectName of the group box
    const char* title;     // built-in caption
    const char* key;       // JSON key
    std::vector<OverviewFigure> figures;
};

// "Scores & Times", "Teamwork", "Combat", in this order.
const std::vector<OverviewGroup>& OverviewGroups();

}  // namespace kelmora
