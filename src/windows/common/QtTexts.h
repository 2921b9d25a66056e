// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's own texts (file dialogs, standard buttons, context menus of edit fields)
// follow the catalogue: Spanish while the built-in language is current, Qt's
// English otherwise. Call once the catalogue exists; `owner` ends the link.
class QObject;
void FollowCatalogueWithQtTexts(QObject *owner);
