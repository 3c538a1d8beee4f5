// tarnwick: the window.
#include "Unit1.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

int main(int argc, char** argv) {
    QApplication Application(argc, argv);
    try {
        // The name shown outside the window (task bar, window class). No display name: Qt
        // would append it to the window's title.
        QApplication::setApplicationName("Tarnwick");
        TForm1 Form1;
        Form1.show();
        QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, "Tarnwick", QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
