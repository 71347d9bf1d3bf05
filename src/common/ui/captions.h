#pragma once
// Group box captions are plain texts: an "&" in them is shown as it is ("Scores & Times"),
// never taken as a keyboard accelerator. Qt's group boxes read "&" as one, so the caption
// is stored with every "&" doubled.
#include <QString>

namespace kelmora {

inline QString GroupTitleFromCaption(QString caption) { return caption.replace(u'&', QLatin1String("&&")); }
inline QString CaptionFromGroupTitle(QString title) {
    return title.replace(QLatin1String("&&"), QLatin1String("&"));
}

}  // namespace kelmora
