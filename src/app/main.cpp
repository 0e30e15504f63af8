#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Halvoren");
    QApplication::setOrganizationName("Halvoren");
    QMainWindow w;
    w.setWindowTitle("Halvoren");
    w.showMaximized();
    return app.exec();
}
