#include "DisplayNeeded.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

namespace {

// What Qt says while it looks for a display: held back, since when it finds
// none its warnings only lead up to the abort; passed on when it finds one.
struct HeldMessage {
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    const char *category; // these four point at static text
    QString text;
};

std::vector<HeldMessage> held;
QtMessageHandler passOn = nullptr;
std::string platformArgument;

std::string Variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

// Why no display could be opened, as far as the environment tells.
std::string Reason()
{
    std::string platform =
        platformArgument.empty() ? Variable("QT_QPA_PLATFORM") : platformArgument;
    if (!platform.empty())
        return "Qt's platform \"" + platform + "\" could not start";
    const std::string x11 = Variable("DISPLAY");
    const std::string wayland = Variable("WAYLAND_DISPLAY");
    if (x11.empty() && wayland.empty())
        return "none is set (DISPLAY, WAYLAND_DISPLAY)";
    return "cannot connect to " + (x11.empty() ? wayland : x11);
}

void HoldMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        held.push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    const std::string line = "tonvera: the window needs a display: " + Reason() +
                             "; to run it without one: xvfb-run tonvera\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    // The application is half made: nothing to tidy away, nothing to save.
    std::_Exit(1);
}

} // namespace

std::unique_ptr<QApplication> CreateApplicationOrExit(int &argc, char *argv[])
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "-platform")
            platformArgument = argv[i + 1];
    passOn = qInstallMessageHandler(HoldMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(passOn);
    for (const HeldMessage &message : held)
        passOn(message.type,
               QMessageLogContext(message.file, message.line, message.function, message.category),
               message.text);
    held.clear();
    return application;
}

} // namespace tonvera
