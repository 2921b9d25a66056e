#include "support/Lang.h"

QString LangText(int)
{
    return QString();
}

QString FormatText(const QString &pattern, const QStringList &args)
{
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'%' && i + 1 < pattern.size()) {
            const QChar k = pattern.at(i + 1);
            if (k == u'd' || k == u's' || k == u'u' || k == u'i' || k == u'x') {
                if (next < args.size())
                    out += args.at(next);
                ++next;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString LangFormat(int number, std::initializer_list<QString> args)
{
    return FormatText(LangText(number), QStringList(args));
}
