/*
 * Builds the update window, asks the server for the newest version while it is being constructed,
 * and shows both versions side by side with exactly one of four notes. Form_Load chooses the note,
 * the colour of the own version, and whether downloading is offered. The download button fetches
 * the download address only when clicked and opens it through UiServices; the history button opens
 * frmHistory modally over this window.
 */
#include "frm_update.h"

#include "core/app_info.h"
#include "data_service/league_download.h"
#include "data_service/update_check.h"
#include "settings/qt_ansi.h"
#include "windows/frm_history.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rav {
namespace {

// Shown in place of the newest version when the server cannot be reached.
constexpr auto UnknownVersion = "???";

template <typename Control>
Control* Named(Control* control, const QString& name) {
    control->setObjectName(name);
    return control;
}

// Changes only the WindowText role of a copy of the label's palette, so its other colours stay as
// they were.
void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette labelPalette = label->palette();
    labelPalette.setColor(QPalette::WindowText, colour);
    label->setPalette(labelPalette);
}

} // namespace

frmUpdate::frmUpdate(HttpClient& http, QWidget* opener, UiServices& ui)
    : SecondaryWindow(QStringLiteral("Update"), opener)
    , http_(http)
    , ui_(ui) {
    lblOwnVersionHeading = Named(new QLabel(QStringLiteral("Ihre aktuelle Version:"), this),
                                 QStringLiteral("lblOwnVersionHeading"));
    lblNewestVersionHeading = Named(new QLabel(QStringLiteral("Neueste Version:"), this),
                                    QStringLiteral("lblNewestVersionHeading"));
    // Index 0 shows the own version and index 1 the newest one; both are bold at 1.3 times the
    // default size.
    for (std::size_t i = 0; i < lblVersions.size(); ++i) {
        lblVersions[i] = Named(new QLabel(this), QStringLiteral("lblVersions_%1").arg(i));
        QFont versionFont = lblVersions[i]->font();
        versionFont.setBold(true);
        versionFont.setPointSizeF(versionFont.pointSizeF() * 1.3);
        lblVersions[i]->setFont(versionFont);
    }
    // Note order matters to Form_Load: 0 current, 1 newer available, 2 no connection, 3 test
    // version.
    const std::array<QString, 4> notes = {
        QStringLiteral("Sie besitzen bereits die aktuellste Version."),
        QStringLiteral("Es gibt eine neuere Version von RAV. Laden Sie sich die neueste Version "
                       "jetzt herunter um immer auf dem aktuellsten Stand zu bleiben."),
        QString::fromUtf8("Es konnte keine Verbindung zum Server hergestellt werden um die "
                          "aktuellste Version des Programms zu prüfen."),
        QString::fromUtf8("Sie besitzen eine vorläufige Testversion."),
    };
    for (std::size_t i = 0; i < Label2.size(); ++i) {
        Label2[i] = Named(new QLabel(notes[i], this), QStringLiteral("Label2_%1").arg(i));
        Label2[i]->setWordWrap(true);
        Label2[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Label2[i]->setVisible(false);
    }
    cmdDownload = Named(new QPushButton(QStringLiteral("Herunterladen"), this),
                        QStringLiteral("cmdDownload"));
    cmdShowHistory = Named(new QPushButton(QString::fromUtf8("Historie öffnen"), this),
                           QStringLiteral("cmdShowHistory"));
    cmdClose =
        Named(new QPushButton(QString::fromUtf8("Schließen"), this), QStringLiteral("cmdClose"));
    // Enabled only when the server reports a newer version.
    cmdDownload->setEnabled(false);

    auto* versions = new QGridLayout;
    versions->setHorizontalSpacing(32);
    versions->addWidget(lblOwnVersionHeading, 0, 0);
    versions->addWidget(lblNewestVersionHeading, 0, 1);
    versions->addWidget(lblVersions[0], 1, 0);
    versions->addWidget(lblVersions[1], 1, 1);
    // The empty stretching third column keeps the two version columns at their natural width on
    // the left.
    versions->setColumnStretch(2, 1);

    // The four notes share one place; only one of them is ever visible.
    auto* notesArea = new QGridLayout;
    for (QLabel* note : Label2) {
        notesArea->addWidget(note, 0, 0);
    }
    notesArea->setRowMinimumHeight(0, 2 * fontMetrics().lineSpacing());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDownload);
    buttons->addWidget(cmdShowHistory);
    buttons->addStretch();
    buttons->addWidget(cmdClose);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(14, 14, 14, 14);
    window->setSpacing(12);
    window->addLayout(versions);
    window->addLayout(notesArea);
    window->addLayout(buttons);

    connect(cmdDownload, &QPushButton::clicked, this, &frmUpdate::cmdDownload_Click);
    connect(cmdShowHistory, &QPushButton::clicked, this, &frmUpdate::cmdShowHistory_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmUpdate::reject);

    // The version request runs during construction, so the window is shown only once the answer or
    // the failure is in.
    Form_Load();
    FixSizeForWidth(440);
}

void frmUpdate::Form_Load() {
    lblVersions[0]->setText(ToQString(ProgramVersion));
    const std::string newest = GetLatestVersion(http_);
    lblVersions[1]->setText(newest == ConnectFailedText ? QString::fromLatin1(UnknownVersion)
                                                        : ToQString(newest));
    if (lblVersions[1]->text() == QLatin1String(UnknownVersion)) {
        Label2[2]->setVisible(true);
        return;
    }
    // An older own version turns red and makes the download button enabled and the default.
    if (VersionSortsBefore(ProgramVersion, newest)) {
        SetTextColour(lblVersions[0], QColor(255, 0, 0));
        cmdDownload->setEnabled(true);
        cmdDownload->setDefault(true);
        Label2[1]->setVisible(true);
    } else if (newest == ProgramVersion) {
        SetTextColour(lblVersions[0], QColor(0, 0, 255));
        Label2[0]->setVisible(true);
    } else {
        SetTextColour(lblVersions[0], QColor(0, 0, 255));
        cmdDownload->setEnabled(false);
        Label2[3]->setVisible(true);
    }
}

void frmUpdate::cmdDownload_Click() {
    // A second request, made at click time; a failed connection shows the server-unreachable
    // message.
    const std::string address = GetDownloadUrl(http_);
    if (address == ConnectFailedText) {
        ui_.ShowMessage(MessageIcon::Exclamation, ServerUnreachableMessage());
    } else if (address.size() > 2) {
        ui_.OpenUrl(ToQString(address), {});
    }
}

void frmUpdate::cmdShowHistory_Click() {
    frmHistory history(http_, this, ui_);
    history.exec();
}

} // namespace rav
