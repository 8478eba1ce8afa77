// Measures how long X11 programs take from exec to their first top-level
// window being mapped and viewable, and how much memory they hold a second
// later. Runs the programs interleaved, round after round, so that drift of
// the machine (caches, clock, other load) falls on all of them alike.
//
//   startup_probe [--rounds N] [--warmup N] [--base NAME] [--check NAME]
//                 :: NAME PROGRAM [ARGS...] [:: NAME PROGRAM [ARGS...]]...
//   startup_probe --overhead
//
// Memory is read one second after the window appeared: VmRSS and VmHWM from
// /proc/PID/status, Pss and the private pages from /proc/PID/smaps_rollup.
// Pss divides every shared page among the processes that map it, and a page
// is private only while no other process maps it, so both fall when other Qt
// programs run at the same time; VmRSS does not.
//
// Needs DISPLAY. The window is found through the MapNotify that the server
// sends to the root window (SubstructureNotify), so nothing polls: the wait
// blocks on the X connection. A window belongs to the program when its
// _NET_WM_PID is the child's pid, as Qt and most toolkits set it.
//
// --overhead reports the probe's own cost: fork+exec+exit of /bin/true, and
// the delay between a child mapping a bare Xlib window and the probe seeing it.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock; // CLOCK_MONOTONIC on Linux

// name labels the rows and is what --base and --check are compared with. argv starts with the
// program itself, which execvp looks up through PATH, followed by its arguments; name is not part
// of it.
struct Program {
    std::string name;
    std::vector<std::string> argv;
};

struct Sample {
    double startupMs;
    long rssKiB;
    long hwmKiB;
    long pssKiB;
    long privateKiB; // Private_Clean + Private_Dirty: what no other process shares
};

// The warm-up rounds are run and their samples dropped. base and check only take effect when a
// program on the command line bears that name: without the base there are no ratios, and without
// the checked one no verdict.
struct Options {
    int rounds = 9;
    int warmup = 2;
    std::string base = "floor";
    std::string check = "kemvar";
    bool overhead = false;
    std::vector<Program> programs;
};

// Exit status 2 stands for a run that could not be carried out. Missed targets do not come this
// way: they are only printed, and main still returns 0.
[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "startup_probe: %s\n", why.c_str());
    std::exit(2);
}

Options parse(int argc, char** argv)
{
    Options options;
    int i = 1;
    // Steps i onto the flag's value, so that the ++i of the calling loop then moves on to the next
    // flag.
    const auto value = [&](const char* flag) -> std::string {
        if (i + 1 >= argc)
            fail(std::string(flag) + " needs a value");
        return argv[++i];
    };
    for (; i < argc && std::strcmp(argv[i], "::") != 0; ++i) {
        const std::string flag = argv[i];
        if (flag == "--rounds")
            options.rounds = std::stoi(value("--rounds"));
        else if (flag == "--warmup")
            options.warmup = std::stoi(value("--warmup"));
        else if (flag == "--base")
            options.base = value("--base");
        else if (flag == "--check")
            options.check = value("--check");
        else if (flag == "--overhead")
            options.overhead = true;
        else
            fail("unknown option " + flag);
    }
    // Each turn starts on a "::", takes the first word after it as the name and the rest as the
    // command line. ":: floor ./startup_floor --cjk default" gives the name floor and an argv of
    // three strings, so a program's own flags are not mistaken for the probe's.
    while (i < argc) { // at a "::"
        ++i;
        Program program;
        for (; i < argc && std::strcmp(argv[i], "::") != 0; ++i) {
            if (program.name.empty())
                program.name = argv[i];
            else
                program.argv.emplace_back(argv[i]);
        }
        // Catches a name without a program as well as two "::" in a row, so spawn can count on
        // argv having a first element.
        if (program.argv.empty())
            fail("every :: needs a name and a program");
        options.programs.push_back(std::move(program));
    }
    if (!options.overhead && options.programs.empty())
        fail("nothing to run; usage: startup_probe [options] :: NAME PROGRAM [ARGS...] ...");
    if (options.rounds < 1 || options.warmup < 0)
        fail("--rounds must be at least 1 and --warmup not negative");
    return options;
}

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

std::optional<long> windowPid(Display* display, Window window)
{
    static const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && type == XA_CARDINAL && format == 32 && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

// Windows can vanish between the event and our query; that is not an error.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

// Blocks on the X connection until a top-level window of `pid` is mapped and
// viewable. Returns when that was seen, or nothing if the child died or the
// deadline passed.
std::optional<Clock::time_point> waitForWindow(Display* display, pid_t pid, Clock::time_point deadline)
{
    const int fd = ConnectionNumber(display);
    for (;;) {
        // The queue has to be emptied before poll: Xlib may already have read events from the
        // socket into its own queue, and poll on the descriptor would not report those.
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            // Override-redirect windows are those that bypass the window manager, such as menus
            // and tooltips; they do not count as the program's top-level window.
            if (event.type != MapNotify || event.xmap.override_redirect)
                continue;
            const Window window = event.xmap.window;
            if (windowPid(display, window) != pid)
                continue;
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
                return Clock::now();
        }
        int status = 0;
        // WNOHANG only looks whether the child has ended. A failed exec ends up here too, since
        // spawn's child then leaves with status 127.
        if (waitpid(pid, &status, WNOHANG) == pid)
            return std::nullopt;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return std::nullopt;
        pollfd ready{fd, POLLIN, 0};
        // The end of the child does not make the X descriptor readable, so each wait is cut to 100
        // ms to get back to the waitpid above. With 19950 ms left it waits at most 100, with 40 ms
        // left at most 40, which keeps the deadline.
        poll(&ready, 1, static_cast<int>(std::min<long long>(left, 100)));
    }
}

// Gives the number after "key:" in a /proc file, or -1 when the file cannot be opened or has no
// such line. The colon must follow the key directly, so "Pss" does not match "Pss_Anon:". strtol
// skips the blanks before the number and stops at the unit: "VmRSS:   51234 kB" gives 51234.
long readKiB(const char* path, const char* key)
{
    std::ifstream in(path);
    std::string line;
    const std::size_t keyLength = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, keyLength, key) == 0 && line.size() > keyLength && line[keyLength] == ':')
            return std::strtol(line.c_str() + keyLength + 1, nullptr, 10);
    return -1;
}

// Asks the child to end, looks for it 200 times at 10 ms intervals, about two seconds, and then
// kills it. Both ways out wait for the pid, so the child is reaped and no zombie is left behind
// for the next run.
void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

void drain(Display* display)
{
    // XSync returns once the server has handled all earlier requests, and the events it sent up to
    // then are in the queue. Emptying the queue therefore removes what an earlier client left, and
    // the next wait starts from new events.
    XSync(display, False);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

pid_t spawn(const std::vector<std::string>& args)
{
    // The pointers refer to the strings in args and the list is finished before the fork, so the
    // child has little left to do before exec. execvp needs the null pointer at the end.
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        fail(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        // Keeps the program's output out of the report on stdout. stderr stays connected, so its
        // error messages and the one below remain visible.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDOUT_FILENO);
        execvp(argv[0], argv.data());
        std::fprintf(stderr, "startup_probe: cannot run %s: %s\n", argv[0], std::strerror(errno));
        // _exit, not exit: the child holds a copy of the parent's unflushed stdio buffer, and exit
        // would write it out a second time, for instance the start of the current round's line.
        _exit(127);
    }
    return pid;
}

Sample measure(Display* display, const Program& program)
{
    drain(display);
    // Taken before the fork, so the start-up time includes fork and exec; --overhead shows how
    // much that is. The drain comes before it and is not counted.
    const Clock::time_point start = Clock::now();
    const pid_t pid = spawn(program.argv);
    const auto mapped = waitForWindow(display, pid, start + std::chrono::seconds(20));
    if (!mapped) {
        stop(pid);
        fail(program.name + ": no window was mapped");
    }
    // Counted from the moment the window was seen, not from now, so each program has its memory
    // read at the same age.
    std::this_thread::sleep_until(*mapped + std::chrono::seconds(1));
    const std::string proc = "/proc/" + std::to_string(pid);
    const std::string status = proc + "/status";
    const std::string rollup = proc + "/smaps_rollup";
    // Read before stop, because the /proc entries describe the process only while it runs. The
    // private figure is the sum of two lines of smaps_rollup.
    const Sample sample{msBetween(start, *mapped), readKiB(status.c_str(), "VmRSS"), readKiB(status.c_str(), "VmHWM"),
                        readKiB(rollup.c_str(), "Pss"),
                        readKiB(rollup.c_str(), "Private_Clean") + readKiB(rollup.c_str(), "Private_Dirty")};
    stop(pid);
    drain(display);
    // Let the server finish tearing down the last client before the next one.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return sample;
}

// Takes a copy because it sorts. An even count gives the mean of the two middle values: 1, 2, 4,
// 10 gives 3. The list must not be empty, which parse ensures by asking for at least one round.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Summary {
    double median, min, max;
};

Summary summarise(const std::vector<double>& values)
{
    return {median(values), *std::min_element(values.begin(), values.end()),
            *std::max_element(values.begin(), values.end())};
}

void overhead(Display* display)
{
    constexpr int runs = 20;
    std::vector<double> spawnMs;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        const pid_t pid = spawn({"/bin/true"});
        waitpid(pid, nullptr, 0);
        spawnMs.push_back(msBetween(start, Clock::now()));
    }

    std::vector<double> detectMs;
    for (int i = 0; i < runs; ++i) {
        drain(display);
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            fail("pipe");
        const pid_t pid = fork();
        if (pid == 0) {
            Display* own = XOpenDisplay(nullptr);
            const Window window = XCreateSimpleWindow(own, DefaultRootWindow(own), 0, 0, 100, 100, 0, 0, 0);
            const unsigned long self = static_cast<unsigned long>(getpid());
            XChangeProperty(own, window, XInternAtom(own, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&self), 1);
            XSync(own, False);
            const Clock::time_point mapCall = Clock::now();
            XMapWindow(own, window);
            XFlush(own);
            const auto ticks = mapCall.time_since_epoch().count();
            if (write(pipeFds[1], &ticks, sizeof ticks) != sizeof ticks)
                _exit(1);
            pause();
            _exit(0);
        }
        const auto seen = waitForWindow(display, pid, Clock::now() + std::chrono::seconds(5));
        Clock::rep ticks = 0;
        if (!seen || read(pipeFds[0], &ticks, sizeof ticks) != sizeof ticks)
            fail("overhead: the test window was not seen");
        detectMs.push_back(msBetween(Clock::time_point(Clock::duration(ticks)), *seen));
        close(pipeFds[0]);
        close(pipeFds[1]);
        stop(pid);
    }
    const Summary spawn = summarise(spawnMs);
    const Summary detect = summarise(detectMs);
    std::printf("fork+exec+exit of /bin/true: median %.2f ms (%.2f-%.2f), %d runs\n", spawn.median, spawn.min,
                spawn.max, runs);
    std::printf("map call to MapNotify seen: median %.3f ms (%.3f-%.3f), %d runs\n", detect.median, detect.min,
                detect.max, runs);
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the X display (is DISPLAY set?)");
    XSetErrorHandler(ignoreXErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    if (options.overhead) {
        overhead(display);
        if (options.programs.empty())
            return 0;
    }

    const std::size_t count = options.programs.size();
    for (int w = 0; w < options.warmup; ++w)
        for (const Program& program : options.programs)
            measure(display, program);

    std::vector<std::vector<Sample>> samples(count);
    for (int round = 0; round < options.rounds; ++round) {
        std::printf("# round %d:", round + 1);
        // Rotate the order each round, so no program always goes first.
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t p = (k + static_cast<std::size_t>(round)) % count;
            const Sample s = measure(display, options.programs[p]);
            samples[p].push_back(s);
            std::printf("  %s %.1f ms %ld/%ld/%ld/%ld KiB", options.programs[p].name.c_str(), s.startupMs, s.rssKiB,
                        s.hwmKiB, s.pssKiB, s.privateKiB);
        }
        std::printf("\n");
        std::fflush(stdout);
    }

    struct Row {
        Summary startup, rss, hwm, pss, priv;
    };
    std::vector<Row> rows;
    for (const std::vector<Sample>& list : samples) {
        const auto field = [&](auto member) {
            std::vector<double> values;
            for (const Sample& s : list)
                values.push_back(member(s));
            return summarise(values);
        };
        rows.push_back({field([](const Sample& s) { return s.startupMs; }),
                        field([](const Sample& s) { return s.rssKiB / 1024.0; }),
                        field([](const Sample& s) { return s.hwmKiB / 1024.0; }),
                        field([](const Sample& s) { return s.pssKiB / 1024.0; }),
                        field([](const Sample& s) { return s.privateKiB / 1024.0; })});
    }

    std::printf("\n%d rounds after %d warm-up, median (min-max)\n", options.rounds, options.warmup);
    std::printf("%-12s %-20s %-18s %-18s %-18s %-18s\n", "program", "start-up ms", "VmRSS MiB", "VmHWM MiB", "Pss MiB",
                "private MiB");
    for (std::size_t p = 0; p < count; ++p) {
        const Row& r = rows[p];
        char cells[5][64];
        const Summary* parts[] = {&r.startup, &r.rss, &r.hwm, &r.pss, &r.priv};
        for (int c = 0; c < 5; ++c)
            std::snprintf(cells[c], sizeof cells[c], "%.1f (%.1f-%.1f)", parts[c]->median, parts[c]->min,
                          parts[c]->max);
        std::printf("%-12s %-20s %-18s %-18s %-18s %-18s\n", options.programs[p].name.c_str(), cells[0], cells[1],
                    cells[2], cells[3], cells[4]);
    }

    const auto found = std::find_if(options.programs.begin(), options.programs.end(),
                                    [&](const Program& p) { return p.name == options.base; });
    if (found == options.programs.end())
        return 0;
    const Row& base = rows[static_cast<std::size_t>(found - options.programs.begin())];
    std::printf("\nratios of medians to %s: start-up, VmRSS, VmHWM, Pss, private\n", options.base.c_str());
    bool met = true;
    bool checked = false;
    for (std::size_t p = 0; p < count; ++p) {
        const Program& program = options.programs[p];
        if (program.name == options.base)
            continue;
        const double startup = rows[p].startup.median / base.startup.median;
        const double rss = rows[p].rss.median / base.rss.median;
        const double hwm = rows[p].hwm.median / base.hwm.median;
        const double pss = rows[p].pss.median / base.pss.median;
        const double priv = rows[p].priv.median / base.priv.median;
        std::printf("%-12s %.3fx  %.3fx  %.3fx  %.3fx  %.3fx  (%+.1f ms, %+.1f MiB RSS, %+.1f MiB Pss)\n",
                    program.name.c_str(), startup, rss, hwm, pss, priv, rows[p].startup.median - base.startup.median,
                    rows[p].rss.median - base.rss.median, rows[p].pss.median - base.pss.median);
        if (program.name == options.check) {
            checked = true;
            met = startup <= 1.05 && rss <= 1.05 && pss <= 1.05;
        }
    }
    if (checked)
        std::printf("\ntargets for %s (start-up <= 1.05x, VmRSS <= 1.05x, Pss <= 1.05x): %s\n", options.check.c_str(),
                    met ? "met" : "MISSED");
    return 0;
}
