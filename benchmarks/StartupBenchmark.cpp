// How long the program takes from its start to a window on the screen,
// against a bare Qt Widgets window of the same title and size
// (BareWindow.cpp), started alternately on the same display; and how long
// each takes to end once its window is closed.
//
// Needs an X display without a window manager, for example:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/benchmarks/tonvera_startup_benchmark [RUNS
//   [PROGRAM]]
// Both programs start in the current folder, as a user's would.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(20);

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Run {
    double mapped = 0;  // start to the window mapped
    double painted = 0; // start to the first drawing into the mapped window
    double ended = 0;   // the window asked to close to the process ended
    double cpu = 0;     // processor time of the whole run, which a busy machine barely changes
};

// Watches the top-level windows of one X display.
class WindowWatcher {
public:
    WindowWatcher() : display_(XOpenDisplay(nullptr))
    {
        // A window may be gone before it is looked at; that is no error here.
        XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
        if (!display_)
            throw std::runtime_error("no X display: run under xvfb-run");
        int damageError = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &damageError))
            throw std::runtime_error("the X server has no DAMAGE extension");
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, False);
    }
    ~WindowWatcher() { XCloseDisplay(display_); }
    WindowWatcher(const WindowWatcher &) = delete;
    WindowWatcher &operator=(const WindowWatcher &) = delete;

    Run Measure(const char *program, const char *title)
    {
        const Clock::time_point start = Clock::now();
        const pid_t pid = Spawn(program);
        Run run;
        const Window window = WaitUntilPainted(title, start, run);
        const Clock::time_point closing = Clock::now();
        AskToClose(window);
        run.cpu = WaitForExit(pid);
        run.ended = MillisecondsSince(closing);
        Forget();
        return run;
    }

private:
    static pid_t Spawn(const char *program)
    {
        // The real X11 platform, whatever the calling shell has set.
        std::vector<char *> environment;
        for (char **variable = environ; *variable; ++variable)
            if (std::strncmp(*variable, "QT_QPA_PLATFORM=", 16) != 0)
                environment.push_back(*variable);
        environment.push_back(nullptr);
        char *const arguments[] = {const_cast<char *>(program), nullptr};
        // Qt's remarks on the environment would only clutter the report.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&quiet, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = 0;
        const int failed =
            posix_spawn(&pid, program, &quiet, nullptr, arguments, environment.data());
        posix_spawn_file_actions_destroy(&quiet);
        if (failed)
            throw std::runtime_error(std::string("cannot start ") + program);
        return pid;
    }

    bool HasTitle(Window window, const char *title)
    {
        char *name = nullptr;
        const bool same =
            XFetchName(display_, window, &name) && name && std::strcmp(name, title) == 0;
        XFree(name);
        return same;
    }

    void NextEvent(XEvent &event, Clock::time_point start)
    {
        while (!XPending(display_)) {
            if (Clock::now() - start > kPatience)
                throw std::runtime_error("no window appeared");
            pollfd connection{ConnectionNumber(display_), POLLIN, 0};
            poll(&connection, 1, 100);
        }
        XNextEvent(display_, &event);
    }

    // Every new top-level window is watched for drawing from its creation,
    // so that no drawing is missed however fast it follows the mapping.
    Window WaitUntilPainted(const char *title, Clock::time_point start, Run &run)
    {
        Window window = None;
        for (;;) {
            XEvent event;
            NextEvent(event, start);
            if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
                watched_.insert(
                    XDamageCreate(display_, event.xcreatewindow.window, XDamageReportNonEmpty));
            } else if (event.type == MapNotify && window == None &&
                       HasTitle(event.xmap.window, title)) {
                window = event.xmap.window;
                run.mapped = MillisecondsSince(start);
            } else if (event.type == damageEvent_ + XDamageNotify && window != None &&
                       reinterpret_cast<XDamageNotifyEvent &>(event).drawable == window) {
                run.painted = MillisecondsSince(start);
                return window;
            }
        }
    }

    void AskToClose(Window window)
    {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = window;
        message.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        message.xclient.format = 32;
        message.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        message.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &message);
        XFlush(display_);
    }

    // The processor time the process used, user and system, in milliseconds.
    static double WaitForExit(pid_t pid)
    {
        const Clock::time_point asked = Clock::now();
        int status = 0;
        rusage usage{};
        while (wait4(pid, &status, WNOHANG, &usage) == 0) {
            if (Clock::now() - asked > kPatience) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                throw std::runtime_error("the program did not end after its window closed");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const auto milliseconds = [](timeval time) {
            return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3;
        };
        return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    }

    // The watched windows are gone with their program, and their damage
    // objects with them; what is left of their events is dropped.
    void Forget()
    {
        watched_.clear();
        XSync(display_, True);
    }

    Display *display_;
    int damageEvent_ = 0;
    std::set<Damage> watched_;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Series {
    const char *name;
    const char *program;
    std::vector<Run> runs;

    std::vector<double> Values(double Run::*field) const
    {
        std::vector<double> values;
        for (const Run &run : runs)
            values.push_back(run.*field);
        return values;
    }
    double MedianOf(double Run::*field) const { return Median(Values(field)); }
    double FastestOf(double Run::*field) const
    {
        const std::vector<double> values = Values(field);
        return *std::min_element(values.begin(), values.end());
    }
};

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 8;
    if (runs < 1 || argc > 3) {
        std::fprintf(stderr, "usage: %s [RUNS [PROGRAM]]\n", argv[0]);
        return 2;
    }
    // Another build of the program, to compare it with this one.
    const char *programPath = argc > 2 ? argv[2] : TONVERA_PROGRAM;
    try {
        WindowWatcher watcher;
        Series program{"tonvera", programPath, {}};
        Series bare{"bare Qt window", TONVERA_BARE_WINDOW, {}};
        // One unmeasured start each brings the libraries and fonts into the cache.
        for (Series *series : {&program, &bare})
            watcher.Measure(series->program, "Tonvera");
        // Which one goes first swaps every pair, so neither always follows the other.
        for (int i = 0; i < runs; ++i) {
            Series *first = i % 2 ? &bare : &program;
            Series *second = i % 2 ? &program : &bare;
            for (Series *series : {first, second})
                series->runs.push_back(watcher.Measure(series->program, "Tonvera"));
        }

        std::printf("%d alternated runs, milliseconds: median (fastest)\n", runs);
        std::printf("%-16s %16s %16s %16s %16s\n", "", "mapped", "painted", "closed->end",
                    "cpu of the run");
        for (const Series *series : {&program, &bare}) {
            std::printf("%-16s", series->name);
            for (double Run::*field : {&Run::mapped, &Run::painted, &Run::ended, &Run::cpu})
                std::printf(" %8.1f (%5.1f)", series->MedianOf(field), series->FastestOf(field));
            std::printf("\n");
        }
        // On a busy machine the fastest runs say more than the medians.
        std::printf("start to a painted window, tonvera / bare: median %.2f, fastest %.2f "
                    "(goal: at most 1.2)\n",
                    program.MedianOf(&Run::painted) / bare.MedianOf(&Run::painted),
                    program.FastestOf(&Run::painted) / bare.FastestOf(&Run::painted));
        std::printf("processor time of a whole run, tonvera / bare: median %.2f\n",
                    program.MedianOf(&Run::cpu) / bare.MedianOf(&Run::cpu));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "tonvera_startup_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
