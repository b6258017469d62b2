#include "app/app_setup.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

void configureApplication()
{
    // Fusion draws buttons in their palette colours, as the screens' coloured buttons need.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    // The screens name the fonts of the classroom desktops they were drawn for; these are the
    // free fonts with the same metrics and look.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Monotype Corsiva"), QStringLiteral("Z003"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}
