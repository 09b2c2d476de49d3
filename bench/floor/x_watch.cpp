// Times a program's start on an X server, as the server sees it: runs the program given and
// prints, in milliseconds from just before its exec, when its first top-level window was mapped
// and when the pixels drawn into that window first covered all of it (the DAMAGE extension's
// rectangles, added up). Prints "pid N" first, and leaves the program running.
// Usage: x_watch PROGRAM [ARGUMENT...]
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace {

// The part of libXdamage used here, looked up at run time (its header is not installed).
using Damage = XID;
struct DamageNotify {
  int type;
  unsigned long serial;
  Bool send_event;
  Display* display;
  Drawable drawable;
  Damage damage;
  int level;
  Bool more;
  Time timestamp;
  XRectangle area;
  XRectangle geometry;
};
using QueryExtension = Bool (*)(Display*, int*, int*);
using CreateDamage = Damage (*)(Display*, Drawable, int);
constexpr int RAW_RECTANGLES = 0;

const auto start = std::chrono::steady_clock::now();

double ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

struct Watch {
  Window target = 0;
  long area = 0, painted = 0;
  double mapped = -1, complete = -1;
};

void adopt(Display* d, Watch& w, Window win, CreateDamage create) {
  XWindowAttributes a;
  if (w.target != 0 || !XGetWindowAttributes(d, win, &a) || a.override_redirect || a.width < 200)
    return;
  w.target = win;
  w.area = static_cast<long>(a.width) * a.height;
  XSelectInput(d, win, StructureNotifyMask);
  create(d, win, RAW_RECTANGLES);
  if (XGetWindowAttributes(d, win, &a) && a.map_state == IsViewable) w.mapped = ms();
}

void take(Display* d, Watch& w, const XEvent& e, int damage_event, CreateDamage create) {
  if (e.type == CreateNotify) adopt(d, w, e.xcreatewindow.window, create);
  if (e.type == MapNotify && e.xmap.window == w.target && w.mapped < 0) w.mapped = ms();
  if (e.type == ConfigureNotify && e.xconfigure.window == w.target)
    w.area = static_cast<long>(e.xconfigure.width) * e.xconfigure.height;
  if (e.type == damage_event) {
    const auto& n = reinterpret_cast<const DamageNotify&>(e);
    if (n.drawable != w.target || w.mapped < 0) return;
    w.painted += static_cast<long>(n.area.width) * n.area.height;
    if (w.complete < 0 && w.painted >= w.area) w.complete = ms();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  Display* d = XOpenDisplay(nullptr);
  void* lib = dlopen("libXdamage.so.1", RTLD_NOW);
  if (d == nullptr || lib == nullptr) return 2;
  auto query = reinterpret_cast<QueryExtension>(dlsym(lib, "XDamageQueryExtension"));
  auto create = reinterpret_cast<CreateDamage>(dlsym(lib, "XDamageCreate"));
  int event_base = 0, error_base = 0;
  if (query == nullptr || create == nullptr || !query(d, &event_base, &error_base)) return 2;
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  std::printf("pid %d\n", static_cast<int>(pid));
  std::fflush(stdout);
  Watch w;
  pollfd fd{ConnectionNumber(d), POLLIN, 0};
  while (w.complete < 0 && ms() < 20000) {
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
      take(d, w, e, event_base, create);
    }
    poll(&fd, 1, 100);
  }
  std::printf("mapped %.1f\ncomplete %.1f\n", w.mapped, w.complete);
  return w.complete < 0 ? 1 : 0;
}
