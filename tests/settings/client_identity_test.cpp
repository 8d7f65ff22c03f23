// The client identity: formatting and finding the adapter address, the system code table,
// and the start-up step that determines only what is missing.

#include "settings/client_identity.h"
#include "settings/options_settings.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "settings/text_scrambling.h"

#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <tuple>

namespace rav {
namespace {

TEST(ClientIdentityTest, MacAddressBytesAsUpperCaseHexPairs) {
    // Each byte becomes two upper-case hex digits joined by hyphens; six zero bytes give
    // NoMacAddress.
    EXPECT_EQ(FormatMacAddress({10, 0, 255, 1, 0x2b, 0xc0}), "0A-00-FF-01-2B-C0");
    EXPECT_EQ(FormatMacAddress({0, 0, 0, 0, 0, 0}), NoMacAddress);
}

class SysfsTest : public ::testing::Test {
protected:
    // Writes one fake interface folder under the temporary root, one value and a newline per file,
    // for MacAddressFromSysfs to read; the default flags and type describe an ordinary interface,
    // loopback entries pass their own.
    void AddInterface(const std::string& name, int index, const std::string& address,
                      const std::string& flags = "0x1003", int type = 1) {
        const std::filesystem::path folder = Root() / name;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "ifindex") << index << "\n";
        std::ofstream(folder / "address") << address << "\n";
        std::ofstream(folder / "flags") << flags << "\n";
        std::ofstream(folder / "type") << type << "\n";
    }
    std::filesystem::path Root() const { return dir_.path().toStdString(); }

    QTemporaryDir dir_;
};

TEST_F(SysfsTest, FirstInterfaceByIndexWithARealAddress) {
    AddInterface("lo", 1, "00:00:00:00:00:00", "0x9", 772);
    AddInterface("tunnel", 2, "00:00:00:00:00:00");
    AddInterface("wlan0", 5, "12:34:56:78:9a:bc");
    AddInterface("eth0", 3, "0a:00:ff:01:02:03");
    AddInterface("broken", 4, "zz:00");
    // eth0 wins: zero addresses are skipped, "broken" does not parse and wlan0 has a higher index,
    // so the lowest index with a real address counts, not folder order.
    EXPECT_EQ(MacAddressFromSysfs(Root()), "0A-00-FF-01-02-03");
}

TEST_F(SysfsTest, OnlyLoopbackOrNothingGivesTheZeroAddress) {
    // A root that does not exist gives the zero address rather than an error.
    EXPECT_EQ(MacAddressFromSysfs(Root() / "missing"), NoMacAddress);
    AddInterface("lo", 1, "00:00:00:00:00:00", "0x9", 772);
    AddInterface("lo2", 2, "02:00:00:00:00:01", "0x9", 772);
    // lo2 has a non-zero address, yet its loopback flags and type still exclude it.
    EXPECT_EQ(MacAddressFromSysfs(Root()), NoMacAddress);
}

TEST(ClientIdentityTest, ThisMachineHasAnIdentity) {
    const std::string mac = GetMacAddress();
    // Runs on the real machine, so only the format is checked.
    EXPECT_TRUE(std::regex_match(mac, std::regex("([0-9A-F]{2}-){5}[0-9A-F]{2}"))) << mac;
    const std::string name = GetComputerNameText();
    // The computer name is at most 15 characters and a prefix of the host name.
    EXPECT_LE(name.size(), 15u);
    EXPECT_TRUE(QSysInfo::machineHostName().toStdString().starts_with(name));
    // 18 is also the code the table gives OtherPlatformId.
    EXPECT_EQ(GetOsCode(), 18);
}

TEST(ClientIdentityTest, TrimAllRemovesBlanksTabsAndNulsAtBothEnds) {
    using namespace std::string_literals;
    // The s suffix keeps the embedded NUL characters; a plain literal would end at the first one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  Service Pack 6\t\0\0"s, "Service Pack 6"},
        {"\0 \tA"s, "A"},
        {"a b"s, "a b"},
        {" \t\0"s, ""},
        {"", ""},
        {"\nA\n", "\nA\n"},
    };
    // The last two cases show that empty input stays empty and that newlines at the ends are kept,
    // since only blanks, tabs and NULs are removed.
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(TrimAll(text), expected);
    }
}

TEST(ClientIdentityTest, OsCodeTable) {
    struct Case {
        OsVersionInfo Version;
        std::int16_t Code;
    };
    // Neighbouring rows differ in one field to show what decides: 8 needs "Service Pack 6" after
    // trimming with product type 1, type 3 gives 9, and "Service Pack 5", "6a" or empty give 10.
    const std::vector<Case> cases = {
        {{0, 3, 1, "", 0, 0}, 0},
        {{1, 4, 0, " a ", 0, 0}, 1},
        {{1, 4, 0, "B", 0, 0}, 2},
        {{1, 4, 0, "c", 0, 0}, 2},
        {{1, 4, 0, "", 0, 0}, 3},
        {{1, 4, 0, "AB", 0, 0}, 3},
        {{1, 4, 10, "A", 0, 0}, 4},
        {{1, 4, 10, "B", 0, 0}, 5},
        {{1, 4, 90, "A", 0, 0}, 6},
        {{1, 4, 3, "", 0, 0}, 99},
        {{2, 3, 51, "", 1, 0}, 7},
        {{2, 4, 0, "Service Pack 6", 1, 0}, 8},
        {{2, 4, 0, "Service Pack 6\t", 1, 0}, 8},
        {{2, 4, 0, "Service Pack 6", 3, 0}, 9},
        {{2, 4, 0, "Service Pack 5", 1, 0}, 10},
        {{2, 4, 0, "Service Pack 6a", 1, 0}, 10},
        {{2, 4, 0, "", 1, 0}, 10},
        {{2, 5, 0, "", 1, 2}, 11},
        {{2, 5, 0, "", 3, 2 | 128}, 12},
        {{2, 5, 0, "", 3, 128}, 13},
        {{2, 5, 0, "", 3, 0}, 14},
        {{2, 5, 1, "", 1, 512}, 15},
        {{2, 5, 1, "", 1, 0}, 16},
        {{2, 5, 1, "", 3, 512}, 17},
        {{2, 5, 2, "", 1, 0}, 17},
        {{2, 6, 1, "", 1, 0}, 18},
        {{2, 10, 0, "", 1, 0}, 18},
        {{3, 5, 0, "", 0, 0}, 18},
        {{OtherPlatformId, 0, 0, "", 0, 0}, 18},
    };
    for (const Case& c : cases) {
        const OsVersionInfo& v = c.Version;
        EXPECT_EQ(OsCodeOf(v), c.Code)
            << v.PlatformId << " " << v.Major << "." << v.Minor << " '" << v.ServicePack << "' "
            << v.ProductType << " " << v.SuiteMask;
    }
    // Without any version information the code is UnknownOsCode.
    EXPECT_EQ(OsCodeOf(std::nullopt), UnknownOsCode);
}

// A store of its own, and settings as a program has them before the identity is known.
class EstablishIdentityTest : public ::testing::Test {
protected:
    // dir_ is declared before store, so the folder exists when store is built from a path inside
    // it.
    QTemporaryDir dir_;
    SettingsStore store{dir_.filePath(QStringLiteral("rav.ini"))};
    SettingsStore* store_ = &store;
    ProgramSettings settings_;

    // Each probe counts its calls and returns a fixed value, so tests can tell which values were
    // determined rather than read.
    IdentityProbes CountingProbes() {
        return {[this] {
                    ++macCalls_;
                    return std::string("0A-00-FF-01-02-03");
                },
                [this] {
                    ++nameCalls_;
                    return std::string("RECHNER");
                },
                [this] {
                    ++osCalls_;
                    return std::int16_t{18};
                }};
    }
    std::string Raw(const SettingKey& key) const {
        // Reads the stored text as is, with "missing" for an absent key, so it can be compared
        // with the scrambled form.
        return store_->GetSettingValue(key.Section, key.Key, "missing");
    }

    int macCalls_ = 0;
    int nameCalls_ = 0;
    int osCalls_ = 0;
};

TEST_F(EstablishIdentityTest, MissingValuesAreDeterminedOnceAndStoredScrambled) {
    // Reading first fills settings_ from an empty store, so EstablishClientIdentity asks every
    // probe once.
    ReadSettingsAtStartup(*store_, settings_);
    EstablishClientIdentity(*store_, settings_, CountingProbes());

    EXPECT_EQ(settings_.ClientMac, "0A-00-FF-01-02-03");
    EXPECT_EQ(settings_.ClientComputerName, "RECHNER");
    EXPECT_EQ(settings_.ClientOsCode, 18);
    // Values are stored scrambled with CryptText, the OS code as its decimal text.
    EXPECT_EQ(Raw(ClientMacKey), CryptText("0A-00-FF-01-02-03"));
    EXPECT_EQ(Raw(ClientComputerNameKey), CryptText("RECHNER"));
    EXPECT_EQ(Raw(ClientOsCodeKey), CryptText("18"));

    // The next start reads them back and asks no probe again.
    ProgramSettings nextRun;
    ReadSettingsAtStartup(*store_, nextRun);
    EstablishClientIdentity(*store_, nextRun, CountingProbes());
    EXPECT_EQ(nextRun.ClientMac, "0A-00-FF-01-02-03");
    EXPECT_EQ(nextRun.ClientComputerName, "RECHNER");
    EXPECT_EQ(nextRun.ClientOsCode, 18);
    // The counters are shared by both runs, so 1, 1, 1 means the second run asked no probe.
    EXPECT_EQ(std::tuple(macCalls_, nameCalls_, osCalls_), std::tuple(1, 1, 1));
}

TEST_F(EstablishIdentityTest, StoredValuesAreUsedUnchanged) {
    // WriteSetting stores scrambled text too, as the last check shows, so ReadSettingsAtStartup
    // reads these back as plain values.
    WriteSetting(*store_, ClientMacKey, "00-11-22-33-44-55");
    WriteSetting(*store_, ClientComputerNameKey, "ALT");
    WriteSetting(*store_, ClientOsCodeKey, ""); // empty: determined anew
    ReadSettingsAtStartup(*store_, settings_);
    EstablishClientIdentity(*store_, settings_, CountingProbes());

    EXPECT_EQ(settings_.ClientMac, "00-11-22-33-44-55");
    EXPECT_EQ(settings_.ClientComputerName, "ALT");
    EXPECT_EQ(settings_.ClientOsCode, 18);
    // Only the empty OS code was determined; the stored address and name needed no probe.
    EXPECT_EQ(std::tuple(macCalls_, nameCalls_, osCalls_), std::tuple(0, 0, 1));
    EXPECT_EQ(Raw(ClientMacKey), CryptText("00-11-22-33-44-55"));
}

} // namespace
} // namespace rav
