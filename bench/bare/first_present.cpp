// Preloaded (LD_PRELOAD) into the game and into the bare window alike, so both are timed
// to the same point: the first SDL_RenderPresent to return once the program is ready,
// that is once its sound device is open (Mix_OpenAudioDevice returned). Both programs
// open the sound device, the game after its data is read and checked, so a frame shown
// before that is not the ready game's. It writes that moment (CLOCK_MONOTONIC seconds) to
// the file named by FIRST_PRESENT_FILE and ends the process at once, so neither program's
// shutting down is counted. With FIRST_PRESENT_ANY set the first present ends it, ready
// or not (the earlier measure, kept for comparison).
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;
struct SDL_AudioSpec;

namespace {
bool soundOpen = false;
}

extern "C" int Mix_OpenAudioDevice(int rate, uint16_t format, int channels, int chunk,
                                   const char* device, int changes) {
    using Open = int (*)(int, uint16_t, int, int, const char*, int);
    static const auto real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "Mix_OpenAudioDevice"));
    const int result = real(rate, format, channels, chunk, device, changes);
    soundOpen = result == 0;
    return result;
}

extern "C" void SDL_RenderPresent(SDL_Renderer* r) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    real(r);
    if (!soundOpen && !std::getenv("FIRST_PRESENT_ANY")) return;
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
