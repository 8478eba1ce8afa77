#include "app/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The id of the desktop entry: on Wayland it is the window's app id, by
    // which the compositor finds the program's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KEMVAR_APP_ID));
    // QApplication also takes the C locale from the environment, which gives
    // the decimal separator of the result boxes.
    QApplication application(argc, argv);
    kemvar::Main();
    return application.exec();
}
