/*
 * Builds the About window from labels and link labels and sends the link clicks to the desktop.
 * The constructor creates the logo, the title line, the homepage and support links, the donation
 * texts and the terms, then stacks them: the logo beside a text column, a rule, the donation part
 * in a two-column grid, another rule and the terms. Each of the three link labels opens its
 * address through UiServices::OpenUrl.
 */
#include "frm_info.h"

#include "artwork.h"
#include "core/app_info.h"
#include "data_service/endpoints.h"
#include "link_label.h"
#include "settings/qt_ansi.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace rav {
namespace {

// Word wrap is on unless wrap is false.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, bool wrap = true) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(wrap);
    return label;
}

// A heading is an unwrapped label in the bold form of its own font.
QLabel* MakeHeading(QWidget* parent, const QString& name, const QString& text) {
    QLabel* label = MakeLabel(parent, name, text, false);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// A sunken horizontal line between the window's sections.
QFrame* MakeRule(QWidget* parent) {
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

} // namespace

// Joins the short title, the program version and the release date.
QString frmInfo::VersionLine() {
    return ToQString(ShortProductTitle) + QStringLiteral(" Version ") + ToQString(ProgramVersion) +
           QStringLiteral("   -   ") + ToQString(ReleaseDate);
}

frmInfo::frmInfo(QWidget* opener, UiServices& ui)
    : SecondaryWindow(QStringLiteral("Info"), opener)
    , ui_(ui) {
    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(DrawLogo());
    imgLogo->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    Label1[0] = MakeHeading(this, QStringLiteral("Label1_0"), VersionLine());
    // The title is a quarter larger than the label's font, so 8 points become 10.
    QFont titleFont = Label1[0]->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    Label1[0]->setFont(titleFont);

    lblHomepageHeading = MakeLabel(this, QStringLiteral("lblHomepageHeading"),
                                   QStringLiteral("Info-Seite und Updates:"), false);
    // LinkLabel sends clicked, connected below; Label17 shows the homepage address itself.
    Label17 = new LinkLabel(this);
    Label17->setObjectName(QStringLiteral("Label17"));
    Label17->setText(ToQString(HomepageUrl()));
    Label15 = new LinkLabel(this);
    Label15->setObjectName(QStringLiteral("Label15"));
    // Label15 shows only a fixed text; the mail address appears in the tool tip.
    Label15->setText(QStringLiteral("RAV Support"));
    Label15->setToolTip(QStringLiteral("Mail an den Support (") + ToQString(SupportMailAddress()) +
                        QStringLiteral(")"));

    lblDonationIntro = MakeLabel(
        this, QStringLiteral("lblDonationIntro"),
        QString::fromUtf8("Wenn Sie für dieses Programm eine Spende abgeben möchten, stehen "
                          "Ihnen folgende Möglichkeiten zur Verfügung:"));
    lblPayPalHeading =
        MakeHeading(this, QStringLiteral("lblPayPalHeading"), QStringLiteral("per PayPal:"));
    Picture1 = new LinkLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(DrawDonationPicture());
    Picture1->setToolTip(QStringLiteral("Hier klicken, um zu spenden."));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTransferHeading = MakeHeading(this, QStringLiteral("lblTransferHeading"),
                                     QString::fromUtf8("per Überweisung:"));
    lblTransferDetails = MakeLabel(
        this, QStringLiteral("lblTransferDetails"),
        QString::fromUtf8("Kontoinhaber: RAV-Projekt\nVerwendungszweck: Spende RAV\n"
                          "Die Bankverbindung nennen wir Ihnen gern auf Anfrage per Mail an "
                          "den Support."));
    // The hyphenated word is broken where its hyphen stands.
    lblDonationThanks = MakeLabel(
        this, QStringLiteral("lblDonationThanks"),
        QString::fromUtf8("Durch Ihre Spende geben Sie dem Programmierer die Möglich-\nkeit, "
                          "das Programm kontinuierlich weiterzuentwickeln und auf dem neuesten "
                          "Stand zu halten. Vielen Dank für Ihr Verständnis!"));
    lblTerms = MakeLabel(
        this, QStringLiteral("lblTerms"),
        QString::fromUtf8("RAV ist Freeware. Sie dürfen das Programm kostenlos nutzen und "
                          "unverändert weitergeben, solange Sie dafür kein Entgelt verlangen. "
                          "Die Nutzung geschieht auf eigene Gefahr; für Schäden durch das "
                          "Programm wird keine Haftung übernommen."));
    // A grey WindowText colour sets the terms apart from the rest.
    QPalette muted = lblTerms->palette();
    muted.setColor(QPalette::WindowText, QColor(80, 80, 80));
    lblTerms->setPalette(muted);

    // Each handler passes one address to ui_.OpenUrl.
    connect(Label17, &LinkLabel::clicked, this, &frmInfo::Label17_Click);
    connect(Label15, &LinkLabel::clicked, this, &frmInfo::Label15_Click);
    connect(Picture1, &LinkLabel::clicked, this, &frmInfo::Picture1_Click);

    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    text->addWidget(Label1[0]);
    text->addSpacing(10);
    text->addWidget(lblHomepageHeading);
    text->addWidget(Label17, 0, Qt::AlignLeft);
    text->addSpacing(6);
    text->addWidget(Label15, 0, Qt::AlignLeft);
    // The stretch keeps the text column's items at the top when the logo is taller.
    text->addStretch();

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(imgLogo, 0, Qt::AlignTop);
    // The text column takes stretch 1, so it gets the width the logo leaves.
    top->addLayout(text, 1);

    // Headings in row 0 and details in row 1, PayPal in column 0 and transfer in column 1; column
    // 1 stretches so the transfer details get the spare width.
    auto* ways = new QGridLayout;
    ways->setHorizontalSpacing(24);
    ways->setVerticalSpacing(4);
    ways->addWidget(lblPayPalHeading, 0, 0);
    ways->addWidget(Picture1, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    ways->addWidget(lblTransferHeading, 0, 1);
    ways->addWidget(lblTransferDetails, 1, 1, Qt::AlignTop);
    ways->setColumnStretch(1, 1);

    // From top to bottom: logo and text, rule, intro, the two ways, thanks, rule, terms.
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(16, 16, 16, 16);
    window->setSpacing(8);
    window->addLayout(top);
    window->addWidget(MakeRule(this));
    window->addWidget(lblDonationIntro);
    window->addSpacing(4);
    window->addLayout(ways);
    window->addSpacing(4);
    window->addWidget(lblDonationThanks);
    window->addWidget(MakeRule(this));
    window->addWidget(lblTerms);

    FixSizeForWidth(480);
}

void frmInfo::Label17_Click() {
    // The homepage and mail links pass an empty second argument; only the donation link passes the
    // program folder.
    ui_.OpenUrl(ToQString(HomepageUrl()), {});
}

void frmInfo::Label15_Click() {
    // The mailto: prefix hands the address on as a mail address, not a web page.
    ui_.OpenUrl(QStringLiteral("mailto:") + ToQString(SupportMailAddress()), {});
}

void frmInfo::Picture1_Click() {
    ui_.OpenUrl(ToQString(DonationUrl()), QCoreApplication::applicationDirPath());
}

} // namespace rav
