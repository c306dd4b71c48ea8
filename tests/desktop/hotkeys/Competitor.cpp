// Another program on the test desktop: one ordinary window, named by its
// first argument, that takes the focus when clicked. Being a Qt window, it
// stamps each click into _NET_WM_USER_TIME, so the window manager can tell
// later focus requests from older ones.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                   : QStringLiteral("competitor"));
    window.setGeometry(500, 300, 300, 200);
    window.show();
    return app.exec();
}
