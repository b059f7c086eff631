// The floor for start-up: a bare Qt window with twelve buttons, as small as a menu can be.
// Timed beside the program's menu by bench/startup-ratio.
#include <QApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare Qt Window");
    auto* grid = new QGridLayout(&window);
    for (int i = 0; i < 12; ++i)
        grid->addWidget(new QPushButton(QString("Button %1").arg(i + 1)), i / 3, i % 3);
    window.show();
    return app.exec();
}
