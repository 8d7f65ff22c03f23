#pragma once

// Records what a window would show in message boxes and which addresses it would open.

#include "windows/ui_services.h"

#include <string>
#include <vector>

namespace rav {

class RecordingUi final : public UiServices {
public:
    struct Message {
        MessageIcon Icon;
        std::string Text;
        std::string Title;
    };
    struct OpenedUrl {
        QString Url;
        QString WorkingDirectory;
    };

    void ShowMessage(MessageIcon icon, std::string_view ansiText,
                     std::string_view ansiTitle) override {
        Messages.push_back({icon, std::string(ansiText), std::string(ansiTitle)});
    }
    void OpenUrl(const QString& url, const QString& workingDirectory) override {
        Opened.push_back({url, workingDirectory});
    }

    std::vector<Message> Messages;
    std::vector<OpenedUrl> Opened;
};

} // namespace rav
