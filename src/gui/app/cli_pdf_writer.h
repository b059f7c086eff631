// The Qt side of the command line: the PDF writer of "report ... --pdf FILE".
#pragma once

namespace qv {

// Installs the writer with SetPdfWriter; main() calls it before RunCli.
void InstallCliPdfWriter();

}  // namespace qv
