/*
 * Checks each of five secondary windows through a value-parameterised GoogleTest suite. Each case
 * pairs a test name and an expected caption with a factory that builds the window from the
 * fixture's settings store, program settings, HTTP client, recording UI and opener. The fixture
 * shows the opener at 120,80 with size 900x700, so every window is built over the same known
 * geometry. Windows that need a client get one that reports no network.
 */
#include "window_fixture.h"
#include "windows/frm_history.h"
#include "windows/frm_info.h"
#include "windows/frm_options.h"
#include "windows/frm_report.h"
#include "windows/frm_update.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

namespace rav {
namespace {

// One row of the suite: `name` becomes the instance's test-name suffix, `caption` is the expected
// window title, and `make` passes on whichever fixture objects that window's constructor takes.
struct WindowCase {
    const char* name;
    QString caption;
    std::function<std::unique_ptr<SecondaryWindow>(SettingsStore&, ProgramSettings&, HttpClient&,
                                                   UiServices&, QWidget*)>
        make;
};

class EverySecondaryWindow : public WindowTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    // The HTTP client lives in this class, not in the shared fixture, and is built from
    // `settings`, which the WindowTest base has already constructed.
    EverySecondaryWindow()
        : http(settings) {}
    // The window under test always gets the fixture's opener as its parent widget.
    std::unique_ptr<SecondaryWindow> Make() {
        return GetParam().make(store, settings, http, ui, &opener);
    }
    OfflineHttp http;
};

TEST_P(EverySecondaryWindow, CarriesItsCaptionAndAppearsCentredOverTheOpener) {
    const auto window = Make();
    EXPECT_EQ(window->windowTitle(), GetParam().caption);
    window->show();
    const QPoint openerCentre = opener.geometry().center();
    const QPoint windowCentre = window->geometry().center();
    // Allows two pixels of Manhattan distance between the two centres to absorb rounding; the
    // failure message prints both centres.
    EXPECT_LE((openerCentre - windowCentre).manhattanLength(), 2)
        << "opener " << openerCentre.x() << "," << openerCentre.y() << " window "
        << windowCentre.x() << "," << windowCentre.y();
}

TEST_P(EverySecondaryWindow, EscClosesItFromTheFocusedControl) {
    const auto window = Make();
    window->show();
    window->activateWindow();
    // Key events go to the focused widget of the active window, so the test stops here if
    // activation never happens instead of sending Esc nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Sends Esc to the focused child control when there is one, so the key must close the window
    // from a control; with no focus it goes to the window itself.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

// The last argument names each instance by the case's `name`, giving names such as
// Windows/EverySecondaryWindow.EscClosesItFromTheFocusedControl/Options.
INSTANTIATE_TEST_SUITE_P(
    Windows, EverySecondaryWindow,
    ::testing::Values(
        WindowCase{"Options", QStringLiteral("Einstellungen  -  RAV 20/21 v2.6.1"),
                   [](SettingsStore& store, ProgramSettings& settings, HttpClient&, UiServices& ui,
                      QWidget* opener) -> std::unique_ptr<SecondaryWindow> {
                       return std::make_unique<frmOptions>(store, settings, ui, opener);
                   }},
        WindowCase{"Update", QStringLiteral("Update  -  RAV 20/21 v2.6.1"),
                   [](SettingsStore&, ProgramSettings&, HttpClient& http, UiServices& ui,
                      QWidget* opener) -> std::unique_ptr<SecondaryWindow> {
                       // Update and History take the HTTP client, then the parent, then the UI
                       // services, while Options takes its parent after the UI services.
                       return std::make_unique<frmUpdate>(http, opener, ui);
                   }},
        WindowCase{"History", QStringLiteral("Historie  -  RAV 20/21 v2.6.1"),
                   [](SettingsStore&, ProgramSettings&, HttpClient& http, UiServices& ui,
                      QWidget* opener) -> std::unique_ptr<SecondaryWindow> {
                       return std::make_unique<frmHistory>(http, opener, ui);
                   }},
        WindowCase{"Info", QStringLiteral("Info  -  RAV 20/21 v2.6.1"),
                   [](SettingsStore&, ProgramSettings&, HttpClient&, UiServices& ui,
                      QWidget* opener) -> std::unique_ptr<SecondaryWindow> {
                       return std::make_unique<frmInfo>(opener, ui);
                   }},
        WindowCase{"Report", QStringLiteral("Report  -  RAV 20/21 v2.6.1"),
                   [](SettingsStore&, ProgramSettings&, HttpClient&, UiServices&,
                      QWidget* opener) -> std::unique_ptr<SecondaryWindow> {
                       return std::make_unique<frmReport>(opener);
                   }}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace rav
