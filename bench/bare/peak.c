// Runs a program and prints its peak resident memory in KiB on stderr's last line. A child
// of a big process (the Python script) would count its parent's pages from before exec in
// its own peak; started from this small program, the game and the bare programs alike
// carry only this program's few pages.
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    struct rusage ru;
    if (pid < 0 || wait4(pid, &status, 0, &ru) < 0) return 2;
    fprintf(stderr, "peak %ld\n", ru.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
