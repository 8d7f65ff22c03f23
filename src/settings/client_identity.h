#pragma once

// The three values that identify this installation to the data server inside the user agent
// of every request: the network adapter's hardware address, the computer's name and a number
// that classifies the operating system. They are determined once, when missing at start-up,
// and kept scrambled in the settings store; later changes of hardware or name are ignored.

#include "program_settings.h"
#include "settings_store.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rav {

/// The address text when no adapter address can be read.
inline constexpr std::string_view NoMacAddress = "00-00-00-00-00-00";

/// Six bytes as two upper-case hexadecimal digits each, joined by "-" ("0A-00-FF-...").
std::string FormatMacAddress(const std::array<std::uint8_t, 6>& bytes);

/// The address of the first non-loopback interface (by interface index) below a sysfs network
/// folder that has a non-zero hardware address; NoMacAddress when there is none.
std::string MacAddressFromSysfs(const std::filesystem::path& netFolder);

/// This machine's adapter address (from /sys/class/net).
std::string GetMacAddress();

/// The host name cut to 15 characters (ANSI); "" when it cannot be read.
std::string GetComputerNameText();

/// The text without leading and trailing spaces, tabs and NUL characters.
std::string TrimAll(std::string_view text);

/// What the operating system says of its version; the fields follow the classic version
/// record of the one system family the code table distinguishes.
struct OsVersionInfo {
    int PlatformId = 0;
    int Major = 0;
    int Minor = 0;
    std::string ServicePack;
    int ProductType = 0;
    std::uint32_t SuiteMask = 0;
};

/// Platform id of every system outside that family (classified as code 18).
inline constexpr int OtherPlatformId = -1;
/// Code of a system whose version cannot be queried.
inline constexpr std::int16_t UnknownOsCode = 99;

/// The classification of a version record; UnknownOsCode without one.
std::int16_t OsCodeOf(const std::optional<OsVersionInfo>& version);

/// This system's code (18 on Linux and every other non-Windows system).
std::int16_t GetOsCode();

/// The ways to determine each value; tests replace them.
struct IdentityProbes {
    std::function<std::string()> MacAddress;
    std::function<std::string()> ComputerName;
    std::function<std::int16_t()> OsCode;
};

IdentityProbes SystemIdentityProbes();

/// Determines each value that is missing (ClientMac or ClientComputerName empty, ClientOsCode
/// -1) and stores it at once, scrambled, under "Start"/"id", "id0" or "id1". Values already
/// present are kept and their probe is not run.
void EstablishClientIdentity(SettingsStore& store, ProgramSettings& settings,
                             const IdentityProbes& probes = SystemIdentityProbes());

} // namespace rav
