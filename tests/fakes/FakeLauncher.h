#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "platform/Launcher.h"

namespace tovix {

// Records every request; answers from tables (everything succeeds and no
// file has an association unless the tables say otherwise).
class FakeLauncher final : public Launcher {
  public:
    struct StartCall {
        QString program;
        QStringList arguments;
        ShowState state;
        friend bool operator==(const StartCall&, const StartCall&) = default;
    };
    struct OpenCall {
        QString target;
        QString parameters;
        ShowState state;
        friend bool operator==(const OpenCall&, const OpenCall&) = default;
    };

    bool startProgram(const QString& program, const QStringList& arguments,
                      ShowState state) override;
    bool open(const QString& target, const QString& parameters, ShowState state) override;
    bool hasAssociation(const QString& file) const override;
    bool openUri(const QString& uri, ShowState state) override;
    bool hasUriHandler(const QString& scheme) const override;

    // Results by program / target / file; missing entries use the defaults.
    std::map<QString, bool> startResults;
    std::map<QString, bool> openResults;
    std::map<QString, bool> associations;
    bool startDefault = true;
    bool openDefault = true;
    bool associationDefault = false;

    // URI schemes with a handler; openUri answers uriDefault.
    std::vector<QString> uriHandlers;
    bool uriDefault = true;

    std::vector<StartCall> starts;
    std::vector<OpenCall> opens;
    std::vector<OpenCall> uriOpens;  // parameters always empty
    mutable std::vector<QString> associationQueries;
};

}  // namespace tovix
