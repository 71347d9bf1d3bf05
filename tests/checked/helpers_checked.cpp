// Password scrambling under checked containers: texts long enough that the running key has to
// be doubled several times (the key has 28 places).
#include <QString>
#include <cstdio>

#include "common/helpers.h"

int main() {
    qunsetenv("KELMORA_SCRAMBLE_KEY");
    int failures = 0;
    for (const int length : {1, 27, 28, 29, 56, 57, 200, 1000}) {
        QString plain;
        for (int i = 0; i < length; ++i) plain += QChar(char16_t(u'!' + (i * 7) % 94));
        if (kelmora::Unscramble(kelmora::Scramble(plain)) != plain) {
            std::fprintf(stderr, "length %d does not round-trip\n", length);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
