#include "app/Module1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // QApplication also takes the C locale from the environment, which gives
    // the decimal separator of the result boxes.
    QApplication application(argc, argv);
    kemvar::Main();
    return application.exec();
}
