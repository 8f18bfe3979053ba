#include "app/startup.h"
#include "pg/StoreCommandLine.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char *argv[])
{
    // Moving an installation into or out of a database needs no window.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<int> code = storecli::runCommand(arguments))
        return *code;

    QApplication app(argc, argv);
    if (!startUp())
        return 1;
    return app.exec();
}
