// Start-up figures of a GUI program as a pupil meets it: the program is started N times on a
// private Xvfb (1024×768), and each run gives the time until its first top-level window is
// mapped, the time until that window first shows a frame that is not one flat colour, and its
// resident memory some seconds later. Several programs are started in turn, round after round,
// so that a machine busy with other work weighs on all of them alike. Figures only: nothing
// here judges a time, and a run that shows no frame is reported, not failed.
//
// The window is watched through the X DAMAGE extension: its pixels are read only when the
// program has drawn, so the measuring does not compete with the program for the X server.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>

namespace {

using Clock = std::chrono::steady_clock;

// Brings up a private display and, on request, a session bus and a sound server, then launches the
// given programs against them and prints a line per run and a summary. The environment is set
// before the programs are forked, because they inherit it. For each run a child process is
// started, X events tell when its window appears and draws, and the window's pixels decide when
// the first frame is there. Results gather per program, with warm-up runs left out, and are
// reduced to medians, means and ratios at the end.
constexpr int skipped = 77;  // ctest's SKIP_RETURN_CODE: nothing could be measured here

int usage()
{
    std::fputs(
        "usage: tapotop_startup_bench [-n RUNS] [-w WARMUP] [-s SETTLE_S] [-t TIMEOUT_S]\n"
        "                             [--new-account] [--desktop] -- PROGRAM [ARGS...]\n"
        "                             [-- PROGRAM2 [ARGS...]] ...\n"
        "  -n RUNS        measured runs of each program (default 5)\n"
        "  -w WARMUP      unmeasured runs of each program first (default 1)\n"
        "  -s SETTLE_S    seconds after the first frame at which memory is read (default 3)\n"
        "  -t TIMEOUT_S   seconds a run may take to show its first frame (default 30)\n"
        "  --new-account  every run gets a new, empty home folder (otherwise each program\n"
        "                 keeps one home folder over all its runs)\n"
        "  --desktop      also start a session bus and a PulseAudio server with a null sink,\n"
        "                 as a pupil's desktop has (otherwise the environment is bare)\n"
        "The programs run in turn, round after round; ratios are to the first program.\n",
        stderr);
    return 2;
}

// Each element of programs is a complete argument list, with the command first.
struct Options {
    int runs = 5;
    int warmup = 1;
    int settleSeconds = 3;
    int timeoutSeconds = 30;
    bool newAccount = false;
    bool desktop = false;
    std::vector<std::vector<std::string>> programs;
};

// Works in two passes: options up to the first "--", then programs, each opened by a further "--".
// For example "-n 3 -- a x -- b" gives three runs of {a, x} and {b}. An unknown option, or one
// whose value is missing, yields nullopt and so the usage text. A program cannot be given a bare
// "--" as an argument, since that starts the next one.
std::optional<Options> parse(int argc, char** argv)
{
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "-n" && hasValue) {
            options.runs = std::atoi(argv[++i]);
        } else if (arg == "-w" && hasValue) {
            options.warmup = std::atoi(argv[++i]);
        } else if (arg == "-s" && hasValue) {
            options.settleSeconds = std::atoi(argv[++i]);
        } else if (arg == "-t" && hasValue) {
            options.timeoutSeconds = std::atoi(argv[++i]);
        } else if (arg == "--new-account") {
            options.newAccount = true;
        } else if (arg == "--desktop") {
            options.desktop = true;
        } else {
            return std::nullopt;
        }
    }
    // The first pass stops at a "--" or at the end, so whenever this loop runs, its first step
    // adds a program and back() has something to refer to.
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            options.programs.emplace_back();
        } else {
            options.programs.back().emplace_back(argv[i]);
        }
    }
    std::erase_if(options.programs, [](const auto& program) { return program.empty(); });
    // atoi gives 0 for text that is not a number, so "-n abc" is turned down here.
    if (options.programs.empty() || options.runs < 1 || options.warmup < 0) {
        return std::nullopt;
    }
    return options;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// mkdtemp writes the final name over the X's, hence the modifiable string. A failure gives an
// empty name, which removeFolder skips.
std::string temporaryFolder(const char* purpose)
{
    std::string pattern = std::string("/tmp/tapotop-bench-") + purpose + "-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    return made != nullptr ? made : "";
}

void removeFolder(const std::string& folder)
{
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

// A helper server (Xvfb, the session bus, PulseAudio), ended when the bench ends.
class Server {
public:
    // Starts the command; when it writes a line to `lineFd` (its -displayfd, --print-address),
    // that line is returned by line().
    Server(std::vector<std::string> argv, bool printsLine)
    {
        // Without a pipe the constructor leaves m_pid at -1, and started() reports false.
        int pipeFds[2] = {-1, -1};
        if (printsLine && pipe(pipeFds) != 0) {
            return;
        }
        const std::string fd = std::to_string(pipeFds[1]);
        // The placeholder may be a whole argument or part of one: with descriptor 5,
        // "--print-address={fd}" becomes "--print-address=5". The number stays valid in the child,
        // because fork and exec keep the descriptor open.
        for (std::string& arg : argv) {
            if (arg == "{fd}") {
                arg = fd;
            } else if (const auto at = arg.find("{fd}"); at != std::string::npos) {
                arg.replace(at, 4, fd);
            }
        }
        m_pid = fork();
        if (m_pid == 0) {
            // The child leads a process group of its own, so the destructor can signal it together
            // with processes it starts.
            setsid();
            if (printsLine) {
                close(pipeFds[0]);
            }
            const int devNull = open("/dev/null", O_RDWR);
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            std::vector<char*> args;
            for (std::string& arg : argv) {
                args.push_back(arg.data());
            }
            args.push_back(nullptr);
            execvp(args[0], args.data());
            // Reached when exec fails. The write end closes with the child, so the parent reads
            // end of file and line() stays empty.
            _exit(127);
        }
        if (!printsLine) {
            return;
        }
        // The parent must give up its copy of the write end; otherwise a helper that dies early
        // would never show as end of file and the wait would run to its limit.
        close(pipeFds[1]);
        char buffer[512];
        std::string text;
        ssize_t got = 0;
        pollfd wait{pipeFds[0], POLLIN, 0};
        // The line may come in pieces, so reading goes on until a newline, end of file or an
        // error. The 15 seconds apply to each wait, not to the whole line.
        while (text.find('\n') == std::string::npos && poll(&wait, 1, 15000) > 0 &&
               (got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<size_t>(got));
        }
        close(pipeFds[0]);
        m_line = text.substr(0, text.find('\n'));
    }
    ~Server()
    {
        if (m_pid > 0) {
            // The negative number addresses the whole group. The wait that follows has no time
            // limit: it lasts until the helper has ended.
            kill(-m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    // A copy would signal and wait for the same process a second time.
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool started() const { return m_pid > 0; }
    const std::string& line() const { return m_line; }

private:
    pid_t m_pid = -1;
    std::string m_line;
};

// Takes the number after "VmRSS:", which the kernel gives in KiB; atol skips the blanks before it.
// Returns -1 when the process is gone or has no such line.
long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            return std::atol(line.c_str() + 6);
        }
    }
    return -1;
}

// CPU time the process has used so far, all its threads together, in milliseconds: unlike the
// times on the clock, it hardly depends on what else the machine is doing.
double cpuMs(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The second field is the command name in parentheses and may itself hold spaces or
    // parentheses, so the fields are counted from the last closing one.
    const auto afterName = text.rfind(')');
    if (afterName == std::string::npos) {
        return -1;
    }
    std::vector<std::string> fields;
    std::string field;
    // Skipping the parenthesis and the space makes fields[0] the third field of the line, the
    // state. The 14th and 15th, user and system time, are therefore at 11 and 12. With 100 ticks a
    // second, 150 + 30 ticks give 1800 ms.
    for (const char c : text.substr(afterName + 2)) {
        if (c == ' ') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    if (fields.size() < 13) {
        return -1;
    }
    const double ticks = std::stod(fields[11]) + std::stod(fields[12]);  // utime, stime
    return 1000.0 * ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Xlib's default handler ends the process on a protocol error. With this one the failed calls show
// in their return values and the bench goes on.
int ignoreXErrors(Display* /*display*/, XErrorEvent* /*error*/)
{
    return 0;  // windows of an ended run vanish under the watcher's feet
}

// Reads a window's pixels through shared memory, so that a look at a full-screen window costs
// the X server a copy rather than three megabytes written down the socket.
class WindowImage {
public:
    explicit WindowImage(Display* display) : m_display(display) {}
    ~WindowImage() { release(); }
    WindowImage(const WindowImage&) = delete;
    WindowImage& operator=(const WindowImage&) = delete;

    // Whether the window shows anything but one colour.
    bool painted(Window window)
    {
        XWindowAttributes attributes;
        // Asked afresh at each look, because the window may have been resized, unmapped or
        // destroyed since the last one.
        if (XGetWindowAttributes(m_display, window, &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            return false;
        }
        // Shared memory is tried first; if it cannot be set up or the fetch fails, the same
        // question is answered through an ordinary XGetImage.
        if (!fits(attributes) || XShmGetImage(m_display, window, m_image, 0, 0, AllPlanes) == 0) {
            return paintedThroughSocket(window, attributes);
        }
        return differs(m_image);
    }

private:
    // Keeps the present segment while the window's size is unchanged and otherwise replaces it, so
    // repeated looks at one window need no new allocation.
    bool fits(const XWindowAttributes& attributes)
    {
        if (m_image != nullptr && m_image->width == attributes.width &&
            m_image->height == attributes.height) {
            return true;
        }
        release();
        if (XShmQueryExtension(m_display) == False) {
            return false;
        }
        m_image =
            XShmCreateImage(m_display, attributes.visual, static_cast<unsigned>(attributes.depth),
                            ZPixmap, nullptr, &m_segment, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height));
        if (m_image == nullptr) {
            return false;
        }
        // Sized by bytes_per_line, which includes any padding of a row. A 1024×768 window at 32
        // bits a pixel takes 4096 × 768 = 3145728 bytes.
        m_segment.shmid = shmget(
            IPC_PRIVATE,
            static_cast<size_t>(m_image->bytes_per_line) * static_cast<size_t>(m_image->height),
            IPC_CREAT | 0600);
        m_segment.shmaddr = m_image->data = static_cast<char*>(shmat(m_segment.shmid, nullptr, 0));
        m_segment.readOnly = False;
        XShmAttach(m_display, &m_segment);
        // Waits until the server has handled the attach request, so that the segment is marked for
        // removal only after that.
        XSync(m_display, False);
        shmctl(m_segment.shmid, IPC_RMID, nullptr);  // goes once both sides let go
        return true;
    }

    // The server detaches first, and the sync makes sure of it before this side lets go.
    // XDestroyImage frees the structure but not the shared pixels, which shmdt gives up. Clearing
    // m_image makes a second call do nothing.
    void release()
    {
        if (m_image != nullptr) {
            XShmDetach(m_display, &m_segment);
            XSync(m_display, False);
            XDestroyImage(m_image);
            shmdt(m_segment.shmaddr);
            m_image = nullptr;
        }
    }

    bool paintedThroughSocket(Window window, const XWindowAttributes& attributes)
    {
        XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return false;
        }
        const bool result = differs(image);
        XDestroyImage(image);
        return result;
    }

    // Compares pixels with the top left one and stops at the first difference, so a flat window
    // costs a full scan and a drawn one usually less. Padding at the end of a row is not looked
    // at.
    static bool differs(XImage* image)
    {
        if (image->bits_per_pixel == 32) {
            // The common 32-bit case reads the memory directly, which spares a call of XGetPixel
            // for each pixel. memcpy avoids assumptions about alignment.
            uint32_t first = 0;
            std::memcpy(&first, image->data, sizeof first);
            for (int y = 0; y < image->height; ++y) {
                const char* row = image->data + static_cast<ptrdiff_t>(y) * image->bytes_per_line;
                for (int x = 0; x < image->width; ++x) {
                    uint32_t pixel = 0;
                    std::memcpy(&pixel, row + static_cast<ptrdiff_t>(x) * 4, sizeof pixel);
                    if (pixel != first) {
                        return true;
                    }
                }
            }
            return false;
        }
        const unsigned long first = XGetPixel(image, 0, 0);
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                if (XGetPixel(image, x, y) != first) {
                    return true;
                }
            }
        }
        return false;
    }

    Display* m_display;
    XImage* m_image = nullptr;
    XShmSegmentInfo m_segment{};
};

// A value of -1 means not measured. An empty failure means a frame was seen, yet the CPU time or
// memory may still be -1 if the process could not be read.
struct RunResult {
    double mapMs = -1;
    double frameMs = -1;
    double cpuAtFrameMs = -1;
    double residentMiB = -1;
    std::string failure;
};

// Shared by all runs and owns nothing: main keeps the connection and the image alive. damageEvent
// is the extension's event base, to which XDamageNotify is added.
struct Watcher {
    Display* display = nullptr;
    int damageEvent = 0;
    WindowImage* image = nullptr;
};

// Asks the group to end, checks up to 30 times at 100 ms intervals, and after about three seconds
// kills it. The process is reaped on either path, so no zombie is left to the next run.
void endProcessGroup(pid_t pid)
{
    kill(-pid, SIGTERM);
    for (int i = 0; i < 30; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Forks the program, then loops over X events until its window shows a frame, the program ends or
// the time runs out. After a frame it lets the program settle, reads its memory and ends it.
RunResult runOnce(const Watcher& watcher, const std::vector<std::string>& program,
                  const std::string& home, const Options& options)
{
    Display* display = watcher.display;
    const Window root = DefaultRootWindow(display);
    XSync(display, True);  // drops what earlier runs left behind

    RunResult result;
    // Taken before the fork, so the times include creating the process and loading the program.
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        setenv("HOME", home.c_str(), 1);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
            // These would take precedence over HOME and lead the program to folders outside the
            // one given for the run.
            unsetenv(name);
        }
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        std::vector<char*> args;
        for (const std::string& arg : program) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }

    std::vector<Damage> damages;
    Window window = None;
    const auto timeout = std::chrono::seconds(options.timeoutSeconds);
    Clock::time_point lastCheck = start;
    while (result.frameMs < 0) {
        if (Clock::now() - start > timeout) {
            result.failure = window == None ? "no window" : "no painted frame";
            break;
        }
        // WNOHANG keeps the loop going while the program lives. A successful wait has also reaped
        // it, so the process must not be signalled or waited for again. A launcher that hands over
        // to another process and exits counts as ended too.
        if (int status = 0; waitpid(pid, &status, WNOHANG) == pid) {
            result.failure = "the program ended";
            return result;
        }
        bool drawn = false;
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            // Damage is watched from the creation of a top-level window, before it is known which
            // will be mapped. Override-redirect windows, such as menus and tooltips, are passed
            // over.
            if (event.type == CreateNotify && event.xcreatewindow.parent == root &&
                !event.xcreatewindow.override_redirect) {
                damages.push_back(
                    XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty));
            } else if (event.type == MapNotify && window == None && event.xmap.event == root &&
                       !event.xmap.override_redirect) {
                XWindowAttributes attributes;
                // The first mapped window larger than 1×1 becomes the one measured; tiny helper
                // windows do not count, and later windows are ignored.
                if (XGetWindowAttributes(display, event.xmap.window, &attributes) != 0 &&
                    attributes.width > 1 && attributes.height > 1) {
                    window = event.xmap.window;
                    result.mapMs = msSince(start);
                    drawn = true;  // it may have been drawn before its damage was watched
                }
            } else if (event.type == watcher.damageEvent + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                // With XDamageReportNonEmpty the next event comes only after the damage has been
                // emptied, so this is done for other windows as well, though only the measured one
                // sets drawn.
                XDamageSubtract(display, damage.damage, None, None);
                drawn = drawn || damage.drawable == window;
            }
        }
        // A look now and then too, in case a drawing slipped past the damage watch.
        if (window != None &&
            (drawn || Clock::now() - lastCheck > std::chrono::milliseconds(100))) {
            lastCheck = Clock::now();
            if (watcher.image->painted(window)) {
                result.frameMs = msSince(start);
                // Read at once, before the program's further work adds to it.
                result.cpuAtFrameMs = cpuMs(pid);
                break;
            }
        }
        pollfd wait{ConnectionNumber(display), POLLIN, 0};
        // Sleeps until the server sends something, but at most 20 ms, so that the time limit and
        // the program's end are still noticed when no events come.
        poll(&wait, 1, 20);
    }
    for (const Damage damage : damages) {
        XDamageDestroy(display, damage);
    }
    // Makes sure the server has stopped tracking damage before the settling time begins.
    XSync(display, False);

    if (result.frameMs >= 0) {
        // Counted from the first frame, not from now: a frame at 800 ms with 3 s of settling puts
        // the reading 3.8 s after the start.
        const auto settled = start + std::chrono::duration<double, std::milli>(result.frameMs) +
                             std::chrono::seconds(options.settleSeconds);
        std::this_thread::sleep_until(settled);
        const long kib = residentKiB(pid);
        result.residentMiB = kib >= 0 ? kib / 1024.0 : -1;
    }
    endProcessGroup(pid);
    return result;
}

// The lists of one program can differ in length, because a CPU or memory value that could not be
// read is left out while the run's times are kept.
struct Figures {
    std::vector<double> map;
    std::vector<double> frame;
    std::vector<double> cpu;  // used until the first frame
    std::vector<double> resident;
    int failed = 0;
};

// Takes its own copy, since sorting would disturb the caller's order. An even count averages the
// middle two: 400 and 500 give 450. Returns -1 for no values.
double median(std::vector<double> values)
{
    if (values.empty()) {
        return -1;
    }
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// Minimum, median and maximum in one text: 350, 300 and 310 ms without decimals become
// "300/310/350 ms". A program with no successful run gets "-".
std::string spread(const std::vector<double>& values, const char* unit, int decimals)
{
    if (values.empty()) {
        return "-";
    }
    char text[128];
    std::snprintf(text, sizeof text, "%.*f/%.*f/%.*f %s", decimals,
                  *std::min_element(values.begin(), values.end()), decimals, median(values),
                  decimals, *std::max_element(values.begin(), values.end()), unit);
    return text;
}

// The program's file name; for "env NAME=VALUE ... PROGRAM", the program's.
double mean(const std::vector<double>& values)
{
    double sum = 0;
    for (const double value : values) {
        sum += value;
    }
    // The check for no values avoids dividing zero by zero.
    return values.empty() ? -1 : sum / static_cast<double>(values.size());
}

// The mean, for CPU times: the kernel counts them in ticks of 10 ms, so a median would only
// ever be a multiple of a tick.
std::string average(const std::vector<double>& values, const char* unit)
{
    if (values.empty()) {
        return "-";
    }
    char text[64];
    std::snprintf(text, sizeof text, "mean %.1f %s", mean(values), unit);
    return text;
}

// After a command ending in "env", the first argument without "=" is taken as the program: "env
// LANG=C /opt/new/app" gives "app". If there is none, the name is that of env itself.
std::string nameOf(const std::vector<std::string>& program)
{
    auto named = program.begin();
    if (named->ends_with("env")) {
        named = std::find_if(named + 1, program.end(), [](const std::string& arg) {
            return arg.find('=') == std::string::npos;
        });
        named = named == program.end() ? program.begin() : named;
    }
    std::string name = *named;
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> parsed = parse(argc, argv);
    if (!parsed) {
        return usage();
    }
    const Options& options = *parsed;

    // With -displayfd the server picks a free display number and writes it once it is ready, so
    // line() serves both as the name and as the signal to go on. -noreset keeps it from resetting
    // when its last client leaves.
    const Server xvfb({"Xvfb", "-displayfd", "{fd}", "-nolisten", "tcp", "-noreset", "-screen", "0",
                       "1024x768x24"},
                      true);
    if (!xvfb.started() || xvfb.line().empty()) {
        std::puts("not measured: Xvfb did not start (Debian: xvfb)");
        return skipped;
    }
    const std::string displayName = ":" + xvfb.line();
    setenv("DISPLAY", displayName.c_str(), 1);

    const std::string session = temporaryFolder("session");
    // Declared after xvfb, so these helpers are destroyed before the display.
    std::optional<Server> bus;
    std::optional<Server> pulse;
    if (options.desktop) {
        bus.emplace(std::vector<std::string>{"dbus-daemon", "--session", "--nofork",
                                             "--print-address={fd}"},
                    true);
        if (!bus->line().empty()) {
            setenv("DBUS_SESSION_BUS_ADDRESS", bus->line().c_str(), 1);
        }
        const std::string socket = session + "/pulse-native";
        pulse.emplace(
            std::vector<std::string>{
                "pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-n",
                "--use-pid-file=no", "--load=module-null-sink sink_name=bench",
                "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket},
            false);
        setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
        setenv("XDG_RUNTIME_DIR", session.c_str(), 1);
        // The sound server reports no line to wait for, so it gets a fixed second to come up.
        std::this_thread::sleep_for(std::chrono::seconds(1));
    } else {
        // Values inherited from the caller's desktop would connect the programs to its bus and
        // sound server, and the environment would not be bare.
        for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "PULSE_SERVER"}) {
            unsetenv(name);
        }
    }

    const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(displayName.c_str()),
                                                                 XCloseDisplay);
    Display* display = connection.get();
    if (display == nullptr) {
        std::printf("not measured: cannot open display %s\n", displayName.c_str());
        return skipped;
    }
    XSetErrorHandler(ignoreXErrors);
    // Declared after the connection and so destroyed before it, because release() still talks to
    // the display.
    WindowImage image(display);
    Watcher watcher{display, 0, &image};
    int damageError = 0;
    if (XDamageQueryExtension(display, &watcher.damageEvent, &damageError) == 0) {
        std::puts("not measured: the X server has no DAMAGE extension");
        return skipped;
    }
    // Delivers the creation and mapping of the root's children, the events runOnce finds windows
    // by.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    std::printf(
        "display %s 1024x768, %s environment, %s, %d runs after %d warm-up, memory at "
        "%d s\n",
        displayName.c_str(), options.desktop ? "desktop (session bus, PulseAudio)" : "bare",
        options.newAccount ? "a new home folder every run" : "one home folder per program",
        options.runs, options.warmup, options.settleSeconds);

    std::vector<Figures> figures(options.programs.size());
    std::vector<std::string> homes;
    for (size_t p = 0; p < options.programs.size(); ++p) {
        // Made once, so later runs of a program find what earlier ones stored. With --new-account
        // the entries stay empty and each run makes its own folder.
        homes.push_back(options.newAccount ? "" : temporaryFolder("home"));
    }
    // Warm-up and measured rounds share one loop, with the programs inside it: one warm-up and
    // five runs of two programs make twelve starts.
    for (int round = 0; round < options.warmup + options.runs; ++round) {
        const bool measured = round >= options.warmup;
        for (size_t p = 0; p < options.programs.size(); ++p) {
            const std::string home = options.newAccount ? temporaryFolder("home") : homes[p];
            const RunResult run = runOnce(watcher, options.programs[p], home, options);
            if (options.newAccount) {
                // Comes after runOnce, which returns once the program's main process has ended.
                removeFolder(home);
            }
            std::printf("%s run %d [%zu] %s: ", measured ? "measured" : "warm-up", round + 1, p + 1,
                        nameOf(options.programs[p]).c_str());
            if (!run.failure.empty()) {
                std::printf("%s (map %.1f ms)\n", run.failure.c_str(), run.mapMs);
            } else {
                std::printf(
                    "mapped %.1f ms, first frame %.1f ms (CPU %.0f ms), resident %.1f MiB\n",
                    run.mapMs, run.frameMs, run.cpuAtFrameMs, run.residentMiB);
            }
            // Shows progress at once even when the output goes to a pipe or a file.
            std::fflush(stdout);
            if (!measured) {
                continue;
            }
            Figures& f = figures[p];
            // A failed run is counted but adds no figures, so the summary describes the runs that
            // showed a frame.
            if (!run.failure.empty()) {
                ++f.failed;
                continue;
            }
            f.map.push_back(run.mapMs);
            f.frame.push_back(run.frameMs);
            if (run.cpuAtFrameMs >= 0) {
                f.cpu.push_back(run.cpuAtFrameMs);
            }
            if (run.residentMiB >= 0) {
                f.resident.push_back(run.residentMiB);
            }
        }
    }

    // Programs are numbered in the order given, since two builds may share a file name.
    const auto label = [&](size_t p) {
        return "[" + std::to_string(p + 1) + "] " + nameOf(options.programs[p]);
    };
    std::puts(
        "\nprogram: mapped, first frame, resident: min/median/max; CPU used until the first frame");
    for (size_t p = 0; p < figures.size(); ++p) {
        const Figures& f = figures[p];
        std::printf("%s: mapped %s, first frame %s, CPU %s, resident %s", label(p).c_str(),
                    spread(f.map, "ms", 0).c_str(), spread(f.frame, "ms", 0).c_str(),
                    average(f.cpu, "ms").c_str(), spread(f.resident, "MiB", 1).c_str());
        if (f.failed > 0) {
            std::printf(", %d run(s) without a frame", f.failed);
        }
        std::puts("");
    }
    const Figures& first = figures.front();
    // Each later program is compared with the first: medians of 600 and 500 ms give 1.20, meaning
    // slower. A pair lacking frames on either side is skipped, and -1.00 stands for a ratio
    // without data.
    for (size_t p = 1; p < figures.size(); ++p) {
        const Figures& f = figures[p];
        if (f.frame.empty() || first.frame.empty()) {
            continue;
        }
        std::printf("%s / %s (medians; CPU: means): first frame %.2f, CPU %.2f, resident %.2f\n",
                    label(p).c_str(), label(0).c_str(), median(f.frame) / median(first.frame),
                    first.cpu.empty() || f.cpu.empty() ? -1.0 : mean(f.cpu) / mean(first.cpu),
                    first.resident.empty() || f.resident.empty()
                        ? -1.0
                        : median(f.resident) / median(first.resident));
    }
    for (const std::string& home : homes) {
        removeFolder(home);
    }
    removeFolder(session);
    return 0;
}
