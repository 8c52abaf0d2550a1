/*
 * Answers true only when an application object exists with a non-empty style sheet.
 */
#include "platform/vcl/Themes.h"

#include <QApplication>

bool TStyleManager::IsCustomStyleActive()
{
    return qApp && !qApp->styleSheet().isEmpty();
}
