/*
 * Turns extended dialog error codes into English texts and builds the message of the
 * CommonDialogError exception from them. The text lookup is a linear search of a fixed table of
 * code and text pairs. The exception's message joins the fixed source, the number in decimal and,
 * when the table knows the code, its text.
 */
#include "components/common_dialog_error.h"

#include <utility>

namespace rav {
namespace {

// Codes are grouped by dialog: the small numbers are general, and 0x1000, 0x2000, 0x3000 and
// 0x4000 open the groups for the print, font, file and find dialogs, each with an entry naming
// that dialog.
constexpr std::pair<int, std::string_view> ErrorTexts[] = {
    {-1, "The function could not open the dialog box."},
    {0, "The error involved a general common dialog box property."},
    {1, "The function was provided with an invalid structure size."},
    {2, "The function failed during initialization (probably insufficient memory)."},
    {3, "The function was not provided with a valid template (if one was required)."},
    {4, "The function was not provided with a valid instance handle (if one was required)."},
    {5, "The function failed to load the desired string."},
    {6, "The function failed to find the desired resource."},
    {7, "The function failed to load the desired resource."},
    {8, "The function failed to lock the desired resource."},
    {9, "The function failed to allocate sufficient memory."},
    {10, "The function failed to lock the desired memory."},
    {11, "The function was not provided with a valid hook function handle (if one was required)."},
    {12, "The function failed to successfully register a window message."},
    {0x1000, "The error involved the Print common dialog box."},
    {0x1001, "The function failed to load the desired resources."},
    {0x1002, "The function failed to parse the printer-related strings in WIN.INI."},
    {0x1003, "The handles to the data structures provided were nonzero even though the function "
             "was asked to return information about the default printer."},
    {0x1004, "The function failed to load the desired device driver."},
    {0x1005, "The printer driver failed to initialize the DEVMODE structure."},
    {0x1006, "The function failed during initialization."},
    {0x1007, "The function could not find any printers."},
    {0x1008, "The function could not find a default printer."},
    {0x1009, "The data in the two data structures describe different printers (i.e., they hold "
             "conflicting information)."},
    {0x100A, "The function failed to create an information context."},
    {0x100B, "The function could not find information in WIN.INI about the requested printer."},
    {0x100C, "The function was told that the information provided described the default "
             "printer, but the default printer's actual settings were different."},
    {0x2000, "The error involved the Choose Font common dialog box."},
    {0x2001, "The function could not find any existing fonts."},
    {0x2002, "The function was provided with a maximum font size value smaller than the provided "
             "minimum font size."},
    {0x3000, "The error involved the Open File or Save File common dialog box."},
    {0x3001, "The function had insufficient memory to subclass the list box."},
    {0x3002, "The function was provided with or received an invalid filename."},
    {0x3003, "The function was provided with a filename buffer which was too small."},
    {0x4000, "The error involved the Find or Replace common dialog box."},
    {0x4001, "The function was provided with an invalid buffer."},
};

// For example, 0x1007 gives "CommonDialog error 4103: The function could not find any printers.",
// while an unknown 42 gives just "CommonDialog error 42".
std::string MessageOf(int number) {
    std::string message(CommonDialogErrorSource);
    message += " error ";
    message += std::to_string(number);
    const std::string_view text = CommonDialogErrorText(number);
    if (!text.empty()) {
        message += ": ";
        message += text;
    }
    return message;
}

} // namespace

std::string_view CommonDialogErrorText(int code) {
    // The first entry whose number matches is returned; each code appears once in the table, so
    // the order of entries does not change the result.
    for (const auto& [number, text] : ErrorTexts) {
        if (number == code) {
            return text;
        }
    }
    // An empty view marks an unknown code, and MessageOf then leaves out the colon and text.
    return {};
}

// The message is built from the argument because the base class is constructed before number_ is
// set.
CommonDialogError::CommonDialogError(int number)
    : std::runtime_error(MessageOf(number))
    , number_(number) {}

} // namespace rav
