// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The report's own fonts, built into the program: Liberation Sans for the
// cells, Liberation Serif for the title. Registered with the application on
// first use (a QGuiApplication must exist).
QString ReportSansFamily();
QString ReportSerifFamily();
