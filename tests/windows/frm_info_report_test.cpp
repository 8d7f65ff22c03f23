/*
 * Checks the info window and the report form on the shared WindowTest fixture. The info tests
 * build frmInfo with the fixture's opener and ui, then show and activate it. They read its labels,
 * click its three links and press keys. Every address a link opens is read back from ui.Opened in
 * click order, and ui.Messages must stay empty. The report test checks the form's captions and
 * that its buttons leave both the window and the typed text as they were.
 */
#include "data_service/endpoints.h"
#include "settings/qt_ansi.h"
#include "window_fixture.h"
#include "windows/frm_info.h"
#include "windows/frm_report.h"
#include "windows/link_label.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace rav {
namespace {

// Fixture that shows and activates the info window before each test, so clicks and key presses
// reach a live, focused window.
class InfoWindowTest : public WindowTest {
protected:
    InfoWindowTest()
        : info(&opener, ui) {
        info.show();
        info.activateWindow();
        // This is an expectation, not an assertion, so a window that fails to activate is reported
        // but the test body still runs.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&info));
    }
    frmInfo info;
};

TEST_F(InfoWindowTest, ShowsVersionLineAndLinks) {
    // Label1 is an array of labels. Its first element must be the child registered as Label1_0, so
    // a lookup by object name and one by member reach the same widget.
    EXPECT_EQ(info.findChild<QLabel*>(QStringLiteral("Label1_0")), info.Label1[0]);
    EXPECT_EQ(info.Label1[0]->text(), QStringLiteral("RAV 20/21 Version 2.6.1   -   22.10.2020"));
    EXPECT_EQ(info.Label17->text(), ToQString(HomepageUrl()));
    EXPECT_EQ(info.Label15->toolTip(), QStringLiteral("Mail an den Support (") +
                                           ToQString(SupportMailAddress()) + QStringLiteral(")"));
    EXPECT_FALSE(info.Label15->text().isEmpty());
    EXPECT_EQ(info.Picture1->toolTip(), QStringLiteral("Hier klicken, um zu spenden."));
    EXPECT_FALSE(info.Picture1->pixmap().isNull());
    EXPECT_FALSE(info.imgLogo->pixmap().isNull());
    // All three links are LinkLabels and each must show the hand cursor. The object name marks
    // which link failed.
    for (LinkLabel* link : {info.Label17, info.Label15, info.Picture1}) {
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor)
            << link->objectName().toStdString();
    }
    // Only the homepage link is checked for underlining.
    EXPECT_TRUE(info.Label17->font().underline());
}

TEST_F(InfoWindowTest, DonationSectionTexts) {
    QString thanks = info.lblDonationThanks->text();
    // The label breaks its text with line feeds, so these become spaces before the comparison with
    // one running sentence. The hyphen in the split word stays as the text has it.
    thanks.replace(QLatin1Char('\n'), QLatin1Char(' '));
    EXPECT_EQ(thanks,
              QString::fromUtf8("Durch Ihre Spende geben Sie dem Programmierer die Möglich- "
                                "keit, das Programm kontinuierlich weiterzuentwickeln und "
                                "auf dem neuesten Stand zu halten. Vielen Dank für Ihr "
                                "Verständnis!"));
    EXPECT_EQ(info.lblDonationIntro->text(),
              QString::fromUtf8("Wenn Sie für dieses Programm eine Spende abgeben möchten, "
                                "stehen Ihnen folgende Möglichkeiten zur Verfügung:"));
    EXPECT_EQ(info.lblPayPalHeading->text(), QStringLiteral("per PayPal:"));
    EXPECT_EQ(info.lblTransferHeading->text(), QString::fromUtf8("per Überweisung:"));
    EXPECT_EQ(info.lblHomepageHeading->text(), QStringLiteral("Info-Seite und Updates:"));
}

TEST_F(InfoWindowTest, ClickingALinkOpensItsAddress) {
    // Three left clicks on homepage, mail and donation fill ui.Opened at indexes 0, 1 and 2.
    QTest::mouseClick(info.Label17, Qt::LeftButton);
    QTest::mouseClick(info.Label15, Qt::LeftButton);
    QTest::mouseClick(info.Picture1, Qt::LeftButton);
    // Other buttons do nothing.
    QTest::mouseClick(info.Label17, Qt::RightButton);
    // Three entries, not four, so the right click added nothing.
    ASSERT_EQ(ui.Opened.size(), 3u);
    EXPECT_EQ(ui.Opened[0].Url, ToQString(HomepageUrl()));
    EXPECT_EQ(ui.Opened[0].WorkingDirectory, QString());
    EXPECT_EQ(ui.Opened[1].Url, QStringLiteral("mailto:") + ToQString(SupportMailAddress()));
    EXPECT_EQ(ui.Opened[1].WorkingDirectory, QString());
    EXPECT_EQ(ui.Opened[2].Url, ToQString(DonationUrl()));
    // Only the donation link passes the application folder as working directory; the other two
    // pass an empty string.
    EXPECT_EQ(ui.Opened[2].WorkingDirectory, QCoreApplication::applicationDirPath());
    EXPECT_TRUE(ui.Messages.empty());
    // Opening a link leaves the window open.
    EXPECT_TRUE(info.isVisible());
}

TEST_F(InfoWindowTest, OnlyEscCloses) {
    // Each key is sent in turn and the window must still be visible after it. The key code is
    // printed on failure.
    for (const Qt::Key key :
         {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_A, Qt::Key_F4, Qt::Key_Backspace}) {
        QTest::keyClick(&info, key);
        EXPECT_TRUE(info.isVisible()) << key;
    }
    QTest::keyClick(&info, Qt::Key_Escape);
    EXPECT_FALSE(info.isVisible());
    // Esc closes the window without opening any address.
    EXPECT_TRUE(ui.Opened.empty());
}

// Uses the plain WindowTest fixture, because the report form takes only the opener.
TEST_F(WindowTest, ReportWindowIsAFormWhoseButtonsDoNothing) {
    frmReport report(&opener);
    report.show();
    // The category list starts with no entries.
    EXPECT_EQ(report.cmbCategory->count(), 0);
    EXPECT_EQ(report.cmdSend->text(), QStringLiteral("Senden..."));
    EXPECT_EQ(report.cmdCancel->text(), QStringLiteral("Abbrechen"));
    // Gathers every label's text, so the captions can be found without knowing which member holds
    // which one.
    const QStringList labels = [&] {
        QStringList texts;
        for (const QLabel* label : report.findChildren<QLabel*>()) {
            texts << label->text();
        }
        return texts;
    }();
    for (const char* caption : {"EMail-Adresse:", "Kategorie:", "Anliegen:"}) {
        EXPECT_TRUE(labels.contains(QLatin1String(caption))) << caption;
    }
    // The typed text must survive both button clicks, which shows that neither button clears the
    // form nor closes it.
    QTest::keyClicks(report.txtMessage, QStringLiteral("Hallo"));
    QTest::mouseClick(report.cmdSend, Qt::LeftButton);
    QTest::mouseClick(report.cmdCancel, Qt::LeftButton);
    EXPECT_TRUE(report.isVisible());
    EXPECT_EQ(report.txtMessage->toPlainText(), QStringLiteral("Hallo"));
}

} // namespace
} // namespace rav
