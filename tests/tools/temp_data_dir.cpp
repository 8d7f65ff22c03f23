/*
 * Creates a uniquely named folder under the system temp directory, copies a source data folder
 * into it and makes each copied entry owner-writable so a test can edit league files; the
 * destructor removes the whole tree again.
 */
#include "temp_data_dir.h"

#include <cstdlib>
#include <stdexcept>

namespace rav::server::test {

TempDataDir::TempDataDir(const std::filesystem::path& source) {
    std::string pattern = (std::filesystem::temp_directory_path() / "rav-server-test-XXXXXX");
    // mkdtemp fills in the trailing XXXXXX in place, so it works on the string's own buffer and
    // path_ is set only afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
    std::filesystem::copy(source, path_, std::filesystem::copy_options::recursive);
    // Fixtures may be read-only in the source tree; the copy must be writable.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }
}

TempDataDir::~TempDataDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDataDir::LeagueFile(int leagueId) const {
    return path_ / "season-2020-21" / ("league" + std::to_string(leagueId) + ".csv");
}

} // namespace rav::server::test
