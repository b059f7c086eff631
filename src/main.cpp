// quorvane, the name users type. The command-line verbs run here, on the plain C++ core alone,
// so a calculation does not pay for loading the GUI toolkit. The windows (no arguments, or a
// trend file to open) and PDF reports need Qt: for those the GUI program takes over this
// process, with the same arguments.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "core/cli/cli.h"

namespace {

bool EndsWithQrx(std::string_view name) {
    if (name.size() < 4) return false;
    std::string tail(name.substr(name.size() - 4));
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".qrx";
}

bool NeedsTheGui(int argc, char** argv) {
    if (argc <= 1) return true;
    if (argc == 2 && argv[1][0] != '-' && EndsWithQrx(argv[1])) return true;
    if (std::strcmp(argv[1], "report") != 0) return false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--pdf" || a.rfind("--pdf=", 0) == 0) return true;
    }
    return false;
}

// The folder of this executable, from the kernel rather than argv[0], which the caller chooses.
std::string OwnFolder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string self(path, static_cast<size_t>(n));
    return self.substr(0, self.rfind('/'));
}

}  // namespace

int main(int argc, char** argv) {
    qv::GuardStandardStreams();
    if (!NeedsTheGui(argc, argv))
        return qv::FinishStandardOutput(qv::RunCli(argc, argv, std::cout, std::cerr));

    const std::string folder = OwnFolder();
    // Beside this program in a build tree; under libexec when installed.
    for (const std::string& gui : {folder + "/quorvane-gui", folder + "/" QUORVANE_GUI_FROM_BINDIR,
                                   std::string(QUORVANE_GUI_INSTALL_PATH)}) {
        if (access(gui.c_str(), X_OK) != 0) continue;
        argv[0] = const_cast<char*>(gui.c_str());
        execv(gui.c_str(), argv);
        std::cerr << "quorvane: cannot start " << gui << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    std::cerr << "quorvane: the windowed program (quorvane-gui) is not installed beside this one\n";
    return 1;
}
