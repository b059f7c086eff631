// Times a program from its exec to the mapping of its top-level window of the given title, under
// any X server. Usage: mapwait RUNS TITLE PROGRAM [ARGS...]; prints one line per run, in ms.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    int runs = atoi(argv[1]);
    const char* title = argv[2];
    Display* d = XOpenDisplay(NULL);
    if (!d) return 3;
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, True);
    for (int r = 0; r < runs; ++r) {
        double t0 = now();
        pid_t pid = fork();
        if (pid == 0) {
            execv(argv[3], argv + 3);
            _exit(127);
        }
        double t1 = -1;
        while (t1 < 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != MapNotify) continue;
            char* name = NULL;
            if (XFetchName(d, e.xmap.window, &name) && name) {
                if (strcmp(name, title) == 0) t1 = now();
                XFree(name);
            }
        }
        printf("%.2f\n", t1 - t0);
        fflush(stdout);
        kill(pid, SIGTERM);
        waitpid(pid, NULL, 0);
        XSync(d, True);
        usleep(200000);
    }
    XCloseDisplay(d);
    return 0;
}
