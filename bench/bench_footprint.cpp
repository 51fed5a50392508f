// Start-up time, memory, idle CPU and the live cycle of the real program on
// a display, beside CuteCom (the serial terminal a user already has) on a
// pseudo-terminal of its own. Prints "key=value" lines on stdout for
// bench/run.sh; progress goes to stderr.
//
// Clocks: every time here is CLOCK_MONOTONIC in this process. The virtual
// cable stamps its request log with its own monotonic origin; the offset is
// found by writing probe frames into the cable ourselves and reading back
// the stamps it gave them ("calibrate").
//
// Ready points, the same rule for both programs: the first top-level window
// of the launched process mapped on the X server (a MapNotify seen on the
// root window whose _NET_WM_PID is that process). For Valvora also the
// first identification probe (request 0x00) the cable receives.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

using namespace valvora;

namespace
{

// ---- small helpers ----------------------------------------------------------

double nowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Milliseconds as a double, so differences below a millisecond survive.
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void sleepMs(double ms)
{
    if (ms <= 0)
        return;
    // Splits the time into whole seconds and the nanosecond rest: 1234.5 ms gives 1 s and
    // 234500000 ns. On EINTR nanosleep writes the remainder back into ts, so the loop sleeps only
    // what was left.
    timespec ts{time_t(ms / 1000), long(std::fmod(ms, 1000.0) * 1e6)};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

// Everything started here, so that a failure leaves nothing running.
std::vector<pid_t> &started()
{
    static std::vector<pid_t> pids;
    return pids;
}

void forget(pid_t pid)
{
    auto &v = started();
    // Drops every copy of pid, so a process stopped or reaped on purpose is not signalled again by
    // fail.
    v.erase(std::remove(v.begin(), v.end(), pid), v.end());
}

[[noreturn]] void fail(const std::string &why)
{
    fprintf(stderr, "bench_footprint: %s\n", why.c_str());
    // Newest first: the programs before the cables they talk to.
    for (auto it = started().rbegin(); it != started().rend(); ++it)
        kill(*it, SIGTERM);
    exit(1);
}

void note(const std::string &what)
{
    fprintf(stderr, "  %s\n", what.c_str());
}

void result(const std::string &key, double value, int decimals = 1)
{
    // Flushed at once so the reading script has each result even if a later step fails and exits.
    printf("%s=%.*f\n", key.c_str(), decimals, value);
    fflush(stdout);
}

double quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    // Nearest rank: the smallest value with at least q of the data at or below it.
    const size_t rank = size_t(std::ceil(q * double(v.size())));
    return v[std::min(v.size(), std::max<size_t>(rank, 1)) - 1];
}

double median(const std::vector<double> &v)
{
    if (v.empty())
        return NAN;
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    const size_t n = s.size();
    // An even count averages the two middle values: {3,1,4,2} sorts to 1,2,3,4 and gives 2.5.
    return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
}

std::string readFile(const std::string &path)
{
    // A missing file gives an empty string, which the /proc readers turn into no pid or NaN.
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// ---- processes --------------------------------------------------------------

struct Child {
    // A pid of -1 means no process; stop returns early for it.
    pid_t pid = -1;
    int out = -1; // read end of its stdout, when asked for
};

// Adds env to this process's environment, appends stdout and stderr to logPath and takes stdin
// from /dev/null. With pipeStdout, stdout goes into a pipe whose read end the parent keeps.
Child spawn(const std::vector<std::string> &argv, const std::map<std::string, std::string> &env,
            const std::string &logPath, bool pipeStdout = false)
{
    int pipeFds[2] = {-1, -1};
    // O_CLOEXEC keeps the pipe ends out of the exec'd program. dup2 gives the child a copy without
    // the flag.
    if (pipeStdout && pipe2(pipeFds, O_CLOEXEC) != 0)
        fail("pipe");
    const pid_t pid = fork();
    if (pid < 0)
        fail("fork");
    if (pid == 0) {
        for (const auto &[k, v] : env)
            setenv(k.c_str(), v.c_str(), 1);
        const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (log >= 0) {
            dup2(log, STDERR_FILENO);
            dup2(log, STDOUT_FILENO);
        }
        // Runs after the log redirect, so the pipe takes stdout while stderr still goes to the
        // log.
        if (pipeStdout)
            dup2(pipeFds[1], STDOUT_FILENO);
        const int devnull = open("/dev/null", O_RDONLY);
        dup2(devnull, STDIN_FILENO);
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // 127 marks a failed exec. _exit skips the parent's stdio buffers and atexit handlers in
        // the child.
        _exit(127);
    }
    started().push_back(pid);
    Child c;
    c.pid = pid;
    if (pipeStdout) {
        // Closing the parent's write end lets a read see end of file once the child's copies are
        // gone.
        close(pipeFds[1]);
        c.out = pipeFds[0];
    }
    return c;
}

void stop(Child &c)
{
    // The process leaves the list first. It then gets SIGTERM and up to 300 reaping polls 10 ms
    // apart, about 3 s. A process still there after that gets SIGKILL and a blocking wait.
    if (c.pid <= 0)
        return;
    forget(c.pid);
    kill(c.pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(c.pid, nullptr, WNOHANG) == c.pid) {
            c.pid = -1;
            break;
        }
        sleepMs(10);
    }
    if (c.pid > 0) {
        kill(c.pid, SIGKILL);
        waitpid(c.pid, nullptr, 0);
        c.pid = -1;
    }
    if (c.out >= 0)
        close(c.out);
    c.out = -1;
}

bool alive(pid_t pid)
{
    // waitpid gives 0 only while the child runs. An ended child is reaped here, and later calls
    // fail, so they also give false.
    return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0;
}

// The program that /usr/bin/time started.
pid_t childOf(pid_t parent, double timeoutMs)
{
    // Polls the parent's children list in /proc every 1 ms and takes the first pid listed. Returns
    // -1 when timeoutMs passes first.
    const double until = nowMs() + timeoutMs;
    const std::string path =
        "/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children";
    while (nowMs() < until) {
        std::istringstream in(readFile(path));
        pid_t pid = 0;
        if (in >> pid && pid > 0)
            return pid;
        sleepMs(1);
    }
    return -1;
}

struct Memory {
    // NaN stays when the matching line is absent, for example once the process is gone.
    double rssKiB = NAN;
    double anonKiB = NAN;
};

Memory memoryOf(pid_t pid)
{
    Memory m;
    std::istringstream in(readFile("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(in, line)) {
        // The tags are 6 and 8 characters long. atof starts right after them, skips the spaces and
        // stops at the " kB" unit.
        if (line.rfind("VmRSS:", 0) == 0)
            m.rssKiB = std::atof(line.c_str() + 6);
        else if (line.rfind("RssAnon:", 0) == 0)
            m.anonKiB = std::atof(line.c_str() + 8);
    }
    return m;
}

// utime + stime in seconds.
double cpuSeconds(pid_t pid)
{
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    // The command name in parentheses may hold spaces or ')', so fields are counted after the last
    // ')'. The text after ") " starts at field 3, which makes utime and stime fields 14 and 15.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return NAN;
    std::istringstream in(stat.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && in >> field; ++i) {
        if (i == 14)
            utime = std::atof(field.c_str());
        if (i == 15)
            stime = std::atof(field.c_str());
    }
    // Clock ticks become seconds through the tick rate: 250 ticks at 100 per second give 2.5 s.
    return (utime + stime) / double(sysconf(_SC_CLK_TCK));
}

bool holdsPty(pid_t pid)
{
    const std::string dir = "/proc/" + std::to_string(pid) + "/fd/";
    // Descriptors 0 to 255 are checked for a link into /dev/pts, taken as the sign a
    // pseudo-terminal is open.
    for (int fd = 0; fd < 256; ++fd) {
        char target[256];
        const ssize_t n = readlink((dir + std::to_string(fd)).c_str(), target, sizeof target - 1);
        if (n > 0) {
            target[n] = 0;
            if (std::strncmp(target, "/dev/pts/", 9) == 0)
                return true;
        }
    }
    return false;
}

// ---- the virtual cable --------------------------------------------------------

struct LogEntry {
    long ms;
    // ms is the cable's own stamp, and code is the request byte parsed as hex.
    int code;
};

class Cable
{
  public:
    Cable(const std::string &binary, const std::string &link, const std::string &logPath)
        : link_(link)
    {
        // Reads the cable's piped stdout until "ready on" appears, for at most 10 s. Each poll
        // waits 100 ms so the deadline is checked between reads.
        proc_ = spawn({binary, "--link", link}, {}, logPath, true);
        std::string out;
        char buf[256];
        const double until = nowMs() + 10000;
        while (out.find("ready on") == std::string::npos) {
            pollfd p{proc_.out, POLLIN, 0};
            if (nowMs() > until || poll(&p, 1, 100) < 0)
                fail("the virtual cable did not start (" + logPath + ")");
            if (p.revents & POLLIN) {
                const ssize_t n = read(proc_.out, buf, sizeof buf);
                if (n <= 0)
                    fail("the virtual cable ended at start (" + logPath + ")");
                out.append(buf, size_t(n));
            }
        }
    }
    ~Cable() { stop(proc_); }

    const std::string &link() const { return link_; }

    std::vector<std::string> command(const std::string &line)
    {
        // Each call opens a fresh connection to the control socket at link + ".ctl", sends one
        // line and reads the answer.
        const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const std::string path = link_ + ".ctl";
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
        if (connect(s, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0)
            fail("control socket " + path + ": " + std::strerror(errno));
        const std::string msg = line + "\n";
        if (write(s, msg.data(), msg.size()) != ssize_t(msg.size()))
            fail("control socket write");
        // "log" ends with a line "end"; every other command answers one line.
        const bool multi = line == "log" || line == "help";
        std::string in;
        char buf[65536];
        for (;;) {
            const ssize_t n = read(s, buf, sizeof buf);
            if (n <= 0)
                break;
            in.append(buf, size_t(n));
            // One-line answers stop at the first newline. Multi-line ones stop when the buffer
            // ends in "end\n". The peer closing ends either.
            if (!multi && in.find('\n') != std::string::npos)
                break;
            if (multi && (in.rfind("end\n") == in.size() - 4 || in == "end\n"))
                break;
        }
        close(s);
        std::vector<std::string> lines;
        std::istringstream ss(in);
        std::string l;
        // The end marker is left out of the returned lines.
        while (std::getline(ss, l))
            if (l != "end")
                lines.push_back(l);
        return lines;
    }

    std::vector<LogEntry> log()
    {
        std::vector<LogEntry> out;
        for (const std::string &l : command("log")) {
            std::istringstream ss(l);
            LogEntry e{};
            std::string code;
            // Lines without both a number and a code are skipped.
            if (ss >> e.ms >> code) {
                e.code = int(std::strtol(code.c_str(), nullptr, 16));
                out.push_back(e);
            }
        }
        return out;
    }

    void clearLog() { command("log clear"); }

    // Throws away whatever the cable wrote that no program read.
    void drain()
    {
        // Non-blocking, so read returns at once when nothing is left. O_NOCTTY keeps the terminal
        // from becoming this process's controlling terminal.
        const int fd = open(link_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return;
        char buf[4096];
        while (read(fd, buf, sizeof buf) > 0) {
        }
        close(fd);
    }

    // Cable log time + offset = our time. Writes a probe at a known moment and
    // reads back the stamp the cable gave it; the median of a few.
    void calibrate()
    {
        std::vector<double> offsets;
        // Seven rounds, so the median discards rounds that scheduling delayed.
        for (int i = 0; i < 7; ++i) {
            clearLog();
            const int fd = open(link_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                fail("cannot open " + link_);
            const unsigned char probe[] = {0xE0, 0x00, 0x00, 0x20};
            const double t = nowMs();
            if (write(fd, probe, sizeof probe) != ssize_t(sizeof probe))
                fail("probe write");
            // Gives the cable 40 ms to take the probe. Its answer is read away so it is not
            // waiting when a program opens the link.
            sleepMs(40);
            char buf[64];
            while (read(fd, buf, sizeof buf) > 0) {
            }
            close(fd);
            const auto entries = log();
            // Exactly one entry with code 0 must come back; anything else stops the whole run.
            if (entries.size() != 1 || entries[0].code != 0)
                fail("calibration: the cable did not log the probe");
            // The stamp is whole milliseconds, cut down: the true time is up to 1 ms later.
            offsets.push_back(t - (double(entries[0].ms) + 0.5));
        }
        // A probe written at our 5000.0 ms and stamped 1234 gives an offset of 3765.5.
        // toLocal(1240) is then 1240.5 + 3765.5 = 5006.0.
        offset_ = median(offsets);
        clearLog();
    }

    double toLocal(long cableMs) const { return double(cableMs) + 0.5 + offset_; }

  private:
    std::string link_;
    Child proc_;
    double offset_ = 0;
};

// ---- the X server -------------------------------------------------------------

class XWatch
{
  public:
    XWatch()
    {
        display_ = XOpenDisplay(nullptr);
        if (!display_)
            fail("no X display (DISPLAY unset?)");
        // Substructure events on the root window include MapNotify for top-level windows. The
        // XSync makes the selection take effect before any program is launched.
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
        XSync(display_, False);
    }
    ~XWatch() { XCloseDisplay(display_); }

    // Drains the event queue; returns the window of `pid` first seen mapped
    // and when, stamped as the event is read (so call this often).
    std::optional<std::pair<Window, double>> poll(pid_t pid, int timeoutMs)
    {
        pollfd p{ConnectionNumber(display_), POLLIN, 0};
        // Waits on the connection only when nothing is queued yet. t is taken after the wait, so
        // every event read in this call shares that stamp.
        if (!XPending(display_))
            ::poll(&p, 1, timeoutMs);
        const double t = nowMs();
        std::optional<std::pair<Window, double>> found;
        while (XPending(display_)) {
            XEvent e;
            XNextEvent(display_, &e);
            // Only the first match counts, but later events are still read so the queue is left
            // empty.
            if (e.type == MapNotify && !found && pidOf(e.xmap.window) == pid)
                found = std::make_pair(e.xmap.window, t);
        }
        return found;
    }

  private:
    long pidOf(Window w)
    {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = nullptr;
        long pid = -1;
        // Asks for one 32-bit CARDINAL. A window without _NET_WM_PID, or with another type, gives
        // -1 and never matches a pid.
        if (XGetWindowProperty(display_, w, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format,
                               &count, &after, &data) == Success &&
            data && count == 1 && format == 32)
            pid = long(*reinterpret_cast<unsigned long *>(data));
        if (data)
            XFree(data);
        return pid;
    }

    Display *display_ = nullptr;
    Atom pidAtom_ = None;
};

void click(Window w, int x, int y)
{
    const std::string win = std::to_string(w);
    // The position is relative to the window. Waiting for xdotool means the click has been sent
    // before the caller goes on.
    Child c = spawn({"xdotool", "mousemove", "--window", win, std::to_string(x), std::to_string(y),
                     "click", "1"},
                    {}, "/dev/null");
    waitpid(c.pid, nullptr, 0);
}

// ---- the measurements -----------------------------------------------------------

struct Options {
    std::string valvora;
    std::string cable;
    std::string cutecom = "cutecom";
    std::string preload; // the modem-line shim for CuteCom
    std::string dir;
    // runs counts the measured start-up runs, not the warm-up. The other durations are in seconds.
    int runs = 7;
    double soakSeconds = 600;
    double cpuSeconds = 60;
    double liveSeconds = 60;
};

// The window, when the launched process maps it.
struct Launch {
    Child proc;
    pid_t program = -1; // the program itself (proc is /usr/bin/time when timed)
    Window window = 0;
    double startMs = 0;
    // Stays NaN until the window is seen mapped.
    double mappedMs = NAN;
};

Launch launch(XWatch &x, const std::vector<std::string> &argv,
              const std::map<std::string, std::string> &env, const std::string &logPath,
              const std::function<bool()> &alsoWaitFor = {})
{
    // Loops until the program's window is mapped and alsoWaitFor has returned true once, for at
    // most 30 s. An empty alsoWaitFor counts as already met. Each round polls X for 2 ms, and the
    // launched process ending early stops the whole run.
    Launch l;
    l.startMs = nowMs();
    l.proc = spawn(argv, env, logPath);
    // Under /usr/bin/time the window belongs to its child, so that pid is looked up, waiting up to
    // 5 s.
    l.program = argv[0] == "/usr/bin/time" ? childOf(l.proc.pid, 5000) : l.proc.pid;
    if (l.program < 0)
        fail("cannot find the program that /usr/bin/time started");
    // Listed too, so fail also ends the program and not only /usr/bin/time.
    started().push_back(l.program);
    const double until = l.startMs + 30000;
    bool other = !alsoWaitFor;
    while (nowMs() < until && (std::isnan(l.mappedMs) || !other)) {
        if (auto m = x.poll(l.program, 2)) {
            l.window = m->first;
            l.mappedMs = m->second;
        }
        // Once it has returned true, alsoWaitFor is not called again.
        if (!other)
            other = alsoWaitFor();
        if (!alive(l.proc.pid))
            fail(argv[0] + " ended during start-up, see " + logPath);
    }
    if (std::isnan(l.mappedMs) || !other)
        fail(argv[0] + " did not get ready within 30 s, see " + logPath);
    return l;
}

std::string cutecomConfig(const std::string &home, const std::string &device)
{
    // Writes a settings file in a private home that opens the first session on device at 57600
    // baud. It returns home for cutecomEnv.
    const std::string dir = home + "/.config/CuteCom";
    std::string cmd = "mkdir -p '" + dir + "'";
    if (system(cmd.c_str()) != 0)
        fail("cannot make " + dir);
    std::ofstream out(dir + "/CuteCom5.conf");
    out << "[sessions]\n"
           "1\\BaudRate=57600\n1\\DataBits=8\n1\\Device="
        << device
        << "\n1\\FlowControl=0\n1\\OpenMode=3\n1\\Parity=0\n1\\StopBits=1\n"
           "1\\autoReconnect=true\n1\\name=Default\n1\\showCtrlCharacters=false\n"
           "1\\showTimestamp=false\nsize=1\n";
    return home;
}

std::map<std::string, std::string> cutecomEnv(const std::string &home, const Options &o)
{
    // Both variables point at the private home, so the settings written by cutecomConfig are the
    // ones read.
    std::map<std::string, std::string> env = {{"HOME", home},
                                              {"XDG_CONFIG_HOME", home + "/.config"}};
    if (!o.preload.empty())
        env["LD_PRELOAD"] = o.preload;
    return env;
}

std::vector<double> liveIntervals(const std::vector<LogEntry> &log)
{
    // Gaps in cable milliseconds between consecutive 0x20 entries: stamps 100, 350 and 600 give
    // 250 and 250. Other codes are skipped without breaking the chain.
    std::vector<double> out;
    long last = -1;
    for (const LogEntry &e : log) {
        if (e.code != 0x20)
            continue;
        if (last >= 0)
            out.push_back(double(e.ms - last));
        last = e.ms;
    }
    return out;
}

void reportIntervals(const std::string &key, const std::vector<double> &iv, const Options &o)
{
    // Every interval is written to its own file beside the summary keys.
    std::ofstream all(o.dir + "/" + key + "-intervals.txt");
    for (double x : iv)
        all << x << '\n';
    result(key + "_count", double(iv.size()), 0);
    result(key + "_median_ms", median(iv));
    result(key + "_p95_ms", quantile(iv, 0.95));
    result(key + "_max_ms", iv.empty() ? NAN : *std::max_element(iv.begin(), iv.end()));
}

// CPU per cent of one core over `seconds`, from /proc; with perf stat's
// task-clock beside it when perf can watch the process.
void measureCpu(const std::string &key, pid_t pid, double seconds, const Options &o)
{
    const std::string perfOut = o.dir + "/perf-" + key + ".txt";
    unlink(perfOut.c_str());
    // perf watches pid over its own sleep, cut to whole seconds, which runs alongside the /proc
    // reading below.
    Child perf = spawn({"perf", "stat", "-x", ",", "-e", "task-clock", "-o", perfOut, "-p",
                        std::to_string(pid), "--", "sleep", std::to_string(int(seconds))},
                       {}, o.dir + "/perf.log");
    const double c0 = cpuSeconds(pid);
    const double t0 = nowMs();
    sleepMs(seconds * 1000);
    const double c1 = cpuSeconds(pid);
    const double t1 = nowMs();
    // 0.6 CPU seconds over 60 s of wall time give 1.00 per cent of one core.
    result(key + "_cpu_percent", 100.0 * (c1 - c0) / ((t1 - t0) / 1000.0), 2);
    int status = 0;
    // Waited for first, because perf writes its output file when it ends.
    waitpid(perf.pid, &status, 0);
    // "<msec>,msec,task-clock,..."
    std::istringstream in(readFile(perfOut));
    std::string line;
    // Lines not starting with a digit are skipped, so the perf key is absent when perf gave no
    // count. 600 msec over 60 s gives 1.00.
    while (std::getline(in, line))
        if (line.find("task-clock") != std::string::npos && std::isdigit(line[0]))
            result(key + "_perf_cpu_percent", 100.0 * std::atof(line.c_str()) / (seconds * 1000.0),
                   2);
}

double maxRssFromTime(const std::string &path)
{
    std::istringstream in(readFile(path));
    std::string line;
    while (std::getline(in, line)) {
        const size_t at = line.find("Maximum resident set size (kbytes):");
        if (at != std::string::npos)
            return std::atof(line.c_str() + at + 35);
    }
    return NAN;
}

// Where to click: the tab bar of the main window's fixed-size form.
constexpr int liveDataTabX = 178;
// Pixel positions relative to each window; they hold only while the layout stays as it is.
constexpr int liveDataTabY = 168;
// CuteCom's Open button in its default layout.
constexpr int cutecomOpenX = 50;
constexpr int cutecomOpenY = 43;

void startupRuns(XWatch &x, Cable &cable, Cable &ccPty, const Options &o)
{
    // Each run clears and drains the main cable. It launches the program until its window is
    // mapped and the cable has logged a 0x00 request, stops it, then does the same with the
    // terminal until its window is mapped.
    const std::map<std::string, std::string> vEnv = {{"VALVORA_PORTS", cable.link()}};
    const std::string ccHome = cutecomConfig(o.dir + "/cutecom-home", ccPty.link());
    const std::map<std::string, std::string> ccEnv = cutecomEnv(ccHome, o);
    std::vector<double> vMapped, vProbe, ccMapped;
    // Run 0 warms the caches and is not counted; the programs take turns so
    // that a busy moment of the machine falls on both alike.
    for (int run = 0; run <= o.runs; ++run) {
        cable.clearLog();
        cable.drain();
        double probeMs = NAN;
        Launch v = launch(x, {o.valvora}, vEnv, o.dir + "/valvora-startup.log", [&] {
            for (const LogEntry &e : cable.log())
                if (e.code == 0x00) {
                    // Converted to our clock, so probeMs − startMs is the time from launch to the
                    // first probe.
                    probeMs = cable.toLocal(e.ms);
                    return true;
                }
            return false;
        });
        stop(v.proc);
        Launch c = launch(x, {o.cutecom}, ccEnv, o.dir + "/cutecom-startup.log");
        stop(c.proc);
        if (run == 0)
            continue;
        vMapped.push_back(v.mappedMs - v.startMs);
        vProbe.push_back(probeMs - v.startMs);
        ccMapped.push_back(c.mappedMs - c.startMs);
        note("start-up run " + std::to_string(run) + ": valvora mapped " +
             std::to_string(int(v.mappedMs - v.startMs)) + " ms, first probe " +
             std::to_string(int(probeMs - v.startMs)) + " ms; cutecom mapped " +
             std::to_string(int(c.mappedMs - c.startMs)) + " ms");
    }
    result("valvora_startup_mapped_median_ms", median(vMapped));
    result("valvora_startup_probe_median_ms", median(vProbe));
    // Each vector holds o.runs values, with the warm-up left out.
    result("valvora_startup_probe_min_ms", *std::min_element(vProbe.begin(), vProbe.end()));
    result("valvora_startup_probe_max_ms", *std::max_element(vProbe.begin(), vProbe.end()));
    result("cutecom_startup_mapped_median_ms", median(ccMapped));
    result("cutecom_startup_mapped_min_ms", *std::min_element(ccMapped.begin(), ccMapped.end()));
    result("cutecom_startup_mapped_max_ms", *std::max_element(ccMapped.begin(), ccMapped.end()));
    result("startup_runs", o.runs, 0);
}

// Spins on a core of its own for as long as it lives.
Child spinner()
{
    // The child increments a volatile counter forever so the loop is kept. It never returns from
    // this function and ends only by a signal.
    const pid_t pid = fork();
    if (pid > 0)
        started().push_back(pid);
    if (pid == 0) {
        volatile unsigned long n = 0;
        for (;;)
            n = n + 1;
    }
    Child c;
    c.pid = pid;
    return c;
}

void cutecomSession(XWatch &x, Cable &ccPty, const Options &o)
{
    const std::string ccHome = o.dir + "/cutecom-home";
    const std::string timeOut = o.dir + "/cutecom-time.txt";
    // Runs under /usr/bin/time -v and clicks Open 500 ms after the window maps. It waits up to 5 s
    // for a pseudo-terminal, saving a root-window screenshot when none opens. It then takes memory
    // after 5 s and idle CPU, and reads the peak RSS report after exit.
    Launch c = launch(x, {"/usr/bin/time", "-v", "-o", timeOut, o.cutecom}, cutecomEnv(ccHome, o),
                      o.dir + "/cutecom.log");
    sleepMs(500);
    click(c.window, cutecomOpenX, cutecomOpenY);
    const double until = nowMs() + 5000;
    while (!holdsPty(c.program) && nowMs() < until)
        sleepMs(50);
    if (!holdsPty(c.program)) {
        Child shot =
            spawn({"import", "-window", "root", o.dir + "/cutecom-failed.png"}, {}, "/dev/null");
        waitpid(shot.pid, nullptr, 0);
        forget(shot.pid);
        fail("CuteCom did not open its pseudo-terminal " + ccPty.link());
    }
    note("cutecom: port open");
    sleepMs(5000);
    const Memory m = memoryOf(c.program);
    result("cutecom_rss_start_kib", m.rssKiB, 0);
    result("cutecom_anon_start_kib", m.anonKiB, 0);
    measureCpu("cutecom_idle", c.program, o.cpuSeconds, o);
    // SIGTERM goes to the program. Waiting on /usr/bin/time lets it write the report read below.
    kill(c.program, SIGTERM);
    waitpid(c.proc.pid, nullptr, 0);
    // Both pids are reaped, so they leave the list fail signals.
    forget(c.program);
    forget(c.proc.pid);
    result("cutecom_maxrss_kib", maxRssFromTime(timeOut), 0);
}

void valvoraSession(XWatch &x, Cable &cable, Cable &ccPty, const Options &o)
{
    // Steps run in order: connect, idle readings, Live Data tab, intervals first idle then with a
    // core busy, live CPU, the terminal's session, then memory samples until soakSeconds after
    // entering Live Data.
    cable.clearLog();
    cable.drain();
    const std::string timeOut = o.dir + "/valvora-time.txt";
    bool polling = false;
    Launch v = launch(x, {"/usr/bin/time", "-v", "-o", timeOut, o.valvora},
                      {{"VALVORA_PORTS", cable.link()}}, o.dir + "/valvora.log", [&] {
                          // Connected: the cycle's status requests have begun.
                          for (const LogEntry &e : cable.log())
                              polling = polling || e.code == 0x10;
                          // The 20 ms pause spaces out the control-socket reads, on top of the 2
                          // ms X poll.
                          sleepMs(20);
                          return polling;
                      });
    note("valvora: connected");
    sleepMs(5000);
    const Memory start = memoryOf(v.program);
    result("valvora_rss_start_kib", start.rssKiB, 0);
    result("valvora_anon_start_kib", start.anonKiB, 0);
    measureCpu("valvora_idle", v.program, o.cpuSeconds, o);

    // To the Live Data tab; the cable's log shows whether the click took.
    cable.clearLog();
    click(v.window, liveDataTabX, liveDataTabY);
    sleepMs(2000);
    // An empty result means fewer than two 0x20 requests arrived in 2 s.
    if (liveIntervals(cable.log()).empty())
        fail("the click did not bring up the Live Data tab (no live-data requests)");
    // Start of the soak clock. The interval runs, live CPU and the terminal's session all count
    // toward soakSeconds.
    const double liveFrom = nowMs();
    note("valvora: on the Live Data tab");
    const Memory liveStart = memoryOf(v.program);
    result("valvora_rss_live_start_kib", liveStart.rssKiB, 0);

    // Cleared so the intervals cover only this window.
    cable.clearLog();
    sleepMs(o.liveSeconds * 1000);
    reportIntervals("live_idle", liveIntervals(cable.log()), o);
    result("live_idle_loadavg", std::atof(readFile("/proc/loadavg").c_str()), 2);

    Child spin = spinner();
    note("valvora: live cycle with the other core busy");
    cable.clearLog();
    sleepMs(o.liveSeconds * 1000);
    reportIntervals("live_busy", liveIntervals(cable.log()), o);
    result("live_busy_loadavg", std::atof(readFile("/proc/loadavg").c_str()), 2);
    stop(spin);

    measureCpu("valvora_live", v.program, o.cpuSeconds, o);

    // CuteCom's session runs while Valvora stays connected on Live Data.
    cutecomSession(x, ccPty, o);

    // Resident memory every 10 s from entering Live Data on, also to a file.
    std::ofstream samples(o.dir + "/valvora-rss.tsv");
    samples << "seconds_on_live_data\tvmrss_kib\trssanon_kib\n";
    // Starts from the reading taken on entering Live Data, so the maximum covers that reading too.
    double maxRss = liveStart.rssKiB;
    for (;;) {
        const Memory m = memoryOf(v.program);
        maxRss = std::max(maxRss, m.rssKiB);
        samples << int((nowMs() - liveFrom) / 1000) << '\t' << m.rssKiB << '\t' << m.anonKiB
                << std::endl;
        const double left = o.soakSeconds * 1000 - (nowMs() - liveFrom);
        if (left <= 0)
            break;
        // Sleeps at most 10 s and never past the end: with a 600 s soak and 595 s gone it sleeps 5
        // s, then takes a last sample and stops.
        sleepMs(std::min(10000.0, left));
        cable.clearLog(); // keeps the cable's own memory flat
    }
    const Memory end = memoryOf(v.program);
    result("valvora_live_minutes", (nowMs() - liveFrom) / 60000.0, 1);
    result("valvora_rss_end_kib", end.rssKiB, 0);
    result("valvora_anon_end_kib", end.anonKiB, 0);
    result("valvora_rss_live_max_kib", maxRss, 0);
    // Same shutdown as the terminal: the program is signalled, and /usr/bin/time is waited on so
    // it writes its report.
    kill(v.program, SIGTERM);
    waitpid(v.proc.pid, nullptr, 0);
    forget(v.program);
    forget(v.proc.pid);
    result("valvora_maxrss_kib", maxRssFromTime(timeOut), 0);
}

} // namespace

int main(int argc, char *argv[])
{
    // "--until-mapped PROGRAM ARGS...": start it, wait for its window, end it.
    // For hyperfine, as a second opinion on the start-up times.
    if (argc > 2 && std::string(argv[1]) == "--until-mapped") {
        XWatch x;
        // The arguments go to launch as given, with no extra environment and output thrown away.
        Launch l = launch(x, std::vector<std::string>(argv + 2, argv + argc), {}, "/dev/null");
        stop(l.proc);
        return 0;
    }
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the option's value and stops the run when none is left.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                fail(a + " wants a value");
            return argv[++i];
        };
        if (a == "--valvora")
            o.valvora = value();
        else if (a == "--cable")
            o.cable = value();
        else if (a == "--cutecom")
            o.cutecom = value();
        else if (a == "--preload")
            o.preload = value();
        else if (a == "--dir")
            o.dir = value();
        else if (a == "--runs")
            o.runs = std::atoi(value().c_str());
        else if (a == "--soak-seconds")
            o.soakSeconds = std::atof(value().c_str());
        else if (a == "--cpu-seconds")
            o.cpuSeconds = std::atof(value().c_str());
        else if (a == "--live-seconds")
            o.liveSeconds = std::atof(value().c_str());
        else
            fail("unknown option " + a +
                 " (--valvora P --cable P --dir D [--cutecom P --preload SO --runs N "
                 "--soak-seconds S"
                 " --cpu-seconds S --live-seconds S])");
    }
    // Every other option keeps its default.
    if (o.valvora.empty() || o.cable.empty() || o.dir.empty())
        fail("--valvora, --cable and --dir are needed");
    // A write to a closed socket then returns an error, which leads to fail, instead of killing
    // the process.
    signal(SIGPIPE, SIG_IGN);

    XWatch x;
    // Both cables run from the same binary. Only the first is calibrated, because the second's log
    // times are never read.
    Cable cable(o.cable, o.dir + "/cable0", o.dir + "/cable0.log");
    Cable ccPty(o.cable, o.dir + "/cutecom-pty", o.dir + "/cutecom-pty.log");
    cable.calibrate();
    note("clocks matched");
    startupRuns(x, cable, ccPty, o);
    valvoraSession(x, cable, ccPty, o);
    return 0;
}
