// Both scramblings keep the length, and scrambling twice gives the value back: for CryptText
// on any bytes, for Toggle128Text on any bytes but NUL, which the protocol turns into 128.

#include "fuzz_input.h"
#include "settings/text_scrambling.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = rav::fuzz::AsText(data, size);
    const std::string crypted = rav::CryptText(text);
    const std::string toggled = rav::Toggle128Text(text);
    std::string nulAs128(text);
    for (char& c : nulAs128) {
        c = c == '\0' ? '\x80' : c;
    }
    if (crypted.size() != size || toggled.size() != size || rav::CryptText(crypted) != text ||
        rav::Toggle128Text(toggled) != nulAs128) {
        std::abort();
    }
    return 0;
}
