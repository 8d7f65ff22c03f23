/*
 * Finds the three identity values: the hardware address of the lowest-indexed usable sysfs network
 * interface, the host name cut to 15 characters, and an operating-system code classified from a
 * version record. The version query here always reports the other platform.
 * EstablishClientIdentity runs a probe only for a value that is missing and writes each new value
 * to the store at once. The probes are plain functions held in IdentityProbes, so the store logic
 * does not depend on the real system.
 */
#include "client_identity.h"

#include "core/number_text.h"
#include "settings/qt_ansi.h"
#include "settings_keys.h"

#include <QSysInfo>

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

namespace rav {
namespace {

// Linux reports the loopback interface with this flag and link type.
constexpr unsigned LoopbackFlag = 0x8;
constexpr int LoopbackLinkType = 772;

// An empty text when the file cannot be opened or is empty.
std::string FirstLineOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

std::optional<long> NumberIn(const std::filesystem::path& file, int base) {
    std::string text = FirstLineOf(file);
    // Sysfs writes hexadecimal values such as flags with a "0x" prefix; the number after it is
    // parsed, and anything unparsable gives no value.
    if (base == 16 && text.starts_with("0x")) {
        text.erase(0, 2);
    }
    return ParseNumber<long>(Trimmed(text, " \t\r"), base);
}

// "aa:bb:cc:dd:ee:ff" (or longer addresses, of which the first six bytes count).
std::optional<std::array<std::uint8_t, 6>> HardwareAddress(std::string_view text) {
    std::array<std::uint8_t, 6> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::size_t at = i * 3;
        // Byte i takes the two characters at i * 3, which must be followed by ':' unless the text
        // ends right there: "aa:bb:cc:dd:ee:ff" reads bytes at 0, 3 ... 15 and ends at 17.
        if (at + 2 > text.size() || (at + 2 < text.size() && text[at + 2] != ':')) {
            return std::nullopt;
        }
        const auto value = ParseNumber<std::uint8_t>(text.substr(at, 2), 16);
        if (!value) {
            return std::nullopt;
        }
        bytes[i] = *value;
    }
    return bytes;
}

struct Interface {
    long Index = 0;
    std::array<std::uint8_t, 6> Address{};
};

std::optional<Interface> UsableInterface(const std::filesystem::path& folder) {
    const auto flags = NumberIn(folder / "flags", 16);
    const auto type = NumberIn(folder / "type", 10);
    // An unreadable flags or type file does not exclude an interface; only a read value showing
    // loopback does.
    if ((flags && (static_cast<unsigned long>(*flags) & LoopbackFlag) != 0) ||
        (type && *type == LoopbackLinkType)) {
        return std::nullopt;
    }
    const auto address = HardwareAddress(FirstLineOf(folder / "address"));
    if (!address || std::all_of(address->begin(), address->end(),
                                [](std::uint8_t byte) { return byte == 0; })) {
        return std::nullopt;
    }
    // An interface without a readable index sorts as index 0.
    return Interface{NumberIn(folder / "ifindex", 10).value_or(0), *address};
}

std::string ToUpper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

std::int16_t Windows9xCode(int minor, const std::string& servicePack) {
    // Compared case-insensitively; OsCodeOf has already trimmed the text, so " b" counts as "B"
    // and gives 2 for minor 0.
    const std::string letter = ToUpper(servicePack);
    switch (minor) {
    case 0:
        return letter == "A" ? 1 : (letter == "B" || letter == "C") ? 2 : 3;
    case 10:
        return letter == "A" ? 4 : 5;
    case 90:
        return 6;
    default:
        return UnknownOsCode;
    }
}

// Service pack 6 and later of version 4 count apart; the level is the text's last digit.
bool IsLateServicePack(const std::string& servicePack) {
    // "Service Pack 6" ends in '6' and counts; "Service Pack 10" ends in '0' and does not.
    return !servicePack.empty() && servicePack.back() > '5' && servicePack.back() <= '9';
}

std::int16_t WindowsNtCode(const OsVersionInfo& v) {
    // ProductType 1 marks a workstation; the other three are bits tested in SuiteMask.
    constexpr int Workstation = 1;
    constexpr std::uint32_t Enterprise = 2;
    constexpr std::uint32_t Datacenter = 128;
    constexpr std::uint32_t Personal = 512;
    if (v.Major == 3) {
        return 7;
    }
    if (v.Major == 4) {
        if (IsLateServicePack(v.ServicePack)) {
            return v.ProductType == Workstation ? 8 : 9;
        }
        return 10;
    }
    if (v.Major == 5 && v.Minor == 0) {
        if (v.ProductType == Workstation) {
            return 11;
        }
        if ((v.SuiteMask & Enterprise) != 0) {
            return 12;
        }
        return (v.SuiteMask & Datacenter) != 0 ? 13 : 14;
    }
    if (v.Major == 5 && v.Minor == 1) {
        if (v.ProductType == Workstation) {
            return (v.SuiteMask & Personal) != 0 ? 15 : 16;
        }
        return 17;
    }
    // Any other minor of major 5 shares the code of the non-workstation 5.1 case; every major
    // above 5, or below 3, gives 18.
    if (v.Major == 5) {
        return 17;
    }
    return 18;
}

// The record always carries OtherPlatformId, so OsCodeOf takes its default branch and gives 18.
std::optional<OsVersionInfo> QueryOsVersion() {
    // Only one system family is told apart; everything else is classified as "other".
    OsVersionInfo info;
    info.PlatformId = OtherPlatformId;
    return info;
}

} // namespace

std::string FormatMacAddress(const std::array<std::uint8_t, 6>& bytes) {
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        if (!text.empty()) {
            text += '-';
        }
        // High nibble first: byte 0x0A gives "0A".
        text += Digits[byte >> 4];
        text += Digits[byte & 0x0F];
    }
    return text;
}

std::string MacAddressFromSysfs(const std::filesystem::path& netFolder) {
    std::vector<Interface> found;
    std::error_code error;
    // The error_code form does not throw: a missing folder yields no entries, and the result is
    // NoMacAddress.
    for (const auto& entry : std::filesystem::directory_iterator(netFolder, error)) {
        if (const auto usable = UsableInterface(entry.path())) {
            found.push_back(*usable);
        }
    }
    const auto first =
        std::min_element(found.begin(), found.end(),
                         [](const Interface& a, const Interface& b) { return a.Index < b.Index; });
    return first == found.end() ? std::string(NoMacAddress) : FormatMacAddress(first->Address);
}

std::string GetMacAddress() {
    return MacAddressFromSysfs("/sys/class/net");
}

std::string GetComputerNameText() {
    std::string name = ToAnsi(QSysInfo::machineHostName());
    // Cut at the first NUL; without one, find gives npos and the whole name stays.
    name = name.substr(0, name.find('\0'));
    return name.substr(0, 15);
}

std::string TrimAll(std::string_view text) {
    // The explicit length of 3 makes the NUL part of the set; a plain literal would end at it.
    return std::string(Trimmed(text, std::string_view(" \t\0", 3)));
}

std::int16_t OsCodeOf(const std::optional<OsVersionInfo>& version) {
    if (!version) {
        return UnknownOsCode;
    }
    OsVersionInfo v = *version;
    v.ServicePack = TrimAll(v.ServicePack);
    switch (v.PlatformId) {
    case 0:
        return 0;
    case 1:
        return Windows9xCode(v.Minor, v.ServicePack);
    case 2:
        return WindowsNtCode(v);
    default:
        return 18;
    }
}

std::int16_t GetOsCode() {
    return OsCodeOf(QueryOsVersion());
}

IdentityProbes SystemIdentityProbes() {
    return IdentityProbes{&GetMacAddress, &GetComputerNameText, &GetOsCode};
}

void EstablishClientIdentity(SettingsStore& store, ProgramSettings& settings,
                             const IdentityProbes& probes) {
    // Each value is checked and written on its own, so a value stored earlier is kept even when
    // another probe runs now.
    if (settings.ClientMac.empty()) {
        settings.ClientMac = probes.MacAddress();
        WriteSetting(store, ClientMacKey, settings.ClientMac);
    }
    if (settings.ClientComputerName.empty()) {
        settings.ClientComputerName = probes.ComputerName();
        WriteSetting(store, ClientComputerNameKey, settings.ClientComputerName);
    }
    if (settings.ClientOsCode == -1) {
        settings.ClientOsCode = probes.OsCode();
        WriteSetting(store, ClientOsCodeKey, std::to_string(settings.ClientOsCode));
    }
}

} // namespace rav
