#pragma once

// A private copy of a data folder that a test may change; removed again at the end.

#include <filesystem>
#include <string>

namespace rav::server::test {

class TempDataDir {
public:
    explicit TempDataDir(const std::filesystem::path& source);
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path LeagueFile(int leagueId) const;

private:
    std::filesystem::path path_;
};

} // namespace rav::server::test
