// A data file chosen for import, from any source: parsing never fails in another way than
// returning nothing, and fields that hold neither separator split back into the same fields
// when they are joined with the written separator again.

#include "fuzz_input.h"
#include "output/data_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<rav::DataFileFields> fields =
        rav::ParseDataFile(rav::fuzz::AsText(data, size));
    if (!fields) {
        return 0;
    }
    std::string joined;
    for (const std::string& field : *fields) {
        if (field.find(rav::ExportSeparator) != std::string::npos ||
            field.find(rav::AlternateExportSeparator) != std::string::npos) {
            return 0;
        }
    }
    for (std::size_t i = 0; i < fields->size(); ++i) {
        joined += (i == 0 ? "" : std::string(rav::ExportSeparator)) + (*fields)[i];
    }
    if (rav::ParseDataFile(joined) != fields) {
        std::abort();
    }
    return 0;
}
