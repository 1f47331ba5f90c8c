#include <string>
#include <QLineEdit>
