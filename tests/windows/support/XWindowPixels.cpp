// Reads a window's pixels back from the X server, for the tests of the Windows build, which
// run under Wine and cannot speak X themselves:
//   x-window-pixels WINDOW OUT
// writes the window's width and height (two 32-bit numbers) and then its pixels, 0xffRRGGBB,
// row after row. WINDOW is the X window's id, "root" for the whole screen.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: x-window-pixels WINDOW OUT\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("x-window-pixels: no X server\n", stderr);
        return 1;
    }
    const Window window = std::strcmp(argv[1], "root") == 0
                              ? DefaultRootWindow(display)
                              : static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        std::fputs("x-window-pixels: no such window\n", stderr);
        return 1;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        std::fputs("x-window-pixels: the window cannot be read\n", stderr);
        return 1;
    }
    std::vector<std::uint32_t> out;
    out.push_back(static_cast<std::uint32_t>(attributes.width));
    out.push_back(static_cast<std::uint32_t>(attributes.height));
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            out.push_back(0xff000000u |
                          (static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0x00ffffffu));
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    // Written aside and then renamed, so that a reader never sees half of it: under Wine the
    // caller cannot tell when this program has ended.
    const std::string part = std::string(argv[2]) + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (file == nullptr ||
        std::fwrite(out.data(), sizeof(std::uint32_t), out.size(), file) != out.size() ||
        std::fclose(file) != 0) {
        std::fputs("x-window-pixels: cannot write the pixels\n", stderr);
        return 1;
    }
    return std::rename(part.c_str(), argv[2]) == 0 ? 0 : 1;
}
