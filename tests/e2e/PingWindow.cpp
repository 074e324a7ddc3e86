// Sends a window the window manager's ping (_NET_WM_PING) and waits for its program's answer, a
// copy of the message sent to the root window. A program answers in its event loop, after every
// event that reached it before the ping, so the answer tells the end-to-end scripts that the keys
// and clicks they sent have been handled. Exits 0 on the answer, 1 when none came in time, 2 on
// a usage or connection error.
// usage: ping_window WINDOW-ID TIMEOUT-MS

#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

struct ConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

xcb_atom_t InternAtom(xcb_connection_t* connection, const std::string& name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
        nullptr));
    return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool IsAnswer(const xcb_generic_event_t& event, xcb_atom_t protocols, xcb_atom_t ping,
              std::uint32_t token, xcb_window_t window) {
    if ((event.response_type & 0x7F) != XCB_CLIENT_MESSAGE) {
        return false;
    }
    const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
    return message.type == protocols && message.data.data32[0] == ping &&
           message.data.data32[1] == token && message.data.data32[2] == window;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ping_window WINDOW-ID TIMEOUT-MS\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const std::chrono::milliseconds timeout(std::strtol(argv[2], nullptr, 10));

    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, ConnectionCloser> owned(
        xcb_connect(nullptr, &screenNumber));
    xcb_connection_t* connection = owned.get();
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "ping_window: cannot connect to the X server\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int n = 0; n < screenNumber; ++n) {
        xcb_screen_next(&screens);
    }
    const xcb_window_t root = screens.data->root;

    // The answer goes to the root window for the clients that listen to its structure.
    const std::uint32_t rootEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootEvents);

    const xcb_atom_t protocols = InternAtom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = InternAtom(connection, "_NET_WM_PING");
    // A token of this run, so that an answer to another ping does not count.
    const auto token = static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() & 0x7FFFFFFF);

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = token;
    message.data.data32[2] = window;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        while (const XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
            if (IsAnswer(*event, protocols, ping, token, window)) {
                return 0;
            }
        }
        if (xcb_connection_has_error(connection) != 0) {
            std::fprintf(stderr, "ping_window: the connection to the X server broke\n");
            return 2;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return 1;
        }
        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&descriptor, 1, static_cast<int>(left.count()));
    }
}
