// The window while it waits for the server: a request runs its own event loop, so the user can
// click on. Clicks that would start another request, change the league or the matchday, or open
// another window must come to nothing until the answer is in.

#include "data_service/support/scripted_http_server.h"
#include "main_window/startup_sequence.h"
#include "main_window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace rav::test {
namespace {

// A quick failure that ends the request without data.
ScriptedReply NotFound() {
    ScriptedReply reply;
    reply.Status = 404;
    return reply;
}

class BusyWindowTest : public MainWindowTest {
protected:
    // Replaces the fixture's window with one whose requests reach the scripted server; server_ is
    // declared first, so its address exists here.
    BusyWindowTest()
        : slowHttp_(settings_, server_.Address()) {
        window_ = MakeWindow(slowHttp_);
    }

    void Click(const char* name) { QTest::mouseClick(Find(name), Qt::LeftButton); }
    void Key(const char* name, Qt::Key key) { QTest::keyClick(Find(name), key); }
    bool Enabled(const char* name) { return Find(name)->isEnabled(); }

    ScriptedHttpServer server_;
    HttpClient slowHttp_;
};

TEST_F(BusyWindowTest, ClicksDuringADownloadComeToNothing) {
    ShowLeagues(6);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));

    // Each attempt would start a request, change league or matchday, open a window, print or open
    // the panel.
    const struct {
        const char* What;
        std::function<void()> Act;
    } attempts[] = {
        {"second download", [&] { Click("cmdDownloadDays_0"); }},
        {"other league", [&] { Key("cmbLiga_1", Qt::Key_Up); }},
        {"other matchday", [&] { Key("cmbDays_1", Qt::Key_Up); }},
        {"current table", [&] { Click("cmdShowCurTable"); }},
        {"Enter for the default button", [&] { QTest::keyClick(window_.get(), Qt::Key_Return); }},
        {"preferences", [&] { Click("cmdPreferences"); }},
        {"update check", [&] { Click("cmdUpdateProgram"); }},
        {"info", [&] { Click("cmdInfo"); }},
        {"print", [&] { Click("cmdPrintTable"); }},
        {"panel by Esc", [&] { QTest::keyClick(window_.get(), Qt::Key_Escape); }},
        {"panel by its strip", [&] { Click("lblDayMenu"); }},
    };
    std::vector<std::string> enabledDuring;
    bool first = true;
    // The handler runs while the first download waits for its answer, so the clicks reach the
    // window in the middle of the request.
    server_.SetHandler([&](const RecordedRequest&) {
        // Only the first request tries: a re-entered download would otherwise click again.
        if (std::exchange(first, false)) {
            for (const auto& attempt : attempts) {
                attempt.Act();
            }
            // Controls that must be disabled while the request runs.
            for (const char* name : {"cmbLiga_1", "cmbDays_1", "cmdShowCurTable", "cmdPreferences",
                                     "cmdPrintTable", "lblDayMenu"}) {
                if (Enabled(name)) {
                    enabledDuring.emplace_back(name);
                }
            }
        }
        return NotFound();
    });
    // Focus is set first so that its return can be checked afterwards.
    Find("cmdDownloadDays_0")->setFocus();
    Click("cmdDownloadDays_0");

    // A single recorded request shows that the second download click started nothing.
    EXPECT_EQ(server_.Requests().size(), 1U) << "the download was entered again";
    EXPECT_TRUE(enabledDuring.empty()) << enabledDuring.front();
    // League 6 and matchday index 1 as before; no modal window, print request, day timer or open
    // panel.
    EXPECT_EQ(window_->CurrentLeague(), 6);
    EXPECT_EQ(Find<QComboBox>("cmbLiga_1")->currentIndex(), 6);
    EXPECT_EQ(Find<QComboBox>("cmbDays_1")->currentIndex(), 1);
    EXPECT_EQ(modalWindows_, 0);
    EXPECT_TRUE(dialogs_.printerRequests.empty());
    EXPECT_FALSE(Find<QTimer>("tmrOpenDay")->isActive());
    EXPECT_FALSE(window_->IsPanelOpen());

    // With the answer in, everything is as before the click.
    for (const char* name : {"cmbLiga_1", "cmbDays_1", "cmdShowCurTable", "cmdDownloadDays_0",
                             "cmdPreferences", "cmdPrintTable", "lblDayMenu"}) {
        EXPECT_TRUE(Enabled(name)) << name;
    }
    // These are disabled before the click and must stay so.
    for (const char* name : {"cmbLiga_0", "cmbDays_0", "cmdDownloadDays_1"}) {
        EXPECT_FALSE(Enabled(name)) << name;
    }
    EXPECT_TRUE(Find("cmdDownloadDays_0")->hasFocus());
    // No wait cursor or wait label is left behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Find("lblWait")->isHidden());
}

// Each request made during start-up checks that the commands are off.
TEST_F(BusyWindowTest, StartUpKeepsTheCommandsOffWhileItAsksTheServer) {
    int requests = 0;
    std::vector<std::string> enabledDuring;
    server_.SetHandler([&](const RecordedRequest&) {
        ++requests;
        for (const char* name :
             {"cmbLiga_1", "cmdDownloadDays_0", "cmdPreferences", "cmdInfo", "lblDayMenu"}) {
            if (Enabled(name)) {
                enabledDuring.emplace_back(name);
            }
        }
        return NotFound();
    });
    // The probes give fixed answers, so the run does not depend on the machine.
    const IdentityProbes probes{[] { return std::string("0A-0B-0C-0D-0E-0F"); },
                                [] { return std::string("TESTPC"); },
                                [] { return std::int16_t{18}; }};
    RunStartupSequence(*window_, {probes});

    // More than two requests show that the check ran during several server calls, each answered by
    // a 404.
    EXPECT_GT(requests, 2);
    EXPECT_TRUE(enabledDuring.empty()) << enabledDuring.front();
    // Once start-up is over after the failures, the commands are usable again.
    EXPECT_TRUE(Enabled("cmdDownloadDays_0"));
    EXPECT_TRUE(Enabled("cmbLiga_1"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace rav::test
