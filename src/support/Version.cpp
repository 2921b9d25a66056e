// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Version.h"

namespace {

QList<Linea> buildHistory()
{
    QList<Linea> h;
    auto AddLinea = [&h](int major, int minor, int revision, const char *comment, const char *date) {
        h.append(Linea{major, minor, revision, QString::fromUtf8(date), QString::fromUtf8(comment)});
    };
    AddLinea(1, 5, 1, "Comprobación configurable de canales repetidos al importar datos de otros ficheros.",
             "02/10/2005");
    AddLinea(1, 4, 1,
             "Ahora se pueden mover los canales a una posición determinada.|Se puede dar de alta un canal "
             "basado en los datos de uno existente.",
             "27/11/2004");
    AddLinea(1, 3, 1,
             "Arreglado error en filtro ficheros Rududiziz, ahora se inicializan los canales Favoritos.|"
             "Reducida la capacidad del nombre de los satélites de 18 a 17 caracteres.|Mostrar numeración "
             "de canales.",
             "07/11/2004");
    AddLinea(1, 2, 1,
             "Añadida comprobacion de que los datos han sido grabados antes de salir.|Posibilidad de cambiar "
             "el tamaño de la ventana principal.|Al borrar transponders, antenas o satelites avisa del "
             "borrado de canales.|Impresión de datos con posibilidad de enculumnar.|Arreglado un error al "
             "organizar favoritos.|Ahora se puede recuperar un ERR0.|Soporte para multilenguage.|Mejorado el "
             "funcionamiento de añadir Canales.",
             "08/09/2004");
    AddLinea(1, 0, 1, "Primera entrega.", "15/08/2004");
    return h;
}

} // namespace

const QList<Linea> &History()
{
    static const QList<Linea> history = buildHistory();
    return history;
}

QString VersionNumberText(int major, int minor)
{
    return QString::number(major) + u'.' + QString::number(minor).rightJustified(2, u'0');
}

QString VersionText()
{
    const Linea &l = History().first();
    return VersionNumberText(l.major, l.minor) + u'.' + QString::number(l.revision).rightJustified(3, u'0');
}

QString VersionAndLicence()
{
    return VersionText() +
           QStringLiteral("\nLicence GPL-3.0-or-later: GNU GPL version 3 or later "
                          "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.");
}

QString ArreglaComentario(const QString &comment, const QString &separator)
{
    const bool lines = separator == u"\r" || separator == u"\n" || separator == u"\r\n";
    QString out = comment;
    if (lines) {
        out.replace(u'|', separator + u"- ");
        out.prepend(u"- ");
    } else {
        out.replace(u'|', separator);
    }
    return out;
}
