// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ReportFonts.h"

#include <QFontDatabase>
#include <QStringList>

// The resource lives in a static library: it must be pulled in by name, and
// from outside any namespace.
static void initReportFontsResource()
{
    Q_INIT_RESOURCE(reportfonts);
}

namespace {

// The family names the files give, or the names asked for when a file did
// not load (the system's font of that name then stands in).
struct TFamilies {
    QString Sans = QStringLiteral("Liberation Sans");
    QString Serif = QStringLiteral("Liberation Serif");
};

const TFamilies &families()
{
    static const TFamilies loaded = [] {
        initReportFontsResource();
        TFamilies f;
        const auto add = [](const char *file, QString &family) {
            const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/reportfonts/") + QLatin1String(file));
            const QStringList names = QFontDatabase::applicationFontFamilies(id);
            if (!names.isEmpty())
                family = names.first();
        };
        add("LiberationSans-Regular.ttf", f.Sans);
        add("LiberationSans-Bold.ttf", f.Sans);
        add("LiberationSerif-Bold.ttf", f.Serif);
        return f;
    }();
    return loaded;
}

} // namespace

QString ReportSansFamily()
{
    return families().Sans;
}

QString ReportSerifFamily()
{
    return families().Serif;
}
