#pragma once

#include <QIcon>
#include <QPixmap>

namespace pellisca::app {

// The program's icon, drawn in code (a shield with a "P") so the program
// needs no resource files.
QPixmap ApplicationPixmap(int size);
QIcon ApplicationIcon();

} // namespace pellisca::app
