// Counts the pointer queries (core QueryPointer requests) one process sends
// to the X server over a stretch of time, from the server's side: the
// RECORD extension copies every client's QueryPointer to this program, and
// the X-Resource extension tells which clients belong to the process. The
// process's connections are looked up at the end too, so one opened on the
// way (a recording connection, say) counts as well.
//   bench_idle_pointer_queries <pid> <seconds>
// Prints "<queries> pointer queries over <seconds> s (<per second>/s)".
#include <poll.h>
#include <xcb/record.h>
#include <xcb/res.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

namespace {

constexpr std::uint8_t kQueryPointer = 38;
constexpr std::uint8_t kFromClient = 1;

// The resource bases of the clients the process holds.
std::set<std::uint32_t> ClientsOf(xcb_connection_t* c, std::uint32_t pid) {
    std::set<std::uint32_t> bases;
    // Every client, by the process it belongs to.
    const xcb_res_client_id_spec_t every{0, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    xcb_res_query_client_ids_reply_t* reply =
        xcb_res_query_client_ids_reply(c, xcb_res_query_client_ids(c, 1, &every), nullptr);
    if (reply == nullptr) {
        return bases;
    }
    for (auto it = xcb_res_query_client_ids_ids_iterator(reply); it.rem > 0;
         xcb_res_client_id_value_next(&it)) {
        const std::uint32_t* value = xcb_res_client_id_value_value(it.data);
        if (xcb_res_client_id_value_value_length(it.data) >= 1 && *value == pid) {
            // A value starts with the client it is about.
            bases.insert(reinterpret_cast<const xcb_res_client_id_spec_t*>(it.data)->client);
        }
    }
    std::free(reply);
    return bases;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_idle_pointer_queries <pid> <seconds>\n");
        return 2;
    }
    const auto pid = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    const double seconds = std::strtod(argv[2], nullptr);
    xcb_connection_t* control = xcb_connect(nullptr, nullptr);
    xcb_connection_t* data = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(control) || xcb_connection_has_error(data)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    xcb_record_range_t range{};
    range.core_requests.first = kQueryPointer;
    range.core_requests.last = kQueryPointer;
    const xcb_record_client_spec_t clients = XCB_RECORD_CS_ALL_CLIENTS;
    const xcb_record_context_t context = xcb_generate_id(control);
    xcb_generic_error_t* error = xcb_request_check(
        control, xcb_record_create_context_checked(control, context, 0, 1, 1, &clients, &range));
    if (error != nullptr) {
        std::fprintf(stderr, "no RECORD extension\n");
        return 1;
    }
    const unsigned int sequence = xcb_record_enable_context(data, context).sequence;
    xcb_flush(data);

    std::map<std::uint32_t, long> byClient;  // queries by resource base
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              end - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            break;
        }
        pollfd fd{xcb_get_file_descriptor(data), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
        for (;;) {
            void* answer = nullptr;
            xcb_generic_error_t* failed = nullptr;
            if (xcb_poll_for_reply(data, sequence, &answer, &failed) == 0) {
                break;
            }
            if (answer == nullptr) {
                std::free(failed);
                std::fprintf(stderr, "the recording ended\n");
                return 1;
            }
            auto* reply = static_cast<xcb_record_enable_context_reply_t*>(answer);
            if (reply->category == kFromClient) {
                const std::uint8_t* bytes = xcb_record_enable_context_data(reply);
                const int length = xcb_record_enable_context_data_length(reply);
                for (int at = 0; at + 4 <= length;) {
                    const int units = bytes[at + 2] | (bytes[at + 3] << 8);
                    if (bytes[at] == kQueryPointer) {
                        ++byClient[reply->xid_base];
                    }
                    at += units > 0 ? units * 4 : length;
                }
            }
            std::free(answer);
        }
    }
    const std::set<std::uint32_t> ours = ClientsOf(control, pid);
    long queries = 0;
    for (const auto& [base, count] : byClient) {
        if (ours.count(base) != 0) {
            queries += count;
        }
    }
    std::printf("%ld pointer queries over %.0f s (%.2f/s)\n", queries, seconds, queries / seconds);
    xcb_disconnect(data);
    xcb_disconnect(control);
    return 0;
}
