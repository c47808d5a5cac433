/* A small Xlib tool for the end-to-end tests, printing JSON lines.
 *
 *   qv-xtool list          every window with a WM_CLASS (GTK's toplevels),
 *                          with stacking position, geometry, title, pid,
 *                          transient-for and minimum size hint
 *   qv-xtool close ID      ask window ID to close, as a window manager does:
 *                          a WM_DELETE_WINDOW client message (xdotool's
 *                          windowclose destroys the window instead, which
 *                          no user can do and no program sees as a close)
 *   qv-xtool watch SECONDS print each toplevel as it is mapped, with the
 *                          title and size hints it carries at that moment
 *   qv-xtool composited    exit 0 when a compositing manager runs (the
 *                          _NET_WM_CM_S0 selection has an owner), as GTK
 *                          checks before it draws client-side decorations
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

static Display* display;

static void print_json_string(const char* text) {
  putchar('"');
  for (const unsigned char* c = (const unsigned char*)text; c && *c; ++c) {
    if (*c == '"' || *c == '\\')
      printf("\\%c", *c);
    else if (*c < 0x20)
      printf("\\u%04x", *c);
    else
      putchar(*c);
  }
  putchar('"');
}

static int ignore_errors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0; /* windows come and go while we look at them */
}

static char* window_title(Window w) {
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom net_name = XInternAtom(display, "_NET_WM_NAME", False);
  Atom type;
  int format;
  unsigned long count, rest;
  unsigned char* data = NULL;
  if (XGetWindowProperty(display, w, net_name, 0, 1024, False, utf8, &type, &format, &count, &rest, &data) == Success &&
      data && type == utf8)
    return (char*)data;
  if (data) XFree(data);
  char* name = NULL;
  if (XFetchName(display, w, &name) && name) return name;
  return NULL;
}

static long cardinal_property(Window w, const char* atom_name, Atom kind) {
  Atom type;
  int format;
  unsigned long count, rest;
  unsigned char* data = NULL;
  long value = 0;
  if (XGetWindowProperty(display, w, XInternAtom(display, atom_name, False), 0, 1, False, kind, &type, &format, &count,
                         &rest, &data) == Success &&
      data && count == 1)
    value = (long)*(unsigned long*)data;
  if (data) XFree(data);
  return value;
}

static int has_class(Window w) {
  XClassHint hint;
  if (!XGetClassHint(display, w, &hint)) return 0;
  XFree(hint.res_name);
  XFree(hint.res_class);
  return 1;
}

static void print_window(const char* event, Window w, int stack_index) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, w, &attributes)) return;
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(display, w, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  XSizeHints hints;
  long supplied = 0;
  memset(&hints, 0, sizeof hints);
  XGetWMNormalHints(display, w, &hints, &supplied);
  Window transient = 0;
  XGetTransientForHint(display, w, &transient);
  char* title = window_title(w);
  printf(
      "{\"event\":\"%s\",\"id\":%lu,\"stack\":%d,\"viewable\":%s,\"override_redirect\":%s,"
      "\"x\":%d,\"y\":%d,\"width\":%d,\"height\":%d,\"title\":",
      event, (unsigned long)w, stack_index, attributes.map_state == IsViewable ? "true" : "false",
      attributes.override_redirect ? "true" : "false", x, y, attributes.width, attributes.height);
  print_json_string(title);
  printf(
      ",\"pid\":%ld,\"transient_for\":%lu,\"min_width\":%d,\"min_height\":%d,\"has_min\":%s,"
      "\"wm_state\":%s}\n",
      cardinal_property(w, "_NET_WM_PID", XA_CARDINAL), (unsigned long)transient, hints.min_width, hints.min_height,
      (hints.flags & PMinSize) ? "true" : "false",
      cardinal_property(w, "WM_STATE", XInternAtom(display, "WM_STATE", False)) ? "true" : "false");
  fflush(stdout);
  if (title) XFree(title);
}

/* Walks the tree below a child of the root: with a window manager the
 * client window sits inside the manager's frame. */
static void list_below(Window w, int stack_index) {
  if (has_class(w)) print_window("window", w, stack_index);
  Window root, parent, *children = NULL;
  unsigned int count = 0;
  if (!XQueryTree(display, w, &root, &parent, &children, &count)) return;
  for (unsigned int i = 0; i < count; ++i) list_below(children[i], stack_index);
  if (children) XFree(children);
}

static int list_windows(void) {
  Window root, parent, *children = NULL;
  unsigned int count = 0;
  XGrabServer(display); /* one consistent picture of the stacking order */
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    /* XQueryTree gives the root's children bottom to top. */
    for (unsigned int i = 0; i < count; ++i) list_below(children[i], (int)i);
    if (children) XFree(children);
  }
  XUngrabServer(display);
  return 0;
}

static int close_window(Window w) {
  XEvent event;
  memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = w;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, w, False, NoEventMask, &event);
  XSync(display, False);
  return 0;
}

static int watch_maps(double seconds) {
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  printf("{\"event\":\"ready\"}\n");
  fflush(stdout);
  struct timespec start, now;
  clock_gettime(CLOCK_MONOTONIC, &start);
  int fd = ConnectionNumber(display);
  for (;;) {
    clock_gettime(CLOCK_MONOTONIC, &now);
    double left = seconds - ((double)(now.tv_sec - start.tv_sec) + (double)(now.tv_nsec - start.tv_nsec) / 1e9);
    if (left <= 0) return 0;
    if (!XPending(display)) {
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(fd, &readable);
      struct timeval timeout = {(time_t)left, (suseconds_t)((left - (double)(time_t)left) * 1e6)};
      select(fd + 1, &readable, NULL, NULL, &timeout);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == CreateNotify) {
      /* Follow the new toplevel itself, so that its map is seen even after
       * a window manager reparents it into a frame, and so that a title set
       * only after the map shows up as a "title" line after the "map" line. */
      XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask | PropertyChangeMask);
    } else if (event.type == MapNotify && has_class(event.xmap.window)) {
      /* A root child's map arrives twice (from the root and from itself);
       * a reparented window's only from itself. */
      Window parent_root, parent, *children = NULL;
      unsigned int count = 0;
      if (!XQueryTree(display, event.xmap.window, &parent_root, &parent, &children, &count)) continue;
      if (children) XFree(children);
      int from_root = event.xmap.event == root;
      if ((parent == root) == from_root) print_window("map", event.xmap.window, -1);
    } else if (event.type == PropertyNotify && (event.xproperty.atom == XA_WM_NAME ||
                                                event.xproperty.atom == XInternAtom(display, "_NET_WM_NAME", False))) {
      char* title = window_title(event.xproperty.window);
      printf("{\"event\":\"title\",\"id\":%lu,\"title\":", (unsigned long)event.xproperty.window);
      print_json_string(title);
      printf("}\n");
      fflush(stdout);
      if (title) XFree(title);
    }
  }
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s list | close ID | watch SECONDS | composited\n", argv[0]);
    return 2;
  }
  display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "%s: cannot open display\n", argv[0]);
    return 1;
  }
  XSetErrorHandler(ignore_errors);
  int status = 2;
  if (strcmp(argv[1], "list") == 0)
    status = list_windows();
  else if (strcmp(argv[1], "close") == 0 && argc == 3)
    status = close_window((Window)strtoul(argv[2], NULL, 0));
  else if (strcmp(argv[1], "composited") == 0)
    status = XGetSelectionOwner(display, XInternAtom(display, "_NET_WM_CM_S0", False)) != None ? 0 : 1;
  else if (strcmp(argv[1], "watch") == 0 && argc == 3)
    status = watch_maps(atof(argv[2]));
  else
    fprintf(stderr, "usage: %s list | close ID | watch SECONDS | composited\n", argv[0]);
  XCloseDisplay(display);
  return status;
}
