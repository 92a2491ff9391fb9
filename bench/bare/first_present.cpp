// Preloaded (LD_PRELOAD) into the game and into the bare window alike, so both are timed
// to the same point: the moment their first SDL_RenderPresent returns. It writes that
// moment (CLOCK_MONOTONIC seconds) to the file named by FIRST_PRESENT_FILE and ends the
// process at once, so neither program's shutting down is counted.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* r) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    real(r);
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%.6f\n", double(t.tv_sec) + t.tv_nsec / 1e9);
    if (const char* file = std::getenv("FIRST_PRESENT_FILE")) {
        const int fd = open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0 && write(fd, line, size_t(n)) == n && close(fd) == 0) _exit(0);
    }
    _exit(3);
}
