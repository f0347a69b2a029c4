// x_input: a player's hands on the X display, for the window tests: it waits for the game's window
// and then moves, presses and types through the XTEST extension, so the events reach the game the
// way a real mouse's and keyboard's do. Run inside the xvfb-run session, beside the game.
//   x_input STEP...   steps in order; exit 1 with a message at the first that cannot be done
//     wait-window     until a window is shown on the screen (30 s at most)
//     wait-drawn      until the screen shows a picture, not one flat colour (60 s at most): the
//                     game draws its first frame once the scene has loaded
//     sleep MS        milliseconds
//     move X Y        the pointer to screen pixel X, Y (from the top-left)
//     down / up       the left button
//     key NAME        a key pressed and let go (X key names: Return, Up, e)
//     key-down NAME / key-up NAME
//     blur            takes the keyboard focus from every window (the game goes to the background)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

bool window_shown(Display* display) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return false;
    bool shown = false;
    for (unsigned int i = 0; i < count && !shown; ++i) {
        XWindowAttributes attributes;
        shown = XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable;
    }
    if (children) XFree(children);
    return shown;
}

// A coarse grid of the screen's pixels holds more than one colour.
bool picture_shown(Display* display) {
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < height && !varied; y += 16) {
        for (int x = 0; x < width && !varied; x += 16) varied = XGetPixel(image, x, y) != first;
    }
    XDestroyImage(image);
    return varied;
}

// Asks every 100 ms, for tenths tenths of a second at most.
template <class Test>
bool wait_for(Test&& test, int tenths) {
    for (int i = 0; i < tenths; ++i) {
        if (test()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

bool key(Display* display, const char* name, bool down) {
    const KeySym sym = XStringToKeysym(name);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
    if (!code) return false;
    XTestFakeKeyEvent(display, code, down, CurrentTime);
    return true;
}

// Down and up a finger's moment apart, as a typist's would be.
bool tap_key(Display* display, const char* name) {
    if (!key(display, name, true)) return false;
    XFlush(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    return key(display, name, false);
}

int fail(const std::string& what) {
    std::fprintf(stderr, "x_input: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return fail("cannot open the display");
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) return fail("the display has no XTEST");
    for (int i = 1; i < argc; ++i) {
        const std::string step = argv[i];
        const bool has_one = i + 1 < argc;
        const bool has_two = i + 2 < argc;
        if (step == "wait-window") {
            if (!wait_for([&] { return window_shown(display); }, 300)) return fail("no window showed in 30 s");
        } else if (step == "wait-drawn") {
            if (!wait_for([&] { return picture_shown(display); }, 600)) return fail("nothing was drawn in 60 s");
        } else if (step == "sleep" && has_one) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[++i])));
        } else if (step == "move" && has_two) {
            XTestFakeMotionEvent(display, DefaultScreen(display), std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), CurrentTime);
            i += 2;
        } else if (step == "down" || step == "up") {
            XTestFakeButtonEvent(display, 1, step == "down", CurrentTime);
        } else if ((step == "key" || step == "key-down" || step == "key-up") && has_one) {
            const char* name = argv[++i];
            const bool ok = step == "key" ? tap_key(display, name) : key(display, name, step == "key-down");
            if (!ok) return fail(std::string("no key ") + name);
        } else if (step == "blur") {
            XSetInputFocus(display, None, RevertToNone, CurrentTime);
        } else {
            return fail("cannot read the step \"" + step + "\"");
        }
        XFlush(display);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
