// SPDX-License-Identifier: GPL-3.0-or-later
// Links the whole core library without Qt Gui or Widgets: a core file that
// uses a Gui or widget symbol leaves this program unresolved and fails the build.
int main()
{
    return 0;
}
