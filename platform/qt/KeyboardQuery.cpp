/*
 * Asks the X server, over Qt's own connection, which keys are down and unpacks its answer into one
 * bit per key code; without an X11 connection or a reply the result is empty, which differs from
 * no key being down.
 */
#include "platform/qt/KeyboardQuery.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

std::optional<std::bitset<256>> KeyCodesDown()
{
    auto* application = qGuiApp;
    const auto* x11 = application != nullptr
                          ? application->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) {
        return std::nullopt;
    }
    xcb_connection_t* connection = x11->connection();
    // Waits for the server's answer; xcb allocates the reply with malloc, hence free as the
    // deleter.
    const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> reply(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), &std::free);
    if (!reply) {
        return std::nullopt;
    }
    std::bitset<256> down;
    for (std::size_t code = 0; code < down.size(); ++code) {
        // Eight codes to a byte, lowest bit first: code 38 is bit 6 of byte 4.
        down[code] = ((reply->keys[code / 8] >> (code % 8)) & 1) != 0;
    }
    return down;
}
