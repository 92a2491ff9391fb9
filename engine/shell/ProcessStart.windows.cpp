// Program start on Windows: the wide command line (argv is in the narrow code page, which
// cannot hold every user's folder name) and the console of a windows-subsystem program.
#include <SDL2/SDL_main.h>
// clang-format off
#include <windows.h>
#include <shellapi.h>  // after windows.h, which it needs
// clang-format on

#include <cstdio>

#include "engine/shell/ProcessStart.h"

namespace engine {

namespace {

std::string Narrow(const wchar_t* wide) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1) return {};
    std::string out(static_cast<size_t>(bytes - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, out.data(), bytes, nullptr, nullptr);
    return out;
}

bool Redirected(DWORD which) {
    return GetFileType(GetStdHandle(which)) != FILE_TYPE_UNKNOWN;
}

// Started from a console, the game prints there (--help, --headless, errors); an output
// already sent to a file or pipe stays there. Started from the desktop there is none,
// and no console window opens.
void JoinParentConsole() {
    const bool out = Redirected(STD_OUTPUT_HANDLE);
    const bool err = Redirected(STD_ERROR_HANDLE);
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    SetConsoleOutputCP(CP_UTF8);
    if (!out) std::freopen("CONOUT$", "w", stdout);
    if (!err) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace

std::vector<std::string> StartProcess(int argc, char** argv) {
    SDL_SetMainReady();  // main() is the game's own, not SDL's WinMain wrapper
    JoinParentConsole();
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i) args.push_back(Narrow(wide[i]));
    LocalFree(wide);
    return args;
}

}  // namespace engine
