/*
 * Parses the command line and runs a sound rendering, a headless game or a windowed one, in that
 * order of preference. A bad command line returns 2, a data error 1.
 */
#include <cstdio>
#include <exception>

#include "engine/core/Data.h"
#include "engine/shell/Cli.h"
#include "engine/shell/ProcessStart.h"
#include "engine/shell/Runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args = engine::StartProcess(argc, argv);
    std::vector<char*> argp;
    // These pointers lead into the strings of args, which must stay unchanged while argp is used.
    for (std::string& a : args) argp.push_back(a.data());
    argp.push_back(nullptr);
    std::string error;
    auto cli = engine::ParseCli(static_cast<int>(args.size()), argp.data(), error);
    if (!cli) {
        std::fprintf(stderr, "grumbo: %s\n", error.c_str());
        return 2;
    }
    if (cli->help) {
        std::fputs(engine::CliHelp().c_str(), stdout);
        return 0;
    }
    try {
        if (!cli->renderSound.empty()) return engine::RenderSound(*cli);
        if (cli->headless) return engine::RunHeadless(*cli);
        return engine::RunWindowed(*cli);
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "grumbo: %s\n", e.what());
        return 1;
    }
}
