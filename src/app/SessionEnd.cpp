#include "app/SessionEnd.h"

namespace tovix {

void SessionEnd::request() {
    if (ended_) {
        return;
    }
    ++requests_;
    if (loading_ || busy_) {
        // The request beneath carries this one out. Insisting breaks off
        // the message box it may wait in.
        if (requests_ > 1) {
            program_.LeaveEventLoops();
        }
        return;
    }
    carryOut();
}

void SessionEnd::loadFinished() {
    loading_ = false;
    if (requests_ > 0) {
        carryOut();
    }
}

void SessionEnd::carryOut() {
    busy_ = true;
    if (requests_ == 1 && !program_.StoreRefusesWrites()) {
        // The closing of any quitting; when it fails it says so and the
        // program keeps running, unless the session insisted meanwhile.
        if (!program_.Close() && requests_ == 1) {
            busy_ = false;
            return;
        }
    }
    end();
}

void SessionEnd::end() {
    program_.CloseWhateverHappens();
    status_ = 0;
    if (const std::optional<QString> notSaved = program_.NotSaved()) {
        status_ = 1;
        program_.Say(*notSaved);
        if (requests_ == 1) {
            program_.Tell(*notSaved);
        }
    }
    ended_ = true;
    busy_ = false;
    program_.LeaveEventLoops();
}

}  // namespace tovix
