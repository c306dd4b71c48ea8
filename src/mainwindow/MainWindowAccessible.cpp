#include "mainwindow/MainWindowAccessible.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

namespace tovix {

namespace {

// A control the main window drives by its keys.
class KeyedControl final : public QAccessibleWidget {
  public:
    KeyedControl(QWidget* control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

    QString text(QAccessible::Text t) const override {
        const QWidget* control = widget();
        switch (t) {
            case QAccessible::Name: {
                QString name = control->accessibleName();
                if (name.isEmpty()) {
                    name = control->toolTip();
                }
                // A label says what it shows after what it is.
                if (const auto* label = qobject_cast<const QLabel*>(control)) {
                    if (!label->text().isEmpty() && control->accessibleName().isEmpty()) {
                        name = name.isEmpty() ? label->text() : name + u' ' + label->text();
                    }
                }
                return name;
            }
            case QAccessible::Description:
                return control->accessibleDescription();
            case QAccessible::Help:
                return control->property(kAccessibleHelp).toString();
            default:
                return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override {
        QStringList names{pressAction()};
        if (widget()->property(kAccessibleMenu).toBool()) {
            names << showMenuAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            PostKey(Qt::Key_Space, QStringLiteral(" "));
        } else if (action == showMenuAction() && widget()->property(kAccessibleMenu).toBool()) {
            PostKey(Qt::Key_Menu, QString());
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction()) {
            return {QStringLiteral("Space")};
        }
        if (action == showMenuAction()) {
            return {QStringLiteral("Menu"), QStringLiteral("Shift+F10")};
        }
        return QAccessibleWidget::keyBindingsForAction(action);
    }

  private:
    void PostKey(int key, const QString& text) const {
        QCoreApplication::postEvent(widget(),
                                    new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        QCoreApplication::postEvent(widget(),
                                    new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    }
};

bool NamedLike(const QObject* object, QLatin1String prefix) {
    return object->objectName().startsWith(prefix);
}

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    auto* control = qobject_cast<QWidget*>(object);
    if (control == nullptr) {
        return nullptr;
    }
    if (className == QLatin1String("tovix::frmMain")) {
        return new QAccessibleWidget(control, QAccessible::Window);
    }
    if (className == QLatin1String("tovix::PictureBox")) {
        // The large style's icons stand beside their buttons: pictures.
        return new KeyedControl(control, NamedLike(object, QLatin1String("pictureAppIcon("))
                                             ? QAccessible::Graphic
                                             : QAccessible::PushButton);
    }
    if (className == QLatin1String("QPushButton") &&
        NamedLike(object, QLatin1String("cmdLanch("))) {
        return new KeyedControl(control, QAccessible::PushButton);
    }
    if (className == QLatin1String("QLabel") &&
        (NamedLike(object, QLatin1String("LabelDrag(")) ||
         object->objectName() == QLatin1String("labelPage"))) {
        return new KeyedControl(control, QAccessible::StaticText);
    }
    return nullptr;
}

}  // namespace

void InstallMainWindowAccessibility() {
    QAccessible::installFactory(&Factory);
}

}  // namespace tovix
