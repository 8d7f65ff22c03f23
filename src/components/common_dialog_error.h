#pragma once

// The error a common dialog raises when the desktop reports a failure: the extended dialog
// error code as its number, a fixed source and the code's English description.

#include <stdexcept>
#include <string>
#include <string_view>

namespace rav {

/// Source of every error the common dialogs raise.
inline constexpr std::string_view CommonDialogErrorSource = "CommonDialog";

/// Extended error codes the desktop dialogs can map their failures to.
namespace DialogError {
inline constexpr int DialogFailure = -1;
inline constexpr int PrintDialogFailure = 0x1000;
inline constexpr int NoPrinters = 0x1007;
inline constexpr int PrinterNotFound = 0x100B;
inline constexpr int InvalidFileName = 0x3002;
} // namespace DialogError

/// The English description of an extended error code; empty for unknown codes.
std::string_view CommonDialogErrorText(int code);

class CommonDialogError : public std::runtime_error {
public:
    explicit CommonDialogError(int number);

    int Number() const { return number_; }
    std::string_view Source() const { return CommonDialogErrorSource; }
    std::string_view Description() const { return CommonDialogErrorText(number_); }

private:
    int number_;
};

} // namespace rav
