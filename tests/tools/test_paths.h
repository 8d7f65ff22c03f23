#pragma once

// Locations the build passes in, and a helper to read fixtures.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace rav::server::test {

/// Small data folder: league 0 and league 2 fixtures plus the server texts.
inline std::filesystem::path FixtureDataDir() {
    return std::filesystem::path(RAV_SERVER_TEST_DATA) / "server-data";
}
inline std::filesystem::path FixtureFile(const std::string& name) {
    return std::filesystem::path(RAV_SERVER_TEST_DATA) / name;
}
/// The repository's data folder with the real season.
inline std::filesystem::path RepositoryDataDir() {
    return RAV_REPOSITORY_DATA;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
}

} // namespace rav::server::test
