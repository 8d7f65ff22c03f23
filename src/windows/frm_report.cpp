/*
 * Builds the feedback form and lays it out, top to bottom: three labelled rows for address,
 * category and subject, then the message box, then the two buttons pushed to the right. Every
 * control is created as a child of the window and given an object name equal to its member name.
 */
#include "frm_report.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rav {
namespace {

// Returns the control it was given, so one expression can create a control, name it and store it
// in its member.
template <typename Control>
Control* Named(Control* control, const QString& name) {
    control->setObjectName(name);
    return control;
}

} // namespace

frmReport::frmReport(QWidget* opener)
    : SecondaryWindow(QStringLiteral("Report"), opener) {
    txtEMail = Named(new QLineEdit(this), QStringLiteral("txtEMail"));
    cmbCategory = Named(new QComboBox(this), QStringLiteral("cmbCategory"));
    txtSubject = Named(new QLineEdit(this), QStringLiteral("txtSubject"));
    txtMessage = Named(new QPlainTextEdit(this), QStringLiteral("txtMessage"));
    cmdSend = Named(new QPushButton(QStringLiteral("Senden..."), this), QStringLiteral("cmdSend"));
    cmdCancel =
        Named(new QPushButton(QStringLiteral("Abbrechen"), this), QStringLiteral("cmdCancel"));
    txtMessage->setMinimumHeight(180);

    auto* fields = new QFormLayout;
    fields->setLabelAlignment(Qt::AlignLeft);
    fields->addRow(QStringLiteral("EMail-Adresse:"), txtEMail);
    fields->addRow(QStringLiteral("Kategorie:"), cmbCategory);
    fields->addRow(QStringLiteral("Anliegen:"), txtSubject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSend);
    buttons->addWidget(cmdCancel);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(12, 12, 12, 12);
    window->addLayout(fields);
    // Stretch factor 1 gives the message box all height the window gains beyond the other rows;
    // 180 pixels is its floor.
    window->addWidget(txtMessage, 1);
    window->addLayout(buttons);

    FixSizeForWidth(440);
}

} // namespace rav
