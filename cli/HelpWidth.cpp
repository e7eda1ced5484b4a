#include "HelpWidth.h"

#include "WrappedText.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tonvera::cli {

std::size_t HelpWidth()
{
    constexpr std::size_t kNarrowest = 20, kWidest = 1000, kNotTerminal = 80;
    if (const char *columns = std::getenv("COLUMNS")) {
        const std::string_view text(columns);
        std::size_t width = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
        if (error == std::errc() && end == text.data() + text.size() && width >= kNarrowest &&
            width <= kWidest)
            return width;
    }
    winsize size{};
    if (::isatty(STDOUT_FILENO) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 &&
        size.ws_col > 0)
        return std::max<std::size_t>(size.ws_col, kNarrowest);
    return kNotTerminal;
}

std::string WrappedHelp(std::string_view help)
{
    return WrappedText(help, HelpWidth(), "tonvera-cli");
}

} // namespace tonvera::cli
