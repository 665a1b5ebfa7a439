// An X11 client that owns selections the way a hostile or broken desktop
// client does, for the fault test. It prints "owned" once it owns them all,
// then serves until it is killed:
//   selection_owner refuse SELECTION...      refuses every request
//   selection_owner no-targets SELECTION...  offers no format: TARGETS is
//                                            answered with an empty list,
//                                            every other request refused
//   selection_owner publish SELECTION PROPERTY VALUE
//                                            holds VALUE as the 8-bit STRING
//                                            PROPERTY of its window, as a
//                                            session bus is published
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum class Mode { kRefuse, kNoTargets, kPublish };

int Usage(const char* name) {
  std::fprintf(stderr,
               "usage: %s refuse|no-targets SELECTION...\n"
               "       %s publish SELECTION PROPERTY VALUE\n",
               name, name);
  return 2;
}

// Answers a request: with an empty TARGETS list where `mode` offers no
// format and TARGETS is asked for, else with a refusal (property None).
void Answer(Display* display, const XSelectionRequestEvent& request, Mode mode) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  reply.xselection.property = None;
  if (mode == Mode::kNoTargets && request.target == XInternAtom(display, "TARGETS", False) &&
      request.property != None) {
    XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                    nullptr, 0);
    reply.xselection.property = request.property;
  }
  XSendEvent(display, request.requestor, False, NoEventMask, &reply);
  XFlush(display);
}

// Owns every selection named with `window`; false, with a word, where it cannot.
bool Own(Display* display, Window window, const std::vector<const char*>& selections) {
  for (const char* name : selections) {
    const Atom selection = XInternAtom(display, name, False);
    XSetSelectionOwner(display, selection, window, CurrentTime);
    if (XGetSelectionOwner(display, selection) != window) {
      std::fprintf(stderr, "could not own %s\n", name);
      return false;
    }
  }
  return true;
}

void Publish(Display* display, Window window, const char* property, const char* value) {
  XChangeProperty(display, window, XInternAtom(display, property, False), XA_STRING, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(value),
                  static_cast<int>(std::strlen(value)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage(argv[0]);
  const std::string verb = argv[1];
  const Mode mode = verb == "publish"      ? Mode::kPublish
                    : verb == "no-targets" ? Mode::kNoTargets
                                           : Mode::kRefuse;
  if ((mode == Mode::kRefuse && verb != "refuse") || (mode == Mode::kPublish && argc != 5))
    return Usage(argv[0]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
  std::vector<const char*> selections(argv + 2, argv + argc);
  if (mode == Mode::kPublish) {
    Publish(display, window, argv[3], argv[4]);
    selections = {argv[2]};
  }
  if (!Own(display, window, selections)) return 1;
  std::puts("owned");
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == SelectionRequest) Answer(display, event.xselectionrequest, mode);
  }
}
