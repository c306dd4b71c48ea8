// tovixLanch: builds the program context and loads the settings records.
#include <QApplication>

#include "app/ProgramContext.h"
#include "settings/SettingsStore.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(tovix::SettingsStore::kApplicationName));

    tovix::ProgramContext context;
    tovix::LoadSettings(context.store(), context.records());
    return 0;
}
