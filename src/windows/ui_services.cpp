/*
 * Qt versions of the two desktop services, and one shared instance of them that the rest of the
 * program reaches through DefaultUiServices.
 */
#include "ui_services.h"

#include "core/ansi_text.h"
#include "settings/qt_ansi.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QUrl>

namespace rav {

void QtUiServices::ShowMessage(MessageIcon icon, std::string_view ansiText,
                               std::string_view ansiTitle) {
    QString text = ToQString(ansiText);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Exclamation gives a warning box; every other icon gives an information box.
    QMessageBox box(icon == MessageIcon::Exclamation ? QMessageBox::Warning
                                                     : QMessageBox::Information,
                    ToQString(ansiTitle), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void QtUiServices::OpenUrl(const QString& url, const QString& workingDirectory) {
    // The handler is started as a child process and inherits the current directory.
    const QString previous = QDir::currentPath();
    // An empty or unusable directory leaves the current one in place, and then nothing is
    // restored.
    const bool switchDirectory = !workingDirectory.isEmpty() && QDir::setCurrent(workingDirectory);
    QDesktopServices::openUrl(QUrl(url));
    if (switchDirectory) {
        QDir::setCurrent(previous);
    }
}

UiServices& DefaultUiServices() {
    // Built on the first call and shared by every later one.
    static QtUiServices services;
    return services;
}

} // namespace rav
