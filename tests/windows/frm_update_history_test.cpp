/*
 * Tests the update and history windows against a local UpdateServer built per test. The server
 * replies by the value of s: "2" gives the newest version, "1" the history text and "0" the setup
 * address. HttpClient points at that server or at a closed address, or NoNetworkHttp reports being
 * offline. The update window fetches the newest version when built and shows one of four notes by
 * comparing it with 2.6.1. Its download button fetches the setup address and hands it to ui. The
 * history window fetches its text when built and falls back to the built-in history.
 */
#include "data_service/league_download.h"
#include "data_service/update_check.h"
#include "settings/qt_ansi.h"
#include "update_server.h"
#include "window_fixture.h"
#include "windows/frm_history.h"
#include "windows/frm_update.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <optional>

namespace rav {
namespace {

// Colours of the own version: red when a newer one exists, blue when the same or older.
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

/// The real client, told that the computer has no network.
class NoNetworkHttp final : public HttpClient {
public:
    using HttpClient::HttpClient;
    // Reports being offline. The history test then sees no request at the server, so the windows
    // skip asking.
    bool IsOnline() const override { return false; }
};

// Turns a CRLF text into what a plain text box holds, with bare line feeds.
QString Shown(const std::string& ansiCrLf) {
    return ToQString(ansiCrLf).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

struct VersionCase {
    const char* name;
    std::optional<std::string> reply; ///< nothing: no server at all
    QString newestShown;
    // Index of the one Label2 note that must be visible: 0 same, 1 newer, 2 no server, 3 older.
    int visibleNote;
    // Empty in the no-server case, where no colour is checked.
    std::optional<QColor> ownColour;
    bool downloadEnabled;
};

class UpdateWindowVersions : public WindowTest,
                             public ::testing::WithParamInterface<VersionCase> {};

TEST_P(UpdateWindowVersions, ShowsWhichVersionIsNewer) {
    const VersionCase& c = GetParam();
    // Without a reply no server is started, and the client is aimed at an address that refuses
    // connections.
    std::optional<UpdateServer> server;
    if (c.reply) {
        server.emplace(UpdateReplies{{"2", *c.reply}});
    }
    HttpClient http(settings, server ? server->Address() : ClosedAddress());
    frmUpdate update(http, &opener, ui);

    EXPECT_EQ(update.lblVersions[0]->text(), QStringLiteral("2.6.1"));
    EXPECT_EQ(update.lblVersions[1]->text(), c.newestShown);
    // isVisibleTo asks relative to the window, so the check works although the window is never
    // shown.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(update.Label2[static_cast<std::size_t>(i)]->isVisibleTo(&update),
                  i == c.visibleNote)
            << "Label2 " << i;
    }
    if (c.ownColour) {
        EXPECT_EQ(update.lblVersions[0]->palette().color(QPalette::WindowText), *c.ownColour);
    }
    EXPECT_EQ(update.cmdDownload->isEnabled(), c.downloadEnabled);
    // The download button is the default exactly when it is enabled.
    EXPECT_EQ(update.cmdDownload->isDefault(), c.downloadEnabled);
    EXPECT_TRUE(ui.Messages.empty());
    if (server) {
        // The only request is the version query with s=2. The setup address is not asked for until
        // the button is pressed.
        EXPECT_EQ(server->Requests(), std::vector<std::string>{"/rav/dl/fw2021.php?s=2"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    UpdateWindow, UpdateWindowVersions,
    ::testing::Values(
        VersionCase{"Same", "2.6.1\n", QStringLiteral("2.6.1"), 0, Blue, false},
        VersionCase{"Newer", "2.7.0", QStringLiteral("2.7.0"), 1, Red, true},
        VersionCase{"NewerPaddedFirstLine", "  2.7.0  \n2.6.1\n", QStringLiteral("2.7.0"), 1, Red,
                    true},
        VersionCase{"Older", "2.5.9\n", QStringLiteral("2.5.9"), 3, Blue, false},
        // Compared as text: 2.10.0 sorts before 2.6.1.
        VersionCase{"TextComparison", "2.10.0", QStringLiteral("2.10.0"), 3, Blue, false},
        VersionCase{"NoServer", std::nullopt, QStringLiteral("???"), 2, std::nullopt, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(WindowTest, UpdateWindowTexts) {
    // With the offline client the window is built without any request, so only its fixed texts are
    // checked.
    NoNetworkHttp http(settings, ClosedAddress());
    frmUpdate update(http, &opener, ui);
    EXPECT_EQ(update.cmdDownload->text(), QStringLiteral("Herunterladen"));
    EXPECT_EQ(update.cmdShowHistory->text(), QString::fromUtf8("Historie öffnen"));
    EXPECT_EQ(update.cmdClose->text(), QString::fromUtf8("Schließen"));
    EXPECT_EQ(update.lblOwnVersionHeading->text(), QStringLiteral("Ihre aktuelle Version:"));
    EXPECT_EQ(update.lblNewestVersionHeading->text(), QStringLiteral("Neueste Version:"));
    EXPECT_EQ(update.Label2[1]->text(),
              QStringLiteral("Es gibt eine neuere Version von RAV. Laden Sie sich die neueste "
                             "Version jetzt herunter um immer auf dem aktuellsten Stand zu "
                             "bleiben."));
    EXPECT_EQ(update.Label2[2]->text(),
              QString::fromUtf8("Es konnte keine Verbindung zum Server hergestellt werden um die "
                                "aktuellste Version des Programms zu prüfen."));
    update.show();
    QTest::mouseClick(update.cmdClose, Qt::LeftButton);
    EXPECT_FALSE(update.isVisible());
}

struct DownloadCase {
    const char* name;
    UpdateReplies replies;
    // Addresses expected in ui.Opened, in order.
    std::vector<QString> opened;
    bool connectionMessage;
};

class UpdateWindowDownload : public WindowTest,
                             public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(UpdateWindowDownload, HandsTheSetupAddressToTheBrowser) {
    const DownloadCase& c = GetParam();
    UpdateServer server(c.replies);
    HttpClient http(settings, server.Address());
    frmUpdate update(http, &opener, ui);
    update.show();
    // Reply 2.7.0 is newer, so the button is enabled. Every case needs this before it can click.
    ASSERT_TRUE(update.cmdDownload->isEnabled());
    QTest::mouseClick(update.cmdDownload, Qt::LeftButton);

    std::vector<QString> opened;
    for (const auto& url : ui.Opened) {
        opened.push_back(url.Url);
    }
    EXPECT_EQ(opened, c.opened);
    ASSERT_EQ(ui.Messages.size(), c.connectionMessage ? 1u : 0u);
    if (c.connectionMessage) {
        EXPECT_EQ(ui.Messages[0].Icon, MessageIcon::Exclamation);
        EXPECT_EQ(ui.Messages[0].Text, ServerUnreachableMessage());
        EXPECT_EQ(ui.Messages[0].Title, "RAV");
    }
    // The update window stays open whatever the click led to.
    EXPECT_TRUE(update.isVisible());
}

// Address: the reply is opened as given. ServerFails: with no reply for s=0 nothing opens and the
// connection message appears. TooShortToBeAnAddress: a two-character reply opens nothing and shows
// no message.
INSTANTIATE_TEST_SUITE_P(
    UpdateWindow, UpdateWindowDownload,
    ::testing::Values(DownloadCase{"Address",
                                   {{"2", "2.7.0"}, {"0", "http://127.0.0.1/setup-2.7.0.exe"}},
                                   {QStringLiteral("http://127.0.0.1/setup-2.7.0.exe")},
                                   false},
                      DownloadCase{"ServerFails", {{"2", "2.7.0"}}, {}, true},
                      DownloadCase{
                          "TooShortToBeAnAddress", {{"2", "2.7.0"}, {"0", "ab"}}, {}, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(WindowTest, ConnectionMessageReadsAsGiven) {
    // Pins the exact text, CRLF breaks included, of the message other tests compare by value.
    EXPECT_EQ(ToQString(ServerUnreachableMessage()),
              QString::fromUtf8(
                  "Konnte keine Verbindung zum Server herstellen.\r\n\r\nBitte prüfen Sie ihre "
                  "aktuellen Interneteinstellungen.\r\nZu Stoßzeiten (wie z.B. bei endenden "
                  "Spieltagen am Wochenende) kann es vorkommen, dass der Server überlastet ist "
                  "und damit nicht erreichbar ist. Bitte haben Sie daher Verständnis."));
}

TEST_F(WindowTest, HistoryButtonOpensTheHistoryModally) {
    UpdateServer server(UpdateReplies{{"2", "2.6.1"}, {"1", "v2.6.1 (22.10.2020)\n- Korrektur"}});
    HttpClient http(settings, server.Address());
    frmUpdate update(http, &opener, ui);
    update.show();

    QString seenCaption;
    QString seenText;
    // The history window asks the server before it shows, so look for it until it is the
    // modal window.
    QTimer watcher;
    // Interval 0 fires on each pass of the event loop, including the modal loop the click starts.
    // That loop is the only place the history window can be seen.
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* history = qobject_cast<frmHistory*>(QApplication::activeModalWidget())) {
            seenCaption = history->windowTitle();
            seenText = history->Text1->toPlainText();
            // Rejecting ends the modal loop, so the click returns and the checks below run.
            history->reject();
            watcher.stop();
        }
    });
    watcher.start();
    QTest::mouseClick(update.cmdShowHistory, Qt::LeftButton);
    EXPECT_EQ(seenCaption, QStringLiteral("Historie  -  RAV 20/21 v2.6.1"));
    EXPECT_EQ(seenText, QStringLiteral("v2.6.1 (22.10.2020)\n- Korrektur"));
    EXPECT_TRUE(update.isVisible());
}

TEST_F(WindowTest, HistoryWithBareLineFeedsGetsProperLineBreaks) {
    UpdateServer server(
        UpdateReplies{{"1", "v2.7.0 (01.01.2021)\n- Neu\n\nv2.6.1 (22.10.2020)\n- Alt\r\n- "
                            "Mehr"}});
    HttpClient http(settings, server.Address());
    frmHistory history(http, &opener, ui);

    // Bare line feeds become CRLF in the kept text, while an existing CRLF stays single rather
    // than doubled.
    EXPECT_EQ(history.HistoryText(),
              "v2.7.0 (01.01.2021)\r\n- Neu\r\n\r\nv2.6.1 (22.10.2020)\r\n- Alt\r\n- Mehr");
    // Six blocks, because the blank line between versions is a block of its own; block 3 is the
    // second version's heading.
    EXPECT_EQ(history.Text1->document()->blockCount(), 6);
    EXPECT_FALSE(history.Text1->toPlainText().contains(QLatin1Char('\r')));
    EXPECT_EQ(history.Text1->document()->findBlockByNumber(3).text(),
              QStringLiteral("v2.6.1 (22.10.2020)"));
    EXPECT_TRUE(history.Text1->isReadOnly());
    EXPECT_TRUE(ui.Messages.empty());
}

TEST_F(WindowTest, HistoryFallsBackToTheBuiltInOne) {
    {
        SCOPED_TRACE("server unreachable");
        HttpClient http(settings, ClosedAddress());
        frmHistory history(http, &opener, ui);
        // An unreachable server gives the built-in text and one connection message.
        EXPECT_EQ(history.HistoryText(), BuiltInHistory());
        EXPECT_EQ(history.Text1->toPlainText(), Shown(BuiltInHistory()));
        ASSERT_EQ(ui.Messages.size(), 1u);
        EXPECT_EQ(ui.Messages[0].Icon, MessageIcon::Exclamation);
        EXPECT_EQ(ui.Messages[0].Text, ServerUnreachableMessage());
    }
    ui.Messages.clear();
    {
        SCOPED_TRACE("offline");
        UpdateServer server(UpdateReplies{{"1", "v9.9.9 (01.01.2030)\n- nie gezeigt"}});
        // Offline gives the built-in text and no message, and no request reaches the server, so
        // its reply never shows.
        NoNetworkHttp http(settings, server.Address());
        frmHistory history(http, &opener, ui);
        EXPECT_EQ(history.Text1->toPlainText(), Shown(BuiltInHistory()));
        EXPECT_TRUE(history.Text1->toPlainText().startsWith(QStringLiteral("v2.6.1 (22.10.2020)")));
        EXPECT_TRUE(ui.Messages.empty());
        EXPECT_TRUE(server.Requests().empty());
    }
}

TEST_F(WindowTest, HistoryOfTwoCharactersLeavesTheBoxEmpty) {
    UpdateServer server(UpdateReplies{{"1", "ok"}});
    HttpClient http(settings, server.Address());
    frmHistory history(http, &opener, ui);
    // A two-character reply counts as no history: the box stays empty and no message appears.
    EXPECT_EQ(history.Text1->toPlainText(), QString());
    EXPECT_TRUE(ui.Messages.empty());
}

} // namespace
} // namespace rav
