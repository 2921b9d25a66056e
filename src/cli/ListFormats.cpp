#include "cli/ListFormats.h"

#include "support/Utils.h"

#include <vector>

namespace cli {

namespace {
std::vector<const ListFormat *> &formats()
{
    static std::vector<const ListFormat *> list;
    return list;
}
} // namespace

ListFormat::ListFormat(const char *extension, const char *description, ListReader reader, ListWriter writer,
                       ListWriter extendedWriter)
    : Extension(QString::fromLatin1(extension)), Description(QString::fromLatin1(description)), Reader(reader),
      Writer(writer), ExtendedWriter(extendedWriter)
{
    formats().push_back(this);
}

const ListFormat *FindListFormat(const QString &fileName)
{
    for (const ListFormat *f : formats())
        if (HasExt(fileName, f->Extension))
            return f;
    return nullptr;
}

QStringList ListFormatLines()
{
    QStringList lines;
    for (const ListFormat *f : formats()) {
        QString modes;
        if (f->Reader)
            modes = QStringLiteral("read");
        if (f->Writer)
            modes += modes.isEmpty() ? QStringLiteral("write") : QStringLiteral(", write");
        if (f->ExtendedWriter)
            modes += QStringLiteral(", --extended");
        lines << QStringLiteral("  %1  %2 (%3)").arg(f->Extension, f->Description, modes);
    }
    return lines;
}

} // namespace cli
