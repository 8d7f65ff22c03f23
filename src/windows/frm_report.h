#pragma once

// A prepared form for a feedback message: address, category, subject and text. Nothing in the
// program sends it yet, and its buttons do nothing.

#include "secondary_window.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace rav {

class frmReport : public SecondaryWindow {
    Q_OBJECT
public:
    explicit frmReport(QWidget* opener);

    QLineEdit* txtEMail = nullptr;
    QComboBox* cmbCategory = nullptr;
    QLineEdit* txtSubject = nullptr;
    QPlainTextEdit* txtMessage = nullptr;
    QPushButton* cmdSend = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace rav
