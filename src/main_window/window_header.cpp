/*
 * Builds the header strip as a child widget across the top of the main window: the background, a
 * bottom line, the banner, the season, the news line, the homepage link and the bug report button.
 * Every box is given in window twips and placed through an origin of (0, 0), because the header's
 * corner is the window's corner. The header turns clicks on the banner, the link and the button
 * into its own signals. After construction, only SetNewsLine changes what it shows.
 */
#include "window_header.h"

#include "main_window/control_building.h"
#include "main_window/main_window_colours.h"
#include "main_window/main_window_images.h"
#include "main_window/main_window_widgets.h"
#include "main_window/twips.h"

namespace rav {
namespace {

// With a zero origin, Origin.Rect gives the same pixels as TwipsRect; a box keeps the position it
// would have directly in the window.
constexpr TwipsOrigin Origin{0, 0};
constexpr TwipsBox Background{0, 0, layout::WindowWidth, layout::HeaderHeight};
// 15 twips is one pixel, so the line is the strip's last pixel row: 1095 twips is 73 pixels, and
// the line starts at 1080 twips, pixel 72.
constexpr TwipsBox BottomLine{0, layout::HeaderHeight - 15, layout::WindowWidth, 15};
constexpr TwipsBox Banner{120, 120, 3300, 600};
constexpr TwipsBox Season{3660, 180, 2700, 420};
constexpr TwipsBox NewsLine{120, layout::NewsLineTop, 6150, 240};
constexpr TwipsBox HomepageLink{6435, layout::NewsLineTop, 2310, 240};
constexpr TwipsBox ReportBug{7245, 180, 1500, 360};

} // namespace

MainWindowHeader::MainWindowHeader(QWidget& window)
    : QWidget(&window) {
    setObjectName(QStringLiteral("MainWindowHeader"));
    setGeometry(TwipsRect(Background));
    // Moves over the bare header reach the window, which ends the panel strip's highlight.
    setMouseTracking(true);

    Shape(this, QStringLiteral("shpBackgroundTop"), Origin.Rect(Background), colours::TopAreaBack);
    Shape(this, QStringLiteral("linTopArea"), Origin.Rect(BottomLine), colours::TopAreaLine);

    imgTeamLogo_ = Named(new ClickableLabel(this), QStringLiteral("imgTeamLogo"));
    imgTeamLogo_->setGeometry(Origin.Rect(Banner));
    // The picture is made at the label's pixel size, so it has to follow setGeometry; the banner
    // box gives 220 by 40 pixels.
    imgTeamLogo_->setPixmap(BannerPicture(imgTeamLogo_->width(), imgTeamLogo_->height()));
    imgTeamLogo_->setCursor(Qt::PointingHandCursor);
    imgTeamLogo_->setToolTip(Utf8("Offizielle Webseite des Fanclubs des Redazedoved UZ"));

    lblSaison_ = Named(new QLabel(this), QStringLiteral("lblSaison"));
    lblSaison_->setGeometry(Origin.Rect(Season));
    lblSaison_->setFont(UiFont(22, true));
    SetTextColour(lblSaison_, colours::SeasonText);
    lblSaison_->setText(QStringLiteral("2020 / 2021"));

    lblNewsLine_ = Named(new QLabel(this), QStringLiteral("lblNewsLine"));
    lblNewsLine_->setGeometry(Origin.Rect(NewsLine));
    lblNewsLine_->setFont(UiFont(11));
    SetTextColour(lblNewsLine_, colours::NewsText);

    lblInfoURL_ = Named(new ClickableLabel(this), QStringLiteral("lblInfoURL"));
    lblInfoURL_->setGeometry(Origin.Rect(HomepageLink));
    lblInfoURL_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblInfoURL_->setText(QStringLiteral("RAV Homepage"));
    lblInfoURL_->setToolTip(Utf8("Gehe zur offiziellen Seite der Bundesliga-Tabelle"));
    // The label's current font is copied so that only the underline changes.
    QFont linkFont = lblInfoURL_->font();
    linkFont.setUnderline(true);
    lblInfoURL_->setFont(linkFont);
    SetTextColour(lblInfoURL_, colours::LinkText);
    lblInfoURL_->setCursor(Qt::PointingHandCursor);

    cmdReportBug_ = MakeButton(this, QStringLiteral("cmdReportBug"), Utf8("Fehler melden..."),
                               Utf8("Fehler zum Programm melden"), Origin.Rect(ReportBug));

    // The header acts on none of these clicks itself; handling them is left to whoever connects to
    // its signals.
    connect(imgTeamLogo_, &ClickableLabel::clicked, this, &MainWindowHeader::bannerClicked);
    connect(lblInfoURL_, &ClickableLabel::clicked, this, &MainWindowHeader::homepageClicked);
    connect(cmdReportBug_, &QPushButton::clicked, this, &MainWindowHeader::reportBugClicked);
}

void MainWindowHeader::SetNewsLine(const QString& text) {
    // The text is shown as given; the header keeps no copy of its own.
    lblNewsLine_->setText(text);
}

} // namespace rav
