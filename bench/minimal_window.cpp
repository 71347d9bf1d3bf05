// The yardstick of the start-up benchmark: the smallest Qt Widgets program with a main window
// (a QMainWindow holding a label). It prints the same line as kelmora's start-up probe once
// its window has been shown, then waits to be ended.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Hello"), &window));
    window.show();
    QTimer::singleShot(0, &app, [] {
        std::fputs("minimal: main window shown\n", stderr);
        std::fflush(stderr);
    });
    // Ends on its own should the benchmark not end it.
    QTimer::singleShot(10000, &app, &QApplication::quit);
    return app.exec();
}
