// The Wine registry file reader: one string value of one key.
#include "community/wine_registry.h"
#include "fuzz_support.h"

using namespace kelmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    ReadRegistryString(text, QStringLiteral("Software\\Electronic Arts\\EA Games\\Battlefield 2"),
                       QStringLiteral("InstallDir"));
    ReadRegistryString(text, QStringLiteral("Software\\Wow6432Node\\Electronic Arts\\EA Games\\Battlefield 2"),
                       QStringLiteral("InstallDir"));
    // The first line as key and value, the rest as the file.
    const qsizetype split = text.indexOf(u'\n');
    if (split > 0) {
        const QString first = text.left(split);
        const qsizetype eq = first.indexOf(u'=');
        ReadRegistryString(text.mid(split + 1), first.left(eq), eq < 0 ? QString() : first.mid(eq + 1));
    }
    return 0;
}
