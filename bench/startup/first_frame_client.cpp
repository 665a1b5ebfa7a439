// Starts a program on the X display named by $DISPLAY and measures it from
// outside, through the X server: when its first frame is complete and how
// much memory it used at its peak. Works for any X11 program, whatever its
// toolkit.
//
// usage: first_frame_client [--quiet-ms N] [--deadline-ms N] [--close-ms N]
//                           [--trace] -- PROGRAM [ARG...]
//
// The client watches every window on the display (the program must be the
// only one drawing there) with a DAMAGE object, from the moment the window is
// created. The program's frame has "settled" when one of its top-level
// windows is mapped and no DAMAGE event has arrived from any window for the
// quiet period (--quiet-ms, default 400: shorter than the one-second tick of
// a game clock, longer than a toolkit's gaps between the parts of one frame).
// The first frame is the time from just before the fork to the last DAMAGE
// event before that quiet period (to the map itself if nothing drew after it).
//
// Then the client asks the program to close as a window manager would
// (WM_DELETE_WINDOW to its first mapped top-level window), waits --close-ms
// (default 5000) for it to exit, then sends SIGTERM, and after 2 s SIGKILL;
// anything left in the program's process group is killed after it.
// The program is the client's direct child, so wait4() gives its whole peak
// resident set (ru_maxrss); VmHWM is also read at the settled frame, before
// the close.
//
// Prints one line of key=value figures:
//   first_frame_ms mapped_ms damage_events hwm_kb maxrss_kb ended exit
// with ended one of close, term, kill. --trace also prints every DAMAGE event
// to stderr. Exits 0 when the program settled and ended, 1 when it did not
// map and settle before --deadline-ms (default 20000) or died first, 2 on a
// usage or display error.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

namespace {

struct Options {
  double quiet_ms = 400;
  double deadline_ms = 20000;
  double close_ms = 5000;
  bool trace = false;
  char** argv = nullptr;  // the program and its arguments
};

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      options.argv = argv + i + 1;
      return i + 1 < argc;
    }
    if (arg == "--trace") {
      options.trace = true;
    } else if (i + 1 < argc && arg == "--quiet-ms") {
      options.quiet_ms = std::atof(argv[++i]);
    } else if (i + 1 < argc && arg == "--deadline-ms") {
      options.deadline_ms = std::atof(argv[++i]);
    } else if (i + 1 < argc && arg == "--close-ms") {
      options.close_ms = std::atof(argv[++i]);
    } else {
      return false;
    }
  }
  return false;
}

// Windows vanish while the client looks at them; that is no error here.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// One program on the display, as the X server reports it.
class Watch {
 public:
  Watch(Display* display, int damage_event, bool trace)
      : display_(display), damage_event_(damage_event), trace_(trace) {
    wm_pid_ = XInternAtom(display, "_NET_WM_PID", False);
    wm_protocols_ = XInternAtom(display, "WM_PROTOCOLS", False);
    wm_delete_ = XInternAtom(display, "WM_DELETE_WINDOW", False);
    Add(DefaultRootWindow(display));
  }

  void Start(pid_t pid, double start_ms) {
    pid_ = pid;
    start_ms_ = start_ms;
  }

  // Reads every event waiting from the server.
  void Drain() {
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      Handle(event, NowMs() - start_ms_);
    }
  }

  bool Mapped() const { return main_window_ != 0; }
  double MappedMs() const { return mapped_ms_; }
  double LastDamageMs() const { return last_damage_ms_; }
  int DamageEvents() const { return damage_events_; }

  // Asks the main window to close, as a window manager's close box does.
  bool RequestClose() {
    if (!Mapped() || !Supports(main_window_, wm_delete_)) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = main_window_;
    event.xclient.message_type = wm_protocols_;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(wm_delete_);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, main_window_, False, NoEventMask, &event);
    XFlush(display_);
    return true;
  }

 private:
  // Watches a window and, through its substructure, every window made in it.
  void Add(Window window) {
    if (!watched_.insert(window).second) return;
    XSelectInput(display_, window, SubstructureNotifyMask);
    if (window != DefaultRootWindow(display_))
      XDamageCreate(display_, window, XDamageReportRawRectangles);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, window, &root, &parent, &children, &count) == 0) return;
    for (unsigned i = 0; i < count; ++i) Add(children[i]);
    if (children != nullptr) XFree(children);
  }

  void Handle(const XEvent& event, double at_ms) {
    if (event.type == CreateNotify) {
      Add(event.xcreatewindow.window);
    } else if (event.type == MapNotify) {
      OnMap(event.xmap, at_ms);
    } else if (event.type == damage_event_ + XDamageNotify) {
      OnDamage(reinterpret_cast<const XDamageNotifyEvent&>(event), at_ms);
    }
  }

  void OnMap(const XMapEvent& map, double at_ms) {
    if (Mapped() || map.event != DefaultRootWindow(display_) || map.override_redirect) return;
    if (!Ours(map.window)) return;
    main_window_ = map.window;
    mapped_ms_ = last_damage_ms_ = at_ms;
  }

  void OnDamage(const XDamageNotifyEvent& damage, double at_ms) {
    if (!Mapped()) return;
    ++damage_events_;
    last_damage_ms_ = at_ms;
    if (trace_) {
      std::fprintf(stderr, "%9.1f ms  damage 0x%lx %dx%d+%d+%d\n", at_ms, damage.drawable,
                   damage.area.width, damage.area.height, damage.area.x, damage.area.y);
    }
  }

  // A window that names no process is taken for the program's: nothing else
  // draws on this display. One that names a process of the program's own
  // (a wrapper's child) is the program's too.
  bool Ours(Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window, wm_pid_, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) != Success ||
        data == nullptr)
      return true;
    const auto pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
    return items == 0 || Descends(pid, pid_);
  }

  static bool Descends(pid_t pid, pid_t ancestor) {
    for (int depth = 0; pid > 1 && depth < 32; ++depth) {
      if (pid == ancestor) return true;
      std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
      std::string line;
      std::getline(stat, line);
      const auto end = line.rfind(')');  // the command name may hold spaces
      if (end == std::string::npos) return false;
      char state = 0;
      if (std::sscanf(line.c_str() + end + 1, " %c %d", &state, &pid) != 2) return false;
    }
    return false;
  }

  bool Supports(Window window, Atom protocol) {
    Atom* protocols = nullptr;
    int count = 0;
    if (XGetWMProtocols(display_, window, &protocols, &count) == 0) return false;
    bool found = false;
    for (int i = 0; i < count; ++i) found = found || protocols[i] == protocol;
    XFree(protocols);
    return found;
  }

  Display* display_;
  int damage_event_;
  bool trace_;
  Atom wm_pid_, wm_protocols_, wm_delete_;
  std::set<Window> watched_;
  pid_t pid_ = 0;
  double start_ms_ = 0;
  Window main_window_ = 0;
  double mapped_ms_ = 0, last_damage_ms_ = 0;
  int damage_events_ = 0;
};

// The program after it ended: how and with what peak.
struct Ending {
  bool done = false;
  int status = 0;
  long maxrss_kb = 0;
};

bool Reap(pid_t pid, Ending& ending, int flags) {
  rusage usage{};
  if (wait4(pid, &ending.status, flags, &usage) != pid) return false;
  ending.done = true;
  ending.maxrss_kb = usage.ru_maxrss;
  return true;
}

// Waits up to `ms` for the program to end, reading the display meanwhile.
bool AwaitEnd(Display* display, Watch& watch, pid_t pid, Ending& ending, double ms) {
  const double until = NowMs() + ms;
  while (!Reap(pid, ending, WNOHANG)) {
    if (NowMs() >= until) return false;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, 10);
    watch.Drain();
  }
  return true;
}

// Runs until the frame settles; false when the deadline passes or the
// program ends first.
bool AwaitSettled(Display* display, Watch& watch, pid_t pid, const Options& options,
                  double start_ms, Ending& ending) {
  for (;;) {
    watch.Drain();
    const double now = NowMs() - start_ms;
    if (watch.Mapped() && now - watch.LastDamageMs() >= options.quiet_ms) return true;
    if (now >= options.deadline_ms || Reap(pid, ending, WNOHANG)) return false;
    double wait = 20;
    if (watch.Mapped()) wait = std::min(wait, options.quiet_ms - (now - watch.LastDamageMs()));
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(wait) + 1);
  }
}

long VmHwmKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long kb = 0;
  while (status >> key) {
    if (key == "VmHWM:" && status >> kb) return kb;
  }
  return 0;
}

// Ends the program: a close request first, then signals. Returns how it ended.
// Whatever the program left running in its process group goes with it.
const char* End(Display* display, Watch& watch, pid_t pid, double close_ms, Ending& ending) {
  const char* how = "kill";
  if (ending.done) {
    how = "exited";
  } else if (watch.RequestClose() && AwaitEnd(display, watch, pid, ending, close_ms)) {
    how = "close";
  } else if (kill(pid, SIGTERM), AwaitEnd(display, watch, pid, ending, 2000)) {
    how = "term";
  } else {
    kill(pid, SIGKILL);
    Reap(pid, ending, 0);
  }
  kill(-pid, SIGKILL);
  return how;
}

pid_t Spawn(char** argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);  // a group of its own, ended with it
    execvp(argv[0], argv);
    std::perror(argv[0]);
    _exit(127);
  }
  if (pid > 0) setpgid(pid, pid);  // whichever of the two runs first
  return pid;
}

int ExitCode(const Ending& ending) {
  if (WIFEXITED(ending.status)) return WEXITSTATUS(ending.status);
  return 128 + WTERMSIG(ending.status);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: %s [--quiet-ms N] [--deadline-ms N] [--close-ms N] [--trace] -- "
                 "PROGRAM [ARG...]\n",
                 argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  int damage_event = 0, damage_error = 0, fixes_event = 0, fixes_error = 0;
  if (display == nullptr || !XDamageQueryExtension(display, &damage_event, &damage_error) ||
      !XFixesQueryExtension(display, &fixes_event, &fixes_error)) {
    std::fprintf(stderr, "first_frame_client: no X display with DAMAGE and XFIXES\n");
    return 2;
  }
  int major = 1, minor = 1;
  XDamageQueryVersion(display, &major, &minor);
  XSetErrorHandler(IgnoreXError);
  Watch watch(display, damage_event, options.trace);
  XSync(display, False);  // watching before the program can make a window

  const double start_ms = NowMs();
  const pid_t pid = Spawn(options.argv);
  if (pid < 0) return 2;
  watch.Start(pid, start_ms);
  Ending ending;
  const bool settled = AwaitSettled(display, watch, pid, options, start_ms, ending);
  const long hwm_kb = ending.done ? 0 : VmHwmKb(pid);
  const char* ended = End(display, watch, pid, options.close_ms, ending);
  if (!settled) {
    std::fprintf(stderr, "first_frame_client: %s %s (exit %d)\n", options.argv[0],
                 watch.Mapped() ? "never settled" : "never mapped a window", ExitCode(ending));
    return 1;
  }
  std::printf(
      "first_frame_ms=%.1f mapped_ms=%.1f damage_events=%d hwm_kb=%ld maxrss_kb=%ld ended=%s "
      "exit=%d\n",
      watch.LastDamageMs(), watch.MappedMs(), watch.DamageEvents(), hwm_kb, ending.maxrss_kb, ended,
      ExitCode(ending));
  XCloseDisplay(display);
  return 0;
}
