#include "app/AppInfo.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(pellisca::app::ApplicationTitle);
    return 0;
}
