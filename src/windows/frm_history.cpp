#include "frm_history.h"

#include "data_service/league_download.h"
#include "data_service/update_check.h"
#include "settings/qt_ansi.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace rav {
namespace {

// Every line feed becomes CR LF; line feeds that already follow a CR stay single.
std::string WithCrLf(std::string_view text) {
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            result += '\r';
        }
        result += text[i];
    }
    return result;
}

} // namespace

frmHistory::frmHistory(HttpClient& http, QWidget* opener, UiServices& ui)
    : SecondaryWindow(QStringLiteral("Historie"), opener)
    , http_(http)
    , ui_(ui) {
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(8, 8, 8, 8);
    window->addWidget(Text1);
    setFixedSize(440, 360);

    Form_Load();
}

void frmHistory::Form_Load() {
    if (!http_.IsOnline()) {
        ShowHistory(BuiltInHistory());
        return;
    }
    const std::string history = GetVersionHistory(http_);
    if (history == ConnectFailedText) {
        ShowHistory(BuiltInHistory());
        ui_.ShowMessage(MessageIcon::Exclamation, ServerUnreachableMessage());
    } else if (history.size() > 2) {
        ShowHistory(WithCrLf(history));
    }
}

void frmHistory::ShowHistory(std::string text) {
    historyText_ = std::move(text);
    // The text box breaks lines at line feeds; a CR before them would show as a character.
    QString shown = ToQString(historyText_);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text1->setPlainText(shown);
}

} // namespace rav
