#pragma once

#include <QString>
#include <QStringList>

#include "app/SessionEnd.h"

namespace tovix {

class ProgramContext;

// The session's end as the program carries it out: the main window of the
// program context, its store, its message boxes, standard error and Qt's
// event loops.
class ProgramSessionEnd final : public SessionEnd::Program {
  public:
    explicit ProgramSessionEnd(ProgramContext& context) : context_(context) {}

    bool Close() override;
    void CloseWhateverHappens() override;
    bool StoreRefusesWrites() override;
    std::optional<QString> NotSaved() override;
    void Say(const QString& text) override;
    void Tell(const QString& text) override;
    void LeaveEventLoops() override;

  private:
    ProgramContext& context_;
};

// What a program ending unsaved says: the file, why it could not be written
// (when known) and the sections that did not reach it.
QString NotSavedMessage(const QString& file, const QString& reason, const QStringList& sections);

}  // namespace tovix
