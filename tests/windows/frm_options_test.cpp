/*
 * Drives the options dialog against the fixture's settings store and the in-memory settings it
 * fills. Building frmOptions reads the store and applies what it finds to settings without
 * writing. OK writes the shown state to both the store and settings, while Esc and Abbrechen must
 * leave both as they were. The helpers click check boxes at their left edge, check the four proxy
 * boxes' enabled state and background, and read the store file's raw bytes so a test can prove
 * nothing was written. The timeout is stored as a list position p, meaning 5 × (p + 1) seconds.
 */
#include "settings/settings_keys.h"
#include "settings/text_scrambling.h"
#include "window_fixture.h"
#include "windows/frm_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>

namespace rav {
namespace {

// Background of an enabled proxy box; LightGrey is that of a disabled one, as ExpectProxyBoxes
// checks.
const QColor White(255, 255, 255);
const QColor LightGrey(212, 208, 200);

class OptionsWindowTest : public WindowTest {
protected:
    // On the box itself: a check box stretched by its layout ignores clicks right of its text.
    static void ClickBox(QCheckBox* box) {
        // x = 6 lands on the indicator, and y is half the box height.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    // The four proxy fields in dialog order, used by both the enabled check and the select-all
    // test.
    static std::array<QLineEdit*, 4> ProxyBoxes(const frmOptions& options) {
        return {options.txtProxyServer, options.txtProxyPort, options.txtProxyUser,
                options.txtProxyPassword};
    }
    static void ExpectProxyBoxes(const frmOptions& options, bool enabled) {
        for (const QLineEdit* box : ProxyBoxes(options)) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_EQ(box->isEnabled(), enabled);
            // The enabled flag alone is not enough: the base colour must switch too, white when
            // enabled and light grey when not.
            EXPECT_EQ(box->palette().color(QPalette::Base), enabled ? White : LightGrey);
        }
    }
    QByteArray StoreFile() const {
        QFile file(store.FileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
};

TEST_F(OptionsWindowTest, FreshStoreShowsTheDefaults) {
    // No list entry gives 1 ms, so the 30000 below can only come from the dialog applying the
    // default of 30 seconds with an empty store.
    settings.ServerTimeoutMs = 1;
    frmOptions options(store, settings, ui, &opener);
    EXPECT_FALSE(options.chkUsingProxy->isChecked());
    ExpectProxyBoxes(options, false);
    EXPECT_TRUE(options.chkAutoUpdate->isChecked());
    EXPECT_TRUE(options.chkAutoDownload->isChecked());
    EXPECT_EQ(options.cmbServerTimeout->currentText(), QStringLiteral("30 Sekunden"));
    EXPECT_EQ(settings.ServerTimeoutMs, 30000);

    // Twelve entries, where index i means 5 × (i + 1) seconds: index 0 is 5 s and index 11 is 60
    // s. Each item's data holds the seconds as a number.
    ASSERT_EQ(options.cmbServerTimeout->count(), 12);
    for (int i = 0; i < 12; ++i) {
        const int seconds = 5 * (i + 1);
        EXPECT_EQ(options.cmbServerTimeout->itemText(i),
                  QString::number(seconds) + QStringLiteral(" Sekunden"));
        EXPECT_EQ(options.cmbServerTimeout->itemData(i).toInt(), seconds);
    }
    EXPECT_EQ(options.Command1->text(), QStringLiteral("OK"));
    EXPECT_EQ(options.Command2->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(options.chkUsingProxy->text(), QStringLiteral("Proxyserver verwenden"));
}

TEST_F(OptionsWindowTest, ProxyTickEnablesTheBoxes) {
    frmOptions options(store, settings, ui, &opener);
    options.show();
    // Each click toggles the tick and the boxes follow it: first on and white, then off and grey
    // again.
    ClickBox(options.chkUsingProxy);
    EXPECT_TRUE(options.chkUsingProxy->isChecked());
    ExpectProxyBoxes(options, true);
    ClickBox(options.chkUsingProxy);
    ExpectProxyBoxes(options, false);
}

TEST_F(OptionsWindowTest, StoredProxyTickOpensWithEnabledBoxes) {
    // A stored tick alone, with no address, is enough to enable the boxes on opening.
    WriteSetting(store, UseProxyKey, "1");
    frmOptions options(store, settings, ui, &opener);
    EXPECT_TRUE(options.chkUsingProxy->isChecked());
    ExpectProxyBoxes(options, true);
}

TEST_F(OptionsWindowTest, OkStoresTheChosenTimeout) {
    frmOptions options(store, settings, ui, &opener);
    options.show();
    // 5 Sekunden is position 0, so OK stores Timeout as 0 and sets 5000 ms.
    options.cmbServerTimeout->setCurrentIndex(
        options.cmbServerTimeout->findText(QStringLiteral("5 Sekunden")));
    // Unticks automatic download, which starts ticked; the update check stays ticked, as checked
    // below.
    ClickBox(options.chkAutoDownload);
    QTest::mouseClick(options.Command1, Qt::LeftButton);

    EXPECT_EQ(options.result(), QDialog::Accepted);
    EXPECT_FALSE(options.isVisible());
    EXPECT_EQ(store.GetSettingValue(SectionServer, "Timeout", "?"), "0");
    EXPECT_EQ(settings.ServerTimeoutMs, 5000);
    EXPECT_EQ(store.GetSettingValue(SectionStart, "autodl", "?"), "0");
    EXPECT_FALSE(settings.StartDownload);
    EXPECT_TRUE(settings.StartUpdateCheck);
}

TEST_F(OptionsWindowTest, PasswordIsStoredScrambledAndShownPlainAgain) {
    {
        frmOptions options(store, settings, ui, &opener);
        options.show();
        ClickBox(options.chkUsingProxy);
        QTest::keyClicks(options.txtProxyServer, QStringLiteral("proxy.local"));
        QTest::keyClicks(options.txtProxyPort, QStringLiteral("3128"));
        QTest::keyClicks(options.txtProxyUser, QStringLiteral("anna"));
        QTest::keyClicks(options.txtProxyPassword, QStringLiteral("geheim"));
        QTest::mouseClick(options.Command1, Qt::LeftButton);
    }
    // The store holds the password in the form CryptText produces, and the file's bytes must not
    // contain the plain word. Settings keep it plain.
    EXPECT_EQ(store.GetSettingValue(SectionProxy, "Pass", ""), CryptText("geheim"));
    EXPECT_FALSE(StoreFile().contains("geheim"));
    EXPECT_TRUE(settings.UseProxy);
    EXPECT_EQ(settings.ProxyAddress, "proxy.local");
    // The port typed as text reaches settings as the number 3128.
    EXPECT_EQ(settings.ProxyPort, 3128);
    EXPECT_EQ(settings.ProxyUser, "anna");
    EXPECT_EQ(settings.ProxyPassword, "geheim");

    frmOptions reopened(store, settings, ui, &opener);
    EXPECT_EQ(reopened.txtProxyPassword->text(), QStringLiteral("geheim"));
    // Reopening turns the stored password back into plain text and shows it unmasked.
    EXPECT_EQ(reopened.txtProxyPassword->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(reopened.txtProxyServer->text(), QStringLiteral("proxy.local"));
    EXPECT_EQ(reopened.txtProxyPort->text(), QStringLiteral("3128"));
}

TEST_F(OptionsWindowTest, EscAndAbbrechenStoreNothing) {
    // Stores a known state first: proxy on, an address, and timeout position 2, which is 15 s. The
    // file bytes are then kept to compare after each way of leaving.
    OptionsState stored;
    stored.UseProxy = true;
    stored.ProxyAddress = "alt.local";
    stored.TimeoutPosition = 2;
    ApplySettings(store, settings, stored);
    const QByteArray before = StoreFile();

    // Makes the same edits twice, leaving once by Esc and once by Abbrechen. Each pass builds a
    // fresh dialog from the unchanged store.
    for (const bool useEsc : {true, false}) {
        SCOPED_TRACE(useEsc ? "Esc" : "Abbrechen");
        frmOptions options(store, settings, ui, &opener);
        options.show();
        options.activateWindow();
        // Activation is needed so that the typed text and the Esc key reach the dialog's widgets.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&options));
        options.txtProxyServer->setFocus();
        QTest::keyClicks(options.txtProxyServer, QStringLiteral("neu"));
        ClickBox(options.chkUsingProxy);
        ClickBox(options.chkAutoUpdate);
        options.cmbServerTimeout->setCurrentIndex(11);
        if (useEsc) {
            // Esc goes to the timeout list, not to the dialog itself, and must still close the
            // dialog.
            QTest::keyClick(options.cmbServerTimeout, Qt::Key_Escape);
        } else {
            QTest::mouseClick(options.Command2, Qt::LeftButton);
        }
        EXPECT_FALSE(options.isVisible());
        EXPECT_EQ(options.result(), QDialog::Rejected);
        EXPECT_EQ(StoreFile(), before);
        EXPECT_EQ(settings.ProxyAddress, "alt.local");
        EXPECT_TRUE(settings.UseProxy);
        EXPECT_TRUE(settings.StartUpdateCheck);
        // Still 15000 ms from stored position 2, not the 60000 of the chosen index 11.
        EXPECT_EQ(settings.ServerTimeoutMs, 15000);
    }
}

TEST_F(OptionsWindowTest, OpeningAppliesTheStoredOptionsToTheVariablesWithoutWriting) {
    // Only some keys stored: a write would add the missing ones to the file.
    WriteSetting(store, UseProxyKey, "1");
    WriteSetting(store, ProxyAddressKey, "proxy.local");
    WriteSetting(store, ProxyPortKey, "3128");
    WriteSetting(store, ProxyUserKey, "anna");
    WriteSetting(store, ProxyPasswordKey, "geheim");
    WriteSetting(store, AutoDownloadKey, "0");
    // Stored position 1 means 10 seconds, hence the 10000 ms checked below.
    WriteSetting(store, ServerTimeoutKey, "1");
    const QByteArray before = StoreFile();

    // Set to false, so the true checked below proves the dialog applied the default for the
    // missing update key.
    settings.StartUpdateCheck = false;
    { const frmOptions options(store, settings, ui, &opener); }
    EXPECT_TRUE(settings.UseProxy);
    EXPECT_EQ(settings.ProxyAddress, "proxy.local");
    EXPECT_EQ(settings.ProxyPort, 3128);
    EXPECT_EQ(settings.ProxyUser, "anna");
    EXPECT_EQ(settings.ProxyPassword, "geheim");
    EXPECT_FALSE(settings.StartDownload);
    EXPECT_TRUE(settings.StartUpdateCheck);
    EXPECT_EQ(settings.ServerTimeoutMs, 10000);
    // Unchanged bytes show that opening wrote nothing, not even the keys it found missing.
    EXPECT_EQ(StoreFile(), before);
}

TEST_F(OptionsWindowTest, EnteringAProxyBoxSelectsItsWholeText) {
    OptionsState stored;
    stored.UseProxy = true;
    stored.ProxyAddress = "proxy.example.local";
    stored.ProxyPort = "8080";
    stored.ProxyUser = "anna";
    stored.ProxyPassword = "geheim";
    // Fills all four boxes, so an empty selection cannot pass by matching an empty text.
    ApplySettings(store, settings, stored);
    frmOptions options(store, settings, ui, &opener);
    options.show();
    options.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&options));

    for (QLineEdit* box : ProxyBoxes(options)) {
        SCOPED_TRACE(box->objectName().toStdString());
        // Clears any selection left from an earlier focus, so the check sees only what this click
        // causes.
        box->deselect();
        // A click near the left edge of a plain QLineEdit only places the cursor, so a whole
        // selection here comes from the box's own focus handling.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, box->height() / 2));
        // Handles pending events before the selection is read.
        QCoreApplication::processEvents();
        ASSERT_TRUE(box->hasFocus());
        EXPECT_EQ(box->selectedText(), box->text());
        EXPECT_FALSE(box->text().isEmpty());
    }
    // Focus from the keyboard selects too.
    options.txtProxyServer->setFocus(Qt::OtherFocusReason);
    options.txtProxyServer->deselect();
    options.txtProxyUser->setFocus(Qt::ShortcutFocusReason);
    options.txtProxyServer->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(options.txtProxyServer->selectedText(), QStringLiteral("proxy.example.local"));
}

TEST_F(OptionsWindowTest, OkSaysSoWhenTheStoreCannotBeWritten) {
    frmOptions options(store, settings, ui, &opener);
    // A folder where the file should be: the save fails even for root.
    QFile::remove(store.FileName());
    // mkpath makes a folder at the file's own path, so writing the file there fails whatever the
    // permissions.
    ASSERT_TRUE(QDir().mkpath(store.FileName()));
    // Position 0, so settings change to 5000 ms even though the store cannot be written.
    options.cmbServerTimeout->setCurrentIndex(0);
    QTest::mouseClick(options.Command1, Qt::LeftButton);

    ASSERT_EQ(ui.Messages.size(), 1u);
    EXPECT_EQ(ui.Messages[0].Icon, MessageIcon::Exclamation);
    EXPECT_EQ(ui.Messages[0].Title, "RAV");
    EXPECT_NE(ui.Messages[0].Text.find("konnten nicht gespeichert werden"), std::string::npos);
    EXPECT_EQ(settings.ServerTimeoutMs, 5000); // in effect for this run all the same
    // A failed save still closes the dialog as accepted, after exactly one exclamation message.
    EXPECT_EQ(options.result(), QDialog::Accepted);
}

} // namespace
} // namespace rav
