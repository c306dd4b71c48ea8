#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <type_traits>

namespace tovix {

// Owns a reply or error that xcb allocated with malloc.
struct XcbFree {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, XcbFree>;

// Waits for the reply of a checked request. An error (a window that has gone
// away, say) gives no reply and is dropped here, so it never reaches the
// event queue.
template <typename ReplyFunction, typename Cookie>
auto xcbReply(ReplyFunction replyFunction, xcb_connection_t* connection, Cookie cookie) {
    using Reply = std::remove_pointer_t<decltype(replyFunction(connection, cookie, nullptr))>;
    xcb_generic_error_t* error = nullptr;
    XcbReply<Reply> reply(replyFunction(connection, cookie, &error));
    std::free(error);
    return reply;
}

}  // namespace tovix
