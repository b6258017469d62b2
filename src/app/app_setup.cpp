#include "app/app_setup.h"

#include "core/flat_face_style.h"

#include <QApplication>
#include <QFont>

void configureApplication()
{
    // One style for the whole program, cheap to polish and paint: no style sheets, whose
    // per-widget rule matching would slow the start and every repaint of the keyboard pictures.
    // QApplication takes the style and deletes it when it gets another or ends; the analyzer does
    // not see that and reports a leak at the statement after.
    // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks): owned by QApplication
    QApplication::setStyle(new FlatFaceStyle);
    QApplication::setQuitOnLastWindowClosed(false);
    // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
    // The screens name the fonts of the classroom desktops they were drawn for; these are the
    // free fonts with the same metrics and look.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Monotype Corsiva"), QStringLiteral("Z003"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}
