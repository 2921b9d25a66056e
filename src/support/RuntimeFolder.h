// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt asks for the session's runtime folder (XDG_RUNTIME_DIR) as soon as a
// GUI application starts, and warns on stderr when none is set (a shell
// under su, cron, a container). Where none is set, this makes the private
// folder Qt would fall back to (<temp>/runtime-<user>, mode 0700) and names
// it, before the application object exists. Elsewhere than on Unix it does
// nothing.
void ProvideRuntimeFolder();
