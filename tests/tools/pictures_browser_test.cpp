// A web page holding both HTML fragments of the 1. Bundesliga, opened in headless Chromium:
// the page's own script counts the images that did not load, and a screenshot is taken.
//
// The first test serves the pictures from a small server in the test, so the fragments, the
// picture paths and the encoders are checked against a real browser today. The second one runs
// the same page against rav-server itself; it is disabled until rav-server answers the
// picture paths (ServerPictures().Find for every path below "/i/" and "/img/").

#include "core/season_data.h"
#include "data_service/feedback.h"
#include "data_service/league_data_text.h"
#include "output/html_fragments.h"
#include "rav-server/pictures.h"
#include "rav-server/server_data.h"
#include "support/rav_server_process.h"
#include "test_paths.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <httplib.h>

#include <regex>
#include <thread>

namespace rav::server {
namespace {

constexpr int LastMatchdayIndex = 33;
constexpr int DortmundSlot = 8;

// The page reports in its title: "images N broken K" and the addresses of the broken ones.
constexpr char CountingScript[] = R"(<script>
window.addEventListener('load', function () {
  var images = document.images, broken = [];
  for (var i = 0; i < images.length; ++i) {
    if (!images[i].complete || images[i].naturalWidth === 0) broken.push(images[i].src);
  }
  document.title = 'images ' + images.length + ' broken ' + broken.length + ' ' + broken.join(' ');
});
</script>)";

SeasonData RealSeason() {
    std::string error;
    const std::optional<ServerData> data = LoadServerData(test::RepositoryDataDir(), error);
    EXPECT_TRUE(data.has_value()) << error;
    SeasonData season;
    if (data) {
        NullStatusProgress status;
        ParseLeagueData(season, data->Leagues[0].DataText, status, 0);
    }
    return season;
}

std::string Page(const std::string& homepage) {
    const SeasonData season = RealSeason();
    return "<!DOCTYPE html>\r\n<html><head><meta charset=\"windows-1252\"><title>loading</title>"
           "</head><body>\r\n" +
           TableHtml(season, 0, LastMatchdayIndex, DortmundSlot, homepage) +
           MatchdayHtml(season, 0, LastMatchdayIndex, DortmundSlot, homepage) + CountingScript +
           "</body></html>\r\n";
}

struct BrowserResult {
    bool Ran = false;
    std::string Title;
    QImage Screenshot;
};

QString Chromium() {
    for (const char* name : {"chromium", "chromium-browser"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty()) {
            return path;
        }
    }
    return {};
}

bool RunChromium(const QStringList& arguments, QByteArray* output) {
    QProcess browser;
    browser.start(Chromium(), arguments);
    if (!browser.waitForFinished(90000)) {
        browser.kill();
        browser.waitForFinished();
        return false;
    }
    if (output != nullptr) {
        *output = browser.readAllStandardOutput();
    }
    return browser.exitStatus() == QProcess::NormalExit && browser.exitCode() == 0;
}

// Opens the page twice: once for the DOM after the load script ran, once for a screenshot.
BrowserResult OpenInBrowser(const std::string& page, const QTemporaryDir& dir) {
    const QString pagePath = dir.filePath(QStringLiteral("fragments.html"));
    QFile file(pagePath);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(page.data(), static_cast<qint64>(page.size())) !=
            static_cast<qint64>(page.size())) {
        return {};
    }
    file.close();
    const QStringList common{QStringLiteral("--headless"),
                             QStringLiteral("--no-sandbox"),
                             QStringLiteral("--disable-gpu"),
                             QStringLiteral("--user-data-dir=") +
                                 dir.filePath(QStringLiteral("profile")),
                             QStringLiteral("--virtual-time-budget=10000"),
                             QStringLiteral("--window-size=640,1800")};
    const QString url = QStringLiteral("file://") + pagePath;

    BrowserResult result;
    QByteArray dom;
    if (!RunChromium(common + QStringList{QStringLiteral("--dump-dom"), url}, &dom)) {
        return result;
    }
    std::smatch title;
    const std::string text = dom.toStdString();
    if (std::regex_search(text, title, std::regex("<title>([^<]*)</title>"))) {
        result.Title = title[1];
    }
    const QString shot = dir.filePath(QStringLiteral("fragments.png"));
    RunChromium(common + QStringList{QStringLiteral("--screenshot=") + shot, url}, nullptr);
    result.Screenshot = QImage(shot);
    if (const QByteArray keep = qgetenv("RAV_BROWSER_SCREENSHOT"); !keep.isEmpty()) {
        result.Screenshot.save(QString::fromLocal8Bit(keep));
    }
    result.Ran = true;
    return result;
}

void ExpectEveryImageLoaded(const std::string& homepage) {
    if (Chromium().isEmpty()) {
        GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it)";
    }
    QTemporaryDir dir;
    const BrowserResult result = OpenInBrowser(Page(homepage), dir);
    ASSERT_TRUE(result.Ran);
    // 18 logos and 18 arrows in the table, 9 x 2 logos in the matchday, one program logo each.
    EXPECT_EQ(result.Title, "images 56 broken 0 ");
    EXPECT_EQ(result.Screenshot.size(), QSize(640, 1800));
}

// The pictures below the homepage address, from a server inside the test.
class PictureServer {
public:
    PictureServer() {
        server_.Get(".*", [](const httplib::Request& request, httplib::Response& response) {
            const Picture* picture =
                ServerPictures().Find(std::string_view(request.path).substr(1));
            if (picture == nullptr) {
                response.status = 404;
                return;
            }
            response.set_content(picture->Bytes, std::string(picture->ContentType));
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only reaches a server that is already running.
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    ~PictureServer() {
        server_.stop();
        thread_.join();
    }
    std::string Homepage() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

TEST(BrowserPictures, EveryImageOfBothFragmentsLoads) {
    PictureServer server;
    ExpectEveryImageLoaded(server.Homepage());
}

// The same page against the real server, which serves the pictures below its homepage.
TEST(BrowserPictures, RavServerServesEveryImageOfBothFragments) {
    rav::test::ServerProcess server(test::RepositoryDataDir());
    ASSERT_TRUE(server.WaitUntilListening());
    ExpectEveryImageLoaded("http://127.0.0.1:" + std::to_string(server.Port()) + "/");
}

} // namespace
} // namespace rav::server
