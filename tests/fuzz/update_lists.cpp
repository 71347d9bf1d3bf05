// The update site's list readers (file list pairs, mirror triples), the requirement file date,
// the site file name check and the comparison of two lists.
#include "fuzz_support.h"
#include "update/update_lists.h"

using namespace kelmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString body = QString::fromLatin1(fuzz::bytes(data, size));
    const std::vector<ListedFile> files = ParseFileList(body);
    const std::vector<Mirror> mirrors = ParseMirrorList(body);
    FUZZ_CHECK(qsizetype(files.size()) <= body.size() + 1);
    FUZZ_CHECK(mirrors.size() <= files.size() + 1);
    RequirementFileDate(body);

    for (const ListedFile& file : files) {
        const QString name = SiteFileName(file.name);
        if (name.isEmpty()) {
            FUZZ_CHECK(SiteFolderOf(name) == SiteFolder::None);
            continue;
        }
        // A stored name never leaves its folder.
        FUZZ_CHECK(!name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0)));
        FUZZ_CHECK(name != u"." && name != u"..");
        SiteFolderOf(name);
    }

    // The first half of the list as the local files, the whole list as the site's.
    std::vector<ListedFile> local(files.begin(), files.begin() + files.size() / 2);
    const QStringList wanted = CompareFileLists(local, files);
    for (const QString& name : wanted) {
        bool listed = false;
        for (const ListedFile& file : files) listed = listed || file.name == name;
        FUZZ_CHECK(listed);
    }
    return 0;
}
