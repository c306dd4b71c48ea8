/*
 * Starts and opens nothing: requests are logged and answered from the test's tables, looked up by
 * the exact string.
 */
#include "FakeLauncher.h"

#include <algorithm>

namespace tovix {

namespace {

// An entry wins even when it is false; fallback serves only a key that is absent.
bool lookup(const std::map<QString, bool>& table, const QString& key, bool fallback) {
    const auto it = table.find(key);
    return it == table.end() ? fallback : it->second;
}

}  // namespace

bool FakeLauncher::startProgram(const QString& program, const QStringList& arguments,
                                ShowState state) {
    // Logged whatever the answer, so failed starts are in the list as well.
    starts.push_back({program, arguments, state});
    return lookup(startResults, program, startDefault);
}

bool FakeLauncher::open(const QString& target, const QString& parameters, ShowState state) {
    opens.push_back({target, parameters, state});
    return lookup(openResults, target, openDefault);
}

bool FakeLauncher::hasAssociation(const QString& file) const {
    associationQueries.push_back(file);
    return lookup(associations, file, associationDefault);
}

// The answer does not depend on uriHandlers, so a scheme can have a handler and still fail to
// open.
bool FakeLauncher::openUri(const QString& uri, ShowState state) {
    uriOpens.push_back({uri, QString(), state});
    return uriDefault;
}

bool FakeLauncher::hasUriHandler(const QString& scheme) const {
    // Compares with regard to letter case.
    return std::find(uriHandlers.begin(), uriHandlers.end(), scheme) != uriHandlers.end();
}

}  // namespace tovix
