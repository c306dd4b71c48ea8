#include "probe/XClientSlots.h"

#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <xcb/res.h>
#include <xcb/xcb.h>

/* Keeping the connection makes a call one round trip instead of a connection
 * setup, and it keeps a slot for the probe, so the figure can still be read
 * (and reads 0) when the server has no slot left for anyone else. */
static struct {
    xcb_connection_t* connection;
    pid_t owner;   /* the process that opened it */
    char* display; /* the DISPLAY it was opened for */
} kept;

static void forget_connection(pid_t self) {
    if (kept.connection == NULL) {
        return;
    }
    /* In a child made by fork the connection is the parent's: disconnecting
     * would shut the shared socket down under the parent, and the child may
     * already have reused the descriptor's number. It is left alone; it is
     * marked close-on-exec, so it goes away when the child runs a program. */
    if (kept.owner == self) {
        xcb_disconnect(kept.connection);
    }
    free(kept.display);
    kept.connection = NULL;
    kept.display = NULL;
    kept.owner = 0;
}

static bool open_connection(const char* display, pid_t self) {
    xcb_connection_t* connection = xcb_connect(display, NULL);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    char* name = strdup(display);
    if (name == NULL) {
        xcb_disconnect(connection);
        return false;
    }
    kept.connection = connection;
    kept.owner = self;
    kept.display = name;
    return true;
}

static void discard_events(xcb_connection_t* connection) {
    /* Nothing is selected, but some events (MappingNotify) reach every
     * client; unread they would pile up on a connection that lives long. */
    for (xcb_generic_event_t* event = xcb_poll_for_event(connection); event != NULL;
         event = xcb_poll_for_event(connection)) {
        free(event);
    }
}

static bool query_client_slots(xcb_connection_t* connection, hg_slots* slots) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_res_id);
    if (extension == NULL || !extension->present) {
        return false;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    uint64_t capacity = setup != NULL ? hg_x_client_capacity(setup->resource_id_mask) : 0;
    if (capacity == 0) {
        return false;
    }
    xcb_generic_error_t* error = NULL;
    xcb_res_query_clients_reply_t* reply =
        xcb_res_query_clients_reply(connection, xcb_res_query_clients(connection), &error);
    free(error);
    discard_events(connection);
    if (reply == NULL) {
        return false;
    }
    slots->in_use = reply->num_clients;
    slots->capacity = capacity;
    free(reply);
    return true;
}

/* Writing to a server that has gone raises SIGPIPE, whose default ends the
 * process. For the span of the X traffic SIGPIPE is blocked in this thread;
 * one raised meanwhile is taken back before the old mask returns, unless one
 * was pending already (that one is not ours to take). */
typedef struct pipe_guard {
    sigset_t previous_mask;
    bool was_pending;
} pipe_guard;

static void sigpipe_only(sigset_t* set) {
    sigemptyset(set);
    sigaddset(set, SIGPIPE);
}

static void block_sigpipe(pipe_guard* guard) {
    sigset_t pipe;
    sigpipe_only(&pipe);
    pthread_sigmask(SIG_BLOCK, &pipe, &guard->previous_mask);
    sigset_t pending;
    sigemptyset(&pending);
    guard->was_pending = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

static void restore_sigpipe(const pipe_guard* guard) {
    if (!guard->was_pending) {
        sigset_t pipe;
        sigpipe_only(&pipe);
        const struct timespec no_wait = {0, 0};
        while (sigtimedwait(&pipe, NULL, &no_wait) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &guard->previous_mask, NULL);
}

bool hg_read_x_client_slots(hg_slots* slots) {
    const char* display = getenv("DISPLAY");
    pid_t self = getpid();
    if (kept.connection != NULL &&
        (kept.owner != self || display == NULL || strcmp(display, kept.display) != 0)) {
        forget_connection(self);
    }
    if (display == NULL || display[0] == '\0') {
        return false;
    }

    pipe_guard guard;
    block_sigpipe(&guard);
    bool answered = false;
    if (kept.connection != NULL) {
        answered = query_client_slots(kept.connection, slots);
        if (!answered && xcb_connection_has_error(kept.connection)) {
            /* The server went away or the link broke; a server that has come
             * back on the same display gets a fresh connection below. */
            forget_connection(self);
        }
    }
    if (!answered && kept.connection == NULL && open_connection(display, self)) {
        answered = query_client_slots(kept.connection, slots);
        if (!answered && xcb_connection_has_error(kept.connection)) {
            forget_connection(self);
        }
    }
    restore_sigpipe(&guard);
    return answered;
}

void hg_close_x_connection(void) {
    forget_connection(getpid());
}
