#pragma once

// The About window: title, version and release date, the homepage, the support mail address
// and the ways to support the program with a donation. Its links hand their address to the
// desktop; it changes nothing in the program.

#include "secondary_window.h"
#include "ui_services.h"

#include <array>

class QLabel;

namespace rav {

class LinkLabel;

class frmInfo : public SecondaryWindow {
    Q_OBJECT
public:
    explicit frmInfo(QWidget* opener, UiServices& ui);

    /// "RAV 20/21 Version 2.6.1   -   22.10.2020".
    static QString VersionLine();

    QLabel* imgLogo = nullptr;
    std::array<QLabel*, 1> Label1{};
    QLabel* lblHomepageHeading = nullptr;
    LinkLabel* Label17 = nullptr; ///< homepage
    LinkLabel* Label15 = nullptr; ///< support mail
    QLabel* lblDonationIntro = nullptr;
    QLabel* lblPayPalHeading = nullptr;
    LinkLabel* Picture1 = nullptr; ///< donation page
    QLabel* lblTransferHeading = nullptr;
    QLabel* lblTransferDetails = nullptr;
    QLabel* lblDonationThanks = nullptr;
    QLabel* lblTerms = nullptr;

private:
    void Label17_Click();
    void Label15_Click();
    void Picture1_Click();

    UiServices& ui_;
};

} // namespace rav
