// A stand-in D-Bus service for the tests: owns one well-known name on the
// session bus (DBUS_SESSION_BUS_ADDRESS), answers every method call on one
// object path, and records each call as JSON in a file
// ([{"interface": ..., "member": ..., "arguments": [...]}, ...]).
//   launch_bus_service <name> <object path> <record file> [--fail]
// With --fail every call gets an error answer (it is still recorded).
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

class RecordingObject final : public QDBusVirtualObject {
  public:
    RecordingObject(QString recordFile, bool fail)
        : recordFile_(std::move(recordFile)), fail_(fail) {}

    QString introspect(const QString& /*path*/) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() != QDBusMessage::MethodCallMessage) {
            return false;
        }
        QJsonArray arguments;
        for (const QVariant& argument : message.arguments()) {
            arguments.append(QJsonValue::fromVariant(argument));
        }
        calls_.append(QJsonObject{{"interface", message.interface()},
                                  {"member", message.member()},
                                  {"arguments", arguments}});
        QSaveFile file(recordFile_);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QJsonDocument(calls_).toJson());
            file.commit();
        }
        connection.send(fail_ ? message.createErrorReply(QStringLiteral("org.tovix.Test.Refused"),
                                                         QStringLiteral("refused by the test"))
                              : message.createReply());
        return true;
    }

  private:
    QString recordFile_;
    bool fail_;
    QJsonArray calls_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    RecordingObject object(args.at(3), args.contains(QStringLiteral("--fail")));
    if (!bus.registerVirtualObject(args.at(2), &object) || !bus.registerService(args.at(1))) {
        return 3;
    }
    return app.exec();
}
