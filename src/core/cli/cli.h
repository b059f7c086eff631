// The command-line mode: quorvane calc|report|trend ... without a display.
#pragma once

#include <functional>
#include <ostream>
#include <string>

namespace qv {

class PrintDevice;

// Runs one verb; returns the exit status (0 done, 1 refused by the calculation, 2 bad arguments).
int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err);

// Standard streams the caller closed are taken by /dev/null opened for reading, so that no file
// the program opens lands on them, and output meant for them fails (and is reported).
void GuardStandardStreams();
// Flushes standard output and checks it: on a write error (a full disk, /dev/full, a closed
// stream) says so on standard error and returns 1; otherwise `status`.
int FinishStandardOutput(int status);

// Writing a report as a PDF needs Qt, which the core does not link: the program installs a
// writer (gui/app/cli_pdf_writer.h) before RunCli. The writer runs `print` on a printer whose pages go
// to a PDF at `path`; it returns false, with the reason in `error`, when it cannot. On success
// `error` may hold a note for the user.
using PdfPrint = std::function<void(PrintDevice&)>;
using PdfWriter = bool (*)(const std::string& path, const PdfPrint& print, std::string& error);
void SetPdfWriter(PdfWriter writer);
PdfWriter GetPdfWriter();

}  // namespace qv
