#pragma once

#include <functional>

namespace tovix {

// When a form tells its owner that it has unloaded (the owner destroys it
// then). A handler that lets events run — a modal dialog, a command — holds
// a Hold meanwhile: an unload that happens under it is only announced once
// the last hold has ended, so the form is never destroyed under a running
// handler.
class UnloadAnnouncement {
  public:
    explicit UnloadAnnouncement(std::function<void()> announce) : announce_(std::move(announce)) {}

    // The form has unloaded: announced now, or when the last hold ends.
    void Unloaded() {
        if (holds_ > 0) {
            pending_ = true;
        } else {
            announce_();
        }
    }

    class Hold {
      public:
        explicit Hold(UnloadAnnouncement& announcement) : announcement_(announcement) {
            ++announcement_.holds_;
        }
        ~Hold() {
            if (--announcement_.holds_ == 0 && announcement_.pending_) {
                announcement_.pending_ = false;
                announcement_.announce_();
            }
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

      private:
        UnloadAnnouncement& announcement_;
    };

  private:
    std::function<void()> announce_;
    int holds_ = 0;
    bool pending_ = false;
};

}  // namespace tovix
