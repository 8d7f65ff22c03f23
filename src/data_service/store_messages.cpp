/*
 * Turns what the settings store found at opening, and a failed save, into ANSI message texts, and
 * shows them through a MessageSink with the exclamation icon. The opening message is one sentence
 * made of the file's path, a fault clause and what became of the file, followed by a paragraph on
 * what that means for the user.
 */
#include "store_messages.h"

#include "core/ansi_text.h"
#include "settings/qt_ansi.h"

#include <QDir>

namespace rav {
namespace {

// Native separators come first, then ANSI, so the path joins the other ANSI text.
std::string PathText(const QString& path) {
    return ToAnsi(QDir::toNativeSeparators(path));
}

// What is wrong with the file, as the middle of a sentence starting with its name.
std::string Fault(StoreFileState state) {
    // Fine yields an empty clause, and StoreOpeningMessage returns before it ever calls this with
    // Fine. Only the clauses with umlauts go through AnsiFromUtf8; the Unreadable one is plain
    // ASCII.
    switch (state) {
    case StoreFileState::Fine:
        break;
    case StoreFileState::Damaged:
        return AnsiFromUtf8("ist beschädigt");
    case StoreFileState::Unreadable:
        return "kann nicht gelesen werden";
    case StoreFileState::ReadOnly:
        return AnsiFromUtf8("ist schreibgeschützt");
    }
    return {};
}

// There are three cases. If nothing was kept aside, saves cannot work. A read-only file that was
// kept aside continues in a new file. A damaged or unreadable file that was kept aside means fresh
// settings and a new download. Each case opens its own paragraph with a blank CR LF line.
std::string Consequence(const StoreOpening& opening) {
    if (opening.KeptAs.isEmpty()) {
        return AnsiFromUtf8("\r\n\r\nÄnderungen der Einstellungen und Daten können nicht "
                            "gespeichert werden.");
    }
    if (opening.State == StoreFileState::ReadOnly) {
        return AnsiFromUtf8("\r\n\r\nIhr Inhalt wird in einer neuen Datei weitergeführt.");
    }
    return AnsiFromUtf8("\r\n\r\nDas Programm startet mit neuen Einstellungen; die Daten werden "
                        "erneut aus dem Internet geladen.");
}

} // namespace

std::string StoreOpeningMessage(const SettingsStore& store) {
    const StoreOpening& opening = store.Opening();
    if (opening.State == StoreFileState::Fine) {
        return {};
    }
    std::string text =
        "Die Einstellungsdatei " + PathText(store.FileName()) + " " + Fault(opening.State);
    text += opening.KeptAs.isEmpty()
                ? AnsiFromUtf8(" und konnte nicht beiseitegelegt werden.")
                : AnsiFromUtf8(". Sie wurde unverändert als ") + PathText(opening.KeptAs) +
                      AnsiFromUtf8(" beiseitegelegt.");
    return text + Consequence(opening);
}

bool ReportStoreOpening(const SettingsStore& store, MessageSink& messages) {
    const std::string text = StoreOpeningMessage(store);
    // With nothing to say, nothing is shown and the caller learns so from false.
    if (text.empty()) {
        return false;
    }
    messages.ShowMessage(MessageIcon::Exclamation, text);
    return true;
}

std::string SaveFailedMessage(const SettingsStore& store) {
    return AnsiFromUtf8("Die Einstellungen und Daten konnten nicht gespeichert werden.\r\n\r\n"
                        "Bitte prüfen Sie, ob die Datei ") +
           PathText(store.FileName()) + AnsiFromUtf8(" und ihr Ordner beschreibbar sind.");
}

void ShowSaveFailedMessage(const SettingsStore& store, MessageSink& messages) {
    messages.ShowMessage(MessageIcon::Exclamation, SaveFailedMessage(store));
}

} // namespace rav
