#include "platform/win/WindowMessages.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr char windowMessageAtom[] = "_QB_WINDOW_MESSAGE";

struct XcbDisconnect {
    void operator()(xcb_connection_t* C) const { xcb_disconnect(C); }
};
using XcbConnection = std::unique_ptr<xcb_connection_t, XcbDisconnect>;

// The atom of the message type; XCB_ATOM_NONE when the server did not answer.
xcb_atom_t windowMessageType(xcb_connection_t* C)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(C, 0, static_cast<uint16_t>(std::strlen(windowMessageAtom)), windowMessageAtom);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(C, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace

bool PostWindowMessage(qint64 Window, quint32 Message, quintptr WParam, qintptr LParam)
{
    if (Window < 1 || Window > 0xFFFFFFFFLL)
        return false;
    // xcb_connect would otherwise fall back on nothing useful; an unset or
    // empty display means there is no one to post to.
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return false;
    XcbConnection conn(xcb_connect(nullptr, nullptr));
    if (!conn || xcb_connection_has_error(conn.get()))
        return false;
    const xcb_atom_t type = windowMessageType(conn.get());
    if (type == XCB_ATOM_NONE)
        return false;

    // The event is sent as 32 bytes whatever the structure's own size.
    union {
        xcb_client_message_event_t Event;
        char Bytes[32];
    } ev;
    std::memset(&ev, 0, sizeof ev);
    ev.Event.response_type = XCB_CLIENT_MESSAGE;
    ev.Event.format = 32;
    ev.Event.window = static_cast<xcb_window_t>(Window);
    ev.Event.type = type;
    ev.Event.data.data32[0] = Message;
    ev.Event.data.data32[1] = static_cast<uint32_t>(WParam & 0xFFFFFFFFu);
    ev.Event.data.data32[2] = static_cast<uint32_t>(static_cast<quintptr>(LParam) & 0xFFFFFFFFu);

    // The check waits for the server's answer: a window that does not exist
    // is refused, and the event has been handled before the connection
    // closes (a server may drop what is still unread of a closed one).
    const xcb_void_cookie_t cookie = xcb_send_event_checked(conn.get(), 0, static_cast<xcb_window_t>(Window),
                                                            XCB_EVENT_MASK_NO_EVENT, ev.Bytes);
    if (xcb_generic_error_t* error = xcb_request_check(conn.get(), cookie)) {
        std::free(error);
        return false;
    }
    return xcb_flush(conn.get()) > 0 && !xcb_connection_has_error(conn.get());
}
