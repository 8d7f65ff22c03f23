/*
 * Builds the options window and moves settings between the store, the program's variables and the
 * controls. The constructor loads the stored options, puts them into effect and shows them, and
 * the proxy check box enables or greys the four proxy boxes. OK reads the controls into an
 * OptionsState and applies it through ApplySettings, reports a failed save and closes either way;
 * Cancel closes without storing. Focusing a proxy box selects its whole text.
 */
#include "frm_options.h"

#include "data_service/store_messages.h"
#include "settings/qt_ansi.h"
#include "windows/ui_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rav {
namespace {

// The proxy boxes' base colours when usable and when greyed out.
const QColor EnabledBoxColour(255, 255, 255);
const QColor DisabledBoxColour(212, 208, 200);

template <typename Control>
Control* Named(Control* control, const QString& name) {
    control->setObjectName(name);
    return control;
}

// Sets the Base colour in all three palette groups, so it holds whether the window is active or
// inactive and while the box is disabled.
void SetBoxBackground(QLineEdit* box, const QColor& colour) {
    QPalette boxPalette = box->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        boxPalette.setColor(group, QPalette::Base, colour);
    }
    box->setPalette(boxPalette);
}

} // namespace

frmOptions::frmOptions(SettingsStore& store, ProgramSettings& settings, MessageSink& messages,
                       QWidget* opener)
    : SecondaryWindow(QStringLiteral("Einstellungen"), opener)
    , store_(store)
    , settings_(settings)
    , messages_(messages) {
    fraProxy = Named(new QGroupBox(QStringLiteral("Proxyeinstellungen"), this),
                     QStringLiteral("fraProxy"));
    chkUsingProxy = Named(new QCheckBox(QStringLiteral("Proxyserver verwenden"), fraProxy),
                          QStringLiteral("chkUsingProxy"));
    txtProxyServer = Named(new QLineEdit(fraProxy), QStringLiteral("txtProxyServer"));
    txtProxyPort = Named(new QLineEdit(fraProxy), QStringLiteral("txtProxyPort"));
    txtProxyUser = Named(new QLineEdit(fraProxy), QStringLiteral("txtProxyUser"));
    txtProxyPassword = Named(new QLineEdit(fraProxy), QStringLiteral("txtProxyPassword"));
    txtProxyPort->setMaximumWidth(70);

    auto* proxyGrid = new QGridLayout(fraProxy);
    // The check box spans all four columns; labels sit in columns 0 and 2, boxes in 1 and 3, and
    // column 1 stretches.
    proxyGrid->addWidget(chkUsingProxy, 0, 0, 1, 4);
    proxyGrid->addWidget(new QLabel(QStringLiteral("Adresse:"), fraProxy), 1, 0);
    proxyGrid->addWidget(txtProxyServer, 1, 1);
    proxyGrid->addWidget(new QLabel(QStringLiteral("Port:"), fraProxy), 1, 2);
    proxyGrid->addWidget(txtProxyPort, 1, 3);
    proxyGrid->addWidget(new QLabel(QStringLiteral("User:"), fraProxy), 2, 0);
    proxyGrid->addWidget(txtProxyUser, 2, 1);
    proxyGrid->addWidget(new QLabel(QStringLiteral("Passwort:"), fraProxy), 3, 0);
    proxyGrid->addWidget(txtProxyPassword, 3, 1);
    proxyGrid->setColumnStretch(1, 1);

    fraStart =
        Named(new QGroupBox(QStringLiteral("Programmstart"), this), QStringLiteral("fraStart"));
    chkAutoUpdate =
        Named(new QCheckBox(QString::fromUtf8("Automatisch auf Updates prüfen"), fraStart),
              QStringLiteral("chkAutoUpdate"));
    chkAutoDownload = Named(
        new QCheckBox(QStringLiteral("Daten automatisch aus dem Internet herunterladen"), fraStart),
        QStringLiteral("chkAutoDownload"));
    auto* startColumn = new QVBoxLayout(fraStart);
    startColumn->addWidget(chkAutoUpdate);
    startColumn->addWidget(chkAutoDownload);

    fraServer = Named(new QGroupBox(QStringLiteral("Servereinstellungen"), this),
                      QStringLiteral("fraServer"));
    lblServerTimeout =
        Named(new QLabel(QStringLiteral("Maximale Zeit, die beim Laden der Spieldaten auf den "
                                        "Server gewartet werden soll (Timeout):"),
                         fraServer),
              QStringLiteral("lblServerTimeout"));
    lblServerTimeout->setWordWrap(true);
    cmbServerTimeout = Named(new QComboBox(fraServer), QStringLiteral("cmbServerTimeout"));
    // Each entry shows its seconds and carries them as item data; the entry's position is what
    // OptionsState stores as TimeoutPosition.
    for (int position = 0; position < TimeoutChoices; ++position) {
        const int seconds = TimeoutSecondsAt(position);
        cmbServerTimeout->addItem(QString::number(seconds) + QStringLiteral(" Sekunden"), seconds);
    }
    auto* serverColumn = new QVBoxLayout(fraServer);
    serverColumn->addWidget(lblServerTimeout);
    serverColumn->addWidget(cmbServerTimeout, 0, Qt::AlignLeft);

    Command1 = Named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("Command1"));
    Command2 =
        Named(new QPushButton(QStringLiteral("Abbrechen"), this), QStringLiteral("Command2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(12, 12, 12, 12);
    window->setSpacing(10);
    window->addWidget(fraProxy);
    window->addWidget(fraStart);
    window->addWidget(fraServer);
    window->addLayout(buttons);

    // The focus filter is installed only on the four proxy boxes.
    for (QLineEdit* box : ProxyBoxes()) {
        box->installEventFilter(this);
    }
    // toggled also fires when ShowState checks the box in code.
    connect(chkUsingProxy, &QCheckBox::toggled, this, &frmOptions::chkUsingProxy_Click);
    connect(Command1, &QPushButton::clicked, this, &frmOptions::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmOptions::reject);

    // Loading puts the stored options into effect at once, as the start-up does, but writes
    // nothing: only OK stores, so Esc leaves the store as it was.
    const OptionsState stored = LoadOptions(store_, settings_);
    ApplyOptionsToVariables(settings_, stored);
    ShowState(stored);
    FixSizeForWidth(420);
}

// The same order everywhere: address, port, user, password.
std::array<QLineEdit*, 4> frmOptions::ProxyBoxes() const {
    return {txtProxyServer, txtProxyPort, txtProxyUser, txtProxyPassword};
}

void frmOptions::ShowState(const OptionsState& state) {
    txtProxyServer->setText(ToQString(state.ProxyAddress));
    txtProxyPort->setText(ToQString(state.ProxyPort));
    txtProxyUser->setText(ToQString(state.ProxyUser));
    txtProxyPassword->setText(ToQString(state.ProxyPassword));
    chkAutoUpdate->setChecked(state.AutoUpdate);
    chkAutoDownload->setChecked(state.AutoDownload);
    cmbServerTimeout->setCurrentIndex(state.TimeoutPosition);
    chkUsingProxy->setChecked(state.UseProxy);
    // setChecked emits toggled only on a change, so the boxes are updated here even when the check
    // box keeps its state.
    chkUsingProxy_Click();
}

// Reads every control into a fresh OptionsState, converting the texts to ANSI.
OptionsState frmOptions::ControlsState() const {
    OptionsState state;
    state.UseProxy = chkUsingProxy->isChecked();
    state.ProxyAddress = ToAnsi(txtProxyServer->text());
    state.ProxyPort = ToAnsi(txtProxyPort->text());
    state.ProxyUser = ToAnsi(txtProxyUser->text());
    state.ProxyPassword = ToAnsi(txtProxyPassword->text());
    state.AutoUpdate = chkAutoUpdate->isChecked();
    state.AutoDownload = chkAutoDownload->isChecked();
    // With no entry selected, TimeoutPosition keeps OptionsState's default.
    if (cmbServerTimeout->currentIndex() >= 0) {
        state.TimeoutPosition = cmbServerTimeout->currentIndex();
    }
    return state;
}

void frmOptions::chkUsingProxy_Click() {
    const bool useProxy = chkUsingProxy->isChecked();
    // Disabled boxes also take the grey base colour, so the greyed look does not depend on the
    // style alone.
    for (QLineEdit* box : ProxyBoxes()) {
        box->setEnabled(useProxy);
        SetBoxBackground(box, useProxy ? EnabledBoxColour : DisabledBoxColour);
    }
}

void frmOptions::Command1_Click() {
    // A false result from ApplySettings is reported through messages_, and the window closes even
    // then.
    if (!ApplySettings(store_, settings_, ControlsState())) {
        ShowSaveFailedMessage(store_, messages_);
    }
    accept();
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event) {
    // Only focus-in events on line edits are acted on, and every event is then handed on to the
    // base class's filter.
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            // Queued, so that the mouse press which gave the focus does not undo the selection.
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        }
    }
    return SecondaryWindow::eventFilter(watched, event);
}

} // namespace rav
