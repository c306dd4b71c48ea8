#pragma once

#include "app/FormHolder.h"
#include "forms/CommandInputPort.h"
#include "windows/commandinput/frmCommandInput.h"

namespace tovix {

class FormWindows;

// The command input window of the program: loaded on demand, at most one,
// destroyed after it unloads.
class CommandInputForm final : public CommandInputPort {
  public:
    CommandInputForm(FormHolder<frmCommandInput>::Factory make, FormWindows& formWindows);

    FormHolder<frmCommandInput>& holder() { return holder_; }
    // The loaded window; nullptr when none is loaded.
    frmCommandInput* form() const { return holder_.form(); }

    bool IsLoaded() const override;
    bool IsVisible() const override;
    void Load() override;
    void Show() override;
    void ShowForKeyPress(std::uint32_t timestamp) override;
    void FormMoved() override;
    void ShowAtCorner(TwipsPoint corner, const TwipsRect& screen) override;
    void BringToFront(bool topMost) override;
    bool Unload() override;
    QString InputText() const override;
    void SetInputText(const QString& text) override;

  private:
    FormHolder<frmCommandInput> holder_;
    FormWindows& formWindows_;
};

}  // namespace tovix
