#pragma once

#include <QString>
#include <vector>

#include "platform/MessageBoxes.h"

namespace tovix {

// Records the forms' message boxes and questions in order; every question
// is answered with answerYes.
class FakeMessageBoxes final : public MessageBoxes {
  public:
    struct Shown {
        QString text;
        MessageIcon icon;
        QString title;
        bool question;
    };

    bool answerYes = false;
    std::vector<Shown> shown;
    // The texts alone: the plain boxes, and the questions.
    std::vector<QString> messages;
    std::vector<QString> questions;

    void messageBox(const QString& text, MessageIcon icon, const QString& title) override {
        shown.push_back({text, icon, title, false});
        messages.push_back(text);
    }
    bool askYesNo(const QString& text, MessageIcon icon, const QString& title) override {
        shown.push_back({text, icon, title, true});
        questions.push_back(text);
        return answerYes;
    }
};

}  // namespace tovix
