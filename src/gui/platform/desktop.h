// What the program takes from the desktop it runs on: the folder of its data files and the
// short date style of the system locale.
#pragma once

#include <QString>

namespace qv {

// Folder of the help documents and the sample file: beside the program in a build tree,
// <prefix>/share/quorvane when installed.
QString DataFolder();
// The short date order and separator of the system locale.
void ApplySystemDateStyle();

}  // namespace qv
