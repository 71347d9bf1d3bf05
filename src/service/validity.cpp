#include "service/validity.h"

#include <initializer_list>

namespace kelmora {

namespace {

// Whether the character at 1-based `position` is one of `chars`.
bool At(const QString& body, int position, std::initializer_list<char16_t> chars) {
    if (position < 1 || position > body.size()) return false;
    const char16_t c = body[position - 1].unicode();
    for (char16_t x : chars) {
        if (c == x) return true;
    }
    return false;
}

}  // namespace

bool IsAnswerRejected(int kind, const QString& body) {
    switch (kind) {
        case 0:
            return At(body, 1, {u'<', u'\r', u'$'}) || At(body, 2, {u'$'});
        case 1:
            return At(body, 1, {u'#', u'$'}) || At(body, 2, {u'#', u'$'}) || At(body, 12, {u'$'});
        case 2:
            return At(body, 1, {u'<', u'$', u'\r'}) || At(body, 2, {u'$'});
        case 3:
        case 9:
            return At(body, 1, {u'$', u'<', u'#'}) || At(body, 2, {u'#', u'$'}) || At(body, 12, {u'$'}) ||
                   At(body, 42, {u'$'});
        case 4:
            return At(body, 1, {u'$'}) || At(body, 2, {u'$'}) || At(body, 3, {u'$'});
        case 5:
        case 6:
        case 7:
            return At(body, 1, {u'$'}) || At(body, 2, {u'$'});
        case 8:
            return At(body, 1, {u'<', u'$'}) || At(body, 2, {u'$'});
        default:
            return false;
    }
}

}  // namespace kelmora
