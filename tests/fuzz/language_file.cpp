// The language file loader's core: the XML reader, the variable binding and the date text.
#include <vector>

#include "common/language_file.h"
#include "fuzz_support.h"
#include "service/text_decoding.h"

using namespace kelmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzz::bytes(data, size);
    if (const std::optional<LanguageElement> root = ParseLanguageText(bytes)) {
        LanguageTables tables;
        const LanguageBindings bindings = BindLanguageVariables(tables);
        ApplyLanguageVariables(*root, bindings);

        // Walk the tree the way the windows do, without recursion.
        std::vector<const LanguageElement*> pending{&*root};
        while (!pending.empty()) {
            const LanguageElement* e = pending.back();
            pending.pop_back();
            e->attribute(u"Caption");
            e->child(u"Variables");
            e->hasCharacterData();
            for (const auto& [name, value] : e->attributes) ExpandLineBreaks(value);
            for (const LanguageElement& c : e->children) pending.push_back(&c);
        }
        // A copy is as deep as the original and is freed the same way.
        const LanguageElement copy = *root;
        FUZZ_CHECK(copy.children.size() == root->children.size());
    }
    FUZZ_CHECK(LanguageFileDate(DecodeAnswer(bytes)).size() <= 8);
    IsSafeLanguageFileName(QString::fromUtf8(bytes));
    return 0;
}
